/*
 * Parses text into a tree of JSON values, writes such a tree back as one line of JSON, and
 * compares two trees. Parsing is recursive descent over a single cursor that only moves forward,
 * and a failure at any depth comes back as an empty optional that fails the whole parse. Writing
 * walks the tree the same way and appends to one shared string. Whole numbers are reduced to
 * integers as values are built, so parsing, printing and comparing agree on one form for them.
 */
#include "console/json_value.h"

#include "platform/ui/ui_utf8.h"

#include "platform/json/json_out.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kaltor::app {

namespace {

// VALUE texts are typed by hand; anything nested this deep is a mistake, and refusing it keeps the
// recursion far from the end of the stack.
constexpr int kMaxDepth = 64;

// Each value method starts with the cursor on the first character of its construct and leaves it
// just past the last one. After a failure the cursor stays wherever it stopped, so a parser serves
// for one parse only.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Whole() {
        auto v = Value(0);
        SkipSpace();
        // Text left over after a valid value is an error: "1 2" parses the 1, then stops at
        // position 2 of 3 and is refused.
        if (!v || pos_ != text_.size()) return std::nullopt;
        return v;
    }

private:
    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Spaces are consumed even when the character does not match, so a caller may try ',' and then
    // ']' from the same place.
    bool Eat(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Matches at the cursor without skipping spaces, and moves only on a match. What follows the
    // word is not checked here: in "nullx" the x is left over and the caller refuses it.
    bool Word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    std::optional<JsonValue> Value(int depth) {
        // The outermost value has depth 0, so 65 nested brackets still parse and the 66th is
        // refused.
        if (depth > kMaxDepth) return std::nullopt;
        SkipSpace();
        if (pos_ >= text_.size()) return std::nullopt;
        char c = text_[pos_];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') {
            auto s = StringText();
            if (!s) return std::nullopt;
            return JsonValue::String(std::move(*s));
        }
        if (Word("null")) return JsonValue();
        if (Word("true")) return JsonValue::Bool(true);
        if (Word("false")) return JsonValue::Bool(false);
        // Whatever is not recognised above lands here, so stray characters such as ']' or a letter
        // fail for want of a digit.
        return NumberValue();
    }

    std::optional<JsonValue> ArrayValue(int depth) {
        ++pos_;
        JsonValue::Array items;
        // The empty list has to be taken before the loop, because after a comma a value is
        // required: "[1,]" fails when Value meets the ']'.
        if (Eat(']')) return JsonValue::MakeArray(std::move(items));
        do {
            auto v = Value(depth + 1);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        } while (Eat(','));
        if (!Eat(']')) return std::nullopt;
        return JsonValue::MakeArray(std::move(items));
    }

    std::optional<JsonValue> ObjectValue(int depth) {
        ++pos_;
        JsonValue::Object members;
        if (Eat('}')) return JsonValue::MakeObject(std::move(members));
        do {
            // StringText assumes it stands on the quote and skips one character unseen, so spaces
            // and the quote are checked first.
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return std::nullopt;
            auto key = StringText();
            if (!key || !Eat(':')) return std::nullopt;
            auto v = Value(depth + 1);
            if (!v) return std::nullopt;
            // A repeated key keeps its last value, as most JSON readers do.
            std::erase_if(members, [&](const auto& m) { return m.first == *key; });
            // A repeated key moves to the end with its new value: {"a":1,"b":2,"a":3} is kept as
            // b, then a.
            members.emplace_back(std::move(*key), std::move(*v));
        } while (Eat(','));
        if (!Eat('}')) return std::nullopt;
        return JsonValue::MakeObject(std::move(members));
    }

    // The form is checked by hand before converting, since std::from_chars alone also takes text
    // that JSON forbids, such as "007", "1." or "inf".
    std::optional<JsonValue> NumberValue() {
        size_t start = pos_;
        auto digits = [&] {
            size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ - from;
        };
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        size_t intStart = pos_;
        size_t intDigits = digits();
        // "0" and "-0" pass; "01", "-01" and a lone "-" do not, as the digits are counted from
        // after the sign.
        if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) return std::nullopt;
        bool whole = true;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) return std::nullopt;
            whole = false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) return std::nullopt;
            whole = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (whole) {
            int64_t i = 0;
            auto [p, ec] = std::from_chars(first, last, i);
            if (ec == std::errc() && p == last) return JsonValue::Integer(i);
            // Too big for 64 bits: still a number, read as a double below.
        }
        double d = 0;
        auto [p, ec] = std::from_chars(first, last, d);
        // A number outside the range of a double, such as 1e999, fails the parse rather than
        // becoming infinity.
        if (ec != std::errc() || p != last || !std::isfinite(d)) return std::nullopt;
        // Going through Number turns "30.0" and "3e1" into the integer 30.
        return JsonValue::Number(d);
    }

    std::optional<uint32_t> Hex4() {
        if (pos_ + 4 > text_.size()) return std::nullopt;
        uint32_t v = 0;
        auto [p, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, v, 16);
        // from_chars stops quietly at the first character that is no hex digit, so the end pointer
        // must show that all four were used: "12G4" stops after two.
        if (ec != std::errc() || p != text_.data() + pos_ + 4) return std::nullopt;
        pos_ += 4;
        return v;
    }

    // At an opening quote: the unescaped text up to the closing one.
    std::optional<std::string> StringText() {
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') return out;
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative there and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return std::nullopt;
            char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    auto cp = Hex4();
                    if (!cp) return std::nullopt;
                    if (*cp >= 0xD800 && *cp < 0xDC00) {
                        // A high surrogate needs its low half right after it.
                        if (!Word("\\u")) return std::nullopt;
                        auto low = Hex4();
                        if (!low || *low < 0xDC00 || *low >= 0xE000) return std::nullopt;
                        *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    } else if (*cp >= 0xDC00 && *cp < 0xE000) {
                        // A low half with no high half before it stands for no character.
                        return std::nullopt;
                    }
                    platform::AppendUtf8(out, *cp);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    // A view, not a copy: the caller's text must outlive the parser.
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

JsonValue JsonValue::Number(double d) {
    if (std::isnan(d)) return String("NaN");
    if (std::isinf(d)) return String(d > 0 ? "Infinity" : "-Infinity");
    // Within ±2^53 every whole double is exact as an integer.
    if (d == std::floor(d) && std::fabs(d) <= 9007199254740992.0) return Integer(static_cast<int64_t>(d));
    // Only fractions and values beyond 2^53 in size stay doubles. Negative zero equals its floor,
    // so it became the integer 0 above.
    return JsonValue(Data(d));
}

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    return Parser(text).Whole();
}

