// Every monster of the shipped catalogue, with the weapons its record names built from the shipped
// templates, attacks a stand-in hero placed where it would attack him: the attack must reach him
// (or, for a leap or a charge, carry the monster onto and through his spot) and nothing may be
// reported on the way.
#include "core/hero_target.h"
#include "data/room_tables.h"
#include "enemies/enemy.h"
#include "enemies/enemy_attack.h"
#include "enemies/enemy_weapon_rig.h"
#include "enemies/weapons/enemy_near_attack.h"
#include "support/captured_log.h"
#include "support/scene_rig.h"

#include "platform/log.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kaltor::catalogue_weapon_tests {
namespace {

using enemy_weapon_rig::RecordingHero;
using platform::GameObject;
using platform::Vec3;

std::vector<EnemyMessage> Catalogue() {
    auto parsed = ParseEnemyMsgs(testing::ReadContentFile("Data/Enemies.json"), "Data/Enemies.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value.enemies;
}

// The shipped content with the game's components, a pool and a hero stand-in; what is logged from
// the first monster on is kept.
class CatalogueWeaponRig : public testing::SceneRig {
public:
    CatalogueWeaponRig() {
        for (const char* clip : {"EnemyHit", "EnemyDie", "EnemyShot", "Hit", "Boom"}) AddClip(clip, 0.2f);
        auto report = LoadContentTemplates();
        for (const std::string& problem : report.problems)
            if (problem.find("Enemy/") != std::string::npos) ADD_FAILURE() << problem;
        AddPool();
        hero = &AddHeroObject();
        hero->AddComponent<platform::CharacterController>();
        heroCo = &hero->AddComponent<RecordingHero>();
        engine.Frame();
        sink_.emplace([this](platform::LogLevel level, std::string_view message) {
            if (level != platform::LogLevel::Info) reports.emplace_back(message);
        });
    }

    GameObject* hero = nullptr;
    RecordingHero* heroCo = nullptr;
    std::vector<std::string> reports;

private:
    std::optional<platform::testing::ScopedLogSink> sink_;
};

// One record's monster, at the origin facing +z, the hero at 0.9 of its attack distance ahead.
void AttackOnce(CatalogueWeaponRig& rig, const EnemyMessage& msg) {
    SCOPED_TRACE("monster " + std::to_string(msg.enemyID));
    rig.heroCo->touches.clear();
    rig.heroCo->bullets.clear();
    const Vec3 heroAt(0, 0, 0.9f * msg.attack_Distance);
    rig.hero->transform().SetPosition(heroAt);
    GameObject& monster = rig.engine.scene().CreateObject("Monster");
    auto& enemy = monster.AddComponent<Enemy>();
    enemy.SetEnabled(false);  // no chase machine: the test alone decides when it attacks
    enemy.InitEnemy(msg);
    enemy.Attack = 17;
    for (const std::string& name : msg.weaponName) enemy.SetWeapon(std::string(kEnemyWeaponFolder) + name);
    EnemyAttack* weapon = enemy.weapon.get();
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(typeid(*weapon), typeid(EnemyAttack)) << "carries a real weapon";
    const float wait = msg.attackWait + (msg.enemyType == EnemyType::boss ? 0.8f : 0.0f);
    weapon->Fire(enemy.Attack, wait);
    rig.engine.RunSeconds(6);

    if (auto* near = dynamic_cast<EnemyNearAttack*>(weapon);
        near && near->attackType != EnemyNearAttack::AttackPattern::def) {
        Vec3 at = monster.transform().position();
        if (near->attackType == EnemyNearAttack::AttackPattern::jump)
            EXPECT_LT(platform::Distance(at, heroAt), 0.05f) << "it leapt onto the hero's spot";
        else
            EXPECT_GT(at.z, heroAt.z + 1.5f) << "it charged through the hero's spot";
    } else {
        std::vector<int> hurt = rig.heroCo->touches;
        hurt.insert(hurt.end(), rig.heroCo->bullets.begin(), rig.heroCo->bullets.end());
        EXPECT_FALSE(hurt.empty()) << "the attack reached the hero";
        for (int d : hurt) EXPECT_EQ(d, 17) << "with the monster's damage";
    }
    weapon->Stop();
    rig.engine.scene().Destroy(monster);
    rig.engine.RunSeconds(0.1);
}

TEST(CatalogueWeaponsTest, EveryMonsterAttacksTheHeroWithItsWeaponsWithoutAReport) {
    std::map<std::string, std::vector<EnemyMessage>> byWeapon;
    for (const EnemyMessage& msg : Catalogue()) byWeapon[msg.weaponName.back()].push_back(msg);
    ASSERT_FALSE(byWeapon.empty());
    for (const auto& [weapon, records] : byWeapon) {
        SCOPED_TRACE("weapon " + weapon);
        CatalogueWeaponRig rig;
        for (const EnemyMessage& msg : records) AttackOnce(rig, msg);
        for (const std::string& report : rig.reports) ADD_FAILURE() << report;
    }
}

// The five melee templates the catalogue leaves unused must work too, should a table name them.
TEST(CatalogueWeaponsTest, EveryWeaponTemplateAttacksTheHeroWithoutAReport) {
    std::vector<std::string> names;
    for (int i = 1; i <= 5; ++i) names.push_back("Near_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("Boss_" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) names.push_back("Remote_" + std::to_string(i));
    CatalogueWeaponRig rig;
    for (const std::string& name : names) {
        EnemyMessage msg;
        msg.enemyID = 9000;
        msg.weaponName = {name};
        msg.attack_Distance = 5;
        msg.attackWait = 0.4f;
        AttackOnce(rig, msg);
    }
    for (const std::string& report : rig.reports) ADD_FAILURE() << report;
}

}  // namespace
}  // namespace kaltor::catalogue_weapon_tests
