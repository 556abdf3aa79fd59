// The console's reading and changing commands, and how a script runs, stops and fails.
#include "console_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kaltor::app::console_test {
namespace {

// Fills the `GameState` that the fixture's `host.state` copies out on each call. GoogleTest builds
// a new fixture for each test, so a test may change `game` freely, and the next command sees the
// change.
class ConsoleScript : public ConsoleFixture {
protected:
    ConsoleScript() {
        game.status = "playing";
        game.level = 2;
        game.exp = 1250;
        game.coins = 30;
        // Above 2147483647, so a signed 32-bit integer on the way to the JSON line or into a
        // comparison would give a wrong number.
        game.gems = 4000000000;  // beyond 32 bits
        game.hp = 87.5;
        game.maxHp = 100;
        // 0.1f widened to double is 0.10000000149..., yet the tests want `0.1` printed and `pos.1
        // == 0.1` to hold, so the float must not be widened naively.
        game.pos = {1.5f, 0.1f, -2};
        game.room = "Forest 1";
        game.panels = {"GamePanel", "ShopPanel"};
        game.monsters = 3;
        game.pickups = 1;
        game.kills = 12;
        game.dialog = DialogState{"intro", 2};
        // Four kinds of extra: a JSON string, a JSON list, text that is not JSON and is therefore
        // shown as a quoted string, and a name the state already has. The last is dropped: `coins`
        // stays 30 and appears once.
        game.extra = {{"boss", "\"awake\""}, {"hits", "[1, 2]"}, {"note", "not json"}, {"coins", "999"}};
    }
};

// Compares the whole line, so field order, spacing and number format are all fixed here. Extras
// come after `dialog`, in the order they were pushed.
TEST_F(ConsoleScript, StateIsOneJsonLineInTheDocumentedOrder) {
    EXPECT_EQ(Run("state\n"), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0],
              R"({"time":0,"status":"playing","level":2,"exp":1250,"coins":30,"gems":4000000000,"hp":87.5,)"
              R"("maxHp":100,"pos":[1.5,0.1,-2],"room":"Forest 1","panels":["GamePanel","ShopPanel"],)"
              R"("monsters":3,"pickups":1,"kills":12,"dialog":{"id":"intro","line":2},)"
              R"("boss":"awake","hits":[1,2],"note":"not json"})");
    // With no extras, `dialog` is the last field, which is why the search below can include the
    // closing brace. `out` grows over several runs of one test and has to be emptied by hand.
    game.dialog.reset();
    game.extra.clear();
    out.clear();
    EXPECT_EQ(Run("wait 1\nstate\n"), 0);
    // The comma belongs to the search: without it a time such as 1.0167 printed as `"time":1.0167`
    // would still not match, but `"time":1` alone would.
    EXPECT_NE(out.at(0).find(R"("time":1,)"), std::string::npos) << out[0];
    EXPECT_NE(out.at(0).find(R"("dialog":null})"), std::string::npos) << out[0];
}

TEST_F(ConsoleScript, ExpectationsThatHold) {
    // Numbers compare by value (30 equals 30.0) and never equal a quoted string. An unquoted word
    // is a string and may hold spaces, as in `Forest 1`. Objects compare without regard to key
    // order. `$name` reads another field, so `kills > $monsters` is 12 > 3.
    for (const char* line : {"expect coins == 30",
                             "expect coins == 30.0",
                             "expect coins >= 30",
                             "expect coins < 31",
                             "expect coins != 29",
                             "expect coins != \"30\"",
                             "expect gems > 3999999999",
                             "expect hp <= 87.5",
                             "expect pos.0 == 1.5",
                             "expect pos.1 == 0.1",
                             "expect pos == [1.5, 0.1, -2]",
                             "expect panels == [\"GamePanel\", \"ShopPanel\"]",
                             "expect panels.1 == ShopPanel",
                             "expect status == playing",
                             "expect status == \"playing\"",
                             "expect room == Forest 1",
                             "expect dialog.id == intro",
                             "expect dialog.line > 1",
                             "expect dialog == {\"line\": 2, \"id\": \"intro\"}",
                             "expect boss == awake",
                             "expect hits.1 == 2",
                             "expect coins == 30",
                             "expect time == 0",
                             "expect dialog != null",
                             "expect kills > $monsters",
                             "expect hp <= $maxHp",
                             "expect pos.0 == $pos.0"}) {
        err.clear();
        // The line has no newline at its end, so this also covers a last line that stops at the
        // end of the input. Checking advances no frame, which keeps `time == 0` true whatever ran
        // before it.
        EXPECT_EQ(Run(line), 0) << line << ": " << testing::PrintToString(err);
    }
    game.dialog.reset();
    // Time is still 0 here, and equality needs the wait to land on 2.5 exactly rather than on the
    // first frame past it.
    EXPECT_EQ(Run("expect dialog == null\nwait 2.5\nexpect time == 2.5\n"), 0) << testing::PrintToString(err);
}

