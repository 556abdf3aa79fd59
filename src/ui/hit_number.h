#pragma once
// The floating number over a hit. The bar manager writes its text, size and colour and hands it the
// world point; the number then rises over that point (staying over it while the camera moves),
// swells and settles along its curve, and goes back to the manager's spares when done. A critical
// number rises higher and a little faster.

#include "platform/animation/animation_curve.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Text;
}

namespace kaltor {

inline constexpr float kCritRiseSpeed = 2.0f;    // a critical number lasts 1 / 2 s
inline constexpr float kNormalRiseSpeed = 1.8f;  // a normal one 1 / 1.8 s

class Crit : public platform::Component {
public:
    Crit();

    platform::Ref<platform::Text> text;  // the label; its own when not set
    float add = 0;                       // rise of this showing, canvas units
    float add1 = 50;                     // rise of a normal number
    float add2 = 70;                     // rise of a critical number
    platform::Color a;                   // the colour shown
    platform::Color b;                   // the same, fully transparent
    platform::AnimationCurve curve;      // scale over the rise (0..1)
    platform::Vec3 trans{0.0f};          // the world point
    bool isCrit = false;

    // The label the number is written on: `text`, or the Text on its own object.
    platform::Text* Label();

    // Starts a showing over `tran` in colour `co`, rising `addh` more than its kind does.
    void OnReset(const platform::Vec3& tran, const platform::Color& co, bool crit, float addh);

protected:
    void Awake() override;

private:
    platform::Routine Rise();
    // Invisible, then back to the manager.
    void Finish();
};

// Spherical interpolation of two vectors: the direction turns at an even rate and the length goes
// linearly; t is held to 0..1. Nearly parallel or zero vectors blend linearly.
platform::Vec3 SlerpVectors(const platform::Vec3& from, const platform::Vec3& to, float t);

}  // namespace kaltor
