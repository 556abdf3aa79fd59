// Solids that stand still are binned once and kept between fixed steps. These cases let a row of
// crates settle, then change them in every way a settled solid can change, and check that the trigger
// reports are those a world binning everything afresh at each step would make: ends of pairs
// first, then beginnings, each in creation order.

#include "platform/physics/physics_test_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using testing::Journal;
using testing::PhysicsScene;

// Long enough for every crate to settle, however the frames fall on fixed steps.
constexpr int kFramesToSettle = 120;

struct Row {
    PhysicsScene s;
    std::vector<GameObject*> crates;
    GameObject* zone = nullptr;

    // Twenty unit crates 3 apart along x; a trigger zone over the first three (x from -1 to 7).
    Row() {
        for (int i = 0; i < 20; ++i)
            crates.push_back(&s.Box("crate" + std::to_string(i), {3.0f * i, 0, 0}, Vec3(1), false));
        zone = &s.Box("zone", {3, 0, 0}, {8, 2, 2}, true);
        s.engine.RunFrames(kFramesToSettle);
        s.Take();
    }
};

std::vector<std::string> ZoneLines(const Journal& journal) {
    std::vector<std::string> out;
    for (const std::string& line : journal)
        if (line.rfind("zone.", 0) == 0) out.push_back(line);
    return out;
}

TEST(SettledSolids, ReportsFollowCreationOrderWhetherSettledOrMoving) {
    PhysicsScene s;
    // The middle crate keeps moving (so it is never settled) and sits between settled ones in
    // creation order; the zone must still hear them in creation order.
    s.Box("a", {0, 0, 0}, Vec3(1), false);
    GameObject& b = s.Box("b", {50, 0, 0}, Vec3(1), false);
    s.Box("c", {1, 0, 0}, Vec3(1), false);
    for (int i = 0; i < 12; ++i) s.Box("far" + std::to_string(i), {100.0f + 3 * i, 0, 0}, Vec3(1), false);
    // Solids are sorted out only in steps that have a trigger to look for them.
    s.Box("watcher", {1000, 0, 0}, Vec3(1), true);
    s.engine.RunFrames(kFramesToSettle);
    for (int frame = 0; frame < 20; ++frame) {
        b.transform().SetPosition({0.5f + 0.01f * frame, 0, 0});
        s.engine.RunFrames(1);
    }
    s.Take();
    s.Box("zone", {0.5f, 0, 0}, {4, 2, 2}, true);
    s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(s.Take()),
              (std::vector<std::string>{"zone.Enter(a)", "zone.Enter(b)", "zone.Enter(c)"}));
}

TEST(SettledSolids, ASettledCrateMovedAwayOrIntoTheZoneIsSeenAtTheNextStep) {
    Row row;
    row.crates[1]->transform().SetPosition({-30, 0, 0});
    row.crates[10]->transform().SetPosition({5, 0, 0});
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()),
              (std::vector<std::string>{"zone.Exit(crate1)", "zone.Enter(crate10)"}));
    // Moved again after it left the settled grid, and after every crate settled anew.
    row.s.engine.RunFrames(kFramesToSettle);
    row.crates[10]->transform().SetPosition({40, 0, 0});
    row.crates[1]->transform().SetPosition({4, 0, 0});
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()),
              (std::vector<std::string>{"zone.Exit(crate10)", "zone.Enter(crate1)"}));
}

TEST(SettledSolids, AParentMovedCarriesItsSettledChildOut) {
    Row row;
    GameObject& holder = row.s.Object("holder", {0, 0, 0});
    row.crates[2]->transform().SetParent(&holder.transform());
    row.s.engine.RunFrames(kFramesToSettle);
    row.s.Take();
    holder.transform().SetPosition({0, 0, 30});
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()), (std::vector<std::string>{"zone.Exit(crate2)"}));
}

TEST(SettledSolids, SizeLayerTriggerAndLifeChangesOfSettledCrates) {
    Row row;
    row.s.world.IgnoreLayerCollision(0, 5);
    row.crates[0]->GetComponent<BoxCollider>()->size = Vec3(0.1f);  // shrinks, still inside
    row.crates[1]->SetLayer(5);                                     // ignored by the zone
    row.crates[2]->GetComponent<BoxCollider>()->isTrigger = true;   // a trigger is no solid
    row.crates[3]->GetComponent<BoxCollider>()->size = {20, 1, 1};  // grows into the zone
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()),
              (std::vector<std::string>{"zone.Exit(crate1)", "zone.Exit(crate2)", "zone.Enter(crate3)"}));

    row.crates[3]->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(ZoneLines(row.s.Take()), (std::vector<std::string>{"zone.Exit(crate3)"}));
    row.s.scene().Destroy(*row.crates[0]);
    row.s.engine.RunFrames(2);
    const std::vector<std::string> left = ZoneLines(row.s.Take());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("zone.Exit(crate0", 0), 0u) << left[0];
    row.crates[4]->transform().SetPosition({0, 0, 0});
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()), (std::vector<std::string>{"zone.Enter(crate4)"}))
        << "a settled crate is still found after others around it left";
}

TEST(SettledSolids, AChangedCellSizeRebinsEverything) {
    Row row;
    row.s.world.SetCellSize(0.5f);
    row.crates[5]->transform().SetPosition({6, 0, 0});
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()), (std::vector<std::string>{"zone.Enter(crate5)"}));
    row.s.world.SetCellSize(64.0f);
    row.s.engine.RunFrames(kFramesToSettle);
    row.crates[0]->transform().SetPosition({-20, 0, 0});
    row.s.engine.RunFrames(2);
    EXPECT_EQ(ZoneLines(row.s.Take()), (std::vector<std::string>{"zone.Exit(crate0)"}));
}

}  // namespace
}  // namespace platform
