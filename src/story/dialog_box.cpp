/*
 * Runs a conversation in a speech bubble, one line at a time. ShowDialog stores the lines and the
 * callback, stops play and shows the first line; Press then either steps on through Next or,
 * during a pause, tells the waiting scene. Close is the one way out, reached from the last line,
 * from Stop or from an empty dialogue, and it gives play back before running the callback. The
 * free functions at the end reach the box through _instance and cope with there being none.
 */
#include "story/dialog_box.h"

#include "story/dialog_line_measure.h"
#include "story/tasks_manager.h"

#include "combat/joystick.h"
#include "core/game_manager.h"
#include "core/hero_target.h"
#include "ui/bars/overlay_placement.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"

#include <fmt/format.h>
#include <algorithm>
#include <utility>

namespace kaltor {

namespace {

// Searches depth first, going through a child's whole subtree before its next sibling, and returns
// the first match. The root itself is not tested, and with duplicate names the earliest in that
// order wins.
platform::Transform* FindBelow(platform::Transform& root, std::string_view name) {
    for (platform::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (platform::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// A missing node and a node without the component both give an empty handle, which callers must
// test before use.
template <class T>
platform::Ref<T> NodeComponent(platform::Transform& root, std::string_view name) {
    platform::Transform* t = FindBelow(root, name);
    T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
    return c ? platform::Ref<T>(c) : platform::Ref<T>();
}

// The bubble keeps its head on the screen: a speaker near the top edge would otherwise push the
// head, and the name with it, out of sight.
constexpr float kTopMargin = 10;
// Also the lower bound that wins when a tall bubble leaves no room between the margins.
constexpr float kBottomMargin = 20;

}  // namespace

void DialogTapArea::OnPointerClick(const platform::PointerEventData&) {
    // Goes through Press rather than Next, so that a tap during a pause still reaches the scene
    // waiting for it.
    if (DialogBox* b = box.get()) b->Press();
}

void DialogBox::Awake() {
    // The latest box to wake is the one the free functions use.
    _instance = this;
    Bind();
    if (rect_Root) rect_Root->gameObject().SetActive(false);
    if (button_Skip) button_Skip->onClick.Add([this] { Press(); });
    // The two heads are hidden differently, the whole node here and just the picture for the hero;
    // ShowLine undoes both by activating the node and enabling the image.
    if (rect_Head_Npc) rect_Head_Npc->gameObject().SetActive(false);
    if (image_Head_Player) image_Head_Player->SetEnabled(false);
}

void DialogBox::OnDestroy() {
    // If another box has registered since, its registration must survive this one's end.
    if (_instance == this) _instance = nullptr;
}

void DialogBox::Bind() {
    platform::Transform& root = transform();
    auto rect = [&](std::string_view name) { return NodeComponent<platform::RectTransform>(root, name); };
    rect_Root = rect("rect_Root");
    rect_Head_Npc = rect("rect_Head_Npc");
    rect_Head_Player = rect("rect_Head_Player");
    rect_Box = rect("rect_Box");
    rect_Skip = rect("button_Skip");
    rect_Point = rect("rect_Point");
    image_Head_Npc = NodeComponent<platform::Image>(root, "image_Head_Npc");
    image_Head_Player = NodeComponent<platform::Image>(root, "image_Head_Player");
    text_NpcName = NodeComponent<platform::Text>(root, "text_NpcName");
    text_Msg = NodeComponent<platform::Text>(root, "text_Msg");
    button_Skip = NodeComponent<platform::Button>(root, "button_Skip");
    // The same node as rect_Box: the handle above moves and sizes it, this one colours it.
    box = NodeComponent<platform::Image>(root, "rect_Box");
    if (rect_Root) {
        auto* tap = rect_Root->gameObject().GetComponent<DialogTapArea>();
        // The tap area is added only when the template's root has none, so a tap is not handled
        // twice.
        if (!tap) tap = &rect_Root->gameObject().AddComponent<DialogTapArea>();
        tap->box = this;
    }
    // Only the nodes needed to read and step are reported; the others may be missing, as their
    // uses check for it.
    if (!rect_Root || !rect_Box || !text_Msg || !button_Skip)
        platform::LogError(
            "The dialogue box \"{}\" lacks one of rect_Root, rect_Box, text_Msg or button_Skip, so "
            "dialogues cannot be read or stepped through; check content/Templates/UI/DialogBox.json",
            gameObject().name());
}

void DialogBox::ShowDialog(int id, platform::GameObject* anchor, std::function<void()> done) {
    std::vector<DialogMsg> lines = TasksManager::GetDialog(id);
    // With no lines the box closes within the call, and its callback may already have opened another.
    const bool any = !lines.empty();
    ShowDialog(std::move(lines), anchor, std::move(done));
    // Set after the call because the other overload resets dialogId_ to -1.
    if (any && open_) dialogId_ = id;
}

void DialogBox::ShowDialog(std::vector<DialogMsg> msgs, platform::GameObject* anchor,
                           std::function<void()> done) {
    // A hold left over from an earlier dialogue must not block the first press of this one.
    pause = false;
    Joystick::ActiveJoystick(false);
    if (GameManager* gm = GameManager::_instance) gm->Loading(true);
    Msgs = std::move(msgs);
    target = anchor;
    callBack = std::move(done);
    index = 0;
    dialogId_ = -1;
    open_ = true;
    // Checked after the new state is stored, so Close runs the new callback and undoes the stop of
    // play made above.
    if (Msgs.empty()) {
        Close();
        return;
    }
    // Over the main screen and whatever went under the canvas since.
    transform().SetAsLastSibling();
    ShowLine(Msgs[0]);
}

void DialogBox::Stop() {
    pause = false;
    // Calls Close directly, so no line change is raised, but the dialogue's callback still runs.
    if (open_) Close();
}

void DialogBox::Next() {
    if (!open_ || pause) return;
    ++index;
    if (index < static_cast<int>(Msgs.size())) {
        ShowLine(Msgs[static_cast<std::size_t>(index)]);
        // Raised after the line is on show, so a listener that pauses holds this line. With three
        // lines, the first two presses raise 1 and 2, and the third closes.
        DialogChanged.Raise(index);
        return;
    }
    Close();
}

void DialogBox::Press() {
    if (!open_) return;
    if (pause) {
        // The line stays as it is; the scene decides when to lift the pause.
        OnPressWhilePaused.Raise();
        return;
    }
    Next();
}

void DialogBox::Close() {
    // Cleared first, so that anything asking during the rest of the close, the callback included,
    // finds the box closed.
    open_ = false;
    targetTrans = nullptr;
    if (rect_Root) rect_Root->gameObject().SetActive(false);
    // The listeners were for this dialogue; the next one's scene subscribes anew.
    DialogChanged.Clear();
    OnPressWhilePaused.Clear();
    Joystick::ActiveJoystick(true);
    if (GameManager* gm = GameManager::_instance) gm->Loading(false);
    // Last, on a restored game: the callback may open the next dialogue or freeze play itself.
    auto done = std::exchange(callBack, nullptr);
    // The callback was moved out of the member beforehand, so a dialogue opened from inside it can
    // store its own without replacing the function now running.
    if (done) done();
}

std::optional<DialogShowing> DialogBox::Showing() const {
    if (!open_) return std::nullopt;
    return DialogShowing{dialogId_, index};
}

platform::Connection DialogBox::ListenDialogChanged(std::function<void(int)> listener) {
    return DialogChanged.AddScoped(std::move(listener));
}

platform::Connection DialogBox::ListenPressWhilePaused(std::function<void()> listener) {
    return OnPressWhilePaused.AddScoped(std::move(listener));
}

// Prefers the game manager's player and falls back to the tag; the result can be null, and
// ShowLine then leaves the bubble where it was.
platform::GameObject* DialogBox::Hero() const {
    if (GameManager* gm = GameManager::_instance)
        if (platform::GameObject* hero = gm->player.get()) return hero;
    return scene().FindWithTag(kPlayerTag);
}

void DialogBox::ShowLine(const DialogMsg& m) {
    // Must come first: the bubble's height and the head's position are both computed from `line`.
    line = ExtraLineEstimate(m.msg, size);
    if (rect_Root) rect_Root->gameObject().SetActive(true);
    if (text_Msg) text_Msg->text = m.msg;
    const float textHeight = static_cast<float>(line + 1) * kLineHeight;
    // One extra line gives 2 * 28.8 + 50 = 107.6 units. PlaceBubble reads this height for its
    // upper limit, so it is set before that call.
    if (rect_Box) rect_Box->sizeDelta.y = textHeight + kHeadLift;
    const std::string sprite = "Dialog/" + m.iconName;

    const bool hero = m.SpokenByHero();
    platform::GameObject* heroObject = Hero();
    targetTrans = m.isplayer ? heroObject : target.get();
    platform::GameObject* placeAt = hero ? heroObject : target.get();
    const float raise = hero ? kHeroRaise : kNpcRaise;
    if (placeAt) PlaceBubble(placeAt->transform().position() + platform::Vec3(0, raise, 0));
    if (rect_Point) rect_Point->anchoredPosition.x = hero ? kHeroPointerX : kNpcPointerX;

    platform::RectTransform* shown = hero ? rect_Head_Player.get() : rect_Head_Npc.get();
    platform::RectTransform* hidden = hero ? rect_Head_Npc.get() : rect_Head_Player.get();
    if (hidden) hidden->gameObject().SetActive(false);
    if (platform::Image* head = hero ? image_Head_Player.get() : image_Head_Npc.get()) {
        head->sprite = sprite;
        head->SetEnabled(true);
    }
    if (text_NpcName) text_NpcName->text = hero ? std::string() : m.npcName;
    if (shown) {
        // Follows PlaceBubble, because the head's height on the canvas is built on the bubble's
        // final position.
        PlaceHead(*shown);
        shown->gameObject().SetActive(true);
    }
    const platform::Color colour = hero ? player_Color : npc_Color;
    if (platform::Image* bubble = box.get()) bubble->color = colour;
    if (rect_Point)
        if (auto* point = rect_Point->gameObject().GetComponent<platform::Image>()) point->color = colour;
}

void DialogBox::PlaceBubble(const platform::Vec3& world) {
    platform::RectTransform* bubble = rect_Box.get();
    if (!bubble) return;
    std::optional<platform::Vec2> point = CanvasPointOf(*bubble, world);
    if (!point) return;  // no camera: the bubble stays where the layout put it
    float headHeight = rect_Head_Npc ? rect_Head_Npc->sizeDelta.y : 0.0f;
    float highest = platform::kUiReferenceResolution.y - kTopMargin - headHeight - bubble->sizeDelta.y;
    // With a canvas height of 1280, a head of 100 and a bubble of 107.6, the highest place is
    // 1062.4, so a speaker at 1200 gets 1062.4. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    float y = std::clamp(point->y, kBottomMargin, std::max(kBottomMargin, highest));
    // Only the height follows the speaker; across, the bubble stays centred.
    PlaceAtCanvasPoint(*bubble, {platform::kUiReferenceResolution.x * 0.5f, y});
}

void DialogBox::PlaceHead(platform::RectTransform& head) {
    const float bubbleY = rect_Box ? rect_Box->anchoredPosition.y : 0.0f;
    // For a head 100 high, a bubble at 200 and one extra line: 50 + 200 + 57.6 + 50 = 357.6.
    head.anchoredPosition.y =
        head.sizeDelta.y * 0.5f + bubbleY + static_cast<float>(line + 1) * kLineHeight + kHeadLift;
}

bool DialogIsShowing() {
    return DialogBox::_instance && DialogBox::_instance->IsOpen();
}

bool AdvanceDialogLine() {
    DialogBox* b = DialogBox::_instance;
    if (!b || !b->IsOpen()) return false;
    // A press during a pause also counts as handled and returns true, though the line does not
    // change.
    b->Press();
    return true;
}

std::optional<DialogShowing> ShowingDialog() {
    return DialogBox::_instance ? DialogBox::_instance->Showing() : std::nullopt;
}

std::string DialogStateJson() {
    std::optional<DialogShowing> s = ShowingDialog();
    if (!s) return "null";
    // Doubled braces print as single ones: dialogue 12 on its first line gives {"id":12,"line":0}.
    return fmt::format("{{\"id\":{},\"line\":{}}}", s->id, s->line);
}

}  // namespace kaltor
