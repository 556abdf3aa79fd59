/*
 * Turns one catalogue record into a working spawn point and makes, shows and removes its monster.
 * Init copies the record, works out template names and drops, and decides through usable_ whether
 * the point can work at all. Monsters are made in creat alone; InitEnemy puts the play-time gates
 * canCreat, pause and an already active monster in front of it. SpwanEnemy and DestoryEnemy switch
 * the whole point on and off, and for a boss SpwanEnemy first checks whether a respawn countdown
 * is still running.
 */
#include "enemies/enemy_spawner.h"

#include "core/game_context.h"
#include "core/game_object_pool.h"
#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "loot/drop_manager.h"
#include "ui/bars/bar_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random/random_system.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>

namespace kaltor {

namespace {

// Without a random system the turn is 0, so monsters appear unturned.
float RandomTurnDegrees() {
    if (auto* system = GameContext::system<platform::RandomSystem>())
        return system->source().Range(-180.0f, 180.0f);
    return 0;
}

}  // namespace

// Negative time counts as 0: 125 gives "02:05" on the second line, -3 gives "00:00".
std::string BossCountdownLabel(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    return fmt::format("Next Boss\r\n{:02}:{:02}", (s / 60) % 60, s % 60);
}

// Must run after the object has been placed and its drop switches set. It may run again: the lists
// are rebuilt and the focus listener is not added twice.
void EnemySpwaner::Init(EnemyMessage* msg, int roomId) {
    id = roomId;
    enemyMessage = msg;
    if (!focusListener_.connected())
        focusListener_ = engine().applicationFocusChanged().AddScoped([this](bool focused) {
            if (focused) CatchUpWithClock();
        });
    // Both flags start off, so the early returns below leave a point that makes nothing.
    usable_ = false;
    canCreat = false;
    startPos = transform().position();
    if (!msg) {
        ReportUnusable("its monster is not in the catalogue");
        ShowLabel(false);
        return;
    }
    // Copied instead of read through the record later, because the next point using the same
    // record overwrites its level and type.
    modelName = msg->modelName;
    enemyLevel = msg->enemyLevel;
    enemyType = msg->enemyType;
    attackType = msg->attackType;
    moveType = msg->moveType;
    weaponName = msg->weaponName;

    enemyModel = std::string(kEnemyModelFolder) + modelName;
    weaponModel.clear();
    for (const std::string& w : weaponName) weaponModel.push_back(std::string(kEnemyWeaponFolder) + w);

    dropID = DropIDOf(msg->enemyID, id);

    // Amounts whose switch is off keep what they held; the drop rules give 0 for them.
    const KillAmounts amounts =
        DropManager::KillAmountsFor(enemyType, enemyLevel, dropCoin, dropGem, dropStone);
    if (dropCoin) drop_Coin = amounts.coin;
    if (dropGem) drop_Gem = amounts.gem;
    if (dropStone) drop_Stone = amounts.stone;
    // Only a boss shows a countdown, so other points destroy their label and drop the reference;
    // ShowLabel and WriteLabel then do nothing for them.
    if (enemyType == EnemyType::boss) {
        DropManager::InitBossDrop(dropID);
    } else if (platform::TextMesh* label = meshText.get()) {
        scene().Destroy(label->gameObject());
        meshText = {};
    }

    split_ID = msg->split_ID;
    // Stays null, with an empty model path, when there is no manager or no record with split_ID.
    splite_Enemy = nullptr;
    splite_Model.clear();
    if (EnemyManager* manager = EnemyManager::Instance())
        if ((splite_Enemy = manager->GetEnemyByID(split_ID)))
            splite_Model = std::string(kEnemyModelFolder) + splite_Enemy->modelName;

    std::string missing;
    // Gathers the missing templates into one quoted, comma-separated list, so a single warning
    // names them all. Monster and weapon templates are checked, the split model is not.
    const auto need = [&](const std::string& path) {
        if (scene().HasTemplate(path)) return;
        missing += missing.empty() ? "" : ", ";
        missing += "\"" + path + "\"";
    };
    need(enemyModel);
    for (const std::string& w : weaponModel) need(w);
    if (!missing.empty()) {
        ReportUnusable(fmt::format("the template(s) {} are missing", missing));
        ShowLabel(false);
        return;
    }
    usable_ = true;
    canCreat = true;
    ShowLabel(false);
}

void EnemySpwaner::ReportUnusable(const std::string& why) {
    platform::LogWarning(
        "The spawn point \"{}\" of room {} makes no monster: {}; fix the room or monster table",
        gameObject().name(), id, why);
}

// A monster put back in the pool is inactive and counts as gone, even though the reference still
// points to it.
bool EnemySpwaner::HasActiveEnemy() const {
    Enemy* e = enemy.get();
    return e && e->gameObject().activeInHierarchy();
}

void EnemySpwaner::InitEnemy() {
    if (!gameObject().activeInHierarchy() || !canCreat || HasActiveEnemy() || pause) return;
    creat();
}

// Goes straight to creat, so pause, canCreat and a monster already present do not hold it back;
// usable_ still does.
void EnemySpwaner::BuildTemp() {
    creat();
}

// Tests the reference and not HasActiveEnemy, so an inactive monster that is still referenced also
// prevents a new one. Setting canCreat on an unusable point has no effect, as creat checks usable_
// itself.
void EnemySpwaner::SetAllow(bool /*show*/) {
    canCreat = true;
    if (!enemy.get()) InitEnemy();
}

// Pausing leaves a living monster alone and only stops new ones; ending the pause tries to make
// one at once.
void EnemySpwaner::PauseSpwan(bool ps) {
    pause = ps;
    if (!ps) InitEnemy();
}

void EnemySpwaner::creat() {
    if (!usable_) return;
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) {
        platform::LogOnce(platform::LogLevel::Warning, "spawner:no-pool",
                          "A spawn point has no object pool to take its monster from; add a GameObjectPool "
                          "to the scene");
        return;
    }
    // Elites and bosses share one template and differ only in the scale set below.
    const bool big = enemyType != EnemyType::def;
    const std::string_view path = big ? kBigEnemyTemplate : kNormalEnemyTemplate;
    const platform::Quat turn = platform::FromEulerDegrees({0, RandomTurnDegrees(), 0});
    platform::GameObject* go = pool->CreateObject(TemplateNameOf(path), path, startPos, turn);
    if (!go) return;  // the scene reported the missing template
    Enemy* made = go->GetComponent<Enemy>();
    if (!made) {
        platform::LogOnce(
            platform::LogLevel::Warning, fmt::format("spawner:no-enemy:{}", path),
            fmt::format("The monster template \"{}\" has no Enemy component; give its root one", path));
        // The object has already been taken from the pool, so it is handed back at once instead of
        // being left standing in the scene.
        pool->CollectObject(*go, 0);
        return;
    }
    if (big) {
        // Scale is set on every spawn, for ordinary monsters too, because a pooled object may
        // return with the scale of its last use, such as an elite's on a boss.
        go->transform().SetLocalScale(
            platform::Vec3(enemyType == EnemyType::boss ? kBossScale : kEliteScale));
        if (enemyType == EnemyType::boss && id == kFixedFacingBossRoom)
            go->transform().SetLocalRotation(platform::FromEulerDegrees({0, 180, 0}));
    } else {
        go->transform().SetLocalScale(platform::Vec3(1.0f));
    }
    enemy = made;
    made->SetModel(enemyModel);
    made->roomPos = roompos;
    // The record goes in first and the point's own level, owner and drops second, since the shared
    // record may by now hold another point's level.
    made->InitEnemy(*enemyMessage);
    made->InitEnemy(enemyLevel, this, drop_Coin, drop_Gem, drop_Stone, false);
    for (const std::string& w : weaponModel) made->SetWeapon(w);
    made->InitBar(0, dropID);
}

