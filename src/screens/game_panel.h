#pragma once
// The main screen, the bottom of the panel stack. While another panel or a dialog covers it the game
// stands still: the status turns to loading (monsters, the hero and his blades stop) and the
// joystick is switched off; uncovered, both come back.
//
// Only a pause this screen made is undone on resume: a hero who died or a story scene that froze
// the game while it was covered keeps that status.

#include "core/base_panel.h"

namespace kaltor {

class GamePanel : public BasePanel {
public:
    void OnPause() override;
    void OnResume() override;

    bool pausedPlay() const { return pausedPlay_; }

protected:
    // The keys steer the hero here: its buttons take Tab, and Escape asks whether to leave.
    void Awake() override;
    bool ClosesOnBack() const override { return false; }

private:
    bool pausedPlay_ = false;
};

}  // namespace kaltor
