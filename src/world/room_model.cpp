#include "world/room_model.h"

#include "enemies/enemy.h"
#include "enemies/enemy_spawner.h"
#include "loot/drop_manager.h"
#include "progress/set_info.h"
#include "world/door.h"
#include "world/room_records.h"

#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <string>

namespace kaltor {

std::vector<EnemySpwaner*> RoomModel::Points() const {
    std::vector<EnemySpwaner*> points;
    points.reserve(enemyPos.size());
    for (const platform::Ref<EnemySpwaner>& p : enemyPos)
        if (EnemySpwaner* point = p.get()) points.push_back(point);
    return points;
}

void RoomModel::Start() {
    if (platform::TextMesh* label = text.get()) label->text = std::to_string(id);
    if (!player.get()) player = FindHero(scene());
}

float RoomModel::MeasureDistance() {
    if (!player.get()) player = FindHero(scene());
    platform::GameObject* hero = player.get();
    // No hero yet: nothing is near, so no monster appears for nobody.
    distance = hero ? platform::Distance(transform().position(), hero->transform().position())
                    : kRoomFirstNearDistance + 1;
    return distance;
}

void RoomModel::Init() {
    if (std::optional<RoomData> record = RoomRecordAt(newID))
        roomData = *record;
    else
        roomData = RoomData{id, 0, 0};  // home and rooms without a record are open
    const platform::Vec3 position = transform().position();
    for (const platform::Ref<Door>& d : doors)
        if (Door* door = d.get()) door->Init(position, roomData, *this);

    if (MeasureDistance() > kRoomFirstNearDistance)
        BecomeFar();
    else
        BecomeNear();

    if (id == kFirstRoomId && SetInfo::NewRoomID() <= 1 && !waves_) {
        enemyDied_ = DropManager::EnemyDieAction.AddScoped([this](int dropId) { OnenemyDie(dropId); });
        waves_ = true;
    }
    initialised_ = true;
}

void RoomModel::FixedUpdate() {
    if (!initialised_) return;
    MeasureDistance();
    if (isNear && distance > kRoomLeaveDistance)
        BecomeFar();
    else if (!isNear && distance < kRoomApproachDistance)
        BecomeNear();
}

void RoomModel::BecomeNear() {
    isNear = true;
    StopSpawning();
    spawning_ = true;
    spawnRoutine_ = StartRoutine(SpawnAll());
    if (!spawnRoutine_) spawning_ = false;  // an inactive room starts nothing
}

void RoomModel::BecomeFar() {
    isNear = false;
    // A routine still walking the points would bring monsters back into a room the hero has left.
    StopSpawning();
    for (EnemySpwaner* point : Points()) point->DestoryEnemy();
}

void RoomModel::StopSpawning() {
    if (spawning_) StopRoutine(spawnRoutine_);
    spawning_ = false;
    spawnRoutine_ = {};
}

platform::Routine RoomModel::SpawnAll() {
    // Refs, not pointers: a point may be destroyed during a pause.
    const std::vector<platform::Ref<EnemySpwaner>> points = enemyPos;
    for (size_t i = 0; i < points.size(); ++i) {
        if (EnemySpwaner* point = points[i].get()) point->SpwanEnemy();
        if (i + 1 < points.size()) co_await platform::WaitSeconds(kRoomSpawnPause);
    }
    spawning_ = false;
}

void RoomModel::OnDisable() {
    // Routines end with the object's activity; a disabled component keeps them.
    if (!gameObject().activeInHierarchy()) spawning_ = false;
}

void RoomModel::OnDestroy() {
    enemyDied_.Disconnect();
    waves_ = false;
}

void RoomModel::Unlock() {
    for (const platform::Ref<Door>& d : doors)
        if (Door* door = d.get()) door->Unlock(roomData.id);
}

void RoomModel::UpdateCoin() {
    if (std::optional<RoomData> record = RoomRecordAt(newID)) roomData = *record;
    for (const platform::Ref<Door>& d : doors)
        if (Door* door = d.get()) door->UpdateCoin(roomData.id);
}

void RoomModel::OnenemyDie(int /*dropId*/) {
    const std::vector<EnemySpwaner*> points = Points();
    bool someLeft = false;
    for (EnemySpwaner* point : points)
        if (point->enemy.get()) someLeft = true;
    if (someLeft) {
        // Held points neither come back on their own timers nor empty when the hero walks off.
        for (EnemySpwaner* point : points) point->PauseSpwan(true);
        return;
    }
    // Kills elsewhere while the room waits must not queue a second wave on top of this one.
    if (!IsInvoking(kWaveInvoke)) Invoke(kWaveInvoke, kFirstRoomWaveDelay, [this] { Unlocked(); });
}

void RoomModel::Unlocked() {
    for (EnemySpwaner* point : Points())
        // A point that already holds a monster keeps it: building another would leave the first
        // one without a point to report its death to.
        if (!point->enemy.get()) point->BuildTemp();
    if (SetInfo::NewRoomID() < kWavesEndAtRoom) return;
    for (EnemySpwaner* point : Points()) point->PauseSpwan(false);
    enemyDied_.Disconnect();
    waves_ = false;
}

}  // namespace kaltor
