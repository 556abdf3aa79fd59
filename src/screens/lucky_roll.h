#pragma once
// The roulette's wheel: spins up for a few seconds, then eases onto the sector drawn for it and tells
// its screen which one it stopped on. It ticks once for every sector that passes the pointer.
//
// The wheel's angle is one continuous number from spin to spin: the easing begins where the full-speed
// spin has brought the wheel, at the spin's own speed, and a spin started again after an upgrade stop
// begins where the last one rested. So the wheel never jumps, and the sector it stops under the
// pointer is always the one drawn. It turns in real time, as the screens grow and shrink: the frozen
// game under the roulette does not hold it.

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

enum class RollState {
    None,       // still
    SpeedUp,    // spinning up, then at full speed
    SpeedDown,  // easing onto the chosen sector
    End,        // declared; never set
};

class LuckyRoll : public platform::Component {
public:
    static constexpr float kSectorDegrees = 60.0f;
    static constexpr int kSectors = 6;
    // The easing has ended once the wheel is this close to its target; the last tick comes here.
    static constexpr float kRestDegrees = 1.0f;
    static constexpr float kLastTickDegrees = 5.0f;

    platform::Ref<platform::RectTransform> RollPanel;  // the turning part
    std::string clip = "Click";                        // one tick
    std::string clip_end = "Pickup";                   // the stop
    float MaxSpeed = 500.0f;                           // degrees per second, clockwise
    float accelerateTime = 1.0f;                       // seconds to full speed
    float speedUpTime = 3.0f;                          // seconds before the easing may begin
    float k = 2.0f;                                    // easing rate, per second

    // Called with the sector the wheel stopped on.
    std::function<void(int)> onStopped;

    // Starts a spin that stops on `sector` (0 to 5); false (and nothing changes) unless still.
    bool StartTurnWheel(int sector);
    // Stops where it is, without telling the screen (the screen was closed mid-spin).
    void Halt();
    // One step of `seconds`; Update takes the frame's real time.
    void Step(float seconds);

    RollState curState() const { return curState_; }
    int rollID() const { return rollID_; }
    float allTime() const { return allTime_; }
    // The wheel's turn in degrees, counter-clockwise positive; it only ever decreases while spinning.
    float angle() const { return angle_; }
    // The sector whose middle is nearest the pointer now.
    int SectorUnderPointer() const;
    int ticks() const { return ticks_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Turn(float to);
    void Tick();
    void PlayOn(const std::shared_ptr<const platform::AudioClip>& sound);
    int Count() const;

    RollState curState_ = RollState::None;
    int rollID_ = 0;
    float allTime_ = 0;
    float endAngle_ = 0;  // of the chosen sector, in 0..360 turns below the angle
    float factor_ = 0;
    bool targetSet_ = false;
    int last_ = -1;
    bool once_ = false;
    float angle_ = 0;
    int ticks_ = 0;
    std::shared_ptr<const platform::AudioClip> tick_;
    std::shared_ptr<const platform::AudioClip> stop_;
};

}  // namespace kaltor
