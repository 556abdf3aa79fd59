/*
 * Checks SetInfo's single saved values: their keys, kinds and defaults, the events raised when
 * they change, and how they behave with no store, a failing store or a store reopened from disk.
 * One table of properties drives both the per-value test and the restart test, through small
 * helpers that read and write any kind of property as a variant. SetInfo is shared static state
 * bound to one store at a time, so a test that binds a store of its own must bind the fixture's
 * store again before its own goes away. Most expectations look at the raw store as well as the
 * property, so that a getter and setter sharing a mistake cannot agree with each other.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/prefs/sqlite_pref_store.h"
#include "progress/set_info_fixture.h"

#include <unistd.h>
#include <filesystem>

namespace kaltor {
namespace {

using platform::PrefKind;

using Saved = std::variant<const SavedInt*, const SavedFloat*, const SavedBool*, const SavedCurrency*>;
using Value = std::variant<int, float, bool>;  // the kind a value is read as, and its value

// One line of the table below: a property and what a save must hold for it. Adding a row brings
// the property into both the per-value test and the restart test.
struct SavedRow {
    // Points at the live static property, so reads and writes through it go to whichever store
    // SetInfo is bound to at that moment.
    Saved saved;
    std::string_view key;
    // The literal's type picks the kind: 1 is an int, 1.0f a float and true a bool. Variants
    // holding different kinds are unequal, so writing 0 for 0.0f in a row makes its test fail.
    Value def;
};

// Every saved property with the key, kind and default a save from any earlier build has used.
const SavedRow kSavedRows[] = {
    // Currencies, settings, flags and counters.
    {&SetInfo::Privacy, "Kaltor_Privacy", false},
    {&SetInfo::Coin_Count, "Kaltor_Coin_Count", 0},
    {&SetInfo::Gem_Count, "Kaltor_Gem_Count", 0},
    {&SetInfo::PlayerLevel, "Kaltor_PlayerLevel", 0},
    {&SetInfo::Experience, "Kaltor_Experience", 0},
    {&SetInfo::doubleTimer, "Kaltor_doubleTimer", 1},
    {&SetInfo::NewRoomID, "Kaltor_currentRoomID", 1},
    {&SetInfo::GameMusic, "Kaltor_GameMusic", true},
    {&SetInfo::GameSound, "Kaltor_GameSound", true},
    {&SetInfo::GameVibration, "Kaltor_GameVibration", true},
    {&SetInfo::CanGuideSkill, "Kaltor_CanGuideSkill", true},
    {&SetInfo::CanGuideCompose, "Kaltor_CanGuideCompose", true},
    {&SetInfo::Guide_Level, "Kaltor_Guide_Level", 0},
    {&SetInfo::Game_Level, "Kaltor_Game_Level", 0},
    {&SetInfo::FreeCoinCount, "Kaltor_FreeCoinCount", 0},
    {&SetInfo::FreeExpCount, "Kaltor_FreeExpCount", 0},
    {&SetInfo::FreeRollCount, "Kaltor_FreeRollCount", 0},
    {&SetInfo::FreeDropBox, "Kaltor_FreeDropBox", true},
    {&SetInfo::RollCount, "Kaltor_RollCount", 0},
    {&SetInfo::BoxPlusCount, "Kaltor_BoxPlusCount", 0},
    {&SetInfo::BossDrop, "Kaltor_BossDrop", 0},
    {&SetInfo::EnemyDropCount, "Kaltor_EnemyDropCount", 0},
    {&SetInfo::EnemyKillCount, "Kaltor_EnemyKillCount", 0},
    {&SetInfo::TaskIndex, "Kaltor_TaskIndex", 0},
    {&SetInfo::TaskProgress, "Kaltor_TaskProgress", 0},
    // The hero's base stats.
    {&SetInfo::Attack, "Kaltor_Attack", 100.0f},
    {&SetInfo::Attack_percent, "Kaltor_Attack_percent", 1.0f},
    {&SetInfo::HP_Max, "Kaltor_HP_Max", 600},
    {&SetInfo::HP_Max_percent, "Kaltor_HP_Max_percent", 1.0f},
    {&SetInfo::HP_Recover, "Kaltor_HP_Recover", 0},
    {&SetInfo::HP_Recover_percent, "Kaltor_HP_Recover_percent", 1.0f},
    {&SetInfo::Leech, "Kaltor_Leech", 0.0f},
    {&SetInfo::Leech_percent, "Kaltor_Leech_percent", 1.0f},
    {&SetInfo::Hp_Recover_byKill, "Kaltor_Hp_Recover_byKill", 0.0f},
    {&SetInfo::Hp_Recover_byKill_percent, "Kaltor_Hp_Recover_byKill_percent", 1.0f},
    {&SetInfo::Attack_Speed, "Kaltor_Attack_Speed", 1.0f},
    {&SetInfo::Attack_Speed_percent, "Kaltor_Attack_Speed_percent", 1.0f},
    {&SetInfo::Crit, "Kaltor_Crit", 0.05f},
    {&SetInfo::Crit_Damage, "Kaltor_Crit_Damage", 2.0f},
    {&SetInfo::Attack_Distance, "Kaltor_Attack_Distance", 8.0f},
    {&SetInfo::Attack_Distance_percent, "Kaltor_Attack_Distance_percent", 1.0f},
    {&SetInfo::Miss_Hurt, "Kaltor_Miss_Hurt", 0},
    {&SetInfo::Miss_Hurt_percent, "Kaltor_Miss_Hurt_percent", 1.0f},
    {&SetInfo::Add_Damage, "Kaltor_Add_Damage", 0},
    {&SetInfo::Add_Damage_percent, "Kaltor_Add_Damage_percent", 1.0f},
    {&SetInfo::Seckill, "Kaltor_Seckill", 0.0f},
    {&SetInfo::Elude, "Kaltor_Elude", 0.0f},
    {&SetInfo::Move_Speed, "Kaltor_Move_Speed", 5.0f},
    {&SetInfo::Move_Speed_percent, "Kaltor_Move_Speed_percent", 1.0f},
    {&SetInfo::Minus_TrggerHurt, "Kaltor_Minus_TrggerHurt", 0},
    {&SetInfo::Minus_TrggerHurt_percent, "Kaltor_Minus_TrggerHurt_percent", 0.0f},
    {&SetInfo::Equipment_Addition, "Kaltor_Equipment_Addition", 1.0f},
    {&SetInfo::AngleShoot, "Kaltor_AngleShoot", 0},
    {&SetInfo::Bullet_Size, "Kaltor_Bullet_Size", 1},
    {&SetInfo::DoubleShoot, "Kaltor_DoubleShoot", 0},
    {&SetInfo::Impale, "Kaltor_Impale", 0},
    {&SetInfo::Bounce_Enemy, "Kaltor_Bounce_Enemy", 0},
    {&SetInfo::Bounce_Wall, "Kaltor_Bounce_Wall", 0},
    {&SetInfo::Coin_percent, "Kaltor_Coin_percent", 1.0f},
    {&SetInfo::Damage_Far, "Kaltor_Damage_Far", 0.0f},
    {&SetInfo::Damage_Near, "Kaltor_Damage_Near", 0.0f},
    {&SetInfo::Damage_Fly, "Kaltor_Damage_Fly", 0.0f},
    {&SetInfo::Damage_Ground, "Kaltor_Damage_Ground", 0.0f},
    {&SetInfo::Damage_Boss, "Kaltor_Damage_Boss", 0.0f},
    {&SetInfo::Damage_Enemy, "Kaltor_Damage_Enemy", 0.0f},
    // The random-talent stats.
    {&SetInfo::Skill_Attack, "Kaltor_Skill_Attack", 0.0f},
    {&SetInfo::Skill_HP_Max, "Kaltor_Skill_HP_Max", 0},
    {&SetInfo::Skill_Miss_Hurt, "Kaltor_Skill_Miss_Hurt", 0},
    {&SetInfo::Skill_HP_Recover, "Kaltor_Skill_HP_Recover", 0},
    {&SetInfo::Skill_HP_Recover_percent, "Kaltor_Skill_HP_Recover_percent", 0.0f},
    {&SetInfo::Skill_Crit, "Kaltor_Skill_Crit", 0.0f},
    {&SetInfo::Skill_Crit_Damage, "Kaltor_Skill_Crit_Damage", 0.0f},
    {&SetInfo::Skill_Attack_Distance, "Kaltor_Skill_Attack_Distance", 0.0f},
    {&SetInfo::Skill_Attack_Speed, "Kaltor_Skill_Attack_Speed", 0.0f},
    {&SetInfo::Skill_Attack_Speed_percent, "Kaltor_Skill_Attack_Speed_percent", 0.0f},
    {&SetInfo::Skill_Move_Speed, "Kaltor_Skill_Move_Speed", 0.0f},
    {&SetInfo::Skill_Elude, "Kaltor_Skill_Elude", 0.0f},
    {&SetInfo::Skill_Seckill, "Kaltor_Skill_Seckill", 0.0f},
    {&SetInfo::Skill_Leech, "Kaltor_Skill_Leech", 0.0f},
};

// Joins several lambdas into one callable for std::visit, which picks the one matching the held
// type. There is no deduction guide, so naming it without template arguments relies on C++20 class
// template argument deduction for aggregates.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

// What the property reads, as the kind its type says: a float property declared as an int fails
// the comparison with the row's default even when the numbers agree.
Value Read(const Saved& saved) {
    // Each lambda names Value as its return type, because std::visit needs one common result type.
    // A currency reads as a plain int.
    return std::visit(Overloaded{[](const SavedInt* s) -> Value { return (*s)(); },
                                 [](const SavedFloat* s) -> Value { return (*s)(); },
                                 [](const SavedBool* s) -> Value { return (*s)(); },
                                 [](const SavedCurrency* s) -> Value { return (*s)(); }},
                      saved);
}

// One generic lambda serves the four pointer types, as long as key() returns the same type in each
// of them.
std::string_view KeyOf(const Saved& saved) {
    return std::visit([](const auto* s) { return s->key(); }, saved);
}

// Takes the default declared on the property itself, which the per-value test compares separately
// from what an unwritten key reads as.
Value DefaultOf(const Saved& saved) {
    return std::visit([](const auto* s) -> Value { return s->defaultValue(); }, saved);
}

// T is the kind the property takes and is named by the caller, while S is deduced. A value of
// another kind returns false and writes nothing; without that check std::get would throw.
template <class T, class S>
bool Set(const S& saved, const Value& value) {
    if (!std::holds_alternative<T>(value)) return false;
    saved.Set(std::get<T>(value));
    return true;
}

// Writes through the property; the value must be of the property's kind.
bool Write(const Saved& saved, const Value& value) {
    // Pairs each property type with its kind; a currency takes an int. The result says only that
    // the kinds matched, not that the store kept the value.
    return std::visit(Overloaded{[&](const SavedInt* s) { return Set<int>(*s, value); },
                                 [&](const SavedFloat* s) { return Set<float>(*s, value); },
                                 [&](const SavedBool* s) { return Set<bool>(*s, value); },
                                 [&](const SavedCurrency* s) { return Set<int>(*s, value); }},
                      saved);
}

// A value that is not the default, so a setter writing the wrong key or a getter ignoring the store
// shows. Ints stay below 10 so the counter that wraps at 10 keeps them.
Value OtherThan(const Value& def) {
    // For example 0 becomes 7, 600 becomes 607, 1.0f becomes 1.375f and true becomes false. The
    // result depends on the default alone, so the restart test can work out the same sample again
    // after reopening the store.
    return std::visit(
        Overloaded{[](int v) -> Value { return v + 7; }, [](float v) -> Value { return v + 0.375f; },
                   [](bool v) -> Value { return !v; }},
        def);
}

// Names the kind along with the value, since int 1 and float 1.000000 compare as different and a
// bare number would hide why. The bool case builds a std::string because the lambdas must all
// return the same type.
std::string Describe(const Value& v) {
    return std::visit(Overloaded{[](int x) { return "int " + std::to_string(x); },
                                 [](float x) { return "float " + std::to_string(x); },
                                 [](bool x) { return std::string(x ? "bool true" : "bool false"); }},
                      v);
}

// Each row goes through the same path: empty store, default, write through the property, raw check
// in the store, then a raw write read back through the property.
TEST_F(SetInfoTest, EveryValueHasItsKeyKindAndDefaultAndIsReadFromTheStoreEachTime) {
    std::vector<std::string_view> keys;
    for (const SavedRow& row : kSavedRows) {
        SCOPED_TRACE(std::string(row.key));
        keys.push_back(row.key);
        // Starts each row with an empty store, so the key lists checked below can hold nothing
        // from the row before.
        store->DeleteAll();
        EXPECT_EQ(KeyOf(row.saved), row.key);
        EXPECT_EQ(DefaultOf(row.saved), row.def) << Describe(DefaultOf(row.saved));

        // A key never written reads as its default, and reading writes nothing.
        EXPECT_EQ(Read(row.saved), row.def) << Describe(Read(row.saved));
        EXPECT_TRUE(store->Keys().empty());

        const Value sample = OtherThan(row.def);
        // Stops at a kind mismatch, because the checks below would then look at a value that was
        // not written.
        ASSERT_TRUE(Write(row.saved, sample)) << "the property is not of the kind " << Describe(row.def);
        // Exactly one key, so a setter that also touched a neighbouring value would show.
        EXPECT_EQ(store->Keys(), std::vector<std::string>{std::string(row.key)});
        if (std::holds_alternative<float>(sample)) {
            EXPECT_EQ(store->KindOf(row.key), PrefKind::Float);
            // The fallback of -99 matches no sample, so a missing value cannot pass for a stored
            // one.
            EXPECT_EQ(store->GetFloat(row.key, -99.0f), std::get<float>(sample));
        } else {
            EXPECT_EQ(store->KindOf(row.key), PrefKind::Int);
            // Flags are stored as the ints 1 and 0, so their raw value is worked out before
            // comparing.
            const int raw = std::holds_alternative<bool>(sample) ? (std::get<bool>(sample) ? 1 : 0)
                                                                 : std::get<int>(sample);
            EXPECT_EQ(store->GetInt(row.key, -99), raw);
        }
        EXPECT_EQ(Read(row.saved), sample);

        // A change made behind SetInfo's back shows on the very next read.
        if (std::holds_alternative<float>(sample)) {
            store->SetFloat(row.key, -3.5f);
            EXPECT_EQ(Read(row.saved), Value(-3.5f));
        } else if (std::holds_alternative<bool>(sample)) {
            // Stores the opposite of the sample, so a getter returning a remembered value would
            // fail.
            store->SetInt(row.key, std::get<bool>(sample) ? 0 : 1);
            EXPECT_EQ(Read(row.saved), Value(!std::get<bool>(sample)));
        } else {
            // The int samples are 7, 8 and 607, so 4 differs from each of them and from the
            // defaults.
            store->SetInt(row.key, 4);
            EXPECT_EQ(Read(row.saved), Value(4));
        }
    }
    // Sorting puts equal keys side by side, which is what adjacent_find needs to find a repeat.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << "two rows share a key";
    EXPECT_TRUE(logged.empty());
}

// Spells out a few starting stats through their named properties, apart from the table. Nothing is
// written first, so these are the declared defaults and the floats can be compared exactly.
TEST_F(SetInfoTest, AFreshSaveStartsTheHeroWithTheTunedStats) {
    EXPECT_EQ(SetInfo::HP_Max(), 600);
    EXPECT_EQ(SetInfo::Attack(), 100.0f);
    EXPECT_EQ(SetInfo::Move_Speed(), 5.0f);
    EXPECT_EQ(SetInfo::Crit(), 0.05f);
    EXPECT_EQ(SetInfo::Crit_Damage(), 2.0f);
    EXPECT_EQ(SetInfo::Attack_Distance(), 8.0f);
    EXPECT_EQ(SetInfo::Bullet_Size(), 1);
    EXPECT_EQ(SetInfo::Minus_TrggerHurt_percent(), 0.0f);  // the one multiplier that is not 1
    EXPECT_EQ(SetInfo::doubleTimer(), 1);                  // double experience from the start
}

// Privacy defaults to false and GameMusic to true. Reading 2 as true for the first and -1 as false
// for the second therefore cannot come from the default.
TEST_F(SetInfoTest, AFlagIsTrueOnlyForAStoredIntAboveZero) {
    struct Case {
        const SavedBool* flag;
        int stored;
        bool reads;
    } const cases[] = {
        {&SetInfo::Privacy, 2, true},     {&SetInfo::Privacy, 1, true},
        {&SetInfo::Privacy, -1, false},   {&SetInfo::GameMusic, 0, false},
        {&SetInfo::GameMusic, -1, false}, {&SetInfo::GameMusic, std::numeric_limits<int>::max(), true},
    };
    for (const Case& c : cases) {
        store->SetInt(c.flag->key(), c.stored);
        EXPECT_EQ((*c.flag)(), c.reads) << c.flag->key() << " holding " << c.stored;
    }
    // Another kind under the key is not converted: the flag reads as its default.
    store->SetFloat(SetInfo::GameMusic.key(), 0.0f);
    // Converting the stored 0.0f would give false, so true shows that the default was used.
    EXPECT_TRUE(SetInfo::GameMusic());
    store->SetString(SetInfo::Privacy.key(), "1");
    // Here a converted "1" would give true, and the default is false.
    EXPECT_FALSE(SetInfo::Privacy());
}

TEST_F(SetInfoTest, TheMiddleChestCounterIsStoredModuloTen) {
    // The remainder keeps the sign of the number, as % does in C++: 13 becomes 3, 29 becomes 9 and
    // -13 becomes -3, not 7.
    const std::pair<int, int> cases[] = {{13, 3}, {10, 0}, {9, 9}, {29, 9}, {-13, -3}};
    for (auto [written, stored] : cases) {
        SetInfo::BoxPlusCount.Set(written);
        EXPECT_EQ(store->GetInt("Kaltor_BoxPlusCount", -99), stored) << written;
    }
    // Other counters keep what they are given.
    SetInfo::RollCount.Set(13);
    EXPECT_EQ(SetInfo::RollCount(), 13);
}

// Saves that fail leave the old value in the store, as a full disk does.
class FailingSaves : public platform::PrefStore {
public:
    // Switched by the test. While it is true the three setters drop the write without throwing, so
    // the caller learns of it only by reading the value back.
    bool failing = false;
    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int GetInt(std::string_view key, int def) const override { return inner_->GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return inner_->GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return inner_->GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override {
        if (!failing) inner_->SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        if (!failing) inner_->SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (!failing) inner_->SetString(key, value);
    }
    // Deleting ignores the failing flag, so a test can empty the store in either state.
    void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
    void DeleteAll() override { inner_->DeleteAll(); }
    std::optional<PrefKind> KindOf(std::string_view key) const override { return inner_->KindOf(key); }
    std::vector<std::string> Keys() const override { return inner_->Keys(); }
    // Hands the group to the inner store; writes the group makes through this object still pass
    // the setters above and obey the flag.
    void Transaction(const std::function<void()>& group) override { inner_->Transaction(group); }

private:
    // Owned in-memory store that holds the real values, so a dropped write leaves the earlier one
    // readable.
    std::unique_ptr<platform::PrefStore> inner_ = platform::MakeMemoryPrefStore();
};

// Ties a currency to its own event and its own add function, so the two tests below run the same
// checks on coins and gems and a mix-up between them would show.
struct CurrencyCase {
    const char* name;
    const SavedCurrency* count;
    // The first argument is the count read back from the store and the second is the count that
    // was written.
    platform::Event<int, int>* changed;
    void (*add)(int);
};
const CurrencyCase kCurrencies[] = {
    {"coins", &SetInfo::Coin_Count, &SetInfo::OnCoinChanged, &SetInfo::AddCoins},
    {"gems", &SetInfo::Gem_Count, &SetInfo::OnGemChanged, &SetInfo::AddGems},
};

TEST_F(SetInfoTest, ACurrencyEventComesAfterTheWriteWithTheCountReadBackAndTheCountWritten) {
    // Shared by both currencies, which is why each pass ends with the flag off and the store
    // emptied.
    FailingSaves failingStore;
    for (const CurrencyCase& c : kCurrencies) {
        SCOPED_TRACE(c.name);
        SetInfo::Bind(&failingStore);
        std::vector<std::pair<int, int>> raised;
        std::vector<int> storedWhenRaised;
        // Declared after the vectors its listener refers to, so it is destroyed before them at the
        // end of each pass.
        platform::Connection listening = c.changed->AddScoped([&](int readBack, int written) {
            raised.emplace_back(readBack, written);
            // Looks in the store from inside the listener; finding 40 there shows that the write
            // came before the event.
            storedWhenRaised.push_back(failingStore.GetInt(c.count->key(), -99));
        });

        c.count->Set(40);
        EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{40, 40}}));
        EXPECT_EQ(storedWhenRaised, std::vector<int>{40});

        // When the save fails, listeners learn both what was meant and what is really saved.
        failingStore.failing = true;
        // The store still holds 40, so the event carries 40 as read back and 99 as written.
        c.count->Set(99);
        failingStore.failing = false;
        EXPECT_EQ(raised.back(), std::make_pair(40, 99));
        EXPECT_EQ((*c.count)(), 40);
        failingStore.DeleteAll();
    }
    // SetInfo holds a pointer to failingStore, a local about to be destroyed, so the fixture's
    // store is bound again first.
    SetInfo::Bind(store.get());
}

// The sum is held to the int range instead of overflowing: kMax - 1 plus 5 gives kMax, and kMin +
// 1 minus 5 gives kMin. The last case adds the two extremes, whose sum of -1 fits and must come
// out exact.
TEST_F(SetInfoTest, AddingToACurrencyStopsAtTheEndsOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int start, delta, result;
    } const cases[] = {
        {10, 5, 15}, {100, -30, 70}, {kMax - 1, 5, kMax}, {kMin + 1, -5, kMin}, {kMax, kMin, -1},
    };
    for (const CurrencyCase& currency : kCurrencies) {
        std::vector<std::pair<int, int>> raised;
        platform::Connection listening = currency.changed->AddScoped(
            [&](int readBack, int written) { raised.emplace_back(readBack, written); });
        for (const Case& c : cases) {
            // Writes the start straight to the store, past the property, so that setup raises no
            // event of its own.
            store->SetInt(currency.count->key(), c.start);
            raised.clear();
            currency.add(c.delta);
            EXPECT_EQ((*currency.count)(), c.result) << currency.name << " " << c.start << " + " << c.delta;
            // One event per addition, and its written count is the limited result, not the sum
            // that would not fit.
            EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{c.result, c.result}})) << currency.name;
        }
    }
}

// A switch event carries just the new value, so the listener also notes what the store holds at
// that moment: 0 for off and 1 for on.
TEST_F(SetInfoTest, MusicAndSoundSwitchesAnnounceTheWrittenValueAfterTheWrite) {
    struct Case {
        const SavedBool* flag;
        platform::Event<bool>* changed;
    } const cases[] = {{&SetInfo::GameMusic, &SetInfo::OnMusicChanged},
                       {&SetInfo::GameSound, &SetInfo::OnSoundChanged}};
    for (const Case& c : cases) {
        std::vector<std::pair<bool, int>> raised;  // value, int stored at the time
        platform::Connection listening = c.changed->AddScoped(
            [&](bool on) { raised.emplace_back(on, store->GetInt(c.flag->key(), -99)); });
        // Both flags default to true, so switching off comes first and gives a real change, and
        // switching on again gives the second.
        c.flag->Set(false);
        c.flag->Set(true);
        SetInfo::GameVibration.Set(false);  // other flags announce nothing
        // Exactly two entries in this order; a third would mean that the vibration flag had raised
        // this event too.
        EXPECT_EQ(raised, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 1}})) << c.flag->key();
    }
}

// Language and Guide_Count live in memory alone. Binding a store puts them back to 0 and 18, so
// values from one save do not carry over to the next.
TEST_F(SetInfoTest, BindingResetsTheValuesThatAreNotSaved) {
    EXPECT_EQ(SetInfo::SaveKeyTitle, "Kaltor_");
    EXPECT_EQ(SetInfo::language, 0);
    EXPECT_EQ(SetInfo::Guide_Count, 18);
    SetInfo::language = 3;
    SetInfo::Guide_Count = 24;
    SetInfo::Bind(store.get());
    EXPECT_EQ(SetInfo::language, 0);
    EXPECT_EQ(SetInfo::Guide_Count, 18);
    // Neither the changes nor the reset wrote anything to the store.
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(SetInfoTest, ProgressUsedBeforeAStoreIsBoundIsReportedOnceAndSavesNothing) {
    // A null store puts SetInfo in the state it has before any store is bound.
    SetInfo::Bind(nullptr);
    SetInfo::Coin_Count.Set(5);
    SetInfo::PlayerLevel.Set(2);
    EXPECT_EQ(SetInfo::HP_Max(), 600);
    // Two writes and a read without a store give a single report, and the read still returns its
    // default of 600.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("SetInfo::Bind"), std::string::npos) << logged[0];

    SetInfo::Bind(store.get());
    // The 5 written without a store was dropped, not kept back and saved once a store arrived.
    EXPECT_EQ(SetInfo::Coin_Count(), 0);
    EXPECT_TRUE(store->Keys().empty());
}

}  // namespace
}  // namespace kaltor

namespace kaltor {
namespace {

// Repeats the write and read of the whole table on a SQLite store in a real folder, closing it in
// between. What is read at the end can then have come only from disk.
TEST_F(SetInfoTest, EveryValueSurvivesARestartOnTheProfileStore) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs going on at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("kaltor-restart-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so the first store starts
    // empty.
    fs::remove_all(dir);
    {
        auto opened = platform::OpenSqlitePrefStore(dir);
        ASSERT_TRUE(opened.ok()) << opened.error;
        SetInfo::Bind(opened.store.get());
        for (const SavedRow& row : kSavedRows) ASSERT_TRUE(Write(row.saved, OtherThan(row.def))) << row.key;
        // The list has to be read before a payment, which is refused otherwise. The 40 goes to
        // position 1, the room with id 2.
        SetInfo::GetRoom(R"({"roomDatas":[{"id":1,"curry":0,"need":50},{"id":2,"curry":0,"need":90}]})");
        SetInfo::AddRoomCoin(1, 40);
        // opened owns the store and is destroyed at the closing brace, so SetInfo lets go of the
        // pointer first. The brace also ends the first store before the second one opens the same
        // folder.
        SetInfo::Bind(nullptr);
    }
    // A new run: a new store on the same folder.
    auto reopened = platform::OpenSqlitePrefStore(dir);
    ASSERT_TRUE(reopened.ok()) << reopened.error;
    SetInfo::Bind(reopened.store.get());
    // The samples differ from the defaults, so a value that was lost and reads as its default
    // fails here.
    for (const SavedRow& row : kSavedRows) EXPECT_EQ(Read(row.saved), OtherThan(row.def)) << row.key;
    // The same default table has 0 paid for both rooms, so the 40 checked below must come from the
    // saved list.
    const auto& rooms =
        SetInfo::GetRoom(R"({"roomDatas":[{"id":1,"curry":0,"need":50},{"id":2,"curry":0,"need":90}]})");
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].curry, 40);
    // Order matters: SetInfo moves back to the fixture's store, then the SQLite store is closed,
    // and after that its folder is deleted.
    SetInfo::Bind(store.get());
    reopened.store.reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kaltor
