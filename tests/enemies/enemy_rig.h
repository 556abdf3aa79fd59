#pragma once
// A headless engine with what a monster lives among: the monster table from content/, the monster
// and bar templates from content/, a main camera and canvas with the bar manager, the object pool,
// a game manager on a fresh save, a stand-in hero tagged "Player", a spawn point that records the
// kills it is told of, a model with the monster's animator and weapons that record their calls.
// Spawn() sets a monster up the way a spawn point does.

#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "core/hero_target.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "enemies/enemy.h"
#include "enemies/enemy_attack.h"
#include "enemies/enemy_boss.h"
#include "enemies/enemy_spawn_point.h"
#include "progress/player_message.h"
#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"
#include "ui/bar_rig.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/boss_bar.h"
#include "ui/bars/enemy_bar.h"
#include "ui/bars/life_bar.h"
#include "ui/hit_number.h"

#include "platform/animation/animator.h"
#include "platform/numbers/saturating.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kaltor::enemy_tests {

using testing::AddBarScene;
using testing::BarRig;
using testing::ContentTemplate;
using testing::kScreen;
using testing::ReadContentFile;
using testing::SceneRig;

inline constexpr std::string_view kTestModel = "Enemy/Models/TestModel";

// The hero as far as monsters reach it. Its heal on kill follows the attribute sheet.
class FakeHero : public HeroTarget {
public:
    // Read both through IsHeroDead and by the game manager's isHeroDead hook, so this one flag
    // kills the hero for either path.
    bool dead = false;
    // Only healing changes this: the damage calls record their amount and leave it alone.
    int hp = 100;
    int heals = 0;
    std::vector<int> touches;
    std::vector<int> bullets;

    bool IsHeroDead() const override { return dead; }
    void ReHpByKill() override {
        ++heals;
        // With attack 100 and a recovery of 1, a kill adds 60, taking 100 to 160. There is no
        // upper limit but that of int, where the sum saturates and does not wrap.
        hp = platform::SaturatingAdd(hp, platform::SaturatingToInt(PlayerMessage::Attack() * 0.6f *
                                                                   PlayerMessage::Hp_Recover_byKill()));
    }
    void TrigerDamage(int damage) override { touches.push_back(damage); }
    void BulletDamage(int damage) override { bullets.push_back(damage); }
};

class FakeSpawnPoint : public EnemySpawnPoint {
public:
    // Spawn overwrites this with the type from its spec; attackType and moveType stay as the test
    // sets them.
    EnemyType enemyType = EnemyType::def;
    EnemyAttackType attackType = EnemyAttackType::combat;
    EnemyMoveType moveType = EnemyMoveType::ground;
    std::vector<platform::Vec3> deaths;

    EnemyType SpawnEnemyType() const override { return enemyType; }
    EnemyAttackType SpawnAttackType() const override { return attackType; }
    EnemyMoveType SpawnMoveType() const override { return moveType; }
    void isDie(const platform::Vec3& position, bool) override { deaths.push_back(position); }
};

class RecordingWeapon : public EnemyAttack {
public:
    struct Shot {
        int dam;
        float waitTime;
        double at;  // game seconds
    };
    std::string path;
    float h = 0;
    float d = 0;
    // Counts every Init, while path, h and d keep only the values of the latest one.
    int inits = 0;
    int stops = 0;
    std::vector<Shot> shots;

    void Init(const std::string& p, float height, float dist) override {
        ++inits;
        path = p;
        h = height;
        d = dist;
    }
    // The time noted is that of the call itself, before any waitTime has passed.
    void Fire(int dam, float waitTime) override { shots.push_back({dam, waitTime, time().timeExact()}); }
    void Stop() override { ++stops; }
};

