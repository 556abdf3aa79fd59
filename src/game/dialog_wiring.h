#pragma once
// The dialogue box on the game's canvas and the dialogue table it reads, in the player's language
// and reloaded whenever the language changes.

namespace platform {
class Scene;
}

namespace kaltor {

class DialogBox;

inline constexpr const char* kDialogBoxTemplate = "UI/DialogBox";

// Builds the box from its template under the object "Canvas" and loads the table. Null (reported)
// when the template or the canvas is missing: scenes then get no dialogue box.
DialogBox* AddDialogBox(platform::Scene& scene);

// For the console and tests: opens the table's dialogue `id` with the hero as its anchor (a scene's
// own character stands in for nobody here). False when there is no box or no such dialogue.
bool OpenDialogFromConsole(int id);

}  // namespace kaltor
