#pragma once
// The roulette's components as template files name them.

#include "platform/templates/component_factory.h"

namespace kaltor {

// "GiftPanel" (its widgets as node paths, the frame pictures by quality) and "LuckyRoll" (the wheel:
// its turning part, its sounds and its motion).
void RegisterRouletteScreenComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
