#pragma once
// Animator controllers as content files (content/Animators/Hero.json). The keys are the members of
// the AnimatorController structs; enumerations go by name ("Trigger", "Greater"). docs/templates.md
// shows a whole file.
//
//   {"parameters": [{"name": "Run", "type": "Bool"}, {"name": "Attack", "type": "Trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.8}],
//                "transitions": [{"from": "Idle", "to": "Run",
//                                 "conditions": [{"parameter": "Run", "mode": "If"}]}]}]}

#include "platform/animation/animator_controller.h"
#include "platform/json/parsed.h"

#include <string>
#include <string_view>

namespace platform {

// Reads a controller text; `file` names it in messages and `name` becomes the controller's name.
// Unknown keys, missing names and values of the wrong kind are problems; whether the states and
// parameters named fit together is the Animator's check (AnimatorGraph).
Parsed<AnimatorController> ParseAnimatorController(std::string_view text, std::string_view file,
                                                   std::string name);

}  // namespace platform
