/*
 * Keeps a marker on the node that matches the saved stage. Start hides the picture and launches
 * Follow, whose loop calls Place once a frame and shows or hides the picture by its result.
 */
#include "screens/player_ui.h"

#include "platform/scene/game_object.h"
#include "progress/set_info.h"

namespace kaltor {

void PlayerUI::Start() {
    if (g0) g0->gameObject().SetActive(false);
    StartRoutine(Follow());
}

platform::Routine PlayerUI::Follow() {
    co_await platform::WaitSeconds(kFirstPlacingDelay);
    for (;;) {
        const bool placed = Place();
        if (g0) g0->gameObject().SetActive(placed);
        co_await platform::EndOfFrame();
    }
}

bool PlayerUI::Place() {
    if (!content) return false;
    const auto& stages = content->transform().children();
    const int count = static_cast<int>(stages.size());
    if (count == 0) return false;
    const int stage = SetInfo::Game_Level();
    // Clamps the stage into the row: with 5 nodes, stage 7 gives index 4 and stage -1 gives 0.
    const int index = stage < 0 ? 0 : stage < count ? stage : count - 1;
    transform().SetPosition(stages[static_cast<size_t>(index)]->position());
    return true;
}

}  // namespace kaltor
