#pragma once
// What the screens tell the game happened on them, kept below the screens so that the parts that
// count these moments (the task chain) need not know any screen. Each screen raises its own.

#include "platform/event.h"

namespace kaltor {

struct ScreenEvents {
    static inline platform::Event<> OnSkillUpdate;  // a skill level bought on the skill screen
    static inline platform::Event<> OpenBoxEvent;   // a treasure box opened, of any kind
    static inline platform::Event<> OnRollStarted;  // the roulette's wheel started, paid or free
    static inline platform::Event<> OnUpdateItem;   // an item upgraded on its screen
    static inline platform::Event<> OnComposed;     // items composed into one
};

}  // namespace kaltor
