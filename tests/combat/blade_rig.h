#pragma once
// A headless engine with what the hero's weapons and blades live among: the blade templates from
// content/, the physics layer "Enemy", the object pool, a game manager on a fresh save, a stand-in
// hero tagged "Player" (a WeaponHolder with an animator that has "AttackSpeed") and stand-in monsters
// tagged "Enemy" that record every blow.

#include "combat/blade.h"
#include "combat/combat_components.h"
#include "combat/weapon_holder.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "core/ui_manager.h"
#include "core/hero_target.h"
#include "core/i_take_damage.h"
#include "progress/player_message.h"
#include "progress/set_info_fixture.h"

#include "platform/animation/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/random/random_system.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kaltor::testing {

inline constexpr int kEnemyLayer = 9;

class FakeHero : public platform::Component, public WeaponHolder {
public:
    bool dead = false;
    platform::ObjectRef target;
    HeroCombatCopies copies;
    float tempAttack = 0;
    float tempAttackSpeed = 0;
    int leeches = 0;
    platform::Ref<platform::Animator> animator;

    bool IsHeroDead() const override { return dead; }
    platform::GameObject* AttackTarget() const override { return target.get(); }
    float Attack() const override { return copies.mAttack + tempAttack; }
    float Attack_Speed() const override { return copies.mAttack_Speed + tempAttackSpeed; }
    float RageAttackSpeed() const override { return tempAttackSpeed; }
    HeroCombatCopies CombatCopies() const override { return copies; }
    void ReHpByAttack() override { ++leeches; }
    platform::Animator* HeroAnimator() const override { return animator.get(); }
};

// A monster as blades see it: its kind, and a journal of what struck it.
class FakeMonster : public platform::Component, public ITakeDamage {
public:
    struct Blow {
        int damage;
        bool crit;
    };
    EnemyType type = EnemyType::def;
    EnemyAttackType attackType = EnemyAttackType::combat;
    EnemyMoveType moveType = EnemyMoveType::ground;
    std::vector<Blow> blows;
    int secKills = 0;
    // Dies (tag "Finish") on its first blow, as a monster with little life left would.
    bool diesOnHit = false;
    // Every monster's blows in the order they came, when set.
    std::vector<int>* journal = nullptr;

    EnemyType GetEnemyType() const override { return type; }
    EnemyAttackType GetAttackType() const override { return attackType; }
    EnemyMoveType GetMoveType() const override { return moveType; }
    void MinusSpeed(float, float) override {}
    void PoisonMinus(float, float, float) override {}
    void TakeDamage(int hit, bool crit) override {
        blows.push_back({hit, crit});
        if (journal) journal->push_back(hit);
        if (diesOnHit) gameObject().SetTag("Finish");
    }
    void SecKill() override {
        ++secKills;
        gameObject().SetTag("Finish");
    }
    void HitBack(const platform::Vec3&) override {}
    int hits() const { return static_cast<int>(blows.size()) + secKills; }
};

inline std::string ReadContentFile(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(KALTOR_SOURCE_CONTENT_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The hero's animator: one float parameter that paces the swings.
inline std::shared_ptr<const platform::AnimatorController> HeroController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = "TestHero";
    platform::AnimatorParameter speed;
    speed.name = "AttackSpeed";
    speed.type = platform::AnimatorParameterType::Float;
    speed.defaultFloat = 1;
    c->parameters = {speed};
    platform::AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{"Idle", 1, true}};
    c->layers = {layer};
    return c;
}

