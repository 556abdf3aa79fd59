/*
 * Checks the text table: reading it from JSON, picking a column with column 0 (English) as the
 * fallback, the key names, the shipped data file and the labels that show the texts. The manager
 * and the chosen column are static state, so the fixture resets the one and restores the other
 * around each test. A typical test loads a table with Init, switches with OnLanguageChanged, reads
 * back through GetTextByKey and then looks at the load report or the captured log. The scene tests
 * add an engine, where labels take their text when they start and again when
 * OnLanguageConfigFinish is raised.
 */
#include "core/language_manager.h"
#include "core/language_key.h"
#include "core/single_label.h"
#include "progress/set_info.h"

#include "platform/scene/game_object.h"
#include "platform/templates/template_library.h"
#include "platform/ui/text.h"
#include "support/captured_log.h"
#include "support/content_files.h"
#include "support/scene_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kaltor {
namespace {

using platform::LogLevel;

// Base fixture that starts each test from a reset manager in column 0, whatever the test before it
// did. The tests that call TextForColumn or the key name functions directly need no such state and
// use plain TEST.
class LanguageTest : public ::testing::Test {
protected:
    // The initialiser saves the column before the body overwrites it. Column 0 has to be set
    // before a test calls Init, because Init takes its column from this setting.
    LanguageTest() : savedColumn_(SetInfo::language) {
        SetInfo::language = 0;
        LanguageManager::Reset();
    }
    // Members are destroyed after this body, so log still exists while Reset runs.
    ~LanguageTest() override {
        LanguageManager::Reset();
        SetInfo::language = savedColumn_;
    }

    // Declared ahead of savedColumn_ and built before the constructor body, so it is already there
    // for the first Reset.
    platform::testing::CapturedLog log;

private:
    int savedColumn_;
};

// Column 2 of key 1 is empty, key 2 has one column only, key 3 lacks English.
constexpr const char* kTable = R"({"Speech": [
    {"key": 1, "value": ["Bag", "背包", "", "バッグ"]},
    {"key": 2, "value": ["Shop"]},
    {"key": 3, "value": ["", "只有中文"]}
]})";

// One lookup: the column switched to, the key asked for and the text expected back.
struct Lookup {
    int column;
    int key;
    const char* text;
};

// Key 1 has four columns. Column 2 holds an empty string, 7 lies past the end and -1 before the
// start, and all three lead back to column 0, "Bag". Key 3 in column 1 has its own text, so its
// empty English does not matter there.
TEST_F(LanguageTest, ColumnTextOrEnglishWhenTheColumnHasNone) {
    LanguageLoadReport report = LanguageManager::Init(kTable, "lookup-table.json");
    EXPECT_TRUE(report.loaded);
    // An empty string inside the array does not cost an entry its place: key 3 is kept although
    // its English is empty.
    EXPECT_EQ(report.kept, 3u);
    const Lookup cases[] = {
        {0, 1, "Bag"},    {1, 1, "背包"}, {2, 1, "Bag"},  // empty column
        {3, 1, "バッグ"}, {7, 1, "Bag"},                  // past the end of the array
        {-1, 1, "Bag"},   {1, 2, "Shop"}, {1, 3, "只有中文"},
    };
    // Switching the column needs no reload, so one Init serves all the cases.
    for (const Lookup& c : cases) {
        LanguageManager::OnLanguageChanged(c.column);
        EXPECT_EQ(LanguageManager::GetTextByKey(c.key), c.text) << "column " << c.column << " key " << c.key;
    }
}

// Two ways to have no text: key 67 is not in the table at all, while key 1 is there but empty in
// the column being read, which is also the fallback column.
TEST_F(LanguageTest, KeyWithoutAnyTextIsEmptyAndReportedOnceByName) {
    LanguageManager::Init(R"({"Speech": [{"key": 1, "value": ["", "中文"]}]})", "missing-key-table.json");
    // Only the missing English was worth a warning so far.
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("no English text"), std::string::npos);

    // Asked twice on purpose: the second lookup must return the same empty string without a second
    // warning.
    EXPECT_EQ(LanguageManager::GetTextByKey(LanguageKey::金币不足), "");
    EXPECT_EQ(LanguageManager::GetTextByKey(LanguageKey::金币不足), "");
    EXPECT_EQ(LanguageManager::GetTextByKey(1), "") << "column 0 has nothing to fall back to";
    // One warning comes from Init, one from key 67 and one from key 1, which makes three. The
    // repeated lookup adds none.
    std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u) << "each key once";
    EXPECT_NE(warnings[1].find("missing-key-table.json has no text for key 67 (金币不足)"), std::string::npos)
        << warnings[1];
    EXPECT_NE(warnings[2].find("key 1"), std::string::npos) << warnings[2];
}