// The pointer leads into this object and is good only while the object lives unchanged. A member
// whose value is null still gives a non-null pointer.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : object())
        if (k == key) return &v;
    return nullptr;
}

std::string_view JsonValue::KindName() const {
    // The cases follow the order of the alternatives in Data, so a change there must be repeated
    // here.
    switch (data_.index()) {
        case 0:
            return "null";
        case 1:
            return "a true/false value";
        case 2:
        case 3:
            return "a number";
        case 4:
            return "a string";
        case 5:
            return "a list";
        default:
            return "an object";
    }
}

void JsonValue::AppendJson(std::string& out) const {
    const JsonValue& v = *this;
    if (v.isNull()) {
        out += "null";
    } else if (v.isString()) {
        // The runtime's writer escapes and mends broken UTF-8, so the line always parses again.
        platform::JsonOut quoted;
        quoted.String(v.string());
        out += quoted.text();
    } else if (v.isArray()) {
        out += '[';
        for (size_t i = 0; i < v.array().size(); ++i) {
            if (i) out += ',';
            v.array()[i].AppendJson(out);
        }
        out += ']';
    } else if (v.isObject()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.object()) {
            if (!first) out += ',';
            first = false;
            // Wrapping the key as a string value gives it the same escaping as any other text.
            JsonValue::String(key).AppendJson(out);
            out += ':';
            member.AppendJson(out);
        }
        out += '}';
    } else {
        out += v.NumberText();
    }
}

std::string JsonValue::NumberText() const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b ? "true" : "false";
    // Room enough for both kinds: an int64 takes at most 20 characters and the shortest form of a
    // double at most 24. No terminator is written, so the end comes from r.ptr.
    char buffer[32];
    std::to_chars_result r{};
    if (const int64_t* i = std::get_if<int64_t>(&data_))
        r = std::to_chars(buffer, buffer + sizeof buffer, *i);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer,
                          std::get<double>(data_));  // shortest that reads back
    return std::string(buffer, r.ptr);
}

std::string JsonValue::ToJson() const {
    std::string out;
    AppendJson(out);
    return out;
}

namespace {

// The value must be a number; for any other kind real() throws.
long double AsLongDouble(const JsonValue& v) {
    // Long double holds every int64 exactly on the desktop targets, so big coin counts compare right.
    return v.isInteger() ? static_cast<long double>(v.integer()) : static_cast<long double>(v.real());
}

}  // namespace

std::optional<int> JsonValue::CompareNumbers(const JsonValue& a, const JsonValue& b) {
    if (!a.isNumber() || !b.isNumber()) return std::nullopt;
    // Two integers are compared as they are, so neighbours such as 9007199254740992 and
    // 9007199254740993, which a double cannot tell apart, stay different.
    if (a.isInteger() && b.isInteger())
        return a.integer() < b.integer() ? -1 : a.integer() > b.integer() ? 1 : 0;
    long double x = AsLongDouble(a), y = AsLongDouble(b);
    // The 0 really means equal, because Number turns NaN into a string and so no unordered double
    // gets here.
    return x < y ? -1 : x > y ? 1 : 0;
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // When only one side is a number, CompareNumbers gives nothing and the two are unequal.
    if (a.isNumber() || b.isNumber()) {
        auto c = JsonValue::CompareNumbers(a, b);
        return c && *c == 0;
    }
    if (a.isObject() && b.isObject()) {
        // With equal sizes and no repeated keys, looking up each key of a in b is enough; Parse
        // ensures that keys are unique.
        if (a.object().size() != b.object().size()) return false;
        for (const auto& [key, value] : a.object()) {
            const JsonValue* other = b.Find(key);
            if (!other || !(*other == value)) return false;
        }
        return true;
    }
    // Different kinds are unequal here, and lists compare item by item through this same operator,
    // so the number and object rules hold inside them too.
    return a.data_ == b.data_;
}

}  // namespace kaltor::app