TEST_F(ConsoleScript, FailedExpectationGivesTheLineAndBothValues) {
    struct Case {
        std::string line, message;
    };
    // The message shows both sides as JSON, so strings gain quotes and lists lose their spaces. A
    // `$` reference is shown by its value: `$kills` reads as 12.
    for (const Case& c : std::vector<Case>{
             {"expect coins == 31", "expect failed: coins is 30, expected == 31"},
             {"expect coins > 30", "expect failed: coins is 30, expected > 30"},
             {"expect status == paused", R"(expect failed: status is "playing", expected == "paused")"},
             {"expect panels == [\"GamePanel\"]",
              R"(expect failed: panels is ["GamePanel","ShopPanel"], expected == ["GamePanel"])"},
             {"expect dialog == null",
              R"(expect failed: dialog is {"id":"intro","line":2}, expected == null)"},
             {"expect pos.2 >= 0", "expect failed: pos.2 is -2, expected >= 0"},
             {"expect monsters == $kills", "expect failed: monsters is 3, expected == 12"},
         }) {
        err.clear();
        int64_t before = engine.time().frameCount();
        // Comments and blank lines count: the failure is on line 4.
        EXPECT_EQ(Run("# checks\n\nframes 1\n" + c.line + "\nframes 100\n"), 1) << c.line;
        EXPECT_EQ(err, std::vector<std::string>{"t.kscript:4: " + c.message}) << c.line;
        EXPECT_EQ(engine.time().frameCount(), before + 1) << "nothing runs after the failure";
    }
}

