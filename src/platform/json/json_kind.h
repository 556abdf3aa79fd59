#pragma once
// Internal to the runtime's JSON readers (it includes the JSON library): what a value is, in the
// words error messages use ("expected a number, got a string").

#include <nlohmann/json.hpp>

namespace platform::json_detail {

inline const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

}  // namespace platform::json_detail
