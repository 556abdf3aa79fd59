#pragma once
// A lobbed shell: marks the spot where the hero stands, lobs a shell there after the wind-up and
// hurts the hero if he is still within `HitRange` when it lands. The marker and the shell are
// children named "Range" and "Shell" (either may be missing).
//
// The weapon stays with its monster after a blast: handing it back to the pool, as an earlier
// version did, switched it off for good and left a ranged monster harmless after its first shot.

#include "core/sound_manager.h"
#include "enemies/enemy_attack.h"

#include "platform/math.h"
#include "platform/scene/routine.h"

#include <string>

namespace kaltor {

inline constexpr float kShellShowSeconds = 2;
inline constexpr float kShellMarkerLift = 0.1f;

class EnemyFarAttack : public EnemyAttack {
public:
    float HitRange = 2;
    platform::Vec3 target{0.0f};
    float flySpeed = 1;  // flight progress per second
    float damage = 0;
    // The launch and the blast: registered clips, or else the clips named below, looked up when the
    // weapon wakes. Neither: silent.
    SoundClip clip_fire;
    SoundClip clip_boom;
    std::string clipFireName;
    std::string clipBoomName;

    void Fire(int dam, float waitTime) override;
    void Stop() override;

protected:
    void Awake() override;

private:
    platform::Routine Lob(float waitTime);
    platform::GameObject* Child(std::string_view name) const;
    void ShowMarker(bool shown);
    void Play(const SoundClip& clip);
};

}  // namespace kaltor
