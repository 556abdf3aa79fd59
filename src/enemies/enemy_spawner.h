#pragma once
// One spawn point of a room: it owns at most one live monster, builds it from the pool with the
// catalogue's model and weapons, drops its loot when it dies and brings it back. Normal and elite
// monsters come back after a game-time delay; a boss comes back after a wall-clock countdown whose
// start (the kill moment) is saved under its drop id, so it keeps running while the game is closed
// and is shown above the point as "Next Boss".
//
// A point that cannot make its monster (the catalogue record, the model or a weapon template is
// missing) is reported once when it is set up and then stays empty: a broken row of the tables must
// cost one monster, not the room or the game.

#include "data/enemy_types.h"
#include "data/room_tables.h"
#include "enemies/enemy_spawn_point.h"

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/handle.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TextMesh;
struct DateTime;
}  // namespace platform

namespace kaltor {

class Enemy;

inline constexpr std::string_view kNormalEnemyTemplate = "Enemy/enemy";
inline constexpr std::string_view kBigEnemyTemplate = "Enemy/boss";  // bosses and elites
inline constexpr float kBossScale = 1.85f;
inline constexpr float kEliteScale = 1.35f;
// The boss of this room always faces the same way.
inline constexpr int kFixedFacingBossRoom = 11;
// A hero this many levels above the room's level sees normal monsters come back at the usual pace;
// below it they take twice as long.
inline constexpr int kFastRespawnLevelLead = 3;
inline constexpr std::string_view kRelifeInvoke = "RelifeDef";
inline constexpr std::string_view kChickTimerInvoke = "ChickTimer";

// "Next Boss\r\n" + mm:ss of `seconds`, the minutes taken modulo 60; negative counts show 00:00.
std::string BossCountdownLabel(int seconds);

class EnemySpwaner : public EnemySpawnPoint {
public:
    int id = 0;  // room id
    platform::Vec3 startPos{0.0f};
    platform::Ref<platform::TextMesh> meshText;  // the countdown label; boss points only
    int enemyLevel = 0;
    EnemyType enemyType = EnemyType::def;
    EnemyAttackType attackType = EnemyAttackType::combat;
    EnemyMoveType moveType = EnemyMoveType::ground;
    std::string modelName;
    std::vector<std::string> weaponName;
    std::string enemyModel;                // template path of the model
    std::vector<std::string> weaponModel;  // template paths of the weapons, in record order
    int reLifeTimer = 0;                   // respawn seconds
    int drop_Coin = 0;
    int drop_Gem = 0;
    int drop_Stone = 0;
    int split_ID = 0;
    int roomLevel = 0;
    const EnemyMessage* splite_Enemy = nullptr;  // loaded but never spawned
    std::string splite_Model;
    int timer = 0;                         // boss countdown, seconds
    EnemyMessage* enemyMessage = nullptr;  // shared catalogue record
    bool dropCoin = true;
    bool dropGem = true;
    bool dropStone = true;
    int dropID = 0;
    platform::Vec3 roompos{0.0f};
    platform::Ref<Enemy> enemy;
    bool canCreat = false;
    std::optional<platform::Vec3> lastDeath;  // where the last monster fell, for callers
    bool pause = false;

    // Set-up from a catalogue record (nullptr: the record is missing) and the room id. The manager
    // writes the level, type, respawn time, room level, room position and drop switches first.
    void Init(EnemyMessage* msg, int roomId);
    // The hero came near the room.
    void SpwanEnemy();
    // The hero left the room: the monster goes back to the pool and the point sleeps (not when held).
    void DestoryEnemy();
    // Holds or releases respawning; releasing tries to create at once.
    void PauseSpwan(bool ps);
    void SetAllow(bool show);
    // Creates a monster now, past every condition but a broken set-up.
    void BuildTemp();
    // Creates when the point is active, creation is allowed, it has no active monster and is not held.
    void InitEnemy();
    void RelifeDef();
    void ChickTimer();
    // The wall clock may have jumped (the game came back to the front): a boss countdown catches up.
    // Runs each time the application regains focus, from the point's first Init on, whether the
    // point is awake or asleep: its countdown runs either way.
    void CatchUpWithClock();

    // Whether the set-up found its record, model and weapons; a broken point never creates.
    bool usable() const { return usable_; }
    // Whole seconds since the saved boss kill; nothing when no kill is saved.
    std::optional<int> SecondsSinceBossKill() const;
    std::string BossTimerKey() const;

    EnemyType SpawnEnemyType() const override { return enemyType; }
    EnemyAttackType SpawnAttackType() const override { return attackType; }
    EnemyMoveType SpawnMoveType() const override { return moveType; }
    void isDie(const platform::Vec3& position, bool isSplite) override;

private:
    void creat();
    bool HasActiveEnemy() const;
    // The countdown still to run from the saved kill, or nothing when the boss is due.
    std::optional<int> BossRemaining() const;
    void StartCountdown(int seconds);
    void EndCountdown();
    void ShowLabel(bool shown);
    void WriteLabel();
    void ReportUnusable(const std::string& why);

    bool usable_ = false;
    platform::Connection focusListener_;
};

}  // namespace kaltor
