#pragma once
// One room of the map. It fills its spawn points while the hero is near and empties them when he
// walks away, with a gap between the two distances so a hero standing on the edge does not make
// monsters blink in and out. It joins its doors to its unlock record, and in the early game it runs
// the first room's waves: the room refills all at once 20 s after its last monster fell, until the
// second room opens.

#include <vector>

#include "progress/room_data.h"

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class TextMesh;
}

namespace kaltor {

class Door;
class EnemySpwaner;

inline constexpr float kRoomFirstNearDistance = 70;  // decides the first state at Init
inline constexpr float kRoomLeaveDistance = 45;      // beyond it a near room empties
inline constexpr float kRoomApproachDistance = 35;   // within it a far room fills
inline constexpr float kRoomSpawnPause = 0.1f;       // scaled seconds between two spawn points
inline constexpr float kFirstRoomWaveDelay = 20;     // seconds from the last kill to the next wave
inline constexpr int kFirstRoomId = 1;
// The waves of the first room last until this room is the newest one opened.
inline constexpr int kWavesEndAtRoom = 2;
inline constexpr std::string_view kWaveInvoke = "Unlocked";

class RoomModel : public platform::Component {
public:
    int id = 0;      // room number; 0 is home
    int newID = -1;  // position of this room's record in the unlock list; -1: it has none (home)
    int unlockLevel = 0;
    platform::Ref<platform::TextMesh> text;  // shows the room number when set
    std::vector<platform::Ref<EnemySpwaner>> enemyPos;
    platform::ObjectRef player;  // the hero; found on first need when not set
    std::vector<platform::Ref<Door>> doors;
    RoomData roomData;  // this room's record; a room without one is open (need 0)
    float distance = 0;
    bool isNear = false;

    // Once, after the enemy manager placed the room's spawn points: reads the record, initialises
    // the doors, picks the first state and starts the first room's waves when they are due.
    void Init();
    // Pass the payment or the opening of this room to every door of the room.
    void Unlock();
    void UpdateCoin();

    // The first room's waves.
    void OnenemyDie(int dropId);
    void Unlocked();

    bool initialised() const { return initialised_; }
    bool spawning() const { return spawning_; }
    bool runningWaves() const { return waves_; }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine SpawnAll();
    void BecomeNear();
    void BecomeFar();
    void StopSpawning();
    float MeasureDistance();
    std::vector<EnemySpwaner*> Points() const;

    bool initialised_ = false;
    bool spawning_ = false;
    bool waves_ = false;
    platform::RoutineId spawnRoutine_;
    platform::Connection enemyDied_;
};

}  // namespace kaltor
