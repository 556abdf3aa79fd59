// The console's game commands against the real tables of content/, loaded the way the boot loads
// them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/console.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "data/monster_table.h"
#include "game/game_boot_steps.h"
#include "game_commands.h"
#include "platform/engine.h"
#include "platform/json/json_records.h"
#include "platform/numbers/number_text.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/runtime.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/set_info.h"

namespace kaltor::app {
namespace {

// Sends console lines to a game with its tables loaded and checks both the printed text and the
// state left behind. The fixture reads the JSON tables through Content, feeds them to the boot
// hooks and then registers the game commands on one ConsoleHost. The tests pass their lines
// through Run and compare the answer with the game's own state. That state is reached statically,
// so the fixture binds its own engine and pref store first and unbinds them at the end. A file
// that cannot be opened comes back from Content as an empty text.
std::string Content(const std::string& path) {
    std::ifstream in(std::string(KALTOR_SOURCE_CONTENT_DIR) + "/" + path + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameCommandsTest : public ::testing::Test {
protected:
    GameCommandsTest() {
        GameContext::Bind(&engine);
        SetInfo::Bind(prefs.get());
        BootHooks hooks;
        AddGameBootSteps(hooks);
        BootTexts texts;
        hooks.initLanguage(0, Content(texts.languageData));
        hooks.initMonsterTable(Content(texts.monsterData));
        hooks.initLevelTable(Content(texts.levelData));
        hooks.initSkills(Content(texts.skillData), Content(texts.skillListData));
        hooks.initEquipment(Content(texts.equipmentData), Content(texts.attributeData));
        host.out = [this](const std::string& line) { out.push_back(line); };
        host.err = [this](const std::string& line) { err.push_back(line); };
        AddGameCommands(host);
    }
    // The body runs before the members are destroyed, so the static bindings are cleared while the
    // engine and the store still exist.
    ~GameCommandsTest() override {
        SetInfo::Bind(nullptr);
        GameContext::Bind(nullptr);
    }
    // The printed line of one command, or the error when it failed.
    std::string Run(const std::string& line) {
        // Each line gets a new Console; what carries over from one command to the next lives in
        // the host, the store and the game's static state. A command that succeeds silently gives
        // an empty string, so "" in a test means success.
        ConsoleResult result = Console(host).Execute(line);
        return result.ok ? result.message : "error: " + result.message;
    }

    // Members are built in this order and before the constructor's body: host refers to the engine
    // and the store, so it must stay below both.
    platform::Engine engine;
    platform::RuntimeSystems systems = platform::InstallRuntimeSystems(engine, {});
    std::unique_ptr<platform::PrefStore> prefs = platform::MakeMemoryPrefStore();
    ConsoleHost host{engine, *prefs};
    std::vector<std::string> out, err;
};

TEST_F(GameCommandsTest, ReadingCommandsPrintTheTablesAndFormulas) {
    // Short forms round to one digit unless told otherwise: 1250 is 1.25K and prints 1.3K, while
    // 999999 rounds up to 1000K and stays in K instead of moving on to M. With two digits 1234
    // gives 1.23K.
    struct Case {
        std::string line, printed;
    } cases[] = {
        {"maxexp 0", "100"},  // a fresh hero is at level 0
        {"maxexp 65", "35701348"},
        {"maxexp 182", "2147483647"},
        {"format 999", "999"},
        {"format 1250", "1.3K"},
        {"format 999999", "1000K"},
        {"format 2000000000", "2B"},
        {"format -1234", "-1234"},
        {"format 1234 2", "1.23K"},
        {"format 12x",
         "error: format takes a whole number and, if wanted, the digits after the point (0 to 9); usage: "
         "format NUMBER [DIGITS]"},
        {"monster 1 1", "error: the monster table has no monster 1; usage: monster ID LEVEL"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.printed) << c.line;
}

TEST_F(GameCommandsTest, MonsterPrintsTheScaledRecordWithoutChangingTheTable) {
    // A copy, taken before the command runs, so that scaling the table's own record in place would
    // show up in the last check.
    const Monster before = *MonsterInfo::GetMonsterByID(kNormalMonsterID);
    Monster expected = before;
    expected.SetLevel(7);
    EXPECT_EQ(Run("monster 10000 7"), platform::WriteRecord(expected));
    EXPECT_EQ(platform::WriteRecord(*MonsterInfo::GetMonsterByID(kNormalMonsterID)),
              platform::WriteRecord(before));
}

TEST_F(GameCommandsTest, GiveChangesTheSavedCountersAndTheBag) {
    EXPECT_EQ(Run("give coins 500"), "");
    EXPECT_EQ(Run("give gems 7"), "");
    EXPECT_EQ(SetInfo::Coin_Count(), 500);
    EXPECT_EQ(SetInfo::Gem_Count(), 7);
    EXPECT_EQ(Run("give coins 2147483647"), "");
    EXPECT_EQ(SetInfo::Coin_Count(), 2147483647) << "coins stop at the top instead of wrapping";

    EXPECT_EQ(Run("give item 20000 2"), "");
    EXPECT_EQ(EquipmentManager::GetEquipmentSize(20000), 2);
    EXPECT_NE(Run("bag").find("\"id\":20000"), std::string::npos);
    EXPECT_EQ(
        Run("give item 99999"),
        "error: the equipment table has no item 99999; usage: give coins|gems|exp N | give item ID [N]");
    EXPECT_EQ(EquipmentManager::equipmentInBag().size(), 2u);

    EXPECT_EQ(Run("give exp 50"),
              "error: the game has not started yet; wait until loading is over; usage: give coins|gems|exp N "
              "| give item ID [N]");
    // give exp is refused until a GameManager exists and a frame has run, so the refusal above has
    // to be tested before this.
    engine.scene().CreateObject("GameManager").AddComponent<GameManager>();
    engine.Frame();
    EXPECT_EQ(Run("give exp 120"), "");
    // A fresh install starts with double experience: 240, of which the first level takes 100.
    EXPECT_EQ(SetInfo::PlayerLevel(), 1);
    EXPECT_EQ(SetInfo::Experience(), 140);
}

TEST_F(GameCommandsTest, SheetFollowsWhatIsWorn) {
    EXPECT_TRUE(Run("sheet").starts_with("{\"Attack\":100,\"HP_Max\":600,\"Attack_Speed\":1,\"Crit\":0.05,"));
    ASSERT_TRUE(EquipmentManager::EquipmentByData(20000, 0));
    float attack = PlayerMessage::Attack();
    EXPECT_GT(attack, 100);
    // The comma after the number makes the match cover the whole number, so 12 could not pass for
    // 120.
    EXPECT_TRUE(Run("sheet").starts_with("{\"Attack\":" + platform::FormatFloatDefault(attack) + ","));
}

TEST_F(GameCommandsTest, APrefWriteRaisesTheEventsTheGamesOwnWriteRaises) {
    struct Heard {
        int skill = 0, coins = 0, gems = 0, music = 0;
        int coinCount = -1;
    } heard;
    // The handles are declared after heard, so they are destroyed before the counters their
    // lambdas write to.
    auto skill = SetInfo::OnSkillChanged.AddScoped([&] { ++heard.skill; });
    auto coins = SetInfo::OnCoinChanged.AddScoped([&](int now, int) {
        ++heard.coins;
        heard.coinCount = now;
    });
    auto gems = SetInfo::OnGemChanged.AddScoped([&](int, int) { ++heard.gems; });
    auto music = SetInfo::OnMusicChanged.AddScoped([&](bool) { ++heard.music; });
    struct Case {
        const char* line;
        int skill, coins, gems, music;
    } cases[] = {
        {"pref Kaltor_Attack = 250", 1, 0, 0, 0},  // a base stat: the hero takes his copy again
        {"pref Kaltor_Skill_Crit = 0.25", 1, 0, 0, 0},
        {"pref Kaltor_Coin_Count = 42", 0, 1, 0, 0},
        {"pref Kaltor_Gem_Count = 7", 0, 0, 1, 0},
        {"pref Kaltor_GameMusic = 0", 0, 0, 0, 1},
        {"pref Kaltor_lastFreeCoin = \"12\"", 0, 0, 0, 0},  // a text: nothing listens for it
        {"pref Kaltor_Attack", 0, 0, 0, 0},                 // reading raises nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        heard = {};
        // Looks for the word at the very start only, where Run puts it; elsewhere in the output it
        // does not count.
        EXPECT_EQ(Run(c.line).rfind("error", 0), std::string::npos);
        EXPECT_EQ(heard.skill, c.skill);
        EXPECT_EQ(heard.coins, c.coins);
        EXPECT_EQ(heard.gems, c.gems);
        EXPECT_EQ(heard.music, c.music);
    }
    // The loop cleared heard after its own coin case, so the write is repeated. The store already
    // holds 42, so this also shows that writing an unchanged value raises the event.
    Run("pref Kaltor_Coin_Count = 42");
    EXPECT_EQ(heard.coinCount, 42) << "the count as read back from the store";
}

}  // namespace
}  // namespace kaltor::app
