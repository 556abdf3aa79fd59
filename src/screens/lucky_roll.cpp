/*
 * Moves the wheel by adding up time steps in a small state machine. StartTurnWheel only sets up a
 * spin; Update then feeds Step, which speeds the wheel up, fixes a target angle once, eases
 * towards it and reports the stop through onStopped.
 */
#include "screens/lucky_roll.h"

#include <algorithm>
#include <cmath>

#include "core/sound_manager.h"
#include "platform/engine.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"

namespace kaltor {

void LuckyRoll::Start() {
    if (auto* resources = engine().system<platform::ResourceRegistry>()) {
        tick_ = resources->LoadClip(clip);
        stop_ = resources->LoadClip(clip_end);
    }
    Turn(angle_);
}

void LuckyRoll::Update() {
    Step(time().unscaledDeltaTime());
}

bool LuckyRoll::StartTurnWheel(int sector) {
    if (curState_ != RollState::None || sector < 0 || sector >= kSectors) return false;
    // Whole turns dropped from the angle change nothing on screen and keep the float precise.
    angle_ = std::fmod(angle_, 360.0f);
    once_ = false;
    allTime_ = 0;
    // Below any count the wheel can reach, so the first step ticks.
    last_ = -1;
    factor_ = 0;
    targetSet_ = false;
    rollID_ = sector;
    endAngle_ = -kSectorDegrees * static_cast<float>(sector);
    curState_ = RollState::SpeedUp;
    return true;
}

void LuckyRoll::Halt() {
    curState_ = RollState::None;
    last_ = -1;
}

int LuckyRoll::SectorUnderPointer() const {
    const int nearest = static_cast<int>(std::lround(-angle_ / kSectorDegrees));
    // At -350 degrees the nearest is 6, which wraps to 0; the second remainder handles negative
    // values.
    return ((nearest % kSectors) + kSectors) % kSectors;
}

int LuckyRoll::Count() const {
    // Counts the sector borders that have passed the pointer.
    return static_cast<int>(std::floor((-angle_ + kSectorDegrees / 2) / kSectorDegrees));
}

void LuckyRoll::Step(float seconds) {
    if (curState_ == RollState::None || seconds <= 0) return;
    allTime_ += seconds;
    if (curState_ == RollState::SpeedUp) {
        factor_ = std::min(allTime_ / accelerateTime, 1.0f);
        Turn(angle_ - factor_ * MaxSpeed * seconds);
        if (allTime_ >= speedUpTime) {
            // The easing starts at the spin's own speed when it has this far to go.
            const float easeDistance = MaxSpeed / k;
            if (!targetSet_) {
                // The chosen sector's first rest at least that far ahead, clockwise.
                const float ahead = angle_ - easeDistance;
                // Lowers the target by whole turns. With the wheel at -1250 and 250 to ease,
                // sector 2 goes from -120 to -1560, so 60 degrees remain at full speed.
                endAngle_ -= 360.0f * std::ceil((endAngle_ - ahead) / 360.0f);
                targetSet_ = true;
            }
            if (angle_ - endAngle_ <= easeDistance) curState_ = RollState::SpeedDown;
        }
    } else if (curState_ == RollState::SpeedDown) {
        // Covers a share of the remaining way; the cap keeps a long frame from overshooting.
        Turn(angle_ + (endAngle_ - angle_) * std::min(seconds * k, 1.0f));
        const float d = std::fabs(angle_ - endAngle_);
        if (d <= kLastTickDegrees && !once_) {
            once_ = true;
            Tick();
        } else if (d <= kRestDegrees) {
            // Still before the callback, because onStopped may start the next spin. The return
            // then keeps the border test below from touching that spin's last_.
            curState_ = RollState::None;
            PlayOn(stop_);
            last_ = -1;
            if (onStopped) onStopped(rollID_);
            return;
        }
    }
    if (const int count = Count(); count != last_) {
        last_ = count;
        Tick();
    }
}

void LuckyRoll::Turn(float to) {
    angle_ = to;
    if (RollPanel) RollPanel->transform().SetLocalEulerAngles(platform::Vec3(0.0f, 0.0f, angle_));
}

void LuckyRoll::Tick() {
    ++ticks_;
    PlayOn(tick_);
}

void LuckyRoll::PlayOn(const std::shared_ptr<const platform::AudioClip>& sound) {
    SoundManager* manager = SoundManager::Instance();
    if (manager && sound) manager->PlaySound2(sound);
}

}  // namespace kaltor