void EnemySpwaner::SpwanEnemy() {
    // Must come first: InitEnemy refuses to work on an inactive object.
    gameObject().SetActive(true);
    if (enemyType == EnemyType::boss) {
        pause = false;
        // With time left on the respawn the point is closed and the countdown takes over.
        // Otherwise the timer is cancelled, and canCreat opens again only if Init found the point
        // usable.
        if (std::optional<int> left = BossRemaining()) {
            canCreat = false;
            StartCountdown(*left);
            return;
        }
        CancelInvoke(kChickTimerInvoke);
        if (usable_) canCreat = true;
        ShowLabel(false);
        InitEnemy();
        return;
    }
    if (pause) return;
    CancelInvoke(kChickTimerInvoke);
    InitEnemy();
}

// The counterpart of SpwanEnemy; a paused point keeps its monster and stays active. An inactive
// monster is not collected again, only forgotten, which lets SetAllow make a new one.
void EnemySpwaner::DestoryEnemy() {
    if (pause) return;
    if (Enemy* e = enemy.get(); e && e->gameObject().activeInHierarchy()) {
        if (GameObjectPool* pool = GameObjectPool::Instance())
            pool->CollectObject(e->gameObject(), 0);
        else
            scene().Destroy(e->gameObject());
    }
    enemy = {};
    gameObject().SetActive(false);
}

void EnemySpwaner::ShowLabel(bool shown) {
    platform::TextMesh* label = meshText.get();
    if (!label) return;
    label->gameObject().SetActive(shown);
    // The monsters' loot labels must not hide the countdown; while it is hidden it is passed by.
    if (shown)
        if (BarManager* bars = BarManager::_instance) bars->KeepLabelsClearOf(*label);
}

void EnemySpwaner::WriteLabel() {
    if (platform::TextMesh* label = meshText.get()) label->text = BossCountdownLabel(timer);
}

}  // namespace kaltor
