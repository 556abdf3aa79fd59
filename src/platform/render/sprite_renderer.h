#pragma once
// Draws a sprite by its registered name on the object's transform, tinted by `color`.

#include "platform/render/renderer.h"

#include <string>

namespace platform {

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(std::string sprite = {})
        : Renderer(RenderKind::Sprite), sprite(std::move(sprite)) {}

    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // higher draws later, on top
    // Upright and turned towards the camera (a label over a head) instead of lying in the object's
    // XY plane, seen from its -Z side.
    bool faceCamera = false;

protected:
    bool Describe(RenderItem& item) const override {
        item.name = sprite;
        item.color = color;
        item.flipX = flipX;
        item.flipY = flipY;
        item.sortingOrder = sortingOrder;
        item.faceCamera = faceCamera;
        return !sprite.empty();
    }
};

}  // namespace platform
