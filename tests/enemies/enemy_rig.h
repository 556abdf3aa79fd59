#pragma once
// A headless engine with what a monster lives among: the monster table from content/, the monster
// and bar templates from content/, a main camera and canvas with the bar manager, the object pool,
// a game manager on a fresh save, a stand-in hero tagged "Player", a spawn point that records the
// kills it is told of, a model with the monster's animator and weapons that record their calls.
// Spawn() sets a monster up the way a spawn point does.

#include "ui/hit_number.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "combat/combat_components.h"
#include "enemies/enemy.h"
#include "enemies/enemy_attack.h"
#include "enemies/enemy_boss.h"
#include "enemies/enemy_components.h"
#include "enemies/enemy_spawn_point.h"
#include "core/hero_target.h"
#include "progress/player_message.h"
#include "progress/set_info_fixture.h"
#include "ui/bar_rig.h"
#include "ui/bars/bar_components.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/boss_bar.h"
#include "ui/bars/enemy_bar.h"
#include "ui/bars/life_bar.h"

#include "platform/animation/animator.h"
#include "platform/numbers/saturating.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kaltor::enemy_tests {

using testing::BarRig;
using testing::kScreen;

inline constexpr std::string_view kTestModel = "Enemy/Models/TestModel";

// The hero as far as monsters reach it. Its heal on kill follows the attribute sheet.
class FakeHero : public HeroTarget {
public:
    bool dead = false;
    int hp = 100;
    int heals = 0;
    std::vector<int> touches;
    std::vector<int> bullets;

    bool IsHeroDead() const override { return dead; }
    void ReHpByKill() override {
        ++heals;
        hp = platform::SaturatingAdd(hp, platform::SaturatingToInt(PlayerMessage::Attack() * 0.6f *
                                                                   PlayerMessage::Hp_Recover_byKill()));
    }
    void TrigerDamage(int damage) override { touches.push_back(damage); }
    void BulletDamage(int damage) override { bullets.push_back(damage); }
};

class FakeSpawnPoint : public EnemySpawnPoint {
public:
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
    int inits = 0;
    int stops = 0;
    std::vector<Shot> shots;

    void Init(const std::string& p, float height, float dist) override {
        ++inits;
        path = p;
        h = height;
        d = dist;
    }
    void Fire(int dam, float waitTime) override { shots.push_back({dam, waitTime, time().timeExact()}); }
    void Stop() override { ++stops; }
};

