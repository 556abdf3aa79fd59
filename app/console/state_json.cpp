/*
 * Builds the JSON object that describes the game at one moment, and checks conditions against such
 * an object. A check validates its operator, walks the dotted path to the actual value, works out
 * the expected value from JSON, bare text or another field, and then compares the two. Unusable
 * commands and false conditions are kept apart as different outcomes. Both sides of a check go
 * through the same JSON value type, so numbers compare by value.
 */
#include "console/state_json.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>

namespace kaltor::app {

namespace {

// A float shown by its shortest decimal (0.1f as 0.1), so what `state` prints is what `expect`
// compares against.
JsonValue FloatValue(float f) {
    // Number turns NaN and the infinities into strings, which the decimal round trip below is not
    // meant for.
    if (!std::isfinite(f)) return JsonValue::Number(f);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives
    // the double that a script's 0.1 parses to.
    double d = 0;
    std::from_chars(buffer, end, d);
    return JsonValue::Number(d);
}

// Sums of 1/60 s frames land a hair off whole seconds; a microsecond is far below anything a script
// waits for.
double TidyTime(double t) {
    // For example 1.9999999999 becomes 2, which Number then stores as an integer.
    return std::round(t * 1e6) / 1e6;
}

std::string JoinNames(const JsonValue::Object& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace

JsonValue StateValue(const GameState& s) {
    JsonValue::Array panels;
    for (const std::string& p : s.panels) panels.push_back(JsonValue::String(p));
    // Stays null without an open dialog, so the field is still present and can be compared with
    // null.
    JsonValue dialog;
    if (s.dialog)
        dialog = JsonValue::MakeObject(
            {{"id", JsonValue::String(s.dialog->id)}, {"line", JsonValue::Integer(s.dialog->line)}});
    JsonValue::Object o{
        {"time", JsonValue::Number(TidyTime(s.time))},
        {"status", JsonValue::String(s.status)},
        {"level", JsonValue::Integer(s.level)},
        {"exp", JsonValue::Integer(s.exp)},
        {"coins", JsonValue::Integer(s.coins)},
        {"gems", JsonValue::Integer(s.gems)},
        {"hp", JsonValue::Number(s.hp)},
        {"maxHp", JsonValue::Number(s.maxHp)},
        {"pos", JsonValue::MakeArray({FloatValue(s.pos.x), FloatValue(s.pos.y), FloatValue(s.pos.z)})},
        {"room", JsonValue::String(s.room)},
        {"panels", JsonValue::MakeArray(std::move(panels))},
        {"monsters", JsonValue::Integer(s.monsters)},
        {"pickups", JsonValue::Integer(s.pickups)},
        {"kills", JsonValue::Integer(s.kills)},
        {"dialog", std::move(dialog)},
    };
    // A copy to search, because o grows in the loop. An extra whose name matches a built-in field
    // is skipped, so it cannot replace or duplicate that field.
    JsonValue fixed = JsonValue::MakeObject(o);
    for (const auto& [name, text] : s.extra) {
        if (fixed.Find(name)) continue;
        // Extras arrive as JSON text: "0.500" becomes a number and "true" a bool, while text that
        // does not parse is kept as a string.
        auto parsed = JsonValue::Parse(text);
        o.emplace_back(name, parsed ? std::move(*parsed) : JsonValue::String(text));
    }
    return JsonValue::MakeObject(std::move(o));
}

bool IsComparison(std::string_view op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

namespace {

// Either value is set or error says why not. The pointer refers into the state that was searched,
// so it must not outlive that state.
struct Found {
    const JsonValue* value = nullptr;
    std::string error;
};

// Follows a dotted path: names into objects, indexes from 0 into lists.
Found Follow(const JsonValue& state, std::string_view path) {
    const JsonValue* at = &state;
    std::string walked;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string_view part = path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
        // Catches an empty path, a doubled dot as in "pos..0" and a trailing dot, since each
        // leaves an empty part.
        if (part.empty())
            return {nullptr, fmt::format("'{}' is not a field path; write names and indexes "
                                         "joined by dots, e.g. pos.0 or dialog.id",
                                         path)};
        if (at->isObject()) {
            const JsonValue* next = at->Find(part);
            if (!next) {
                if (walked.empty())
                    return {nullptr, fmt::format("the state has no field '{}'; its fields are {}", part,
                                                 JoinNames(at->object()))};
                return {nullptr, fmt::format("{} has no field '{}'; it has {}", walked, part,
                                             JoinNames(at->object()))};
            }
            at = next;
        } else if (at->isArray()) {
            // The index is unsigned, so from_chars rejects "-1" and it is reported as no index.
            // Demanding that the whole part is used also rejects "0x".
            size_t index = 0;
            auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (ec != std::errc() || p != part.data() + part.size())
                return {nullptr,
                        fmt::format("{} is a list; follow it with an index from 0, not '{}'", walked, part)};
            if (index >= at->array().size())
                return {nullptr, fmt::format("{} has {} elements, so {}.{} is past its end", walked,
                                             at->array().size(), walked, part)};
            at = &at->array()[index];
        } else {
            // A number, string, bool or null has nothing inside it: "coins.0" ends here, with the
            // kind and the value in the message.
            return {nullptr, fmt::format("{} is {} ({}), so it has no '{}'", walked, at->KindName(),
                                         at->ToJson(), part)};
        }
        if (!walked.empty()) walked += '.';
        walked += part;
        // The last part has been resolved. For "pos.0" the first round moves to the list and the
        // second to its element 0.
        if (dot == std::string_view::npos) return {at, {}};
        start = dot + 1;
    }
}

}  // namespace

Expectation CheckExpectation(const JsonValue& state, std::string_view field, std::string_view op,
                             std::string_view valueText) {
    using Outcome = Expectation::Outcome;
    if (!IsComparison(op))
        return {Outcome::Error, fmt::format("'{}' is no comparison; use == != < <= > >=", op)};
    Found found = Follow(state, field);
    if (!found.value) return {Outcome::Error, found.error};
    const JsonValue& actual = *found.value;
    // "$name" compares with another field of the same state, so a script can say that two counters
    // agree without knowing either value.
    JsonValue expected;
    // A lone "$" is too short to name a field and is treated as ordinary text.
    if (valueText.size() > 1 && valueText.front() == '$') {
        Found other = Follow(state, valueText.substr(1));
        if (!other.value) return {Outcome::Error, other.error};
        expected = *other.value;
    } else {
        // Unquoted words need no JSON quotes: playing fails to parse and becomes the string
        // "playing", while 30 becomes a number.
        auto parsed = JsonValue::Parse(valueText);
        expected = parsed ? std::move(*parsed) : JsonValue::String(std::string(valueText));
    }

    bool holds = false;
    if (op == "==" || op == "!=") {
        // Equality works for values of differing kinds, which are then simply unequal. With "!="
        // the right side is false, so the condition holds when the values differ.
        holds = (actual == expected) == (op == "==");
    } else {
        auto order = JsonValue::CompareNumbers(actual, expected);
        // The state's side is checked first, so when neither side is a number the message speaks
        // of the field.
        if (!order && !actual.isNumber())
            return {Outcome::Error, fmt::format("{} compares numbers, but {} is {} ({})", op, field,
                                                actual.KindName(), actual.ToJson())};
        if (!order)
            return {Outcome::Error, fmt::format("{} compares numbers, but {} is {}", op, expected.ToJson(),
                                                expected.KindName())};
        // CompareNumbers gives the sign of the ordering: coins 30 against 50 gives -1, so "<" and
        // "<=" hold and the others fail.
        holds = op == "<" ? *order < 0 : op == "<=" ? *order <= 0 : op == ">" ? *order > 0 : *order >= 0;
    }
    if (holds) return {Outcome::Passed, {}};
    return {Outcome::Failed, fmt::format("expect failed: {} is {}, expected {} {}", field, actual.ToJson(),
                                         op, expected.ToJson())};
}

}  // namespace kaltor::app
