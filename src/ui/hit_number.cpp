/*
 * Runs one showing of a floating number at a time. OnReset sets the colour, rise and world point
 * and starts the Rise routine, which places and scales the number once a frame until its time is
 * up. Each way out of a showing that ends by itself goes through Finish, which hides the number
 * and returns it, ready for another OnReset.
 */
#include "ui/hit_number.h"

#include "ui/bars/bar_manager.h"
#include "ui/bars/overlay_placement.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>
#include <optional>

namespace kaltor {

platform::Vec3 SlerpVectors(const platform::Vec3& from, const platform::Vec3& to, float t) {
    t = platform::Clamp01(t);
    float fromLength = glm::length(from);
    float toLength = glm::length(to);
    // A vector of no length has no direction, and dividing by its length would spread NaN into the
    // position.
    if (fromLength < 1e-6f || toLength < 1e-6f) return platform::Lerp(from, to, t);
    platform::Vec3 fromDir = from / fromLength;
    platform::Vec3 toDir = to / toLength;
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN.
    float cosAngle = std::clamp(glm::dot(fromDir, toDir), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float sinAngle = std::sin(angle);
    // Opposite directions have no single plane to turn in; a straight blend is as good as any.
    if (sinAngle < 1e-5f) return platform::Lerp(from, to, t);
    platform::Vec3 dir =
        fromDir * (std::sin((1 - t) * angle) / sinAngle) + toDir * (std::sin(t * angle) / sinAngle);
    return dir * (fromLength + (toLength - fromLength) * t);
}

Crit::Crit() {
    // Swells quickly, then settles a little above its size.
    curve = platform::AnimationCurve({{0, 0.6f, 0, 6}, {0.25f, 1.3f, 0, 0}, {1, 1, 0, 0}});
}

void Crit::Awake() {
    Label();
}

platform::Text* Crit::Label() {
    // Looked up on demand and kept, so a label set beforehand wins.
    if (!text) text = gameObject().GetComponent<platform::Text>();
    return text.get();
}

void Crit::OnReset(const platform::Vec3& tran, const platform::Color& co, bool crit, float addh) {
    isCrit = crit;
    add = (crit ? add2 : add1) + addh;
    trans = tran;
    transform().SetLocalScale(platform::Vec3(1.0f));
    a = co;
    b = platform::Color{co.r, co.g, co.b, 0};
    if (platform::Text* t = Label()) t->color = co;
    // An earlier rise must end before the new one starts, or it would go on moving the number and
    // finish it in the middle of this showing.
    StopAllRoutines();
    if (!StartRoutine(Rise())) Finish();  // an inactive number cannot rise; it goes back at once
}

platform::Routine Crit::Rise() {
    float speed = isCrit ? kCritRiseSpeed : kNormalRiseSpeed;
    float t = 0;
    auto* rect = gameObject().GetComponent<platform::RectTransform>();
    while (t < 1) {
        std::optional<platform::Vec2> anchor =
            rect ? CanvasPointOf(*rect, trans) : std::optional<platform::Vec2>();
        if (!anchor) {
            // Nothing to rise over (no camera, no canvas): the showing ends here.
            Finish();
            co_return;
        }
        platform::Vec2 base = *anchor - platform::Vec2(0, 0.5f);
        // The step may carry t past 1 on the last pass; SlerpVectors holds it, so the number ends
        // exactly at the top.
        t += time().deltaTime() * speed;
        // The turn is about the canvas origin, so the path bows slightly: from (300, 0) to (300,
        // 70), halfway lies near x = 302.
        platform::Vec3 at =
            SlerpVectors(platform::Vec3(base.x, base.y, 0), platform::Vec3(base.x, base.y + add, 0), t);
        // The node is there: without one the anchor is empty and the routine has already ended.
        PlaceAtCanvasPoint(*rect, platform::Vec2(at.x, at.y));
        transform().SetLocalScale(platform::Vec3(curve.Evaluate(t)));
        co_await platform::NextFrame();
    }
    Finish();
}

void Crit::Finish() {
    if (platform::Text* t = Label()) t->color = b;
    if (BarManager* manager = BarManager::_instance)
        manager->HurtBack(*this);
    else
        gameObject().SetActive(false);
}

}  // namespace kaltor
