#pragma once
// Text standing in the world (damage numbers, names over heads), drawn at the object's transform.

#include "platform/render/renderer.h"

#include <string>

namespace platform {

class TextMesh : public Renderer {
public:
    explicit TextMesh(std::string text = {}) : Renderer(RenderKind::Text), text(std::move(text)) {}

    std::string text;  // UTF-8
    Color color;
    float characterSize = 1;  // world units per line of text, before the object's scale
    // Upright and turned towards the camera (a label over a head) instead of lying in the object's
    // XY plane, seen from its -Z side.
    bool faceCamera = false;

protected:
    bool Describe(RenderItem& item) const override {
        item.text = text;
        item.color = color;
        item.size = characterSize;
        item.faceCamera = faceCamera;
        return !text.empty();
    }
};

}  // namespace platform
