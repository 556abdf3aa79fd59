#pragma once
// The treasure box screen's components as template files name them: "BoxPanel" (its widgets as
// node paths, its frame, light and box colours by quality and kind, its sounds by clip name) and
// "BoxEquiItem" (one item cell: its frame and its icon).

#include "platform/templates/component_factory.h"

namespace kaltor {

void RegisterBoxScreenComponents(platform::ComponentFactory& factory);

}  // namespace kaltor
