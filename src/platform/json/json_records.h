#pragma once
// Game records read from and written to JSON texts. A record type is described once, by a
// VisitFields function found next to it (by argument-dependent lookup):
//
//   struct Monster { int id = 0; float hp = 10; std::vector<int> drops; Kind kind = Kind::A; };
//   template <class V> void VisitFields(V& v, Monster& m) {
//       v("id", m.id); v("Hp", m.hp); v("drops", m.drops); v("kind", m.kind);
//   }
//
// Reading starts every record from its declared defaults and lets the keys present overwrite them;
// unknown keys are ignored. Enumerations are stored as integers. Fields may be bool, integers up to
// 64 bits (not unsigned 64), float, double, std::string, enumerations, other records, and
// std::vector or std::map (keyed by string or integer) of any of these, nested freely.
// A field that is present replaces the whole vector or map; a nested record that is present
// overwrites only the members it names, starting from the value the enclosing record declared.

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/json_in.h"
#include "platform/json/json_out.h"
#include "platform/json/parsed.h"

namespace platform {

namespace json_detail {

struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace json_detail

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(json_detail::FieldProbe& probe, T& record) {
    VisitFields(probe, record);
};

namespace json_detail {

template <class T>
void ReadValue(const JsonIn& in, T& out);
template <class T>
void WriteValue(JsonOut& out, const T& value);

class FieldReader {
public:
    explicit FieldReader(const JsonIn& object) : object_(object) {}
    template <class T>
    void operator()(std::string_view name, T& field) {
        JsonIn member = object_.Field(name);
        if (member) ReadValue(member, field);
    }

private:
    const JsonIn& object_;
};

class FieldWriter {
public:
    explicit FieldWriter(JsonOut& out) : out_(out) {}
    template <class T>
    void operator()(std::string_view name, T& field) {
        out_.Key(name);
        WriteValue(out_, field);
    }

private:
    JsonOut& out_;
};

template <class K>
bool ParseKey(std::string_view text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = std::string(text);
        return true;
    } else {
        static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>,
                      "a map read from JSON is keyed by std::string or an integer type");
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        return std::to_string(key);
    }
}

template <class T>
bool ReadWhole(const JsonIn& in, T& out) {
    static_assert(!std::is_same_v<T, std::uint64_t> && !std::is_same_v<T, unsigned long long>,
                  "unsigned 64-bit fields are not supported: JSON readers disagree on their range");
    std::int64_t whole = 0;
    if (!in.ReadInteger(whole, std::numeric_limits<T>::min(), std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(whole);
    return true;
}

template <class T>
void ReadValue(const JsonIn& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        in.ReadBool(out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (ReadWhole(in, raw)) out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadWhole(in, out);
    } else if constexpr (std::is_same_v<T, float>) {
        in.ReadFloat(out);
    } else if constexpr (std::is_same_v<T, double>) {
        in.ReadDouble(out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        in.ReadString(out);
    } else if constexpr (IsVector<T>::value) {
        std::size_t count = 0;
        if (!in.ExpectArray(count)) return;
        T items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            typename T::value_type item{};
            ReadValue(in.Element(i), item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsMap<T>::value) {
        if (!in.ExpectObject()) return;
        T items;
        in.ForEachMember([&](std::string_view keyText, const JsonIn& member) {
            typename T::key_type key{};
            if (!ParseKey(keyText, key)) {
                member.Fail("the key must be a whole number");
                return;
            }
            typename T::mapped_type item{};
            ReadValue(member, item);
            items.insert_or_assign(std::move(key), std::move(item));
        });
        out = std::move(items);
    } else if constexpr (JsonRecord<T>) {
        if (!in.ExpectObject()) return;
        FieldReader reader(in);
        VisitFields(reader, out);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "this field type cannot be read from JSON; give it a VisitFields function or store "
                      "it as one of the supported types");
    }
}

template <class T>
void WriteValue(JsonOut& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.Integer(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(!std::is_same_v<T, std::uint64_t> && !std::is_same_v<T, unsigned long long>,
                      "unsigned 64-bit fields are not supported: JSON readers disagree on their range");
        out.Integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (IsVector<T>::value) {
        out.BeginArray();
        for (const auto& item : value) WriteValue(out, static_cast<const typename T::value_type&>(item));
        out.EndArray();
    } else if constexpr (IsMap<T>::value) {
        out.BeginObject();
        for (const auto& [key, item] : value) {
            out.Key(KeyText(key));
            WriteValue(out, item);
        }
        out.EndObject();
    } else if constexpr (JsonRecord<T>) {
        out.BeginObject();
        FieldWriter writer(out);
        // VisitFields takes the record by mutable reference so one function serves reading and
        // writing; the writer only reads through it.
        VisitFields(writer, const_cast<T&>(value));
        out.EndObject();
    } else {
        static_assert(kAlwaysFalse<T>,
                      "this field type cannot be written as JSON; give it a VisitFields function or store "
                      "it as one of the supported types");
    }
}

template <class T>
void Finish(JsonDocument& document, Parsed<T>& result) {
    if (!document.HasProblems()) return;
    document.TakeProblems(result.error, result.problems);
    result.value = T{};
}

}  // namespace json_detail

// A JSON array of records. `file` names the text in messages:
// `content/Monsters.json: record 3 (id 10002): field "Hp": expected a number, got a string`.
// Records are counted from 0; the id shown is the record's "id" (or "Id", "ID") key when present.
template <JsonRecord T>
Parsed<std::vector<T>> ParseRecords(std::string_view text, std::string_view file) {
    Parsed<std::vector<T>> result;
    JsonDocument document(text, file);
    std::size_t count = 0;
    if (document.ExpectRecordArray(count)) {
        result.value.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            T record{};
            json_detail::ReadValue(document.Record(i), record);
            result.value.push_back(std::move(record));
        }
    }
    json_detail::Finish(document, result);
    return result;
}

// A JSON object holding one record.
template <JsonRecord T>
Parsed<T> ParseRecord(std::string_view text, std::string_view file) {
    Parsed<T> result;
    JsonDocument document(text, file);
    if (JsonIn record = document.SingleRecord()) json_detail::ReadValue(record, result.value);
    json_detail::Finish(document, result);
    return result;
}

// One record as a compact JSON object, members in VisitFields order.
template <JsonRecord T>
std::string WriteRecord(const T& record) {
    JsonOut out;
    json_detail::WriteValue(out, record);
    return out.Take();
}

// A JSON array with one record per line, so that tables stay readable and diff well.
template <JsonRecord T>
std::string WriteRecords(const std::vector<T>& records) {
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += WriteRecord(records[i]);
    }
    text += records.empty() ? "]\n" : "\n]\n";
    return text;
}

}  // namespace platform
