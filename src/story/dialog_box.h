#pragma once
// The speech bubble every spoken scene uses: a scene hands it lines, the object they belong to and
// what to do afterwards; it shows one line at a time above the speaker (the character's head on the
// left, the hero's on the right), moves on at a tap anywhere, the next button, Return, Space, a
// pad's A or the back key, and tells listeners which line is showing. While it is open the game
// stands still: the stick is hidden and the status is loading. Closing gives both back before the
// scene's callback runs, so a callback may open the next dialogue or freeze play again itself.
//
// Its nodes come from the template "UI/DialogBox" (names below); the box finds them when it wakes.
// Closed, the whole box is inactive and costs nothing a frame.
//
// Line listeners hold their subscription: it ends when the handle goes, or when the dialogue ends,
// whichever comes first. A scene that listens and then dies mid-dialogue is never called again.

#include "story/dialog_msg.h"

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/pointer_handler.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace kaltor {

class DialogBox;

// The full-screen area behind the bubble: a click on it is a tap. The next button sits above it and
// takes its own clicks, so one press is one step.
class DialogTapArea : public platform::Component, public platform::PointerHandler {
protected:
    bool TicksEveryFrame() const override { return false; }

public:
    platform::Ref<DialogBox> box;
    void OnPointerClick(const platform::PointerEventData&) override;
    bool HandlesDrag() const override { return false; }
};

// Which dialogue is showing and its line, for the console's state.
struct DialogShowing {
    int id = -1;  // the table's id, -1 for lines handed in directly
    int line = 0;
};

class DialogBox : public platform::Component {
protected:
    bool TicksEveryFrame() const override { return false; }

public:
    static inline DialogBox* _instance = nullptr;

    static constexpr float kNpcRaise = 1.2f;   // above a character's anchor
    static constexpr float kHeroRaise = 3.5f;  // above the hero's feet
    static constexpr float kNpcPointerX = -90;
    static constexpr float kHeroPointerX = 90;
    static constexpr float kLineHeight = 28.8f;  // one bubble line, canvas units
    static constexpr float kHeadLift = 50;       // from the text's top to the head's foot

    // Nodes (by name in the template).
    platform::Ref<platform::RectTransform> rect_Root;
    platform::Ref<platform::RectTransform> rect_Head_Npc;
    platform::Ref<platform::RectTransform> rect_Head_Player;
    platform::Ref<platform::RectTransform> rect_Box;
    platform::Ref<platform::RectTransform> rect_Skip;
    platform::Ref<platform::RectTransform> rect_Point;
    platform::Ref<platform::Image> image_Head_Npc;
    platform::Ref<platform::Image> image_Head_Player;
    platform::Ref<platform::Text> text_NpcName;
    platform::Ref<platform::Text> text_Msg;
    platform::Ref<platform::Button> button_Skip;
    platform::Ref<platform::Image> box;  // the bubble's picture, coloured by speaker

    // The dialogue.
    int index = 0;
    std::vector<DialogMsg> Msgs;
    platform::ObjectRef target;       // the object the lines belong to
    platform::ObjectRef targetTrans;  // who speaks the line showing
    int size = 21;                    // characters a bubble line holds
    int line = 0;                     // lines past the first the text needs
    std::function<void()> callBack;
    bool pause = false;
    platform::Color npc_Color{0.98f, 0.95f, 0.86f, 1};
    platform::Color player_Color{0.86f, 0.93f, 0.99f, 1};

    // Opens a dialogue (replacing one that is open: its callback is dropped, its listeners stay for
    // the new one, as a scene subscribes before it shows its lines). No lines: it closes at
    // once, as if the last line had been tapped away.
    void ShowDialog(std::vector<DialogMsg> msgs, platform::GameObject* anchor, std::function<void()> done);
    // Lines written in place. Also there so that `ShowDialog({}, ...)` means no lines: braces alone
    // would otherwise pick the id below and open dialogue 0.
    void ShowDialog(std::initializer_list<DialogMsg> msgs, platform::GameObject* anchor,
                    std::function<void()> done) {
        ShowDialog(std::vector<DialogMsg>(msgs), anchor, std::move(done));
    }
    // The table's dialogue `id` (no lines when the table lacks it).
    void ShowDialog(int id, platform::GameObject* anchor, std::function<void()> done);
    // While paused, taps, keys and the next button do nothing; scenes hold a line so while the camera
    // shows something.
    void Pause(bool paused) { pause = paused; }
    // Ends the dialogue from outside, paused or not, without showing the lines left.
    void Stop();
    // One step: the next line, or closing after the last. Nothing while paused or closed.
    void Next();
    // What a tap, the next button, Return, Space, a pad's A and the back key do: one step, or while
    // paused a press for the scene holding the line (it waits for one before it goes on). So every
    // press is one of the two and never both, and a keyboard or pad player is never left at a scene
    // that waits for a tap.
    void Press();

    bool IsOpen() const { return open_; }
    std::optional<DialogShowing> Showing() const;

    // `listener(index)` after each change to a line other than the first, until the handle goes or
    // the dialogue (the one open, else the next) ends.
    [[nodiscard]] platform::Connection ListenDialogChanged(std::function<void(int index)> listener);
    std::size_t dialogChangedListeners() const { return DialogChanged.Count(); }
    // `listener()` for each press while paused, held the same way.
    [[nodiscard]] platform::Connection ListenPressWhilePaused(std::function<void()> listener);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void ShowLine(const DialogMsg& m);
    void PlaceBubble(const platform::Vec3& world);
    void PlaceHead(platform::RectTransform& head);
    void Close();
    platform::GameObject* Hero() const;

    platform::Event<int> DialogChanged;
    platform::Event<> OnPressWhilePaused;
    bool open_ = false;
    int dialogId_ = -1;
};

// The console's and the built-in player's view: whether a dialogue shows, and one press on it (what
// a tap does; false when nothing was showing).
bool DialogIsShowing();
bool AdvanceDialogLine();
// The dialogue showing and its line; none while closed.
std::optional<DialogShowing> ShowingDialog();
// `null` or {"id":…,"line":…}, as the state line shows it.
std::string DialogStateJson();

}  // namespace kaltor
