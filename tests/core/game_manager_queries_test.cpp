// The monster searches against a plain reading of their rules over many monsters, and the monster
// templates of content/ on the layer the searches look at.

#include <algorithm>

#include "core/game_manager_fixture.h"
#include "core/physics_layers.h"
#include "game/game_components.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"
#include "support/content_files.h"

#include <gtest/gtest.h>

namespace kaltor::testing {
namespace {

using platform::GameObject;
using platform::Vec3;

struct Placed {
    GameObject* object;
    bool counts;  // alive, active and still tagged "Enemy"
};

// What the searches must answer, by their rules alone: every monster that counts, by distance.
std::vector<GameObject*> BruteNearest(const std::vector<Placed>& all, const Vec3& point, float range) {
    std::vector<std::pair<float, GameObject*>> found;
    for (const Placed& p : all) {
        if (!p.counts) continue;
        const float d = platform::Distance(point, p.object->transform().position());
        if (d <= range) found.emplace_back(d, p.object);
    }
    // Equal distances keep the order the monsters were made in.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

std::vector<GameObject*> BruteCloser(const std::vector<Placed>& all, const Vec3& point, float range) {
    std::vector<GameObject*> out;
    for (const Placed& p : all)
        if (p.counts && platform::Distance(point, p.object->transform().position()) < range)
            out.push_back(p.object);
    return out;
}

std::vector<GameObject*> Listed(const GameManager& gm) {
    std::vector<GameObject*> out;
    for (const platform::ObjectRef& r : gm.enemis()) out.push_back(r.get());
    return out;
}

TEST_F(GameManagerTest, SearchesAgreeWithAPlainScanOverManyMonsters) {
    // Whole-number positions on a small field, so many monsters share a distance; some die, some are
    // put away, some destroyed, some moved after they were made, some lose their body and keep the
    // range trigger of the real template.
    std::vector<Placed> all;
    for (int i = 0; i < 600; ++i) {
        const Vec3 at(float(random().Range(-20, 21)), 0, float(random().Range(-20, 21)));
        GameObject& o = Enemy(at);
        auto& range = o.AddComponent<platform::CapsuleCollider>();
        range.isTrigger = true;
        range.center = {0, 1, 0};
        range.radius = 0.7f;
        all.push_back({&o, true});
    }
    for (size_t i = 0; i < all.size(); ++i) {
        GameObject& o = *all[i].object;
        switch (i % 11) {
            case 1:
                o.SetTag("Finish");
                all[i].counts = false;
                break;
            case 3:
                o.SetActive(false);
                all[i].counts = false;
                break;
            case 5:
                engine.scene().Destroy(o);
                all[i].counts = false;
                break;
            case 7:
                o.transform().SetPosition(o.transform().position() + Vec3(0.5f, 0, -1));
                break;
            case 9:
                o.GetComponent<platform::CapsuleCollider>()->SetEnabled(false);
                break;
            default:
                break;
        }
    }
    const Vec3 points[] = {{0, 0, 0}, {3, 0, -2}, {-19.5f, 0, 7}, {40, 0, 40}, {0, 1, 0}};
    for (const Vec3& p : points) {
        SCOPED_TRACE(::testing::Message() << "around " << p.x << "," << p.y << "," << p.z);
        for (float reach : {0.0f, 1.0f, 5.0f, 8.0f, 12.5f}) {
            gm->hooks.heroAttackDistance = [reach] { return reach; };
            const std::vector<GameObject*> want = BruteNearest(all, p, reach);
            EXPECT_EQ(gm->GetEnemy(p, true), want.empty() ? nullptr : want.front());
            EXPECT_EQ(Listed(*gm), want) << "reach " << reach;
            EXPECT_EQ(gm->GetEnemy(p, reach), BruteCloser(all, p, reach)) << "reach " << reach;
        }
        EXPECT_EQ(gm->GetEnemy(p, false), BruteNearest(all, p, GameManager::kPetSearchRange).empty()
                                              ? nullptr
                                              : BruteNearest(all, p, GameManager::kPetSearchRange).front());
        EXPECT_EQ(Listed(*gm), BruteNearest(all, p, GameManager::kPetSearchRange));
        EXPECT_EQ(gm->GetEnemys(p), BruteCloser(all, p, GameManager::kNearbyRange));
    }
}

TEST_F(GameManagerTest, AMonsterOffTheMonstersLayerIsNotFound) {
    GameObject& stray = Enemy({1, 0, 0});
    GameObject& monster = Enemy({2, 0, 0});
    stray.SetLayer(0);
    EXPECT_EQ(gm->GetEnemy(Vec3(0), true), &monster);
    EXPECT_EQ(gm->GetEnemy(Vec3(0), 5.0f), (std::vector<GameObject*>{&monster}));
}

// Without a physics world there are no bodies to find: the searches fall back to the tag, with the
// same rules (the warning is said once per process, so it is not checked here).
class SearchWithoutPhysics : public SetInfoTest {};

TEST_F(SearchWithoutPhysics, FallsBackToTheTagWithTheSameRules) {
    platform::Engine engine;
    GameManager& gm = engine.scene().CreateObject("GameManager").AddComponent<GameManager>();
    gm.hooks.heroAttackDistance = [] { return 8.0f; };
    auto monster = [&](Vec3 at, std::string_view tag = "Enemy") -> GameObject& {
        GameObject& o = engine.scene().CreateObject("m");
        o.SetTag(tag);
        o.transform().SetPosition(at);
        return o;
    };
    GameObject& far = monster({5, 0, 0});
    GameObject& near = monster({0, 0, 2});
    GameObject& edge = monster({8, 0, 0});
    monster({1, 0, 0}, "Finish");
    monster({9, 0, 0});
    EXPECT_EQ(gm.GetEnemy(Vec3(0), true), &near);
    EXPECT_EQ(Listed(gm), (std::vector<GameObject*>{&near, &far, &edge}));
    EXPECT_EQ(gm.GetEnemy(Vec3(0), 8.0f), (std::vector<GameObject*>{&far, &near}));
}

TEST(MonsterTemplates, PutMonstersOnTheLayerTheSearchesLookAt) {
    platform::Engine engine;
    engine.AddSystem<platform::PhysicsWorld>();
    platform::ComponentFactory factory;
    RegisterGameComponents(factory);
    platform::TemplateLibrary templates(engine.scene(), factory);
    platform::ContentLoadReport report =
        templates.LoadTexts({ContentTemplate("Enemy/enemy"), ContentTemplate("Enemy/boss")});
    ASSERT_TRUE(report.ok()) << report.problems.front();
    for (const char* path : {"Enemy/enemy", "Enemy/boss"}) {
        SCOPED_TRACE(path);
        GameObject* o = engine.scene().Instantiate(path, nullptr);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->layer(), kEnemyLayer);
        EXPECT_TRUE(o->CompareTag("Enemy"));
        EXPECT_FALSE(o->GetComponents<platform::Collider>().empty());
        engine.scene().Destroy(*o);
        engine.Frame();
    }
}

}  // namespace
}  // namespace kaltor::testing
