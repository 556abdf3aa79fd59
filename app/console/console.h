#pragma once
// The script console of the kaltor executable: one command a line, from a script file, standard
// input or (in developer mode) the in-game console. See docs/console.md for the commands.
//
// The console drives the real engine: it runs frames, injects input into the InputSystem, clicks
// through the UI's hit testing and reads and writes the real preference store. What only the game
// or the window can do (its state, the joystick, moving the wall clock, screenshots) comes in as
// callbacks of the host; an empty callback means "not available here" and the command says so.

#include "console/game_state.h"
#include "console/json_value.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class InputSystem;
class PrefStore;
class UiSystem;
}  // namespace platform

namespace kaltor::app {

struct ConsoleHost {
    ConsoleHost(platform::Engine& e, platform::PrefStore& p) : engine(e), prefs(p) {}

    platform::Engine& engine;
    platform::PrefStore& prefs;
    platform::UiSystem* ui = nullptr;        // null: click, tap and text report that there is no UI
    platform::InputSystem* input = nullptr;  // null: tap and key report that there is no input

    // The game's state for `state` and `expect`; `time` is filled in by the console.
    std::function<GameState()> state;
    // Runs one logical frame. Empty: engine.Frame(). A windowed host also pumps the window's events
    // and presents here, so a long `wait` stays on screen and a screenshot shows the latest frame.
    std::function<void()> runFrame;
    // Checked before every frame: true (the game was asked to quit, Ctrl-C) ends the script early.
    std::function<bool()> stopRequested;

    // Moves the wall clock by the seconds given; false when this run's clock cannot be moved.
    std::function<bool(double seconds)> shiftClock;
    // The player's joystick, x right and z forward in [-1, 1], held until released; false while
    // the game has no joystick.
    std::function<bool(float dx, float dz)> pushStick;
    std::function<bool()> releaseStick;
    // Told of every `pref KEY = VALUE` after the store has it, so the game raises the events its
    // own write of that key raises. Empty: the store alone changes.
    std::function<void(std::string_view key)> prefWritten;
    // Writes a PNG of the window to the file; returns the error text, empty when it worked.
    std::function<std::string(const std::string& file)> screenshot;

    // Commands the game itself answers (sheet, bag, give ...), looked up after the console's own.
    // `run` gets the words after the name and returns whether it worked; `output` is then the line
    // to print (may be empty), or else what was wrong (the console adds the usage).
    struct GameCommand {
        std::string name;
        std::string usage;
        std::function<bool(const std::vector<std::string>& words, std::string& output)> run;
    };
    std::vector<GameCommand> gameCommands;

    // One line each, without the newline. Empty: standard output and standard error.
    std::function<void(const std::string&)> out;
    std::function<void(const std::string&)> err;
};

struct ConsoleResult {
    bool ok = true;        // false: a script error or a failed expect (exitCode 1)
    bool quit = false;     // `quit`, or the host asked to stop: nothing after this line runs
    bool stopped = false;  // quit because stopRequested said so
    int exitCode = 0;
    std::string message;  // ok: the line to print (may be empty); else what went wrong
};

class Console {
public:
    explicit Console(ConsoleHost host) : host_(std::move(host)) {}

    // Runs one line: a command, a `#` comment or a blank line. Never throws.
    ConsoleResult Execute(std::string_view line);

    // "wait S | frames N | ..." for help and messages.
    static std::string Usage();

private:
    struct Args;
    using Handler = ConsoleResult (Console::*)(const Args&);
    struct Command {
        std::string_view name;
        std::string_view usage;
        Handler handler;
    };
    static const std::vector<Command>& Commands();

    ConsoleResult Wait(const Args& a);
    ConsoleResult Frames(const Args& a);
    ConsoleResult Clock(const Args& a);
    ConsoleResult Stick(const Args& a);
    ConsoleResult Release(const Args& a);
    ConsoleResult Tap(const Args& a);
    ConsoleResult Click(const Args& a);
    ConsoleResult Key(const Args& a);
    ConsoleResult Text(const Args& a);
    ConsoleResult State(const Args& a);
    ConsoleResult Pref(const Args& a);
    ConsoleResult Store(const Args& a);
    ConsoleResult Expect(const Args& a);
    // Remembers the state as it is now; later expectations read it as "$marked.FIELD".
    ConsoleResult Mark(const Args& a);
    ConsoleResult Screenshot(const Args& a);
    ConsoleResult Quit(const Args& a);
    ConsoleResult Help(const Args& a);
    ConsoleResult RunGameCommand(const ConsoleHost::GameCommand& command, const Args& a);

    // A bad-argument error: what is wrong, then the form of the command being run.
    ConsoleResult Misuse(std::string_view problem) const;
    // One frame through the host; false when the host asked to stop first.
    bool Step();
    ConsoleResult Stopped() const;
    GameState CurrentState() const;

    ConsoleHost host_;
    const Command* current_ = nullptr;
    std::optional<JsonValue> marked_;
};

// Runs a script to its end, a `quit` or the first error. `scriptName` prefixes error lines
// ("smoke.kscript:12: ..."). Returns the exit code: 0 done or quit, 1 a failed expect or a script error.
// `readError`, when given, holds the errno of a failed read of `script` (0 while none failed): a
// failed read ends the run as a script error, not as the end of the script.
int RunScript(const ConsoleHost& host, std::istream& script, const std::string& scriptName,
              const int* readError = nullptr);
// The same for `--script FILE`: "-" reads standard input. A file that cannot be opened fails the
// run (exit code 1), as a script error does.
int RunScriptFile(const ConsoleHost& host, const std::string& path);

}  // namespace kaltor::app
