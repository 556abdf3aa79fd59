#pragma once
// What the monster weapon and projectile tests stand on: a headless engine with its object pool and
// a stand-in hero that notes every hit landed on it, driven through whole frames.

#include "core/game_object_pool.h"
#include "core/hero_target.h"

#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kaltor::enemy_weapon_rig {

// A hero that never dies and keeps the damage of every touch and every bullet, in order.
class RecordingHero : public HeroTarget {
public:
    std::vector<int> touches;
    std::vector<int> bullets;

    bool IsHeroDead() const override { return false; }
    void ReHpByKill() override {}
    void TrigerDamage(int damage) override { touches.push_back(damage); }
    void BulletDamage(int damage) override { bullets.push_back(damage); }
};

// A test's own templates go in before AddPool and AddHero, in its constructor, as a scene loads
// them before anything is built from them.
class WeaponRigTest : public ::testing::Test {
protected:
    WeaponRigTest() { platform::InstallRuntimeSystems(engine, {}); }

    void AddPool() { pool = &engine.scene().CreateObject("GameObjectPool").AddComponent<GameObjectPool>(); }
    // The recording hero, tagged "Player", at `at`; the test gives it a body if it needs one. Its
    // name is the test's: a beam tells the hero by name.
    platform::GameObject& AddHero(const std::string& name, platform::Vec3 at) {
        hero = &engine.scene().CreateObject(name);
        hero->SetTag(kPlayerTag);
        hero->transform().SetPosition(at);
        heroCo = &hero->AddComponent<RecordingHero>();
        return *hero;
    }

    // Whole frames of 1/60 s until at least `s` game seconds have passed.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }

    platform::Engine engine;
    GameObjectPool* pool = nullptr;
    platform::GameObject* hero = nullptr;
    RecordingHero* heroCo = nullptr;
};

}  // namespace kaltor::enemy_weapon_rig
