/*
 * Builds the loading screen as a tree of nodes under the canvas and hands back the three parts
 * that are driven later: root, bar and retry button. Siblings draw in the order they are made, so
 * the backdrop's contents come first and the error panel, which covers them, comes last. Nothing
 * here reacts to input or moves the bar; the caller does that through the returned pointers, which
 * the scene's objects own.
 */
#include "game/loading_screen.h"

#include "game/screen_parts.h"
#include "game/table_text.h"

#include "platform/ui/focus_scope.h"

namespace kaltor {

using screen::Node;

LoadingScreen BuildLoadingScreen(platform::GameObject& canvas, std::string version) {
    LoadingScreen built;
    platform::GameObject& loading = Node(canvas, "Loading", {.stretch = true});
    built.root = &loading;
    loading.SetActive(false);
    loading.AddComponent<platform::Image>(platform::Color{0.07f, 0.08f, 0.11f, 1});
    screen::PlainLabel(Node(loading, "title", {.anchor = {0.5f, 0.62f}, .size = {640, 160}}), "KALTOR",
                       {.size = 96, .wrap = false, .color = screen::kGold});
    screen::Label(Node(loading, "ageLabel", {.anchor = {0.5f, 0.2f}, .size = {500, 50}}),
                  LanguageKey::主页_42, {.size = 30, .wrap = false});
    platform::GameObject& frame = Node(loading, "barFrame", {.anchor = {0.5f, 0.14f}, .size = {560, 36}});
    frame.AddComponent<platform::Image>(platform::Color{0.2f, 0.22f, 0.28f, 1});
    built.bar = &Node(frame, "bar", {.stretch = true}).AddComponent<platform::Image>(screen::kGold);
    built.bar->SetFillAmount(0);
    platform::GameObject& versionLine =
        Node(loading, "version_Label", {.anchor = {1, 0}, .pos = {-150, 40}, .size = {280, 40}});
    screen::Label(versionLine, LanguageKey::版本号,
                  {.size = 22, .wrap = false, .color = platform::Color{0.6f, 0.62f, 0.68f, 1}});
    // The version is the value of a table text, so its wording comes from the language table and
    // only the number from here. Label must have put the TableText on this node, as the pointer is
    // used at once.
    versionLine.GetComponent<TableText>()->SetValue(std::move(version));

    platform::GameObject& error = Node(loading, "ErrorPanel", {.stretch = true});
    // This path spells out the names of the card and the button made below, so renaming either
    // node means changing it too.
    error.AddComponent<platform::FocusScope>().defaultFocus = "card/closeBtn";
    error.AddComponent<platform::Image>(platform::Color{0, 0, 0, 0.7f});
    platform::GameObject& card = Node(error, "card", {.size = {600, 420}});
    card.AddComponent<platform::Image>(screen::kCard);
    screen::Label(Node(card, "message", {.pos = {0, 60}, .size = {540, 200}}), LanguageKey::登录_0,
                  {.size = 30});
    built.retry =
        &screen::MakeButton(card, "closeBtn", {.anchor = {0.5f, 0}, .pos = {0, 80}, .size = {280, 96}},
                            LanguageKey::登录_1, screen::kAccept);
    return built;
}

}  // namespace kaltor