TEST_F(ConsoleScript, BadLinesGiveOneLineAndExitCodeOne) {
    struct Case {
        std::string line, mentions;
    };
    // Each line is wrong in one way, and `mentions` is a part of the message that tells it from
    // its neighbours. Some are well formed but need something the fixture does not set up, such as
    // a joystick or a window. Arguments are checked first: `stick 2 0` complains of the 2, `stick
    // 0.5 0` of the missing joystick. Limits are tried too: 3000000000 passes 2147483647, and 1e39
    // passes the largest float, about 3.4e38.
    for (const Case& c : std::vector<Case>{
             {"wiat 1", "unknown command 'wiat'; the commands are wait, frames"},
             {"wait", "wait takes one number of seconds; usage: wait S"},
             {"wait abc", "'abc' is not a number of seconds"},
             {"wait -1", "'-1' is not a number of seconds of at least 0"},
             {"wait nan", "'nan' is not a number"},
             {"wait 1 2", "wait takes one number"},
             {"frames 1.5", "'1.5' is not a whole number of frames"},
             {"frames", "usage: frames N"},
             {"clock soon", "'soon' is not a number of seconds"},
             {"clock +60", "the wall clock cannot be moved in this run; start the game with --clock"},
             {"tap 10", "tap takes a canvas point X Y"},
             {"tap 800 100", "(800, 100) is outside the 720x1280 canvas"},
             {"tap x 100", "'x' is not a number"},
             {"key", "usage: key NAME"},
             {"key Foo", "there is no key 'Foo'"},
             {"stick 2 0", "'2' is not a number from -1 to 1"},
             {"stick 0.5 0", "the game has no joystick yet"},
             {"release", "the game has no joystick yet"},
             {"click", "click needs the path of a UI node"},
             {"text", "usage: text NODE/PATH"},
             {"text button_Gone", "no UI node's path ends with 'button_Gone'"},
             {"text Loading", "Loading has no Text on it or below it"},
             {"state now", "state takes nothing after it"},
             {"pref", "pref needs a key"},
             {"pref = 3", "pref needs a key"},
             {"pref two words = 3", "'two words' is not one key"},
             {"pref A =", "needs a value after '='"},
             {"pref A = int 1.5", "'1.5' is not a whole number"},
             {"pref A = 3000000000", "3000000000 is too big for an int pref"},
             {"pref A = float 1e39", "too big for a float pref"},
             {"pref A = \"open", "is not one closed \"string\""},
             {"expect coins", "expect needs a field, a comparison and a value"},
             {"expect coins==30", "with spaces between"},
             {"expect coins ~ 30", "'~' is no comparison"},
             {"expect nothing == 1", "the state has no field 'nothing'; its fields are time, status"},
             {"expect pos.3 == 0", "pos has 3 elements, so pos.3 is past its end"},
             {"expect pos.x == 0", "pos is a list; follow it with an index from 0, not 'x'"},
             {"expect dialog.id.x == 1", "dialog.id is a string (\"intro\"), so it has no 'x'"},
             {"expect dialog.who == 1", "dialog has no field 'who'; it has id, line"},
             {"expect pos..1 == 0", "'pos..1' is not a field path"},
             {"expect status < 3", "< compares numbers, but status is a string (\"playing\")"},
             {"expect coins < many", "< compares numbers, but \"many\" is a string"},
             {"screenshot a.png", "screenshot needs the window; run without --headless"},
             {"screenshot", "screenshot needs a file name"},
             {"quit now", "quit takes nothing after it"},
         }) {
        out.clear();
        err.clear();
        // The `frames 1` after the bad line is a trap: if the script went on, the frame count
        // checked after the loop would no longer be 0.
        EXPECT_EQ(Run(c.line + "\nframes 1\n"), 1) << c.line;
        // Has to stop the test on failure, since the next lines read `err[0]`.
        ASSERT_EQ(err.size(), 1u) << c.line;
        EXPECT_TRUE(err[0].starts_with("t.kscript:1: ")) << err[0];
        EXPECT_NE(err[0].find(c.mentions), std::string::npos) << c.line << "\n  gave: " << err[0];
        EXPECT_TRUE(out.empty()) << c.line;
    }
    EXPECT_EQ(engine.time().frameCount(), 0) << "no line after an error runs";
    // The cases with a bad value all write to the key A, so one lookup covers them: the value must
    // be accepted before anything is stored.
    EXPECT_FALSE(prefs->HasKey("A")) << "a rejected pref changes nothing";
}

TEST_F(ConsoleScript, PrefSetsInferTheKindAndReadBack) {
    struct Case {
        std::string value, shown;
    };
    // A whole number becomes an int, one with a point or exponent a float, and a quoted value a
    // string. A leading `int`, `float` or `string` forces the kind. Whatever fits none of these is
    // kept as a string, including `1.2.3` and `nan`.
    for (const Case& c : std::vector<Case>{{"30", "30 (int)"},
                                           {"-7", "-7 (int)"},
                                           {"int +5", "5 (int)"},
                                           {"1.5", "1.5 (float)"},
                                           {"2e3", "2000.0 (float)"},
                                           {"float 5", "5.0 (float)"},
                                           {"\"30\"", "\"30\" (string)"},
                                           {"string 12", "\"12\" (string)"},
                                           {"hello world", "\"hello world\" (string)"},
                                           {"1.2.3", "\"1.2.3\" (string)"},
                                           {"nan", "\"nan\" (string)"},
                                           {R"("say \"hi\"")", R"("say \"hi\"" (string))"},
                                           {"\"\"", "\"\" (string)"}}) {
        out.clear();
        // Setting and reading share one script, and one line of output is expected, so a
        // successful set prints nothing. The key is reused, so each case also replaces a value
        // that may be of another kind.
        EXPECT_EQ(Run("pref Kaltor_Test = " + c.value + "\npref Kaltor_Test\n"), 0)
            << c.value << ": " << testing::PrintToString(err);
        EXPECT_EQ(out, std::vector<std::string>{"Kaltor_Test = " + c.shown}) << c.value;
    }
    out.clear();
    // Spaces around `=` are optional, and reading a key that is not set is an answer, not an
    // error: the script still ends with 0.
    EXPECT_EQ(Run("pref Kaltor_Coin_Count=30\npref Kaltor_Missing\n"), 0);
    EXPECT_EQ(prefs->GetInt("Kaltor_Coin_Count"), 30);
    EXPECT_EQ(out, (std::vector<std::string>{"Kaltor_Missing is not set"}));

    // A shown float typed back sets a float again.
    prefs->SetFloat("Kaltor_Volume", 1.0f);
    out.clear();
    EXPECT_EQ(Run("pref Kaltor_Volume\n"), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "Kaltor_Volume = 1.0 (float)");
    // Without this the float set directly would still be there, and the check of the kind could
    // pass without the typed line doing anything.
    prefs->DeleteKey("Kaltor_Volume");
    // Cuts the shown line before ` (float)`, leaving `Kaltor_Volume = 1.0`. The `.0` carries the
    // kind: a plain `1` would be stored as an int.
    EXPECT_EQ(Run("pref " + out[0].substr(0, out[0].find(" ("))), 0);
    EXPECT_EQ(prefs->KindOf("Kaltor_Volume"), platform::PrefKind::Float);
}

