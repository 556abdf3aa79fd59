/*
 * Runs text commands against a live game, one line per call. Execute trims the line, splits it
 * into Args and looks the first word up, first in the built-in table and then among the host's own
 * commands; the handler it finds returns a ConsoleResult. Commands that need game time advance it
 * through Step, which may answer that the run is to stop. Two members carry over between calls:
 * current_, the built-in last run, whose usage Misuse quotes, and marked_, the state Mark keeps
 * for later Expect lines. Exceptions from a handler come back as errors.
 */
#include "console/console.h"

#include "console/key_names.h"
#include "console/pref_value.h"
#include "console/state_json.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_system.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

namespace kaltor::app {

namespace {

// With \r in the set, a line that ends in CRLF gives the same words as one that ends in LF.
constexpr std::string_view kSpaces = " \t\r\n";

// The result is a view into the caller's text, so it must not outlive it. Blank input gives an
// empty view.
std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

// The fields are positional: success, then a flag that Quit and Stopped set, then one that Stopped
// alone sets, then 1 for an error or 0 otherwise, then the text.
ConsoleResult Error(std::string message) {
    return {false, false, false, 1, std::move(message)};
}
ConsoleResult Output(std::string message) {
    return {true, false, false, 0, std::move(message)};
}

// A finite number; a leading '+' is allowed (clock +60).
bool ParseNumber(std::string_view text, double& out) {
    // std::from_chars takes no leading '+', so it is dropped here. "+-5" keeps its sign and fails,
    // as does a lone "+".
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The parse must use up the whole word, so "12abc" fails; the last test turns away "inf" and
    // "nan", which from_chars accepts.
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

// Unlike ParseNumber this takes no '+'. "2.5" fails because parsing stops at the point, and a
// value too large for int64_t fails through ec.
bool ParseCount(std::string_view text, int64_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

constexpr std::string_view kNoJoystick =
    "the game has no joystick yet, so stick and release cannot move the player";

}  // namespace

// One command line cut into words. All members are views into that line, so its text must stay
// alive while the Args is in use.
struct Console::Args {
    std::string_view name;
    std::vector<std::string_view> words;  // after the name
    std::string_view rest;                // everything after the name

    // Needs a trimmed line with at least one word: front() has nothing to return on a blank one,
    // and rest is cut by the name's length from the start of the line. Execute sees to both.
    explicit Args(std::string_view line) {
        size_t at = 0;
        while (true) {
            at = line.find_first_not_of(kSpaces, at);
            if (at == std::string_view::npos) break;
            size_t end = line.find_first_of(kSpaces, at);
            if (end == std::string_view::npos) end = line.size();
            words.push_back(line.substr(at, end - at));
            at = end;
        }
        name = words.front();
        words.erase(words.begin());
        rest = Trim(line.substr(name.size()));
    }
    // Everything after word `i` (counted from 0 after the name).
    std::string_view RestAfter(size_t i) const {
        // Measures from the end of word i to the end of rest, which works because both view the
        // same buffer; i must be a valid index. For "expect title == a  b", RestAfter(1) gives "a
        // b" with its inner spaces kept.
        const char* end = words[i].data() + words[i].size();
        return Trim(std::string_view(end, static_cast<size_t>(rest.data() + rest.size() - end)));
    }
};

// Built once and never changed, so current_ can safely keep a pointer to an entry. The order here
// is the order in which help and the unknown-command message list the names.
const std::vector<Console::Command>& Console::Commands() {
    static const std::vector<Command> commands{
        {"wait", "wait S", &Console::Wait},
        {"frames", "frames N", &Console::Frames},
        {"clock", "clock [+S|-S]", &Console::Clock},
        {"stick", "stick DX DZ", &Console::Stick},
        {"release", "release", &Console::Release},
        {"tap", "tap [X Y]", &Console::Tap},
        {"click", "click NODE/PATH", &Console::Click},
        {"key", "key NAME", &Console::Key},
        {"text", "text NODE/PATH", &Console::Text},
        {"state", "state", &Console::State},
        {"pref", "pref KEY [= VALUE]", &Console::Pref},
        {"store", "store", &Console::Store},
        {"expect", "expect FIELD OP VALUE", &Console::Expect},
        {"mark", "mark", &Console::Mark},
        {"screenshot", "screenshot FILE", &Console::Screenshot},
        {"quit", "quit", &Console::Quit},
        {"help", "help", &Console::Help},
    };
    return commands;
}

// Covers the built-in commands only; Help appends the host's.
std::string Console::Usage() {
    std::string out;
    for (const Command& c : Commands()) {
        if (!out.empty()) out += " | ";
        out += c.usage;
    }
    return out;
}

// Quotes the usage of the command Execute last selected, so it is meant for built-in handlers;
// before any has run it falls back to "help".
ConsoleResult Console::Misuse(std::string_view problem) const {
    return Error(
        fmt::format("{}; usage: {}", problem, current_ ? current_->usage : std::string_view("help")));
}

ConsoleResult Console::Execute(std::string_view line) {
    line = Trim(line);
    // Blank lines and '#' comments give a default result and leave current_ as it was.
    if (line.empty() || line.front() == '#') return {};
    Args args(line);
    for (const Command& c : Commands()) {
        if (c.name != args.name) continue;
        // Set before the handler runs, since the handler may call Misuse.
        current_ = &c;
        try {
            return (this->*c.handler)(args);
        } catch (const std::exception& e) {
            return Error(fmt::format("{} failed inside the game: {}", c.name, e.what()));
        } catch (...) {
            return Error(fmt::format("{} failed inside the game", c.name));
        }
    }
    // Reached only when no built-in matched, so a host command that shares a built-in's name never
    // runs.
    for (const ConsoleHost::GameCommand& c : host_.gameCommands) {
        if (c.name == args.name) return RunGameCommand(c, args);
    }
    std::string names;
    for (const Command& c : Commands()) names += (names.empty() ? "" : ", ") + std::string(c.name);
    for (const ConsoleHost::GameCommand& c : host_.gameCommands) names += ", " + c.name;
    return Error(fmt::format("unknown command '{}'; the commands are {}", args.name, names));
}

// Runs one frame, through the host's runFrame if it gave one. A stop request is checked first, so
// false means that no frame was run, and handlers then return Stopped().
bool Console::Step() {
    if (host_.stopRequested && host_.stopRequested()) return false;
    if (host_.runFrame)
        host_.runFrame();
    else
        host_.engine.Frame();
    return true;
}

ConsoleResult Console::Stopped() const {
    return {true, true, true, 0, {}};
}

// The time comes from the engine whatever the host filled in. Callers check host_.state before
// they come here.
GameState Console::CurrentState() const {
    GameState s = host_.state();
    s.time = host_.engine.time().timeExact();
    return s;
}

// ---- time and input ----

ConsoleResult Console::Wait(const Args& a) {
    double seconds = 0;
    if (a.words.size() != 1) return Misuse("wait takes one number of seconds");
    if (!ParseNumber(a.words[0], seconds) || seconds < 0)
        return Misuse(fmt::format("'{}' is not a number of seconds of at least 0", a.words[0]));
    // Frames of a paused game (time scale 0) count as 1/60 s each, so a script never hangs on a pause.
    const platform::Time& time = host_.engine.time();
    // The tolerance absorbs rounding: wait 0.05 at 1/60 s a frame should end after three frames,
    // and a tiny remainder must not cost a fourth. wait 0 runs no frame.
    double left = seconds;
    while (left > 1e-9) {
        double before = time.timeExact();
        if (!Step()) return Stopped();
        double passed = time.timeExact() - before;
        left -= passed > 0 ? passed : platform::kLogicalFrameSeconds;
    }
    return {};
}

ConsoleResult Console::Frames(const Args& a) {
    int64_t count = 0;
    if (a.words.size() != 1) return Misuse("frames takes one number of frames");
    if (!ParseCount(a.words[0], count))
        return Misuse(fmt::format("'{}' is not a whole number of frames of at least 0", a.words[0]));
    for (int64_t i = 0; i < count; ++i)
        if (!Step()) return Stopped();
    return {};
}

// Without a word it prints the time; with one it shifts the clock by that many seconds, so "clock
// -60" goes back a minute.
ConsoleResult Console::Clock(const Args& a) {
    if (a.words.empty())
        return Output(fmt::format("clock = {}", host_.engine.wallClock().Now().ToIsoLocal()));
    double seconds = 0;
    if (a.words.size() != 1 || !ParseNumber(a.words[0], seconds))
        return Misuse(fmt::format("'{}' is not a number of seconds such as +3600", a.rest));
    // A host without the function and one that refuses the shift give the same message.
    if (!host_.shiftClock || !host_.shiftClock(seconds))
        return Error("the wall clock cannot be moved in this run; start the game with --clock ISO-DATE-TIME");
    return {};
}

ConsoleResult Console::Stick(const Args& a) {
    double axis[2] = {0, 0};
    if (a.words.size() != 2) return Misuse("stick takes two numbers from -1 to 1");
    // Both axes are checked before anything is pushed, so a bad second number leaves the stick
    // alone. No frame is run here; the script follows with wait or frames.
    for (int i = 0; i < 2; ++i)
        if (!ParseNumber(a.words[i], axis[i]) || std::fabs(axis[i]) > 1)
            return Misuse(fmt::format("'{}' is not a number from -1 to 1", a.words[i]));
    if (!host_.pushStick || !host_.pushStick(static_cast<float>(axis[0]), static_cast<float>(axis[1])))
        return Error(std::string(kNoJoystick));
    return {};
}

ConsoleResult Console::Release(const Args& a) {
    if (!a.words.empty()) return Misuse("release takes nothing after it");
    if (!host_.releaseStick || !host_.releaseStick()) return Error(std::string(kNoJoystick));
    return {};
}

ConsoleResult Console::Tap(const Args& a) {
    const platform::Vec2 size = platform::kUiReferenceResolution;
    platform::Vec2 point = size * 0.5f;
    if (a.words.size() == 2) {
        double xy[2] = {0, 0};
        for (int i = 0; i < 2; ++i)
            if (!ParseNumber(a.words[i], xy[i]))
                return Misuse(fmt::format("'{}' is not a number", a.words[i]));
        // Points on the edges count as inside.
        if (xy[0] < 0 || xy[0] > size.x || xy[1] < 0 || xy[1] > size.y)
            return Misuse(fmt::format("({}, {}) is outside the {}x{} canvas (origin bottom left, y up)",
                                      a.words[0], a.words[1], size.x, size.y));
        point = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    } else if (!a.words.empty()) {
        return Misuse("tap takes a canvas point X Y, or nothing for the centre");
    }
    if (!host_.input) return Error("tap needs the input system, and this host has none");
    std::vector<platform::UiCanvas*> canvases =
        host_.ui ? host_.ui->Canvases() : std::vector<platform::UiCanvas*>{};
    if (canvases.empty())
        return Error("tap needs an active UI canvas to place the point on the screen; none is shown");
    // The point is given in canvas units while the input system takes screen positions, so the
    // first canvas converts it.
    platform::Vec2 screen = canvases.front()->CanvasToScreen(point);
    host_.input->InjectPointerDown(screen);
    // A frame runs between press and release so that the game sees the pointer held down, and
    // another after the release so that it sees it let go.
    if (!Step()) return Stopped();
    host_.input->InjectPointerUp(screen);
    if (!Step()) return Stopped();
    return {};
}

ConsoleResult Console::Click(const Args& a) {
    if (a.rest.empty()) return Misuse("click needs the path of a UI node");
    if (!host_.ui) return Error("click needs the UI, and this host has none");
    // The whole rest of the line is the path, so node names may contain spaces.
    platform::UiClickResult r = host_.ui->ClickNode(a.rest);
    if (!r.reached()) {
        // A blocker that starts with '(' is a description and not a node's name, so the general
        // message is used for it.
        bool namedBlocker = r.status == platform::UiClickResult::Status::Blocked && !r.blocker.empty() &&
                            r.blocker.front() != '(';
        if (namedBlocker) return Error(fmt::format("{} was not clicked: blocked by {}", r.path, r.blocker));
        return Error(fmt::format("{} was not clicked: {}", a.rest, r.Describe()));
    }
    // One frame lets the game act on the click before the next command reads the state.
    if (!Step()) return Stopped();
    return {};
}

ConsoleResult Console::Key(const Args& a) {
    if (a.words.size() != 1) return Misuse("key takes one key name such as Escape or A");
    auto name = CanonicalKeyName(a.words[0]);
    if (!name) return Misuse(fmt::format("there is no key '{}'; keys are {}", a.words[0], KnownKeyNames()));
    if (!host_.input) return Error("key needs the input system, and this host has none");
    // The key is held for exactly one frame, and a second one lets the game see it released.
    host_.input->InjectKey(*name, true);
    if (!Step()) return Stopped();
    host_.input->InjectKey(*name, false);
    if (!Step()) return Stopped();
    return {};
}

ConsoleResult Console::Text(const Args& a) {
    if (a.rest.empty()) return Misuse("text needs the path of a UI node");
    if (!host_.ui) return Error("text needs the UI, and this host has none");
    auto text = host_.ui->TextOf(a.rest);
    // A missing text has two causes, told apart by looking for the node itself: a wrong path, or a
    // node without any Text.
    if (!text) {
        if (!host_.ui->FindNode(a.rest))
            return Error(fmt::format("no UI node's path ends with '{}'; check the name", a.rest));
        return Error(fmt::format("{} has no Text on it or below it", a.rest));
    }
    // One line per result: line breaks show as \n.
    std::string shown;
    for (char c : *text) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    return Output(std::move(shown));
}

// ---- reading and changing ----

ConsoleResult Console::State(const Args& a) {
    if (!a.words.empty()) return Misuse("state takes nothing after it");
    if (!host_.state) return Error("this host gives no game state");
    return Output(StateValue(CurrentState()).ToJson());
}

ConsoleResult Console::Pref(const Args& a) {
    // Splits at the first '=', so a value may hold more of them: "pref name = a=b" stores a=b.
    // Without '=' the search gives npos, substr takes the whole rest as the key, and the command
    // only reads.
    size_t eq = a.rest.find('=');
    std::string_view key = Trim(a.rest.substr(0, eq));
    if (key.empty()) return Misuse("pref needs a key");
    if (key.find_first_of(kSpaces) != std::string_view::npos)
        return Misuse(fmt::format("'{}' is not one key; keys have no spaces (set one with '=')", key));
    if (eq == std::string_view::npos) return Output(DescribePref(host_.prefs, key));
    auto value = ParsePrefValue(Trim(a.rest.substr(eq + 1)));
    // The parse yields either a value or a string that says what is wrong; nothing is stored in
    // the second case.
    if (auto* problem = std::get_if<std::string>(&value)) return Misuse(*problem);
    StorePref(host_.prefs, key, std::get<PrefValue>(value));
    // Called after the store has changed, so a host that reads the key back finds the new value.
    if (host_.prefWritten) host_.prefWritten(key);
    return {};
}

// Every saved value as one JSON object, keys in order, so two runs' stores compare as text.
ConsoleResult Console::Store(const Args& a) {
    if (!a.words.empty()) return Misuse("store takes nothing after it");
    std::vector<std::string> keys = host_.prefs.Keys();
    std::sort(keys.begin(), keys.end());
    JsonValue::Object all;
    for (const std::string& key : keys) {
        // A key whose kind is unknown is read as a string.
        switch (host_.prefs.KindOf(key).value_or(platform::PrefKind::String)) {
            case platform::PrefKind::Int:
                all.emplace_back(key, JsonValue::Integer(host_.prefs.GetInt(key)));
                break;
            case platform::PrefKind::Float:
                all.emplace_back(key, JsonValue::Number(host_.prefs.GetFloat(key)));
                break;
            case platform::PrefKind::String:
                all.emplace_back(key, JsonValue::String(host_.prefs.GetString(key)));
                break;
        }
    }
    return Output(JsonValue::MakeObject(std::move(all)).ToJson());
}

ConsoleResult Console::Expect(const Args& a) {
    // More than three words are fine: everything after the comparison is the value.
    if (a.words.size() < 3)
        return Misuse(
            "expect needs a field, a comparison and a value, with spaces between, "
            "e.g. expect coins >= 30");
    if (!IsComparison(a.words[1]))
        return Misuse(fmt::format("'{}' is no comparison; use == != < <= > >=", a.words[1]));
    if (!host_.state) return Error("this host gives no game state");
    JsonValue state = StateValue(CurrentState());
    // "$marked.hp" reads the state as `mark` saw it.
    if (marked_ && state.isObject()) {
        // The mark is added to a copy made for this check. Since Mark stores a plain state, marks
        // never nest.
        JsonValue::Object members = state.object();
        members.emplace_back("marked", *marked_);
        state = JsonValue::MakeObject(std::move(members));
    }
    Expectation e = CheckExpectation(state, a.words[0], a.words[1], a.RestAfter(1));
    if (e.outcome == Expectation::Outcome::Passed) return {};
    return Error(e.message);
}

// Each mark replaces the one before it.
ConsoleResult Console::Mark(const Args&) {
    if (!host_.state) return Error("this host gives no game state");
    marked_ = StateValue(CurrentState());
    return {};
}

ConsoleResult Console::Screenshot(const Args& a) {
    if (a.rest.empty()) return Misuse("screenshot needs a file name");
    if (!host_.screenshot) return Error("screenshot needs the window; run without --headless");
    // The host answers with an empty string on success and with the problem otherwise.
    std::string problem = host_.screenshot(std::string(a.rest));
    if (!problem.empty()) return Error(problem);
    return {};
}

// Ends nothing itself: the second flag tells the caller to stop, and the third stays false because
// the script asked for it.
ConsoleResult Console::Quit(const Args& a) {
    if (!a.words.empty()) return Misuse("quit takes nothing after it");
    return {true, true, false, 0, {}};
}

ConsoleResult Console::Help(const Args&) {
    std::string usage = Usage();
    for (const ConsoleHost::GameCommand& c : host_.gameCommands) usage += " | " + c.usage;
    return Output("commands: " + usage);
}

// The output text doubles as the error message when the command returns false. Usage comes from
// the command itself, because current_ still points at the last built-in.
ConsoleResult Console::RunGameCommand(const ConsoleHost::GameCommand& command, const Args& a) {
    std::vector<std::string> words(a.words.begin(), a.words.end());
    std::string output;
    bool worked = false;
    // Host commands need their own guard, since the one in Execute surrounds built-in handlers
    // only.
    try {
        worked = command.run(words, output);
    } catch (const std::exception& e) {
        return Error(fmt::format("{} failed inside the game: {}", command.name, e.what()));
    } catch (...) {
        return Error(fmt::format("{} failed inside the game", command.name));
    }
    if (!worked) return Error(fmt::format("{}; usage: {}", output, command.usage));
    return Output(std::move(output));
}

}  // namespace kaltor::app
