// Pickups in real engine frames: each kind credits what it carries exactly once, after lying two
// seconds and flying into the hero; a full bag holds equipment back without losing it; a pickup's
// later lives are untouched by what its earlier ones scheduled.
#include <algorithm>
#include <functional>
#include <string>

#include "loot/loot_rig.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

// The hero stands near the origin, so a pickup six units off that flies too early shows a changed
// position.
const Vec3 kAway{6.0f, 0.0f, 0.0f};

// An entry as the drop rules may leave it: no template path, the kind's own is used.
DropEntry Entry(DropKind kind, int id, int count) {
    DropEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.count = count;
    return entry;
}

// `read` returns a running total, so the test compares it before and after. `credited` is kept
// apart from the entry's count because the two can differ: the key and the equipment are placed
// with count 0 and still credit 1.
struct CreditCase {
    const char* what;
    DropEntry entry;
    const char* expectedTemplate;
    std::function<int()> read;
    int credited;
};

// Takes the pointer by reference because the experience case captures it that way and reads it
// only when called; the rig's `gm` must outlive the returned cases.
std::vector<CreditCase> CreditCases(GameManager*& gm) {
    auto mats = [](int id) { return [id] { return EquipmentManager::GetMatSize(id); }; };
    auto gear = [](int id) { return [id] { return EquipmentManager::GetEquipmentSize(id); }; };
    return {
        {"coins", Entry(DropKind::coin, 0, 120), "Drop/Coin", [] { return SetInfo::Coin_Count(); }, 120},
        {"gems", Entry(DropKind::gem, kGemItemId, 15), "Drop/Gem", [] { return SetInfo::Gem_Count(); }, 15},
        {"experience", Entry(DropKind::exp, 0, 30), "Drop/Exp", [&gm] { return gm->Experience; }, 30},
        {"talent stones", Entry(DropKind::stone, 0, 7), "Drop/Stone", mats(10002), 7},
        {"a material stack", Entry(DropKind::material, 10100, 3), "Drop/Mat", mats(10100), 3},
        {"a key", Entry(DropKind::key, 0, 0), "Drop/Key", mats(kSmallKeyItemId), 1},
        {"equipment", Entry(DropKind::equipment, 30004, 0), "Drop/Equipment_4", gear(30004), 1},
        {"a pet", Entry(DropKind::equipment, 50101, 0), "Drop/Equipment_1", gear(50101), 1},
    };
}

class DropItemTest : public LootTest {};

TEST_F(DropItemTest, EachKindLiesTwoSecondsThenCreditsWhatItCarriesOnce) {
    // The cases share one engine and one save, hence the comparison with `before` instead of fixed
    // totals.
    for (CreditCase& c : CreditCases(gm)) {
        SCOPED_TRACE(c.what);
        const int before = c.read();
        c.entry.position = kAway;
        PlaceDropEntry(c.entry);
        // Exactly one pickup lying under this name shows that the kind chose its own template and
        // that no earlier case left one there.
        ASSERT_EQ(Lying(c.expectedTemplate).size(), 1u);
        DropItem* item = Lying(c.expectedTemplate).front();

        Seconds(1.9);
        EXPECT_EQ(c.read(), before) << "credited before it flew";
        EXPECT_EQ(item->transform().position(), kAway) << "moved while it should lie";
        EXPECT_FALSE(item->autoFly);

        Seconds(1.5);  // two seconds lying, at most 1.25 s flying
        EXPECT_EQ(c.read(), before + c.credited);
        EXPECT_TRUE(item->collected());
        EXPECT_TRUE(Lying(c.expectedTemplate).empty()) << "not back in the pool";

        // Three more seconds let a leftover timer or a second flight show up in the total.
        Seconds(3);
        EXPECT_EQ(c.read(), before + c.credited) << "credited twice";
    }
}

TEST_F(DropItemTest, FliesTowardsTheHeroAndNextToHimIsTakenAsSoonAsItFlies) {
    DropItem* far = PlaceCoin({8, 0, 0}, 10);
    DropItem* near = PlaceCoin({0.5f, 0, 0}, 1);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    // At 1.95 s both still lie. At 2.10 s the flight is a tenth of a second old: the near coin is
    // in and the far one is on its way. At 3.40 s, past the latest arrival of 2 + 1.25 s, the
    // total is 1 + 10.
    Seconds(1.95);
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    Seconds(0.15);
    EXPECT_EQ(SetInfo::Coin_Count(), 1) << "the pickup beside the hero";
    EXPECT_LT(far->transform().position().x, 8.0f);
    EXPECT_GT(far->transform().position().x, 1.0f);
    Seconds(1.3);
    EXPECT_EQ(SetInfo::Coin_Count(), 11);
}

TEST_F(DropItemTest, StopsInTheAirWhileTheGameIsNotPlayingAndGoesOnAfterwards) {
    DropItem* item = PlaceCoin({8, 0, 0}, 25);
    ASSERT_NE(item, nullptr);
    Seconds(2.1);
    for (GameManager::GameStatus status :
         {GameManager::GameStatus::relife, GameManager::GameStatus::loading}) {
        gm->mStatus = status;
        const Vec3 held = item->transform().position();
        // The flight has begun and needs less than three seconds to end, so only the status can be
        // holding the pickup.
        Seconds(3);
        EXPECT_EQ(item->transform().position(), held);
        EXPECT_EQ(SetInfo::Coin_Count(), 0);
        gm->mStatus = GameManager::GameStatus::playing;
        // Two playing frames between the statuses, so the second one has to stop a flight that is
        // under way again.
        Frames(2);
    }
    Seconds(1.3);
    EXPECT_EQ(SetInfo::Coin_Count(), 25);
}

