// The treasure boxes' rules over a fresh save with the game's own equipment table: the box table of
// content/, refusals that touch nothing, what each payment takes, the quality draws and the two sure
// purple items, the player's choice, and a game killed at any write of an opening.

#include "progress/box_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/json/json_records.h"
#include "platform/random/random_source.h"
#include "progress/equipment_manager.h"
#include "progress/inventory_fixture.h"
#include "progress/save_keys.h"
#include "progress/screen_events.h"
#include "progress/set_info.h"
#include "progress/set_info_fixture.h"
#include "support/content_files.h"
#include "support/crash_at_write_store.h"

namespace kaltor {
namespace {

using testing::CrashAtWriteStore;

// These ids have to agree with the keyId values in the content table; the first test below
// compares them.
constexpr int kSmallKey = 10003;
constexpr int kMiddleKey = 10004;

// A failed ASSERT returns from this function only, so the caller carries on. Being a void function
// of its own, it also lets the fixture's constructor use the check, as ASSERT macros cannot stand
// in a constructor.
void LoadContentEquipment() {
    ASSERT_TRUE(EquipmentManager::Init(testing::ReadContentFile("Data/Equipment.json"),
                                       testing::ReadContentFile("Data/Attributes.json")));
}

// An empty bag: the saved lists go, or Init would read them back.
void FreshInventory() {
    SetInfo::Store().DeleteKey(save_keys::kBagEquipment);
    SetInfo::Store().DeleteKey(save_keys::kBagMaterial);
    LoadContentEquipment();
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// load the first problem is reported and the table is returned as it is.
BoxTable ContentTable() {
    BoxTableLoad load = ParseBoxTable(testing::ReadContentFile("Data/TreasureBoxes.json"));
    EXPECT_TRUE(load.ok) << (load.problems.empty() ? "" : load.problems.front());
    return load.table;
}

// Leaves `free` places in the bag.
void LeaveFree(int free) {
    // Fills up with equipment: an empty bag of 24 places asked to keep 5 free gets 19 items. It
    // can't remove anything, so a bag that already has fewer places free fails the check at the
    // end.
    const int toAdd = EquipmentManager::EmptyCount() - free;
    if (toAdd > 0) {
        ASSERT_TRUE(EquipmentManager::AddItem(20000, toAdd));
    }
    ASSERT_EQ(EquipmentManager::EmptyCount(), free);
}

// Runs the rules over the real content tables, with a generator of fixed seed so that unscripted
// draws repeat from run to run.
class BoxRulesTest : public SetInfoTest {
protected:
    BoxRulesTest() { LoadContentEquipment(); }
    // The equipment manager is static and outlives the test, so it is loaded again from empty
    // lists to keep this content out of the tests that follow.
    ~BoxRulesTest() override {
        EquipmentManager::Init(testing::EquipmentTableText({}), testing::AttributeTableText({}));
    }
    // A snapshot of the saved contents, so comparing two of them shows a change to any key, not
    // just to those a test thought of.
    CrashAtWriteStore::Contents Saved() const { return CrashAtWriteStore::ContentsOf(*store); }
    // Scripts one item: its quality roll, the series roll and the variant.
    static void Item(std::vector<int>& script, int qualityRoll, int seriesRoll = 0, int variant = 0) {
        // The order has to match the order in which the rules draw: quality, then series, then
        // variant. The defaults of 0 pick the first series and its first variant, so the id is
        // 20000 plus the quality.
        script.insert(script.end(), {qualityRoll, seriesRoll, variant});
    }
    BoxOpening OpenScripted(BoxKind kind, BoxPay pay, const std::vector<int>& script) {
        random.ScriptInts(script);
        return BoxRules::Open(&table, kind, pay, random);
    }

    BoxTable table = ContentTable();
    platform::RandomSource random{5};
    int opened = 0;
    // The handler reaches the fixture through this while the event itself is static, so the
    // connection is held as a member. It is declared after the counter and therefore destroyed
    // before it.
    platform::Connection counting = ScreenEvents::OpenBoxEvent.AddScoped([this] { ++opened; });
};

// Pins the numbers of the content file, so a change of price, key or item count there needs the
// same change here. A key id of 0 stands for a box that no key opens.
TEST_F(BoxRulesTest, TheContentTableHoldsTheThreeBoxesAndOnlyItemsOfTheEquipmentTable) {
    ASSERT_EQ(table.boxes.size(), 3u);
    struct Expect {
        BoxKind kind;
        int price, key, slots, items;
    };
    for (const Expect& e :
         {Expect{BoxKind::Small, 10, kSmallKey, 1, 1}, Expect{BoxKind::Middle, 50, kMiddleKey, 1, 1},
          Expect{BoxKind::Big, 300, 0, 10, 10}}) {
        const BoxSpec& box = table.box(e.kind);
        EXPECT_EQ(box.gemPrice, e.price);
        EXPECT_EQ(box.keyId, e.key);
        EXPECT_EQ(box.freeSlots, e.slots);
        EXPECT_EQ(box.items, e.items);
    }
    // The two boxes promise their purple item differently: the middle one counts over successive
    // openings, the big one looks among the items of a single opening.
    EXPECT_TRUE(table.box(BoxKind::Middle).sureOnCounter);
    EXPECT_TRUE(table.box(BoxKind::Big).sureAmongItems);
    // The function takes the lookup as a predicate and returns the ids it says no to, so the table
    // can be checked without tying it to the equipment manager.
    const std::vector<int> missing =
        MissingBoxIds(table, [](int id) { return EquipmentManager::GetEquipmentDataByID(id) != nullptr; });
    EXPECT_TRUE(missing.empty()) << "first missing id " << (missing.empty() ? 0 : missing.front());
    // The check itself finds an id the table lacks.
    EXPECT_EQ(MissingBoxIds(table, [](int id) { return id != 40503; }), std::vector<int>{40503});
}

TEST_F(BoxRulesTest, ABrokenTableIsRefusedWithWhatToMend) {
    struct Case {
        const char* what;
        const char* text;
        const char* says;
    };
    // The pieces are valid by themselves, so each text built from them is broken in the one way
    // its case names, and the first reported problem has to be about that.
    const std::string box = R"({"gemPrice": 10, "items": 1, "freeSlots": 1, "qualityByRoll": [0]})";
    const std::string series = R"("series": [{"base": 20000, "variants": 3, "weight": 1}])";
    const std::string two = R"({"boxes": [)" + box + "," + box + "], " + series + "}";
    // The quality becomes the last digit of an item id, so 12 cannot be kept there: 20000 + 12
    // would read back as quality 2.
    const std::string badQuality =
        R"({"boxes": [)" + box + "," + box + R"(, {"items": 1, "qualityByRoll": [12]}], )" + series + "}";
    const std::string noSeries = R"({"boxes": [)" + box + "," + box + "," + box + R"(], "series": []})";
    const Case cases[] = {
        {"not JSON", "{boxes", "does not parse"},
        {"two boxes", two.c_str(), "exactly three"},
        {"a quality of two digits", badQuality.c_str(), "quality 12"},
        {"no series", noSeries.c_str(), "no item series"},
    };
    for (const Case& c : cases) {
        // The second argument is the name the problems are reported under; the last check in the
        // loop looks for it in the message.
        const BoxTableLoad load = ParseBoxTable(c.text, "Data/TreasureBoxes");
        EXPECT_FALSE(load.ok) << c.what;
        ASSERT_FALSE(load.problems.empty()) << c.what;
        EXPECT_NE(load.problems.front().find(c.says), std::string::npos)
            << c.what << ": " << load.problems.front();
        EXPECT_NE(load.problems.front().find("TreasureBoxes"), std::string::npos) << c.what;
    }
}

// Compares the whole save, the generator's state and the event count around a refused opening. A
// refusal therefore has to be settled before anything is paid, drawn or announced.
TEST_F(BoxRulesTest, ARefusedBoxChangesNothingAndDrawsNoNumber) {
    struct Case {
        const char* what;
        BoxKind kind;
        BoxPay pay;
        int gems;
        int smallKeys;
        int free;
        BoxRefusal refusal;
    };
    const Case cases[] = {
        {"small box, 9 gems", BoxKind::Small, BoxPay::Gems, 9, 0, 5, BoxRefusal::TooFewGems},
        {"middle box, 49 gems", BoxKind::Middle, BoxPay::Gems, 49, 0, 5, BoxRefusal::TooFewGems},
        {"middle box, only a small key", BoxKind::Middle, BoxPay::Key, 0, 1, 5, BoxRefusal::NoKey},
        {"small box, no key", BoxKind::Small, BoxPay::Key, 500, 0, 5, BoxRefusal::NoKey},
        {"big box takes no key", BoxKind::Big, BoxPay::Key, 500, 1, 20, BoxRefusal::NoKey},
        {"big box, 9 free places", BoxKind::Big, BoxPay::Gems, 500, 0, 9, BoxRefusal::BagFull},
        {"small box, full bag", BoxKind::Small, BoxPay::Gems, 500, 0, 0, BoxRefusal::BagFull},
        {"small key, full bag", BoxKind::Small, BoxPay::Key, 500, 1, 0, BoxRefusal::BagFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInventory();
        SetInfo::Guide_Level.Set(1);  // 24 places
        SetInfo::Gem_Count.Set(c.gems);
        if (c.smallKeys > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(kSmallKey, c.smallKeys));
        }
        // Comes after the level and the keys are set, so that the number of free places is right
        // whatever those two did to the bag.
        LeaveFree(c.free);
        const CrashAtWriteStore::Contents before = Saved();
        // Equal states before and after prove that no number was drawn, so a refused try cannot
        // shift the results of later boxes.
        const auto state = random.state();
        const BoxOpening opening = BoxRules::Open(&table, c.kind, c.pay, random);
        EXPECT_EQ(opening.refusal, c.refusal);
        EXPECT_TRUE(opening.ids.empty());
        EXPECT_EQ(Saved(), before);
        EXPECT_EQ(random.state(), state);
        EXPECT_EQ(opened, 0);
    }
    // The last case left the bag full, so this also shows that a missing table is reported ahead
    // of missing room.
    EXPECT_EQ(BoxRules::Open(nullptr, BoxKind::Small, BoxPay::Video, random).refusal, BoxRefusal::NoTable);
}

TEST_F(BoxRulesTest, EachPaymentTakesItsOwnPriceAndTheItemsGoIntoTheBag) {
    struct Case {
        const char* what;
        BoxKind kind;
        BoxPay pay;
        int gemsAfter;
        int smallKeysAfter;
        int middleKeysAfter;
        int counterAfter;
        std::size_t items;
    };
    // Each case starts from 1000 gems, two keys of both kinds and a counter of 0. The rows give
    // the full state afterwards, so a price taken from the wrong place shows up too. Only the
    // middle box moves the counter, whether paid by gems or by key.
    const Case cases[] = {
        {"small for gems", BoxKind::Small, BoxPay::Gems, 990, 2, 2, 0, 1},
        {"small for a key", BoxKind::Small, BoxPay::Key, 1000, 1, 2, 0, 1},
        {"small for a video", BoxKind::Small, BoxPay::Video, 1000, 2, 2, 0, 1},
        {"middle for gems", BoxKind::Middle, BoxPay::Gems, 950, 2, 2, 1, 1},
        {"middle for a key", BoxKind::Middle, BoxPay::Key, 1000, 2, 1, 1, 1},
        {"big for gems", BoxKind::Big, BoxPay::Gems, 700, 2, 2, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInventory();
        SetInfo::Gem_Count.Set(1000);
        SetInfo::BoxPlusCount.Set(0);
        ASSERT_TRUE(EquipmentManager::AddItem(kSmallKey, 2));
        ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, 2));
        // The count runs on over the cases, so each one compares with its own starting value.
        const int openedBefore = opened;
        const BoxOpening opening = BoxRules::Open(&table, c.kind, c.pay, random);
        ASSERT_EQ(opening.refusal, BoxRefusal::None);
        EXPECT_EQ(SetInfo::Gem_Count(), c.gemsAfter);
        EXPECT_EQ(EquipmentManager::GetMatSize(kSmallKey), c.smallKeysAfter);
        EXPECT_EQ(EquipmentManager::GetMatSize(kMiddleKey), c.middleKeysAfter);
        EXPECT_EQ(SetInfo::BoxPlusCount(), c.counterAfter);
        EXPECT_EQ(opened, openedBefore + 1) << "one OpenBoxEvent a box";
        ASSERT_EQ(opening.ids.size(), c.items);
        // The bag was emptied first and the keys are kept in the separate material list, so the
        // equipment in it is exactly what this opening gave.
        std::vector<int> bag;
        for (const Equipment& item : EquipmentManager::equipmentInBag()) bag.push_back(item.id);
        EXPECT_EQ(bag, opening.ids) << "the items are in the bag, in the order shown";
        // The reported quality is that of the last item, which for the big box is the tenth.
        EXPECT_EQ(opening.quality, opening.ids.back() % 10);
    }
}

TEST_F(BoxRulesTest, TheQualityAndSeriesDrawsMapAsTheTableSays) {
    struct Case {
        BoxKind kind;
        int qualityRoll, seriesRoll, variant;
        int id;
    };
    // An id is the series base plus 100 times the variant plus the quality: roll 5 on the middle
    // box gives quality 2, series roll 5 gives 40000 and variant 5 adds 500, so 40502. Series
    // rolls 0 and 1 lead to 20000, 2 and 4 to 30000, 5 and 7 to 40000.
    const Case cases[] = {
        {BoxKind::Small, 6, 0, 0, 20000},  {BoxKind::Small, 7, 0, 2, 20201},
        {BoxKind::Small, 9, 2, 0, 30001},  {BoxKind::Middle, 4, 4, 1, 30101},
        {BoxKind::Middle, 5, 5, 5, 40502}, {BoxKind::Middle, 8, 7, 0, 40002},
        {BoxKind::Middle, 9, 1, 1, 20103},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << static_cast<int>(c.kind) << " roll " << c.qualityRoll);
        SetInfo::BoxPlusCount.Set(3);  // far from the sure one
        // No item has quality -1, so a call that forgets to write the result is noticed.
        int quality = -1;
        random.Script({c.qualityRoll, c.seriesRoll, c.variant});
        EXPECT_EQ(BoxRules::RollIds(table, c.kind, random, quality), std::vector<int>{c.id});
        EXPECT_EQ(quality, c.id % 10);
    }
}

TEST_F(BoxRulesTest, TheBigBoxTurnsAGreenTenthPurpleWhenNoneOfTheFirstNineWas) {
    struct Case {
        const char* what;
        std::vector<int> firstNineRolls;
        int tenthRoll;
        int tenthQuality;
    };
    // In the first two cases no roll among the nine gives quality 3, so the tenth is raised to 3
    // whether it was drawn green or blue. In the last one the roll of 9 already gave a purple, so
    // the green tenth keeps its 1.
    const Case cases[] = {
        {"nine green and blue, a green tenth", {0, 5, 1, 6, 2, 7, 3, 8, 4}, 0, 3},
        {"nine green and blue, a blue tenth", {0, 0, 0, 0, 0, 5, 5, 5, 5}, 6, 3},
        {"a purple third, a green tenth", {0, 0, 9, 0, 0, 0, 0, 0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> script;
        for (int roll : c.firstNineRolls) Item(script, roll);
        Item(script, c.tenthRoll);
        int quality = -1;
        random.ScriptInts(script);
        const std::vector<int> ids = BoxRules::RollIds(table, BoxKind::Big, random, quality);
        ASSERT_EQ(ids.size(), 10u);
        // Only the tenth item may be raised; the first nine have to keep the quality their roll
        // gives in the table.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(
                ids[static_cast<std::size_t>(i)] % 10,
                table.box(BoxKind::Big)
                    .qualityByRoll[static_cast<std::size_t>(c.firstNineRolls[static_cast<std::size_t>(i)])])
                << "item " << i << " stays as drawn";
        // The tenth was scripted with series and variant 0, so raising its quality must change
        // nothing but the last digit: 20001 becomes 20003.
        EXPECT_EQ(ids[9], 20000 + c.tenthQuality);
        EXPECT_EQ(quality, c.tenthQuality);
    }
}

TEST_F(BoxRulesTest, TheTenthMiddleBoxOfADayIsPurpleAndTheCountStartsAgain) {
    SetInfo::Guide_Level.Set(1);  // room for every box below
    SetInfo::Gem_Count.Set(10000);
    SetInfo::BoxPlusCount.Set(0);
    EXPECT_EQ(BoxRules::MiddleBoxesToSure(), 10);
    // Twenty boxes pass the sure one twice, which shows that the count really starts again. They
    // cost 20 * 50 = 1000 of the 10000 gems.
    for (int box = 1; box <= 20; ++box) {
        SCOPED_TRACE(::testing::Message() << "middle box " << box);
        std::vector<int> script;
        Item(script, 0);  // a green draw every time
        const BoxOpening opening = OpenScripted(BoxKind::Middle, BoxPay::Gems, script);
        ASSERT_EQ(opening.refusal, BoxRefusal::None);
        EXPECT_EQ(opening.ids.front() % 10, box % 10 == 0 ? 3 : 1);
        // After box 9 this is 10 - 9 = 1, the next one being sure; after box 10 it is 10 - 0 = 10
        // again.
        EXPECT_EQ(BoxRules::MiddleBoxesToSure(), 10 - box % 10);
    }
    // The counter is the day's: the first start of a day clears it, and the count starts at ten.
    SetInfo::BoxPlusCount.Set(7);
    std::vector<int> script;
    Item(script, 0);
    random.ScriptInts(script);
    // No middle key is in the bag yet, so the opening is refused, and a refusal leaves the counter
    // at 7.
    ASSERT_EQ(BoxRules::Open(&table, BoxKind::Middle, BoxPay::Key, random).refusal, BoxRefusal::NoKey);
    ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, 3));
    EXPECT_EQ(OpenScripted(BoxKind::Middle, BoxPay::Key, {}).ids.front() % 10, 1) << "the eighth: as drawn";
}