// A bar that only notes what its owner asks of it.
class RecordingBar : public LifeBar {
public:
    std::vector<std::string> calls;
    using LifeBar::Init;
    using LifeBar::UpdateBar;
    // Overriding one UpdateBar would hide the base's other overloads, hence the using
    // declarations. The text carries six decimals: a fraction of 0.5 is recorded as "UpdateBar
    // 0.500000".
    void UpdateBar(float fraction) override { calls.push_back("UpdateBar " + std::to_string(fraction)); }
    void Attack(float) override { calls.push_back("Attack"); }
    void Delete() override { calls.push_back("Delete"); }
};

// The monster's animator: idle, run on "Run", attack and die on their triggers.
inline std::shared_ptr<const platform::AnimatorController> MonsterController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = "TestMonster";
    using platform::AnimatorCondition;
    using platform::AnimatorParameterType;
    c->parameters = {{"Run", AnimatorParameterType::Bool},
                     {"Attack", AnimatorParameterType::Trigger},
                     {"Die", AnimatorParameterType::Trigger}};
    platform::AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{"Idle", 1, true}, {"Run", 0.8f, true}, {"Attack", 0.6f, false}, {"Die", 1, false}};
    // Attack goes back to Idle even while Run is still true, and from there to Run. Die has no
    // transition back to Idle; only the Attack trigger, which works from any state, could leave
    // it.
    layer.transitions = {
        {.from = "Idle", .to = "Run", .conditions = {AnimatorCondition::IsTrue("Run")}},
        {.from = "Run", .to = "Idle", .conditions = {AnimatorCondition::IsFalse("Run")}},
        {.fromAnyState = true, .to = "Attack", .conditions = {AnimatorCondition::TriggerSet("Attack")}},
        {.from = "Attack", .to = "Idle", .exitTime = 1.0f},
        {.fromAnyState = true, .to = "Die", .conditions = {AnimatorCondition::TriggerSet("Die")}},
    };
    c->layers = {layer};
    return c;
}

// What every monster rig loads: the monster table, the monster and boss templates from content/, the
// test model with the monster's animator, and recording weapons under the `weapons` names.
inline void AddMonsterKinds(SceneRig& rig, std::initializer_list<const char*> weapons) {
    SetInfo::doubleTimer.Set(0);  // experience as the table gives it, not doubled
    MonsterInfo::Init(ReadContentFile("Data/Monsters.json"));
    platform::ContentLoadReport report =
        rig.LoadTemplates({ContentTemplate("Enemy/enemy"), ContentTemplate("Enemy/boss")});
    EXPECT_TRUE(report.ok()) << report.problems.front();

    platform::Scene& scene = rig.engine.scene();
    scene.RegisterTemplate(std::string(kTestModel), [](platform::GameObject& root) {
        root.AddComponent<platform::Animator>(MonsterController());
    });
    for (const char* weapon : weapons)
        scene.RegisterTemplate(std::string(kEnemyWeaponFolder) + weapon,
                               [](platform::GameObject& root) { root.AddComponent<RecordingWeapon>(); });
}

// What a monster reaches: the stand-in hero tagged "Player" at `at`, a game manager that asks him
// whether he is dead, and the object pool.
inline FakeHero& AddMonsterSurroundings(SceneRig& rig, const platform::Vec3& at) {
    platform::GameObject& heroObject = rig.AddHeroObject("Player", at);
    FakeHero& hero = heroObject.AddComponent<FakeHero>();
    GameManager& gm = rig.AddGameManager();
    gm.hooks.isHeroDead = [&hero] { return hero.dead; };
    gm.player = &heroObject;
    rig.AddPool();
    return hero;
}

