#pragma once
// What the monster weapon and projectile tests stand on: a scene of their own objects only (no
// content/), its object pool and a stand-in hero that notes every hit landed on it, driven through
// whole frames.

#include "core/hero_target.h"
#include "support/scene_rig.h"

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

// Whole frames of 1/60 s until at least `s` game seconds have passed.
inline void RunWholeFrames(platform::Engine& engine, double s) {
    engine.RunFrames(static_cast<int>(std::ceil(s * 60 - 1e-6)));
}

// A test's own templates go in before AddPool and AddHero, in its constructor, as a scene loads
// them before anything is built from them.
class WeaponRigTest : public ::testing::Test, public testing::SceneRig {
protected:
    WeaponRigTest() : SceneRig({.content = false}) {}

    // The recording hero, tagged "Player", at `at`; the test gives it a body if it needs one. Its
    // name is the test's: a beam tells the hero by name.
    platform::GameObject& AddHero(const std::string& name, platform::Vec3 at) {
        hero = &AddHeroObject(name, at);
        heroCo = &hero->AddComponent<RecordingHero>();
        return *hero;
    }

    void Seconds(double s) { RunWholeFrames(engine, s); }

    platform::GameObject* hero = nullptr;
    RecordingHero* heroCo = nullptr;
};

}  // namespace kaltor::enemy_weapon_rig
