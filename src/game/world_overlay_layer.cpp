/*
 * Moves its node before its siblings, leaving a parentless or already first one untouched.
 */
#include "game/world_overlay_layer.h"

#include "platform/scene/game_object.h"

namespace kaltor {

void WorldOverlayLayer::KeepAtTheBottom() {
    if (transform().parent() && transform().GetSiblingIndex() != 0) transform().SetAsFirstSibling();
}

}  // namespace kaltor