// What Spawn() gives a monster; the defaults make a melee monster that notices the hero at 6,
// attacks at 2 and walks 3 units a second.
struct SpawnSpec {
    // Ten units from the origin, outside the notice distance of 6, so a monster does not notice a
    // hero standing at the origin.
    platform::Vec3 at{0, 0, 10};
    std::optional<platform::Vec3> room;  // the leash centre; unset: where it spawns
    EnemyType type = EnemyType::def;
    int level = 1;
    // Spawn replaces enemyLevel and enemyType in its copy with level and type from this spec, so
    // setting those two inside msg has no effect.
    EnemyMessage msg = [] {
        EnemyMessage m;
        m.enemyID = 1007;
        m.track_Distance = 6;
        m.attack_Distance = 2;
        m.attackRate = 1;
        m.attackWait = 0.3f;
        m.moveSpeed = 3;
        m.bulletPath = "Enemy/Bullet/TestShell";
        m.bulletHeight = 1.5f;
        m.bulletDistance = 12;
        return m;
    }();
    // Each entry is appended to kEnemyWeaponFolder and given to its own SetWeapon call. The
    // fixture registers only Near_1 and Remote_1.
    std::vector<std::string> weapons{"Near_1"};
    int coin = 30;
    int gem = 2;
    int ston = 5;
    int roomID = 3;
};

class EnemyTest : public SetInfoTest, public SceneRig {
protected:
    EnemyTest() {
        AddMonsterKinds(*this, {"Near_1", "Remote_1"});
        bars = AddBarScene(*this, {0, 30, -20}).manager;
        hero = &AddMonsterSurroundings(*this, {});
        point = &engine.scene().CreateObject("Spwaner_0").AddComponent<FakeSpawnPoint>();
        engine.Frame();
    }
    ~EnemyTest() override { MonsterInfo::MonsterDic.clear(); }

    // The spawn point's set-up of its monster, in its order.
    Enemy* Spawn(const SpawnSpec& s = {}) {
        point->enemyType = s.type;
        // Every type other than def uses the boss template and its own pool key, so the two kinds
        // of object never mix in the pool.
        const bool big = s.type != EnemyType::def;
        platform::GameObject* go = pool->CreateObject(
            big ? "boss" : "enemy", big ? "Enemy/boss" : "Enemy/enemy", s.at, platform::kIdentityRotation);
        // ASSERT macros need a void function, so each failure is recorded here and the caller gets
        // null.
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        Enemy* e = go->GetComponent<Enemy>();
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->SetModel(kTestModel);
        e->roomPos = s.room.value_or(s.at);
        // A copy, so the caller's spec can be used again for another monster.
        EnemyMessage msg = s.msg;
        msg.enemyLevel = s.level;
        msg.enemyType = s.type;
        e->InitEnemy(msg);
        // The first overload takes the message, this one the level, the point that hears of the
        // death and the rewards. Both are given the same level.
        e->InitEnemy(s.level, point, s.coin, s.gem, s.ston, false);
        for (const std::string& w : s.weapons) e->SetWeapon(std::string(kEnemyWeaponFolder) + w);
        e->InitBar(0, DropIDOf(msg.enemyID, s.roomID));
        return e;
    }

    static RecordingWeapon* WeaponOf(const Enemy& e) {
        // Null when the monster has no weapon or when its weapon is not a RecordingWeapon.
        return dynamic_cast<RecordingWeapon*>(e.weapon.get());
    }
    static platform::Animator* AnimatorOf(const Enemy& e) { return e.animator.get(); }

    void PlaceHero(const platform::Vec3& at) { hero->transform().SetPosition(at); }

    // The hit numbers showing now, as their texts.
    std::vector<std::string> NumbersShown(bool crit) {
        std::vector<std::string> shown;
        // Searches only below the bar manager's object, so bars must not be null; a Crit without a
        // label is skipped.
        for (Crit* c : bars->gameObject().GetComponentsInChildren<Crit>())
            if (c->isCrit == crit)
                if (platform::Text* label = c->Label()) shown.push_back(label->text);
        return shown;
    }

    BarManager* bars = nullptr;
    FakeHero* hero = nullptr;
    // Shared by all monsters of a test: deaths collects the kills of each one, and enemyType is
    // that of the latest Spawn.
    FakeSpawnPoint* point = nullptr;
};

}  // namespace kaltor::enemy_tests