TEST_F(LanguageTest, InitSelectsTheChosenColumnAndAnnouncesIt) {
    int raised = 0;
    // The lambda refers to the local counter, so the connection is held in a local as well and
    // ends with the test.
    platform::Connection listen = LanguageManager::OnLanguageConfigFinish.AddScoped([&] { ++raised; });
    // Set before Init, which reads it. Set afterwards, it would leave the table in column 0.
    SetInfo::language = 1;
    LanguageManager::Init(kTable, "init-table.json");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LanguageManager::index(), 1);
    EXPECT_EQ(LanguageManager::GetTextByKey(1), "背包");

    // A change while running raises the event a second time and writes the new column back to the
    // setting, so the two stay equal.
    LanguageManager::OnLanguageChanged(3);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(SetInfo::language, 3) << "record names read the same column as the table";
    // The same column rule applied to an array from outside the table: index 3 is the fourth text.
    EXPECT_EQ(LanguageManager::TextInCurrentColumn({"Sword", "剑", "", "剣"}), "剣");
}

// Six entries give three keys: 67 from entry 0, 5 from entry 4 and 8 from entry 5. Entries 1 and 3
// have no texts and entry 2 repeats a key, so three are skipped. Entry numbers in the messages
// count from 0.
TEST_F(LanguageTest, RepeatedAndEmptyEntriesAreReportedAndTheFirstTextWins) {
    LanguageLoadReport report = LanguageManager::Init(R"({"Speech": [
        {"key": 67, "value": ["Not enough coins"]},
        {"key": 5, "value": []},
        {"key": 67, "value": ["Second text"]},
        {"key": 6},
        {"key": 5, "value": ["Filled later"]},
        {"key": 8, "value": ["Still loaded"]}
    ]})",
                                                      "Data/Language.json");
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.kept, 3u);
    EXPECT_EQ(report.skipped, 3u);
    EXPECT_EQ(LanguageManager::GetTextByKey(67), "Not enough coins");
    // Only an entry that has texts claims its key. Entry 1 had none, so entry 4 is not treated as
    // a repeat of it.
    EXPECT_EQ(LanguageManager::GetTextByKey(5), "Filled later")
        << "an entry without texts gives its key away";
    EXPECT_EQ(LanguageManager::GetTextByKey(8), "Still loaded");

    std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    // Each problem in the report is also logged as a warning, with the same words and in the same
    // order.
    EXPECT_EQ(warnings, report.problems);
    EXPECT_EQ(warnings[0], "Data/Language.json: entry 1 (key 5 (主页_5)) has no texts; it is left out");
    EXPECT_EQ(warnings[1],
              "Data/Language.json: entry 2 repeats key 67 (金币不足) of entry 0; the first is kept");
    EXPECT_EQ(warnings[2], "Data/Language.json: entry 3 (key 6 (主页_6)) has no texts; it is left out");
    // Faulty entries stay at warning level because the rest of the table is still usable.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Four different faults sit between two good entries. That key 4 is found at the end shows that a
// bad entry does not stop the loading of those after it.
TEST_F(LanguageTest, BrokenEntryIsLeftOutWithItsFieldNamed) {
    LanguageLoadReport report = LanguageManager::Init(R"({"Speech": [
        {"key": 1, "value": ["Bag"]},
        {"key": 2, "value": [7, "商店"]},
        {"key": "three", "value": ["Three"]},
        {"value": ["No key"]},
        "not an entry",
        {"key": 4, "value": ["Four"]}
    ]})",
                                                      "broken-entries.json");
    EXPECT_TRUE(report.loaded);
    EXPECT_EQ(report.kept, 2u);
    EXPECT_EQ(report.skipped, 4u);
    EXPECT_EQ(LanguageManager::GetTextByKey(4), "Four");
    ASSERT_EQ(report.problems.size(), 4u);
    // One wrong element drops the whole entry: entry 1 goes although its second text is a proper
    // string. The path gives the entry's index first and then the position inside its array.
    EXPECT_EQ(
        report.problems[0],
        "broken-entries.json: field \"Speech[1].value[0]\": expected a string, got a number; entry 1 is "
        "left out");
    EXPECT_NE(report.problems[1].find("field \"Speech[2].key\": expected a whole number"), std::string::npos)
        << report.problems[1];
    EXPECT_NE(report.problems[2].find("field \"Speech[3]\": the entry has no \"key\""), std::string::npos)
        << report.problems[2];
    EXPECT_NE(report.problems[3].find("field \"Speech[4]\""), std::string::npos) << report.problems[3];
}

