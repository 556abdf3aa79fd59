#pragma once
// Where a text standing in the world (a TextMesh, such as a boss point's countdown) shows on the
// canvas, so that overlay labels can keep clear of it.

#include "ui/bars/label_spreading.h"

#include <optional>

namespace platform {
class RectTransform;
class TextMesh;
class TextMeasurer;
}  // namespace platform

namespace kaltor {

// The canvas box (of the canvas `onCanvas` is under) around the text's lines as they are drawn:
// each line characterSize world units tall times the object's scale and centred, the block centred
// on the object, turned to the camera when it faces it; glyphs as wide as `measurer` makes them.
// Nothing when the text is hidden or empty, there is no main camera, or a corner lies behind it.
std::optional<CanvasBox> CanvasBoxOfWorldText(const platform::RectTransform& onCanvas,
                                              const platform::TextMesh& text,
                                              const platform::TextMeasurer& measurer);

}  // namespace kaltor
