/*
 * Appends JSON text piece by piece, with no tree in between. Keys, values and opening brackets
 * first pass through BeforeValue, which decides on the comma from the stack of open containers.
 * Callers must pair each Begin with its End and follow each Key with one value, as neither is
 * checked.
 */
#include "platform/json/json_out.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

namespace platform {

namespace {

// Whole values come out without a fraction, 3.0 as 3, which the JsonIn float readers accept.
template <class F>
void AppendShortest(std::string& text, F value) {
    if (std::isnan(value)) {
        text += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        text += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // "-0" would read back as the integer 0 and lose its sign.
    if (value == 0 && std::signbit(value)) {
        text += "-0.0";
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, ec == std::errc() ? end : buffer);
}

// The library adds the quotes and escapes.
void AppendQuoted(std::string& text, std::string_view value) {
    text += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// In {"a":1,"b":2} the key "a" finds the object empty and marks it filled, 1 follows its key and
// needs no comma, and "b" gets one.
void JsonOut::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (filled_.empty()) return;
    if (filled_.back()) text_ += ',';
    filled_.back() = true;
}

void JsonOut::BeginObject() {
    BeforeValue();
    text_ += '{';
    // Pushed after BeforeValue, which must still see the parent on top.
    filled_.push_back(false);
}

void JsonOut::EndObject() {
    text_ += '}';
    if (!filled_.empty()) filled_.pop_back();
}

void JsonOut::BeginArray() {
    BeforeValue();
    text_ += '[';
    filled_.push_back(false);
}

void JsonOut::EndArray() {
    text_ += ']';
    if (!filled_.empty()) filled_.pop_back();
}

void JsonOut::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(text_, name);
    text_ += ':';
    afterKey_ = true;
}

void JsonOut::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonOut::Integer(std::int64_t value) {
    BeforeValue();
    // The longest value, the int64 minimum, takes 20 characters.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, ec == std::errc() ? end : buffer);
}

void JsonOut::Float(float value) {
    BeforeValue();
    AppendShortest(text_, value);
}

void JsonOut::Double(double value) {
    BeforeValue();
    AppendShortest(text_, value);
}

void JsonOut::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(text_, value);
}

}  // namespace platform
