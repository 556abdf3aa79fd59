#pragma once
// A JSON value as the console shows and compares it: the `state` line is written from one, and
// `expect` parses its VALUE into one. Numbers keep whether they are whole, so coins print as 30 and
// compare exactly, while 30 and 30.0 still compare equal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kaltor::app {

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    // Members keep the order they were given in, so the state line reads as designed.
    using Object = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;  // null
    static JsonValue Bool(bool b) { return JsonValue(Data(b)); }
    static JsonValue Integer(int64_t i) { return JsonValue(Data(i)); }
    // A whole number becomes an integer; NaN and infinities, which JSON lacks, become the strings
    // "NaN", "Infinity" and "-Infinity", the way the runtime's JSON writer shows them.
    static JsonValue Number(double d);
    static JsonValue String(std::string s) { return JsonValue(Data(std::move(s))); }
    static JsonValue MakeArray(Array a) { return JsonValue(Data(std::move(a))); }
    static JsonValue MakeObject(Object o) { return JsonValue(Data(std::move(o))); }

    // Nothing when `text` is not one complete JSON value (surrounding spaces are fine).
    static std::optional<JsonValue> Parse(std::string_view text);

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(data_); }
    bool isInteger() const { return std::holds_alternative<int64_t>(data_); }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isArray() const { return std::holds_alternative<Array>(data_); }
    bool isObject() const { return std::holds_alternative<Object>(data_); }

    int64_t integer() const { return std::get<int64_t>(data_); }
    double real() const { return std::get<double>(data_); }
    const std::string& string() const { return std::get<std::string>(data_); }
    const Array& array() const { return std::get<Array>(data_); }
    const Object& object() const { return std::get<Object>(data_); }
    // The member `key` of an object; null when absent or this is no object.
    const JsonValue* Find(std::string_view key) const;
    // "a number", "a string", "null", ... for messages.
    std::string_view KindName() const;

    // One line of JSON, no spaces.
    std::string ToJson() const;

    // JSON equality, numbers by value (1 == 1.0), object members in any order.
    friend bool operator==(const JsonValue& a, const JsonValue& b);
    // For two numbers: -1, 0 or 1; nothing when either is not a number.
    static std::optional<int> CompareNumbers(const JsonValue& a, const JsonValue& b);

private:
    // The text of a bool or number.
    std::string NumberText() const;
    void AppendJson(std::string& out) const;
    using Data = std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object>;
    explicit JsonValue(Data d) : data_(std::move(d)) {}
    Data data_;
};

}  // namespace kaltor::app
