#pragma once
// The follow camera and the objects that trail the hero. Both ease towards where they should be by
// clamp01(frame time × speed) of the remaining way each frame, after the frame's updates: about
// `speed` of the distance per second, in scaled time (a paused game holds them), never past the
// goal however long a frame is.
//
// The camera keeps `offsetIdle` from what it follows — the hero, or for a scripted scene a door or a
// character (OpenDoor) — and in idle mode also looks at it. Scripted scenes may switch the component
// off and move the camera themselves.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class Transform;
}

namespace kaltor {

class CameraFllow : public platform::Component {
public:
    // The follow camera of the scene, from its waking to its destruction.
    static inline CameraFllow* _instance = nullptr;

    platform::ObjectRef player;               // the hero; empty: the object tagged "Player"
    float speed = 2;                          // share of the remaining way per second
    platform::Vec3 offsetIdle{0, 11, -8.6f};  // from the followed object to the camera
    bool lookAt = false;                      // turn to the followed object every frame
    bool isSkill = false;                     // frozen where it is
    platform::Vec3 lookAtAdd{0.0f};           // from the followed object to the point looked at

    // The idle framing before play: looking at the hero, a little below his origin.
    void ToIdle();
    // Play: following again, looking at the hero's origin while `lookAt` lasts (the hero clears it
    // on his first move).
    void ToPlay();
    // Follow `target` instead of the hero, without turning to it (`lookAt` off). A null target
    // follows the hero again. `open` does not change anything.
    void OpenDoor(bool open, platform::Transform* target);

    // What the camera follows now: the OpenDoor target while it lasts (a destroyed one gives the
    // hero back), else the hero. Null when there is neither.
    platform::GameObject* followed() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    platform::GameObject* Hero() const;
    platform::ObjectRef target_;
};

// Trails the hero at the offset it had from him when it started (or when he first appeared).
class FllowPlayer : public platform::Component {
public:
    platform::ObjectRef player;  // empty: the object tagged "Player"
    platform::Vec3 offset{0.0f};
    float speed = 2;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::GameObject* Hero();
    bool hasOffset_ = false;
};

}  // namespace kaltor
