// The broadphase grid on its own: whatever order entries come in, a query must give every entry
// whose bounds touch the query's on the ground plane, once each, in ascending id order, and nothing
// that was binned before the last reset.

#include "platform/physics/broadphase_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace platform {
namespace {

Aabb Box(float x0, float z0, float x1, float z1) {
    return {{x0, 0, z0}, {x1, 1, z1}};
}

bool TouchOnGround(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

std::vector<uint32_t> Found(BroadphaseGrid& grid, const Aabb& query) {
    std::vector<uint32_t> ids;
    grid.Query(query, [&](uint32_t id) { ids.push_back(id); });
    return ids;
}

enum class InsertOrder { Ascending, Shuffled };

class BroadphaseGridAgainstEveryPair : public ::testing::TestWithParam<InsertOrder> {};

TEST_P(BroadphaseGridAgainstEveryPair, FindsEveryTouchingEntryOnceInIdOrder) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> where(-60.0f, 60.0f);
    std::uniform_real_distribution<float> small(0.0f, 6.0f);
    std::uniform_real_distribution<float> huge(40.0f, 120.0f);
    std::vector<Aabb> bounds;
    for (int i = 0; i < 400; ++i) {
        const float x = where(random), z = where(random);
        // Every tenth one is too large for the cells and goes on the list every query visits.
        const float w = i % 10 == 0 ? huge(random) : small(random);
        const float d = i % 10 == 0 ? huge(random) : small(random);
        bounds.push_back(Box(x, z, x + w, z + d));
    }
    // Ids with gaps, as the world's indices into its live list are once some are skipped.
    std::vector<uint32_t> ids(bounds.size());
    for (uint32_t i = 0; i < ids.size(); ++i) ids[i] = i * 3 + 1;
    std::vector<size_t> order(bounds.size());
    std::iota(order.begin(), order.end(), size_t{0});
    if (GetParam() == InsertOrder::Shuffled) std::shuffle(order.begin(), order.end(), random);

    BroadphaseGrid grid;
    // Twice, so the second build reuses the arrays of the first.
    for (int round = 0; round < 2; ++round) {
        grid.Reset(4.0f);
        for (size_t i : order) grid.Insert(ids[i], bounds[i]);
        grid.Build();
        ASSERT_EQ(grid.entryCount(), bounds.size());
        for (int q = 0; q < 200; ++q) {
            const float x = where(random), z = where(random);
            const float w = q % 20 == 0 ? huge(random) : small(random);
            const Aabb query = Box(x, z, x + w, z + w);
            const std::vector<uint32_t> found = Found(grid, query);
            ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
            ASSERT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end()) << "an entry twice";
            for (size_t i = 0; i < bounds.size(); ++i) {
                if (!TouchOnGround(bounds[i], query)) continue;
                ASSERT_TRUE(std::binary_search(found.begin(), found.end(), ids[i]))
                    << "entry " << ids[i] << " touches query " << q << " but was not found";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothInsertOrders, BroadphaseGridAgainstEveryPair,
                         ::testing::Values(InsertOrder::Ascending, InsertOrder::Shuffled),
                         [](const auto& info) {
                             return info.param == InsertOrder::Ascending ? "Ascending" : "Shuffled";
                         });

TEST(BroadphaseGrid, AnEntryRebinnedInAnotherCellIsFoundThereAndNotWhereItWas) {
    BroadphaseGrid grid;
    grid.Reset(4.0f);
    grid.Insert(1, Box(1, 1, 2, 2));
    grid.Insert(2, Box(21, 1, 22, 2));
    grid.Build();
    ASSERT_EQ(Found(grid, Box(0.5f, 0.5f, 1.5f, 1.5f)), std::vector<uint32_t>{1});

    grid.Reset(4.0f);
    grid.Insert(1, Box(41, 1, 42, 2));
    grid.Insert(2, Box(21, 1, 22, 2));
    grid.Build();
    EXPECT_TRUE(Found(grid, Box(0.5f, 0.5f, 1.5f, 1.5f)).empty()) << "still found in its old cell";
    EXPECT_EQ(Found(grid, Box(40.5f, 0.5f, 41.5f, 1.5f)), std::vector<uint32_t>{1});
    EXPECT_EQ(Found(grid, Box(20.5f, 0.5f, 21.5f, 1.5f)), std::vector<uint32_t>{2});
}

TEST(BroadphaseGrid, BoundsMeetingOnACellBorderShareThatCell) {
    struct Case {
        const char* what;
        Aabb entry, query;
    };
    const Case cases[] = {
        {"x border from below", Box(2, 1, 4, 2), Box(4, 1, 5, 2)},
        {"z border from below", Box(1, 2, 2, 4), Box(1, 4, 2, 5)},
        {"negative x border", Box(-6, 1, -4, 2), Box(-4, 1, -3, 2)},
        {"corner of four cells", Box(3, 3, 4, 4), Box(4, 4, 5, 5)},
    };
    for (const Case& c : cases) {
        BroadphaseGrid grid;
        grid.Reset(4.0f);
        grid.Insert(5, c.entry);
        grid.Build();
        EXPECT_EQ(Found(grid, c.query), std::vector<uint32_t>{5}) << c.what;
    }
}

}  // namespace
}  // namespace platform
