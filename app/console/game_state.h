#pragma once
// What the console's `state` line shows of the game. The game fills one on request (the host's
// state callback); the console writes it as one JSON line and reads its fields for `expect`.

#include "platform/math.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kaltor::app {

struct DialogState {
    std::string id;
    int line = 0;  // the line shown, from 0
};

struct GameState {
    double time = 0;     // scaled game seconds; the console sets it from the engine
    std::string status;  // what the game is doing, e.g. "title", "playing", "dead"
    int level = 0;       // as stored, from 0
    int64_t exp = 0;
    int64_t coins = 0;
    int64_t gems = 0;
    double hp = 0;
    double maxHp = 0;
    platform::Vec3 pos{0.0f};
    std::string room;
    std::vector<std::string> panels;  // open panels, bottom to top
    int monsters = 0;                 // alive now
    int pickups = 0;                  // lying on the ground now
    int kills = 0;
    std::optional<DialogState> dialog;
    // More fields by name; each value is JSON text ("3", "[1,2]", "\"boss\""). A value that is not
    // JSON is shown as a string; a name the fields above already use is ignored.
    std::map<std::string, std::string> extra;
};

}  // namespace kaltor::app
