/*
 * Follows the break service by polling: each LateUpdate compares the service's state with open_,
 * then builds, refreshes or removes the dialog. The close button only tells the service to cancel,
 * and the dialog goes in a later LateUpdate that finds no break running. Open looks labels up by
 * the node names BuildSponsoredBreak gives them, so the two must change together. The template has
 * to be registered before the overlay can open anything, which AttachSponsoredBreakOverlay sees
 * to.
 */
#include "game/sponsored_break_overlay.h"

#include "core/ui_manager.h"
#include "game/screen_parts.h"
#include "game/table_text.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <string>

namespace kaltor {

namespace {

// Null when either the node or its TableText is missing; callers then skip that label and the rest
// of the dialog still works.
TableText* TableTextAt(platform::GameObject& root, const char* path) {
    platform::Transform* t = root.transform().Find(path);
    return t ? t->gameObject().GetComponent<TableText>() : nullptr;
}

// Counts on from the first tip's key, so the tips' keys must follow one another in the enum.
// Indexes 0 to 4 give the five tips in order, and 5 starts again at the first.
LanguageKey TipKey(int index) {
    return static_cast<LanguageKey>(static_cast<int>(LanguageKey::广告_5) + index % kSponsoredBreakTips);
}

}  // namespace

void SponsoredBreakOverlay::LateUpdate() {
    if (!service_.IsBreakRunning()) {
        Close();
        return;
    }
    if (!open_) Open();
    Refresh();
}

void SponsoredBreakOverlay::OnDestroy() {
    Close();
}

void SponsoredBreakOverlay::Open() {
    // As the canvas's last child it covers the bars, every screen and the other dialogs.
    platform::GameObject* dialog = scene().Instantiate(kSponsoredBreakTemplate, &transform());
    // open_ is still false here, so the next frame of the same break tries again.
    if (!dialog) return;  // reported by the scene
    dialog->transform().SetAsLastSibling();
    dialog_ = dialog;
    open_ = true;
    countdown_ = platform::Ref<TableText>(TableTextAt(*dialog, "card/countdown"));
    closeLabel_ = platform::Ref<TableText>(TableTextAt(*dialog, "button_Close/label"));
    // The tips take turns, so a player who watches several breaks reads them all, and play's random
    // numbers stay untouched.
    if (TableText* tip = TableTextAt(*dialog, "card/tip/text")) tip->Show(TipKey(breaksShown_));
    ++breaksShown_;
    if (platform::Transform* close = dialog->transform().Find("button_Close"))
        if (auto* button = close->gameObject().GetComponent<platform::Button>())
            button->onClick.Add([this] { service_.CancelBreak(); });
    // Paired with the CloseDialog in Close, which open_ lets through once per opening.
    UIManager::Instance().OpenDialog(std::string(kSponsoredBreakDialogName));
}

void SponsoredBreakOverlay::Refresh() {
    const bool rewarded = service_.BreakRewarded();
    if (TableText* countdown = countdown_.get()) {
        if (rewarded) {
            // Show rewrites the label on each call, so the key is compared first and the text is
            // written only when the state changes.
            if (countdown->key() != LanguageKey::广告_4) countdown->Show(LanguageKey::广告_4);
        } else {
            if (countdown->key() != LanguageKey::广告_1) countdown->Show(LanguageKey::广告_1);
            const std::string seconds = std::to_string(service_.BreakSecondsShown());
            // The seconds fill the '&' of the countdown text. Going from "12" to "11" writes the
            // label once; the frames in between leave it alone.
            if (countdown->value() != seconds) countdown->SetValue(seconds);
        }
    }
    if (TableText* label = closeLabel_.get()) {
        const LanguageKey key = rewarded ? LanguageKey::广告_3 : LanguageKey::广告_2;
        if (label->key() != key) label->Show(key);
    }
}

void SponsoredBreakOverlay::Close() {
    // LateUpdate calls this on every frame without a break, and OnDestroy once more, so a closed
    // overlay must return here.
    if (!open_) return;
    open_ = false;
    // The dialog object may be gone already; the references and the UIManager's entry are still
    // cleared below.
    if (platform::GameObject* shown = dialog_.get()) scene().Destroy(*shown);
    dialog_ = {};
    countdown_ = {};
    closeLabel_ = {};
    UIManager::Instance().CloseDialog(kSponsoredBreakDialogName);
}

void BuildSponsoredBreak(platform::GameObject& root) {
    using screen::Node;
    root.AddComponent<platform::RectTransform>().SetStretch();
    root.AddComponent<platform::Image>(screen::kShade);
    platform::GameObject& card = Node(root, "card", {.size = {620, 820}});
    card.AddComponent<platform::Image>(screen::kCard);
    screen::Label(Node(card, "title", {.pos = {0, 330}, .size = {560, 90}}), LanguageKey::广告_0,
                  {.size = 50, .wrap = false, .color = screen::kGold});
    // The tip card: a gold frame round a darker face, our own art in place of a video.
    platform::GameObject& frame = Node(card, "frame", {.pos = {0, 60}, .size = {540, 360}});
    frame.AddComponent<platform::Image>(screen::kGold);
    // Made after the frame, so it is drawn over it. Being 24 units smaller both ways (516 against
    // 540, 336 against 360), it leaves a 12-unit gold border on each side.
    platform::GameObject& tip = Node(card, "tip", {.pos = {0, 60}, .size = {516, 336}});
    tip.AddComponent<platform::Image>(platform::Color{0.16f, 0.22f, 0.30f, 1});
    // The first tip is only the build-time text; Open replaces it with the one whose turn it is.
    screen::Label(Node(tip, "text", {.size = {460, 280}}), LanguageKey::广告_5, {.size = 36});
    screen::Label(Node(card, "countdown", {.pos = {0, -190}, .size = {560, 70}}), LanguageKey::广告_1,
                  {.size = 34, .wrap = false});
    screen::MakeButton(root, "button_Close", {.pos = {0, -300}, .size = {340, 100}}, LanguageKey::广告_2,
                       screen::kAccept, 34);
    // The one way out, so it is focused at once and is what the back key presses.
    auto& focus = root.AddComponent<platform::FocusScope>();
    focus.defaultFocus = focus.backButton = "button_Close";
}

void AttachSponsoredBreakOverlay(platform::Scene& scene, platform::SponsoredBreakService& service) {
    if (!scene.HasTemplate(kSponsoredBreakTemplate))
        scene.RegisterTemplate(kSponsoredBreakTemplate, BuildSponsoredBreak);
    platform::GameObject* canvas = scene.Find("Canvas");
    if (!canvas) {
        platform::LogWarning("sponsored break: the scene has no Canvas, so breaks run without their dialog");
        return;
    }
    canvas->AddComponent<SponsoredBreakOverlay>(service);
}

}  // namespace kaltor