TEST_F(DropItemTest, WithoutAHeroItWaitsAndIsTakenWhenHeComesBack) {
    hero->SetActive(false);
    PlaceGem({3, 0, 0}, 9);
    Seconds(6);
    EXPECT_EQ(SetInfo::Gem_Count(), 0);
    hero->SetActive(true);
    // Less than the two seconds of a fresh wait: the pickup must have finished waiting while the
    // hero was away and need only its flight.
    Seconds(1.3);
    EXPECT_EQ(SetInfo::Gem_Count(), 9);
}

TEST_F(DropItemTest, AFullBagHoldsEquipmentBackUntilAPlaceIsFreeButNeverMaterials) {
    FillBag();
    const int capacity = EquipmentManager::Capacity();
    DropItem* sword = PlaceEquipment({4, 0, 0}, 20002);
    DropItem* stone = PlaceStone({4, 0, 1}, 5);
    ASSERT_NE(sword, nullptr);
    ASSERT_NE(stone, nullptr);

    Seconds(10);
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(20002), 0);
    EXPECT_TRUE(sword->gameObject().activeSelf()) << "the waiting item was dropped";
    EXPECT_TRUE(sword->NotEnough);
    EXPECT_EQ(sword->transform().position(), Vec3(4, 0, 0));
    // A single entry after ten seconds: the notice is given once and not repeated while the sword
    // waits.
    EXPECT_EQ(toasts, std::vector<std::string>{LanguageManager::GetTextByKey(LanguageKey::背包空间不足)});
    EXPECT_FALSE(toasts.front().empty());
    EXPECT_EQ(EquipmentManager::GetMatSize(10002), 5) << "stones go to their stack whatever the bag holds";

    // One place is freed. 1.5 s later, less than a new wait, the sword has taken it, the bag is
    // back at capacity and no second notice has appeared.
    ASSERT_TRUE(EquipmentManager::MinusItem(20000, 1));
    Seconds(1.5);
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(20002), 1);
    EXPECT_EQ(static_cast<int>(EquipmentManager::equipmentInBag().size()), capacity);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(DropItemTest, ALaterLifeIgnoresWhatAnEarlierOneScheduledAndCreditsOnlyItself) {
    // Put away early, before its wait was over, and handed out again by a giver that initialises it
    // only later: the first life's wait must not start the new life's flight in between.
    DropItem* first = PlaceCoin(kAway, 100);
    ASSERT_NE(first, nullptr);
    Seconds(1.0);
    pool->CollectObject(first->gameObject(), 0);
    Frames(2);
    ASSERT_FALSE(first->gameObject().activeSelf());
    platform::GameObject* again =
        pool->CreateObject(kCoinPickup, kCoinPickup, {7, 0, 0}, platform::kIdentityRotation);
    ASSERT_EQ(again, &first->gameObject()) << "the pool did not reuse the pickup";
    Seconds(1.5);  // the first life's wait ended meanwhile
    EXPECT_FALSE(first->autoFly);
    EXPECT_EQ(first->transform().position(), Vec3(7, 0, 0));
    // `Init` starts the two seconds and sets the amount anew, so the 100 of the first life are
    // never credited and the total ends at 50.
    first->Init(50);
    Seconds(1.9);
    EXPECT_FALSE(first->autoFly) << "the new life did not get its own two seconds";
    Seconds(1.5);
    EXPECT_EQ(SetInfo::Coin_Count(), 50);

    // Collected, then handed out again: each life credits its own amount once.
    DropItem* third = PlaceCoin(kAway, 40);
    // The same object comes back after being collected, so its collected state must not carry
    // over: 50 + 40 = 90.
    ASSERT_EQ(third, first);
    Seconds(3.5);
    EXPECT_EQ(SetInfo::Coin_Count(), 90);
}

TEST_F(DropItemTest, TheDropRulesPlaceThroughTheirHooks) {
    ConnectDropRulesToLoot();
    DropManager::Place({
        {.kind = DropKind::coin, .templatePath = kCoinPickup, .count = 30, .position = {2, 0, 0}},
        {.kind = DropKind::stone,
         .templatePath = kStonePickup,
         .id = 10002,
         .count = 4,
         .position = {2, 0, 1}},
        {.kind = DropKind::chest,
         .templatePath = "",
         .id = 20001,
         .count = 100,
         .position = {0, 0, 9},
         .level = 3},
    });
    EXPECT_EQ(SizesLying(kCoinPickup), std::vector<int>{30});
    EXPECT_EQ(SizesLying(kStonePickup), std::vector<int>{4});
    // The chest appears under `chests`, and placing it does not credit its count of 100: the coins
    // below come to 30.
    ASSERT_EQ(chests->transform().children().size(), 1u);
    EXPECT_TRUE(chests->transform().children().front()->gameObject().activeSelf());
    Seconds(3.5);
    EXPECT_EQ(SetInfo::Coin_Count(), 30);
    EXPECT_EQ(EquipmentManager::GetMatSize(10002), 4);
}

TEST_F(DropItemTest, AMissingTemplateIsReportedAndPlacesNothing) {
    // Reports come once per process; a name of its own keeps the test repeatable.
    static int run = 0;
    const std::string missing = "Drop/Nothing" + std::to_string(++run);
    EXPECT_EQ(PlacePickup(missing, kAway, 5), nullptr);
    // Both overloads, with and without an item id, must give null for a missing template.
    EXPECT_EQ(PlacePickup(missing, kAway, kGemItemId, 5), nullptr);
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
        return line.find(missing) != std::string::npos && line.find("not given") != std::string::npos;
    }));
    // A failed lookup must not leave a cache entry under the name.
    EXPECT_TRUE(pool->cache.find(missing) == pool->cache.end());
}

}  // namespace
}  // namespace kaltor::testing
