#pragma once
// The `state` line and the `expect` command's reading of it.

#include "console/game_state.h"
#include "console/json_value.h"

#include <string>
#include <string_view>

namespace kaltor::app {

// The state as the JSON object `state` prints, fields in their documented order.
JsonValue StateValue(const GameState& state);

struct Expectation {
    enum class Outcome { Passed, Failed, Error } outcome = Outcome::Error;
    std::string message;  // Failed: both values; Error: what is wrong with the command
};

// `expect FIELD OP VALUE` against a state: FIELD is a top-level field or a dotted path ("pos.0",
// "dialog.id"); VALUE is JSON when it parses as JSON, else a bare string.
Expectation CheckExpectation(const JsonValue& state, std::string_view field, std::string_view op,
                             std::string_view valueText);

// True for the comparisons `expect` knows: == != < <= > >=.
bool IsComparison(std::string_view op);

}  // namespace kaltor::app