// A fault in the table as a whole, unlike one in a single entry, means nothing is loaded. It is
// reported as one error instead of a list of warnings.
TEST_F(LanguageTest, TableThatDoesNotParseIsOneErrorAndEveryTextFallsBack) {
    struct Broken {
        const char* text;
        const char* says;
    };
    // The first two texts fail in the JSON parser. The other three parse but have the wrong shape:
    // an array at the top, a name in the wrong case, and an object where the array belongs.
    const Broken cases[] = {
        {R"({"Speech": [{"key": 1, "value": ["Bag"]},)", "not valid JSON at line 1"},
        {"", "not valid JSON"},
        {R"([{"key": 1, "value": ["Bag"]}])", "expected an object"},
        {R"({"speech": []})", "expected an object with a \"Speech\" array"},
        {R"({"Speech": {"key": 1}})", "field \"Speech\": expected an array"},
    };
    for (const Broken& c : cases) {
        // A new capture for each case, so the counts below start from zero and do not include the
        // cases before.
        platform::testing::CapturedLog caught;
        int raised = 0;
        platform::Connection listen = LanguageManager::OnLanguageConfigFinish.AddScoped([&] { ++raised; });
        LanguageLoadReport report = LanguageManager::Init(c.text, "broken-table.json");
        EXPECT_FALSE(report.loaded) << c.text;
        ASSERT_EQ(caught.Count(LogLevel::Error), 1) << c.text;
        const std::string error = caught.Lines().front().text;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the name of the table.
        EXPECT_EQ(error.rfind("broken-table.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("every label keeps its own text"), std::string::npos) << error;

        // The game goes on: labels are told the column, lookups are empty and add no noise.
        EXPECT_EQ(raised, 1);
        // Key 1 would draw a warning if a table were loaded. After a failed load the lookup is
        // silent, so the next line still finds the single error.
        EXPECT_EQ(LanguageManager::GetTextByKey(1), "");
        EXPECT_EQ(caught.Lines().size(), 1u) << c.text;
        EXPECT_TRUE(LanguageManager::LanguageDic().empty());
    }
}

// The second table replaces the first and is not merged into it: key 2 gets its new text, and key
// 1, which only the first table had, is gone.
TEST_F(LanguageTest, ReloadReplacesTheWholeTable) {
    LanguageManager::Init(kTable, "first-table.json");
    LanguageManager::Init(R"({"Speech": [{"key": 2, "value": ["Store"]}]})", "second-table.json");
    EXPECT_EQ(LanguageManager::GetTextByKey(2), "Store");
    EXPECT_EQ(LanguageManager::GetTextByKey(1), "");
    EXPECT_EQ(LanguageManager::LanguageDic().size(), 1u);
}

// Works on any array of texts without a loaded table. Of the three names, index 1 is empty, 12 is
// too high and -3 too low, and each gives "Sword". An empty array has no first text either and
// gives an empty string.
TEST(TextForColumn, RecordArraysFallBackToTheFirstText) {
    const std::vector<std::string> names = {"Sword", "", "Schwert"};
    EXPECT_EQ(TextForColumn(names, 2), "Schwert");
    EXPECT_EQ(TextForColumn(names, 1), "Sword");
    EXPECT_EQ(TextForColumn(names, 12), "Sword");
    EXPECT_EQ(TextForColumn(names, -3), "Sword");
    EXPECT_EQ(TextForColumn({}, 0), "");
}

TEST(LanguageKeyNames, NamesFollowTheMembers) {
// Value and expected name come from the same token, so they cannot drift apart: the member 金币不足
// becomes the pair 67 and "金币不足".
#define KALTOR_KEY(member) \
    { static_cast<int>(LanguageKey::member), #member }
    const std::pair<int, std::string_view> members[] = {
        KALTOR_KEY(主页_0),       KALTOR_KEY(主页_51),    KALTOR_KEY(任务_0),      KALTOR_KEY(任务_10),
        KALTOR_KEY(商店免费金币), KALTOR_KEY(箱子领取),   KALTOR_KEY(箱子取消),    KALTOR_KEY(增加格子),
        KALTOR_KEY(金币不足),     KALTOR_KEY(解锁成功),   KALTOR_KEY(原地复活),    KALTOR_KEY(背包空间不足),
        KALTOR_KEY(分解获得),     KALTOR_KEY(游戏界面_0), KALTOR_KEY(游戏界面_32), KALTOR_KEY(评价标题),
        KALTOR_KEY(评价文字),     KALTOR_KEY(属性_0),     KALTOR_KEY(属性_29),     KALTOR_KEY(技能_0),
        KALTOR_KEY(技能_46),      KALTOR_KEY(技能说明_0), KALTOR_KEY(技能说明_43), KALTOR_KEY(图鉴_0),
        KALTOR_KEY(技能面板_0),   KALTOR_KEY(技能面板_3), KALTOR_KEY(排行_0),      KALTOR_KEY(转盘_0),
        KALTOR_KEY(转盘_5),       KALTOR_KEY(任务文本_0), KALTOR_KEY(任务文本_11), KALTOR_KEY(抽奖_0),
        KALTOR_KEY(抽奖_2),       KALTOR_KEY(商店_0),     KALTOR_KEY(商店_4),      KALTOR_KEY(装备品质_0),
        KALTOR_KEY(装备品质_10),  KALTOR_KEY(技能抽取_0), KALTOR_KEY(技能抽取_3),  KALTOR_KEY(天赋_0),
        KALTOR_KEY(天赋_6),       KALTOR_KEY(隐私_0),     KALTOR_KEY(隐私_7),      KALTOR_KEY(登录_0),
        KALTOR_KEY(登录_1),       KALTOR_KEY(退出_0),     KALTOR_KEY(退出_2),      KALTOR_KEY(战败_0),
        KALTOR_KEY(战败_1),       KALTOR_KEY(版本号),
    };
#undef KALTOR_KEY
    // Both functions must agree on each value: a number that has a name is a key, and the gaps
    // below have neither.
    for (const auto& [value, name] : members) {
        EXPECT_EQ(LanguageKeyName(value), name) << value;
        EXPECT_TRUE(IsLanguageKey(value)) << name;
    }
    // Numbers that belong to no text, including the end marker, which is a member of the enum but
    // not a key, and -1, the value a label reports when no key was set.
    for (int gap : {659, 667, 72,  99,  135,
                    199, 230, 347, 444, 508,
                    512, 523, 532, 541, 601,
                    639, 644, 719, 726, 739,
                    752, 803, 916, 999, static_cast<int>(LanguageKey::end),
                    -1}) {
        EXPECT_EQ(LanguageKeyName(gap), "") << gap;
        EXPECT_FALSE(IsLanguageKey(gap)) << gap;
    }
    // The list above is only a sample, so the total is checked too. Adding or removing a key means
    // changing this number.
    EXPECT_EQ(AllLanguageKeys().size(), 308u);
}

// The table the game ships, read from the source tree.
class ShippedTexts : public LanguageTest {
protected:
    // Reads the file anew on each call. The first test below takes an empty result to mean that
    // the file is not there.
    static std::string ReadTable() { return testing::ReadContentFile("Data/Language.json"); }
};

// Compares enum and table in both directions: each key needs texts in columns 0 and 1, and each
// key in the table must be a member of the enum.
TEST_F(ShippedTexts, EveryKeyHasEnglishAndSimplifiedChinese) {
    const std::string text = ReadTable();
    ASSERT_FALSE(text.empty()) << "content/Data/Language.json is missing";
    LanguageLoadReport report = LanguageManager::Init(text, "Data/Language.json");
    ASSERT_TRUE(report.loaded);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.problems.empty()) << report.problems.front();

    const std::vector<int> keys = AllLanguageKeys();
    for (int key : keys) {
        auto entry = LanguageManager::LanguageDic().find(key);
        // These two are ASSERTs because the lines after them dereference the entry and index
        // columns 0 and 1. Going on after a failure would read out of bounds.
        ASSERT_NE(entry, LanguageManager::LanguageDic().end()) << LanguageKeyName(key);
        ASSERT_GE(entry->second.size(), 2u) << LanguageKeyName(key);
        EXPECT_FALSE(entry->second[0].empty()) << LanguageKeyName(key);
        EXPECT_FALSE(entry->second[1].empty()) << LanguageKeyName(key);
    }
    for (const auto& [key, texts] : LanguageManager::LanguageDic())
        EXPECT_TRUE(IsLanguageKey(key)) << "key " << key << " names no member";

    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(LanguageManager::GetTextByKey(LanguageKey::金币不足), "金币不足");
    LanguageManager::OnLanguageChanged(4);  // no Korean column: English
    EXPECT_EQ(LanguageManager::GetTextByKey(LanguageKey::金币不足), "Not enough coins");
}

// Both languages must have the same number of '&' marks for a key, so a translation that loses or
// gains one fails here.
TEST_F(ShippedTexts, TextsHoldTheSplitMarksTheirScreensCutAt) {
    LanguageManager::Init(ReadTable(), "Data/Language.json");
    // Counting bytes is right for Chinese text too: in UTF-8 each byte of a multi-byte character
    // is 0x80 or higher and cannot be mistaken for '&'.
    auto marks = [](const std::string& s) { return std::count(s.begin(), s.end(), '&'); };
    for (int column : {0, 1}) {
        for (int key : AllLanguageKeys()) {
            const std::string& text =
                LanguageManager::LanguageDic().at(key)[static_cast<std::size_t>(column)];
            // Zero is the rule and the keys below are the exceptions, so a stray mark in another
            // text fails as well. A new text with marks has to be added here.
            long expected = 0;
            if (key == static_cast<int>(LanguageKey::游戏界面_25) ||
                key == static_cast<int>(LanguageKey::战败_1) ||
                key == static_cast<int>(LanguageKey::版本号) ||
                key == static_cast<int>(LanguageKey::广告_1) ||
                key == static_cast<int>(LanguageKey::天赋_0) ||
                key == static_cast<int>(LanguageKey::天赋_5) ||
                key == static_cast<int>(LanguageKey::转盘_4) ||
                key == static_cast<int>(LanguageKey::技能面板_1) ||
                key == static_cast<int>(LanguageKey::技能面板_2))
                expected = 1;
            // The number is of marks, not of parts: two marks cut a text into three pieces, and
            // three marks into four.
            if (key == static_cast<int>(LanguageKey::主页_49)) expected = 2;
            if (key == static_cast<int>(LanguageKey::主页_50)) expected = 3;
            EXPECT_EQ(marks(text), expected) << LanguageKeyName(key) << " column " << column << ": " << text;
        }
    }
}

// Labels in a real scene of a headless engine.
class SingleLabelTest : public LanguageTest, public testing::SceneRig {
protected:
    // Bases are built in the order they are listed, so the manager is reset before the engine
    // exists, and the table is loaded once both are ready. They are destroyed in reverse, so the
    // rig goes before the manager's last Reset.
    SingleLabelTest() : SceneRig({.content = false}) {
        LanguageManager::Init(R"({"Speech": [
            {"key": 0, "value": ["Bag", "背包"]},
            {"key": 3, "value": ["Shop", ""]}
        ]})",
                              "label-table.json");
    }

    // The key can be set after AddComponent because the label reads it only when it starts, in the
    // next frame. The returned Text belongs to the scene, so the reference is good only as long as
    // its object.
    platform::Text& Label(int key, const char* authored = "authored") {
        platform::GameObject& object = engine.scene().CreateObject("Label " + std::to_string(key));
        platform::Text& text = object.AddComponent<platform::Text>(authored);
        object.AddComponent<SingleLabel>().key = key;
        return text;
    }
};

