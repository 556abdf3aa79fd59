#pragma once
// A headless engine with what the hero's weapons and blades live among: the blade templates from
// content/, the physics layer "Enemy", the object pool, a game manager on a fresh save, a stand-in
// hero tagged "Player" (a WeaponHolder with an animator that has "AttackSpeed") and stand-in monsters
// tagged "Enemy" that record every blow.

#include "combat/blade.h"
#include "combat/weapon_holder.h"
#include "core/hero_target.h"
#include "core/i_take_damage.h"
#include "progress/player_message.h"
#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"

#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kaltor::testing {

class FakeHero : public platform::Component, public WeaponHolder {
public:
    bool dead = false;
    platform::ObjectRef target;
    HeroCombatCopies copies;
    // The temporary values are added on top of the copies: with copies.mAttack at 100 and 20 here,
    // Attack() returns 120. CombatCopies() hands out the copies without them.
    float tempAttack = 0;
    float tempAttackSpeed = 0;
    // Counts calls of ReHpByAttack, so a test can tell that a hit healed the hero exactly once; no
    // health is kept.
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
    // Outright kills are counted apart from blows because they carry no damage number.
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
        // The blow is recorded before the tag may change, so a monster that dies on its first hit
        // still shows the damage that killed it.
        blows.push_back({hit, crit});
        if (journal) journal->push_back(hit);
        if (diesOnHit) gameObject().SetTag("Finish");
    }
    void SecKill() override {
        // Neither blows nor the journal gets an entry here. A test that expects a kill therefore
        // checks that blows is empty and secKills is 1.
        ++secKills;
        gameObject().SetTag("Finish");
    }
    void HitBack(const platform::Vec3&) override {}
    // Adds both ways of being struck, so a wait for hits() > 0 ends on an outright kill too.
    int hits() const { return static_cast<int>(blows.size()) + secKills; }
};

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

// Every monster's blows in the order they came: made before the scene, whose monsters write into it.
struct BlowJournal {
    std::vector<int> blowsInOrder;
};

class BladeTest : public SetInfoTest, public BlowJournal, public SceneRig {
protected:
    BladeTest() : SceneRig({.seed = 7}) {
        PlayerMessage::SetEquipmentParts({});
        platform::ContentLoadReport report = LoadTemplates(ContentTemplatesIn("Skill/Kaltor"));
        EXPECT_TRUE(report.ok()) << report.problems.front();

        AddPool();
        AddGameManager().hooks.heroAttackDistance = [] { return 8.0f; };
        heroObject = &AddHeroObject();
        hero = &heroObject->AddComponent<FakeHero>();
        hero->animator = &heroObject->AddComponent<platform::Animator>(HeroController());
        hero->copies.mAttack = 100;
        hero->copies.mAttack_Speed = 1;
        gm->player = heroObject;
        engine.Frame();
    }
    ~BladeTest() override { PlayerMessage::SetEquipmentParts({}); }

    FakeMonster& Monster(const platform::Vec3& at, EnemyType type = EnemyType::def) {
        platform::GameObject& o =
            AddMonsterObject("Monster" + std::to_string(++monsters_), at, kEnemyTagName);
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

    platform::GameObject* heroObject = nullptr;
    FakeHero* hero = nullptr;

private:
    // gtest builds a new fixture for each test, so numbering starts over every time.
    int monsters_ = 0;
};

}  // namespace kaltor::testing