TEST_F(BoxRulesTest, TheBuiltInPlayerTakesKeysFirstThenTheBiggestBoxItCanPayFor) {
    struct Case {
        const char* what;
        int gems, smallKeys, middleKeys, free;
        bool any;
        BoxKind kind;
        BoxPay pay;
    };
    // With 300 gems and 9 places the big box, which needs 10, is passed over for the middle one.
    // With 49 gems the middle box at 50 is out of reach, which leaves the small one. A full bag
    // rules out even a box there is a key for.
    const Case cases[] = {
        {"nothing to pay with", 9, 0, 0, 20, false, BoxKind::Small, BoxPay::Gems},
        {"a middle key before gems", 1000, 1, 1, 20, true, BoxKind::Middle, BoxPay::Key},
        {"a small key", 1000, 1, 0, 20, true, BoxKind::Small, BoxPay::Key},
        {"gems for the big box", 300, 0, 0, 20, true, BoxKind::Big, BoxPay::Gems},
        {"gems for the big box, too few places", 300, 0, 0, 9, true, BoxKind::Middle, BoxPay::Gems},
        {"gems for a small box", 49, 0, 0, 20, true, BoxKind::Small, BoxPay::Gems},
        {"a key but a full bag", 1000, 1, 1, 0, false, BoxKind::Small, BoxPay::Gems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshInventory();
        SetInfo::Guide_Level.Set(1);
        SetInfo::Gem_Count.Set(c.gems);
        if (c.smallKeys > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(kSmallKey, c.smallKeys));
        }
        if (c.middleKeys > 0) {
            ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, c.middleKeys));
        }
        LeaveFree(c.free);
        const std::optional<BoxChoice> choice = BoxWorthOpening(&table);
        ASSERT_EQ(choice.has_value(), c.any);
        // Where no box is expected, the kind and pay in the case are only fillers and must not be
        // compared.
        if (!choice) continue;
        EXPECT_EQ(choice->kind, c.kind);
        EXPECT_EQ(choice->pay, c.pay);
    }
    EXPECT_FALSE(BoxWorthOpening(nullptr).has_value());
}

