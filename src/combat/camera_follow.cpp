/*
 * Brings the camera and a trailing object after the hero once a frame, both through EaseTowards.
 * CameraFllow settles its goal anew on each LateUpdate: the OpenDoor target while it exists,
 * otherwise the hero, who is looked up by tag when no reference is set. FllowPlayer has to measure
 * its offset before it first moves, so its Start and its LateUpdate both go through the same
 * Hero().
 */
#include "combat/camera_follow.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace kaltor {

namespace {

constexpr std::string_view kPlayerTag = "Player";
const platform::Vec3 kIdleLookBelow{0, -0.7f, 0};

// The eased step: clamp01(frame time × speed) of the remaining way, so a long frame lands on the goal
// instead of passing it.
platform::Vec3 EaseTowards(const platform::Vec3& from, const platform::Vec3& to, float frameTime,
                           float speed) {
    float share = platform::Clamp01(frameTime * speed);
    // At speed 2 a frame of 0.1 s gives a share of 0.2, so a gap of 10 shrinks to 8; from 0.5 s
    // on, `to` itself is returned, with no rounding left over.
    return share >= 1.0f ? to : from + (to - from) * share;
}

}  // namespace

// --- CameraFllow ---------------------------------------------------------------------------------

void CameraFllow::Awake() {
    _instance = this;
}

void CameraFllow::OnDestroy() {
    // Another camera may have taken the slot in its own Awake, so only the current holder clears
    // it.
    if (_instance == this) _instance = nullptr;
}

platform::GameObject* CameraFllow::Hero() const {
    if (platform::GameObject* hero = player.get()) return hero;
    return scene().FindWithTag(kPlayerTag);
}

platform::GameObject* CameraFllow::followed() const {
    if (platform::GameObject* target = target_.get()) return target;
    return Hero();
}

void CameraFllow::ToIdle() {
    isSkill = false;
    lookAt = true;
    lookAtAdd = kIdleLookBelow;
}

void CameraFllow::ToPlay() {
    isSkill = false;
    lookAtAdd = platform::Vec3(0.0f);
}

void CameraFllow::OpenDoor(bool /*open*/, platform::Transform* target) {
    target_ = target ? &target->gameObject() : nullptr;
    lookAt = false;
}

void CameraFllow::LateUpdate() {
    if (isSkill) return;
    if (!player) player = scene().FindWithTag(kPlayerTag);
    platform::GameObject* goal = followed();
    if (!goal) return;
    const platform::Vec3 at = goal->transform().position();
    platform::Transform& self = transform();
    self.SetPosition(EaseTowards(self.position(), at + offsetIdle, time().deltaTime(), speed));
    // Turned after the move, so the view direction is worked out from the new position.
    if (lookAt) self.LookAt(at + lookAtAdd);
}

// --- FllowPlayer ---------------------------------------------------------------------------------

platform::GameObject* FllowPlayer::Hero() {
    if (!player) player = scene().FindWithTag(kPlayerTag);
    platform::GameObject* hero = player.get();
    // Measured once only: a hero found later is trailed at the same offset, not at a new one.
    if (hero && !hasOffset_) {
        offset = transform().position() - hero->transform().position();
        hasOffset_ = true;
    }
    return hero;
}

void FllowPlayer::Start() {
    Hero();
}

void FllowPlayer::LateUpdate() {
    platform::GameObject* hero = Hero();
    if (!hero) return;
    platform::Transform& self = transform();
    self.SetPosition(
        EaseTowards(self.position(), hero->transform().position() + offset, time().deltaTime(), speed));
}

}  // namespace kaltor