// The third label uses a key that label-table.json does not have. Its authored text must survive
// the start and each later change of language.
TEST_F(SingleLabelTest, ShowsItsKeyOnStartAndAgainOnEveryLanguageChange) {
    platform::Text& bag = Label(0);
    platform::Text& shop = Label(3);
    platform::Text& untranslated = Label(static_cast<int>(LanguageKey::图鉴_0));
    EXPECT_EQ(bag.text, "authored") << "nothing before the label starts";
    engine.Frame();
    EXPECT_EQ(bag.text, "Bag");
    EXPECT_EQ(shop.text, "Shop");
    EXPECT_EQ(untranslated.text, "authored") << "a key without a text leaves the label alone";

    // No frame is run after this call: labels that have started are updated inside
    // OnLanguageChanged itself.
    LanguageManager::OnLanguageChanged(1);
    EXPECT_EQ(bag.text, "背包");
    EXPECT_EQ(shop.text, "Shop") << "an empty column shows English";
    EXPECT_EQ(untranslated.text, "authored");
    LanguageManager::OnLanguageChanged(0);
    EXPECT_EQ(bag.text, "Bag");
}

TEST_F(SingleLabelTest, DestroyedLabelStopsListening) {
    // Measured and not assumed to be zero, so the checks are about this one label's subscription.
    const std::size_t before = LanguageManager::OnLanguageConfigFinish.Count();
    platform::Text& bag = Label(0);
    engine.Frame();
    EXPECT_EQ(LanguageManager::OnLanguageConfigFinish.Count(), before + 1);
    engine.scene().Destroy(bag.gameObject());
    // The listener count is read only after a frame, so a removal put off until the frame runs is
    // covered too. From here on bag refers to a destroyed object.
    engine.Frame();
    EXPECT_EQ(LanguageManager::OnLanguageConfigFinish.Count(), before);
    LanguageManager::OnLanguageChanged(1);  // would write into the freed label (the sanitizers see it)
}