// What a restart finds of an opening's parts.
struct OpeningParts {
    int gems = 0;
    int counter = 0;
    int bagItems = 0;
    int middleKeys = 0;
};

// Reads the saved contents directly and not the live settings, because a killed game loses its
// memory and only the save remains. A key that was never written leaves its part at 0.
OpeningParts PartsOf(const CrashAtWriteStore::Contents& saved) {
    OpeningParts parts;
    if (auto gems = saved.find(SetInfo::Gem_Count.key()); gems != saved.end())
        parts.gems = std::get<int>(gems->second);
    if (auto counter = saved.find(SetInfo::BoxPlusCount.key()); counter != saved.end())
        parts.counter = std::get<int>(counter->second);
    if (auto bag = saved.find(save_keys::kBagEquipment); bag != saved.end()) {
        // The bag is stored as the text of a record, so it has to parse as well: a half-written
        // list would fail here before any number is compared.
        auto parsed = platform::ParseRecord<EquipmentList>(std::get<std::string>(bag->second), "saved");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        parts.bagItems = static_cast<int>(parsed.value.data.size());
    }
    if (auto list = saved.find(save_keys::kBagMaterial); list != saved.end()) {
        auto parsed = platform::ParseRecord<EquipmentList>(std::get<std::string>(list->second), "saved");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        // Sums the sizes of matching entries, so the result is the number of keys and not the
        // number of stacks.
        for (const Equipment& stack : parsed.value.data)
            if (stack.id == kMiddleKey) parts.middleKeys += stack.size;
    }
    return parts;
}