TEST_F(ConsoleScript, StoreListsEverySavedValueInKeyOrderWithItsKind) {
    // The exact line below allows three keys and no others. They are set in the order B, C, A, so
    // the sorted output cannot come from insertion order.
    prefs->DeleteAll();
    prefs->SetString("Kaltor_B", "two \"words\"");
    prefs->SetInt("Kaltor_C", -3);
    prefs->SetFloat("Kaltor_A", 0.5f);
    out.clear();
    EXPECT_EQ(Run("store\n"), 0) << testing::PrintToString(err);
    EXPECT_EQ(out, std::vector<std::string>{R"({"Kaltor_A":0.5,"Kaltor_B":"two \"words\"","Kaltor_C":-3})"});
    // `store` takes no argument, and an extra word fails the script instead of being ignored.
    EXPECT_EQ(Run("store all\n"), 1);
}

TEST_F(ConsoleScript, CommentsBlankLinesAndQuit) {
    // A carriage return before the newline must be dropped, or `2\r` would not be a whole number.
    // The misspelt `wiat` after `quit` raises no error, so lines are not checked ahead of being
    // run.
    EXPECT_EQ(Run("# a comment\n\n   \n  # indented\r\nframes 2\r\nquit\nframes 100\nwiat\n"), 0);
    EXPECT_EQ(engine.time().frameCount(), 2) << "quit stops the script";
    EXPECT_TRUE(err.empty()) << testing::PrintToString(err);
    // The literal is split because a hex escape takes in as many hex digits as follow: the `f` of
    // `frames` would otherwise become part of `\xBF`.
    EXPECT_EQ(Run("\xEF\xBB\xBF"
                  "frames 1"),
              0)
        << "a script may start with a byte-order mark and end without quit";
    // Two frames from the first script and one from this one, as both ran on the same engine.
    EXPECT_EQ(engine.time().frameCount(), 3);
}

TEST_F(ConsoleScript, TextAndHelpPrintOneLine) {
    EXPECT_EQ(Run("text Title\nhelp\n"), 0);
    ASSERT_EQ(out.size(), 2u);
    // The title holds a real line break, which is printed as a backslash and an `n` so that one
    // command's answer stays on one line.
    EXPECT_EQ(out[0], "Kaltor\\nthe game");
    EXPECT_TRUE(out[1].starts_with("commands: wait S | frames N")) << out[1];
}

// `Execute` returns its answer in a `ConsoleResult` instead of sending it to `host.out` or
// `host.err`, and its errors begin with the message itself, with no `file:line:` before it.
TEST_F(ConsoleScript, ExecuteServesTheInGameConsoleWithoutFileNames) {
    Console console(host);
    EXPECT_TRUE(console.Execute("pref Kaltor_Gold = 5").ok);
    ConsoleResult read = console.Execute("pref Kaltor_Gold");
    EXPECT_EQ(read.message, "Kaltor_Gold = 5 (int)");
    ConsoleResult bad = console.Execute("bogus");
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.message.starts_with("unknown command 'bogus'")) << bad.message;
    ConsoleResult quit = console.Execute("quit");
    // Quitting counts as success; the separate `quit` flag is what tells the caller to stop.
    EXPECT_TRUE(quit.ok && quit.quit);
    EXPECT_EQ(quit.exitCode, 0);
}

TEST_F(ConsoleScript, AGameThatThrowsIsAScriptErrorNotACrash) {
    // The exception leaves the game's callback inside a command. It has to be caught there and
    // turned into an ordinary script error that names the command and carries the exception's own
    // text.
    host.state = []() -> GameState { throw std::runtime_error("no player yet"); };
    EXPECT_EQ(Run("state\n"), 1);
    EXPECT_EQ(err, std::vector<std::string>{"t.kscript:1: state failed inside the game: no player yet"});
}