class BladeTest : public SetInfoTest {
protected:
    BladeTest() {
        platform::RuntimeOptions options;
        options.content.base = KALTOR_SOURCE_CONTENT_DIR;
        options.seed = 7;
        systems = platform::InstallRuntimeSystems(engine, std::move(options));
        systems.physics->SetLayerName(kEnemyLayer, "Enemy");
        GameContext::Bind(&engine);
        UIManager::Reset();
        PlayerMessage::SetEquipmentParts({});

        platform::ComponentFactory factory;
        RegisterCombatComponents(factory);
        platform::TemplateLibrary templates(engine.scene(), factory);
        platform::ContentLoadReport report = templates.LoadTexts(BladeTemplateSources());
        EXPECT_TRUE(report.ok()) << report.problems.front();

        platform::Scene& scene = engine.scene();
        pool = &scene.CreateObject("GameObjectPool").AddComponent<GameObjectPool>();
        gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        gm->hooks.heroAttackDistance = [] { return 8.0f; };
        heroObject = &scene.CreateObject("Player");
        heroObject->SetTag(kPlayerTag);
        hero = &heroObject->AddComponent<FakeHero>();
        hero->animator = &heroObject->AddComponent<platform::Animator>(HeroController());
        hero->copies.mAttack = 100;
        hero->copies.mAttack_Speed = 1;
        gm->player = heroObject;
        engine.Frame();
    }
    ~BladeTest() override {
        PlayerMessage::SetEquipmentParts({});
        UIManager::Reset();
        GameContext::Bind(nullptr);
    }

    // Every template under content/Templates/Skill/Kaltor.
    static std::vector<platform::TemplateSource> BladeTemplateSources() {
        std::vector<platform::TemplateSource> sources;
        const std::filesystem::path folder =
            std::filesystem::path(KALTOR_SOURCE_CONTENT_DIR) / "Templates/Skill/Kaltor";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string stem = entry.path().stem().string();
            sources.push_back({"Skill/Kaltor/" + stem, "Templates/Skill/Kaltor/" + stem + ".json",
                               ReadContentFile("Templates/Skill/Kaltor/" + stem + ".json")});
        }
        return sources;
    }

    FakeMonster& Monster(const platform::Vec3& at, EnemyType type = EnemyType::def) {
        platform::GameObject& o = engine.scene().CreateObject("Monster" + std::to_string(++monsters_));
        o.SetTag(kEnemyTagName);
        o.SetLayer(kEnemyLayer);
        o.transform().SetPosition(at);
        // A monster's body is solid: blade triggers report only against colliders that are not
        // triggers themselves.
        auto& body = o.AddComponent<platform::CapsuleCollider>();
        body.center = {0, 1, 0};
        body.radius = 0.5f;
        body.height = 2;
        auto& m = o.AddComponent<FakeMonster>();
        m.type = type;
        m.journal = &blowsInOrder;
        return m;
    }

    // A blade of `path` from the pool, launched with `attack` from `at` facing `yaw`.
    template <class T>
    T* Launch(const std::string& path, float attack, const platform::Vec3& at, float yaw = 0) {
        platform::GameObject* go =
            pool->CreateObject(BladePoolKeyOf(path), path, platform::Vec3(0.0f), platform::kIdentityRotation);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return nullptr;
        T* blade = go->GetComponent<T>();
        EXPECT_NE(blade, nullptr) << path;
        if (!blade) return nullptr;
        blade->LaunchedBy(*heroObject);
        blade->Init(attack, at, platform::YawRotation(yaw));
        return blade;
    }
    static std::string BladePoolKeyOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    // Fills the game manager's target list the way the hero's frame does.
    void Aim() { hero->target = gm->GetEnemy(heroObject->transform().position(), true); }

    void Frames(int n) { engine.RunFrames(n); }
    void Seconds(double s) { engine.RunSeconds(s); }
    template <class F>
    bool RunUntil(F done, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return true;
            engine.Frame();
        }
        return done();
    }
    platform::RandomSource& random() { return systems.random->source(); }

    static bool Finite(const platform::Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    static bool Finite(const platform::Quat& q) {
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }

    std::vector<int> blowsInOrder;  // before the engine, whose monsters write into it
    platform::Engine engine;
    platform::RuntimeSystems systems;
    GameObjectPool* pool = nullptr;
    GameManager* gm = nullptr;
    platform::GameObject* heroObject = nullptr;
    FakeHero* hero = nullptr;

private:
    int monsters_ = 0;
};

}  // namespace kaltor::testing