// Kills the opening at its first write, then from a new start at its second, and so on, until a
// run ends without reaching the armed write. It binds a store of its own for each run, which is
// why it doesn't use the fixture.
TEST(BoxOpeningCrashTest, AKillAtAnyWriteOfAnOpeningLeavesTheOldSaveOrTheNewOne) {
    struct Case {
        const char* what;
        BoxKind kind;
        BoxPay pay;
        OpeningParts before, after;
    };
    // The parts are gems, counter, bag items and middle keys. The big box turns 300 gems into ten
    // items and leaves counter and key alone; the middle one keeps the gems, uses up the key, and
    // adds one to both the counter and the bag.
    const Case cases[] = {
        {"big box for gems", BoxKind::Big, BoxPay::Gems, {300, 0, 0, 1}, {0, 0, 10, 1}},
        {"middle box for a key", BoxKind::Middle, BoxPay::Key, {300, 0, 0, 1}, {300, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        bool sawWhole = false;
        for (int crashAt = 1; !sawWhole && crashAt < 64; ++crashAt) {
            SCOPED_TRACE(::testing::Message() << c.what << ", killed at write " << crashAt);
            CrashAtWriteStore store;
            // Has to come before the equipment is loaded, since loading reads the saved lists from
            // the bound store.
            SetInfo::Bind(&store);
            LoadContentEquipment();
            SetInfo::Gem_Count.Set(300);
            SetInfo::BoxPlusCount.Set(0);
            ASSERT_TRUE(EquipmentManager::AddItem(kMiddleKey, 1));
            BoxTable table = ContentTable();
            // Armed only after the setup has written its values, so write 1 is the first one of
            // the opening itself.
            store.Arm(crashAt);
            // The same seed in every run makes the opening draw the same items, so the runs differ
            // only in the write they are killed at.
            platform::RandomSource random(3);
            // The kill is only simulated: the opening runs to its end and reports success even
            // then, and the store tells afterwards what a restart would have found.
            ASSERT_EQ(BoxRules::Open(&table, c.kind, c.pay, random).refusal, BoxRefusal::None);
            const OpeningParts got = PartsOf(store.AfterCrash());
            auto same = [](const OpeningParts& a, const OpeningParts& b) {
                return a.gems == b.gems && a.counter == b.counter && a.bagItems == b.bagItems &&
                       a.middleKeys == b.middleKeys;
            };
            // A mixture, such as gems gone with no items in the bag, matches neither state and
            // fails.
            EXPECT_TRUE(same(got, c.before) || same(got, c.after))
                << "gems " << got.gems << ", counter " << got.counter << ", items " << got.bagItems
                << ", keys " << got.middleKeys;
            sawWhole = !store.Crashed();
            // Both are static and the store dies with this pass of the loop, so the manager is
            // emptied while the store is still bound, and then the pointer to it is dropped.
            EquipmentManager::Init(testing::EquipmentTableText({}), testing::AttributeTableText({}));
            SetInfo::Bind(nullptr);
        }
        // Fails if the loop stopped at its limit of 63 tries, because later writes would then have
        // gone untested.
        EXPECT_TRUE(sawWhole) << c.what << ": the opening writes more often than the test looked";
    }
}

}  // namespace
}  // namespace kaltor