TEST_F(ConsoleScript, GameCommandsAnswerAfterTheConsolesOwnWithTheirUsageOnMisuse) {
    std::vector<std::vector<std::string>> calls;
    // A game command gets the words after its name. On true, `output` is printed as the answer; on
    // false, it is the error, to which the console adds `; usage: ` and the usage text given at
    // registration.
    auto maxexp = [&](const std::vector<std::string>& words, std::string& output) {
        calls.push_back(words);
        if (words.size() != 1) {
            output = "maxexp takes one level";
            return false;
        }
        output = "102";
        return true;
    };
    host.gameCommands.push_back({"maxexp", "maxexp LEVEL", maxexp});
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a callback returning bool.
    host.gameCommands.push_back({"boom", "boom", [](const std::vector<std::string>&, std::string&) -> bool {
                                     throw std::runtime_error("no table");
                                 }});
    EXPECT_EQ(Run("maxexp 1\nhelp\n"), 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "102");
    EXPECT_TRUE(out[1].ends_with("| help | maxexp LEVEL | boom")) << out[1];
    // One entry, without the command's name: `help` lists the usage texts but does not call the
    // handlers.
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"1"}}));

    EXPECT_EQ(Run("maxexp 1 2\n"), 1);
    EXPECT_EQ(err.back(), "t.kscript:1: maxexp takes one level; usage: maxexp LEVEL");
    EXPECT_EQ(Run("boom\n"), 1);
    EXPECT_EQ(err.back(), "t.kscript:1: boom failed inside the game: no table");
    EXPECT_EQ(Run("nothing\n"), 1);
    // An unknown command lists bare names where `help` lists usages, with the game's commands
    // after the console's own in both.
    EXPECT_TRUE(err.back().ends_with("quit, help, maxexp, boom")) << err.back();
}

TEST_F(ConsoleScript, ScriptFilesByPathAndMissingOnes) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kaltor_console_test";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the script is read.
    std::ofstream(dir / "ok.kscript") << "frames 2\nexpect coins == 31\n";
    EXPECT_EQ(RunScriptFile(host, (dir / "ok.kscript").string()), 1);
    // The path appears in the message just as it was passed in, in the place where `Run` shows
    // `t.kscript`.
    EXPECT_EQ(err.back(), (dir / "ok.kscript").string() + ":2: expect failed: coins is 30, expected == 31");
    EXPECT_EQ(RunScriptFile(host, (dir / "missing.kscript").string()), 1)
        << "a script that cannot be read is a failed run, not a bad argument";
    EXPECT_NE(err.back().find("cannot read the script"), std::string::npos) << err.back();
    // A folder exists but holds no lines to run, so it must fail too rather than pass as an empty
    // script.
    EXPECT_EQ(RunScriptFile(host, dir.string()), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(ConsoleScript, AFileThatIsNoScriptOrCannotBeReadIsAScriptErrorNamingTheLine) {
    struct Case {
        const char* path;
        const char* said;
    } cases[] = {
        // Endless bytes and no end of line: stopped at the longest line, not read for ever.
        {"/dev/zero", "/dev/zero:1: the line is longer than 65536 bytes"},
        // Reading the start of a process's own memory fails with an I/O error.
        {"/proc/self/mem", "/proc/self/mem:1: the script could not be read any further"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Skipping returns from the whole test body, not just from this case.
        if (!std::filesystem::exists(c.path)) GTEST_SKIP() << c.path << " is not on this system";
        EXPECT_EQ(RunScriptFile(host, c.path), 1);
        ASSERT_FALSE(err.empty());
        EXPECT_TRUE(err.back().starts_with(c.said)) << err.back();
    }
    // A long line in a real script is refused the same way, with its number.
    std::istringstream script("frames 1\n" + std::string(70'000, 'x') + "\nframes 1\n");
    // 70,000 characters exceed the limit of 65,536. The line before it has already run, so the
    // error carries number 2.
    EXPECT_EQ(RunScript(host, script, "long.kscript"), 1);
    EXPECT_TRUE(err.back().starts_with("long.kscript:2: the line is longer")) << err.back();
}

}  // namespace
}  // namespace kaltor::app::console_test