// A bar that only notes what its owner asks of it.
class RecordingBar : public LifeBar {
public:
    std::vector<std::string> calls;
    using LifeBar::Init;
    using LifeBar::UpdateBar;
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

inline std::string ReadContentFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(KALTOR_SOURCE_CONTENT_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What Spawn() gives a monster; the defaults make a melee monster that notices the hero at 6,
// attacks at 2 and walks 3 units a second.
struct SpawnSpec {
    platform::Vec3 at{0, 0, 10};
    std::optional<platform::Vec3> room;  // the leash centre; unset: where it spawns
    EnemyType type = EnemyType::def;
    int level = 1;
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
    std::vector<std::string> weapons{"Near_1"};
    int coin = 30;
    int gem = 2;
    int ston = 5;
    int roomID = 3;
};

class EnemyTest : public SetInfoTest {
protected:
    EnemyTest() {
        platform::RuntimeOptions options;
        options.content.base = KALTOR_SOURCE_CONTENT_DIR;
        systems = platform::InstallRuntimeSystems(engine, std::move(options));
        systems.render->SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        GameContext::Bind(&engine);
        SetInfo::doubleTimer.Set(0);  // experience as the table gives it, not doubled
        MonsterInfo::Init(ReadContentFile("Data/Monsters.json"));

        platform::ComponentFactory factory;
        RegisterCombatComponents(factory);  // Debuff
        RegisterBarComponents(factory);
        RegisterEnemyComponents(factory);
        platform::TemplateLibrary templates(engine.scene(), factory);
        std::vector<platform::TemplateSource> sources = BarRig::BarTemplateSources();
        for (const char* name : {"enemy", "boss"})
            sources.push_back({std::string("Enemy/") + name, std::string("Templates/Enemy/") + name + ".json",
                               ReadContentFile(std::string("Templates/Enemy/") + name + ".json")});
        platform::ContentLoadReport report = templates.LoadTexts(sources);
        EXPECT_TRUE(report.ok()) << report.problems.front();

        platform::Scene& scene = engine.scene();
        scene.RegisterTemplate(std::string(kTestModel), [](platform::GameObject& root) {
            root.AddComponent<platform::Animator>(MonsterController());
        });
        for (const char* weapon : {"Near_1", "Remote_1"})
            scene.RegisterTemplate(std::string(kEnemyWeaponFolder) + weapon,
                                   [](platform::GameObject& root) { root.AddComponent<RecordingWeapon>(); });

        platform::GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag(platform::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 30, -20});
        cameraObject.transform().LookAt({0, 0, 0});
        cameraObject.AddComponent<platform::Camera>();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>().SetScreenSize(kScreen);
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        platform::GameObject* managerObject = scene.Instantiate("UI/Bars/BarManager", &canvas.transform());
        bars = managerObject ? managerObject->GetComponent<BarManager>() : nullptr;
        EXPECT_NE(bars, nullptr);

        platform::GameObject& heroObject = scene.CreateObject("Player");
        heroObject.SetTag(kPlayerTag);
        hero = &heroObject.AddComponent<FakeHero>();
        gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        gm->hooks.isHeroDead = [this] { return hero->dead; };
        gm->player = &heroObject;
        pool = &scene.CreateObject("GameObjectPool").AddComponent<GameObjectPool>();
        point = &scene.CreateObject("Spwaner_0").AddComponent<FakeSpawnPoint>();
        engine.Frame();
    }
    ~EnemyTest() override {
        MonsterInfo::MonsterDic.clear();
        GameContext::Bind(nullptr);
    }

    // The spawn point's set-up of its monster, in its order.
    Enemy* Spawn(const SpawnSpec& s = {}) {
        point->enemyType = s.type;
        const bool big = s.type != EnemyType::def;
        platform::GameObject* go = pool->CreateObject(
            big ? "boss" : "enemy", big ? "Enemy/boss" : "Enemy/enemy", s.at, platform::kIdentityRotation);
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        Enemy* e = go->GetComponent<Enemy>();
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->SetModel(kTestModel);
        e->roomPos = s.room.value_or(s.at);
        EnemyMessage msg = s.msg;
        msg.enemyLevel = s.level;
        msg.enemyType = s.type;
        e->InitEnemy(msg);
        e->InitEnemy(s.level, point, s.coin, s.gem, s.ston, false);
        for (const std::string& w : s.weapons) e->SetWeapon(std::string(kEnemyWeaponFolder) + w);
        e->InitBar(0, DropIDOf(msg.enemyID, s.roomID));
        return e;
    }

    static RecordingWeapon* WeaponOf(const Enemy& e) {
        return dynamic_cast<RecordingWeapon*>(e.weapon.get());
    }
    static platform::Animator* AnimatorOf(const Enemy& e) { return e.animator.get(); }

    void PlaceHero(const platform::Vec3& at) { hero->transform().SetPosition(at); }
    void Seconds(double s) { engine.RunSeconds(s); }
    void Frames(int n) { engine.RunFrames(n); }
    // Until `done` holds, at most `limit` game seconds; whether it came.
    template <class F>
    bool RunUntil(F done, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }

    // The hit numbers showing now, as their texts.
    std::vector<std::string> NumbersShown(bool crit) {
        std::vector<std::string> shown;
        for (Crit* c : bars->gameObject().GetComponentsInChildren<Crit>())
            if (c->isCrit == crit)
                if (platform::Text* label = c->Label()) shown.push_back(label->text);
        return shown;
    }

    static bool Finite(const platform::Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool Finite(const platform::Quat& q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }

    platform::Engine engine;
    platform::RuntimeSystems systems;
    BarManager* bars = nullptr;
    FakeHero* hero = nullptr;
    GameManager* gm = nullptr;
    GameObjectPool* pool = nullptr;
    FakeSpawnPoint* point = nullptr;
};

}  // namespace kaltor::enemy_tests