// Each object lacks one half: "Bare" has a key but no Text, and "Keyless" has a Text but keeps the
// default key of -1. Both are reported when they start, and the text stays as authored.
TEST_F(SingleLabelTest, LabelWithoutTextOrKeyIsReportedAndLeftAlone) {
    engine.scene().CreateObject("Bare").AddComponent<SingleLabel>().key = 0;
    platform::GameObject& keyless = engine.scene().CreateObject("Keyless");
    platform::Text& text = keyless.AddComponent<platform::Text>("own words");
    keyless.AddComponent<SingleLabel>();
    engine.Frame();
    EXPECT_EQ(text.text, "own words");
    EXPECT_TRUE(log.Contains("SingleLabel on \"Bare\" has no Text")) << log.Lines().size();
    EXPECT_TRUE(log.Contains("SingleLabel on \"Keyless\" names no text key (key -1)"));
}

TEST_F(SingleLabelTest, TemplatesSetTheKeyAndRefuseOneThatNamesNoText) {
    platform::ComponentFactory factory;
    RegisterSingleLabel(factory);
    platform::TemplateLibrary library(engine.scene(), factory);
    // The key is pasted into the JSON as it stands, so the caller decides its type: 3 becomes a
    // number, while a value with its own quotes becomes a string.
    auto source = [](const char* path, const char* key) {
        return platform::TemplateSource{
            path, std::string("Templates/") + path + ".json",
            std::string(R"({"components": [{"type": "Text", "text": "x"}, {"type": "SingleLabel", "key": )") +
                key + "}]}"};
    };
    // One usable template and two refused: 72 is a whole number but falls in a gap between the
    // keys, and "Shop" is not a number at all.
    platform::ContentLoadReport report = library.LoadTexts(
        {source("UI/ShopLabel", "3"), source("UI/Gap", "72"), source("UI/Words", "\"Shop\"")});
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_NE(report.problems[0].find("72 names no text key"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[0].find("Templates/UI/Gap.json"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[1].find("expected a whole number"), std::string::npos) << report.problems[1];
    // A template with a refused key is not registered, so it cannot be instantiated later with a
    // label that shows nothing.
    EXPECT_FALSE(engine.scene().HasTemplate("UI/Gap"));

    platform::GameObject* made = engine.scene().Instantiate("UI/ShopLabel");
    ASSERT_NE(made, nullptr);
    engine.Frame();
    // The template's own text is "x", so "Shop" proves that key 3 came through the template and
    // was looked up when the label started.
    EXPECT_EQ(made->GetComponent<platform::Text>()->text, "Shop");
}

}  // namespace
}  // namespace kaltor
