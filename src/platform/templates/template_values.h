#pragma once
// Reading the values of template files: the plain JSON types plus the shapes the runtime's fields
// have (vectors as arrays, colours as "#RRGGBB[AA]" or arrays, enumerations by name). Problems are
// reported through the handle, so they name the file, the node and the property.
//
// An enumeration becomes readable by name once TemplateEnumNames is specialised for it:
//
//   template <> struct TemplateEnumNames<Mood> {
//       static constexpr std::pair<std::string_view, Mood> kNames[] = {{"Calm", Mood::Calm}, ...};
//   };

#include "platform/json/json_in.h"
#include "platform/json/json_records.h"
#include "platform/math.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class E>
struct TemplateEnumNames;

template <class E>
concept TemplateNamedEnum = std::is_enum_v<E> && requires {
    TemplateEnumNames<E>::kNames;
};

namespace template_detail {
bool ReadVector(const JsonIn& in, float* out, std::size_t count);
bool ReadColor(const JsonIn& in, Color& out);
// Reports "expected one of ..." with the names, joined.
void FailEnum(const JsonIn& in, std::string_view got, const std::vector<std::string_view>& names);
}  // namespace template_detail

// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

// Stores into `out` and returns true, or reports the problem, leaves `out` alone and returns false.
template <class V>
bool ReadTemplateValue(const JsonIn& in, V& out) {
    if constexpr (std::is_same_v<V, bool>) {
        return in.ReadBool(out);
    } else if constexpr (TemplateNamedEnum<V>) {
        std::string name;
        if (!in.ReadString(name)) return false;
        std::vector<std::string_view> names;
        for (const auto& [text, value] : TemplateEnumNames<V>::kNames) {
            if (text == name) {
                out = value;
                return true;
            }
            names.push_back(text);
        }
        template_detail::FailEnum(in, name, names);
        return false;
    } else if constexpr (std::is_integral_v<V>) {
        static_assert(sizeof(V) <= sizeof(std::int32_t) || std::is_signed_v<V>,
                      "template integers are read as signed 64-bit at most");
        std::int64_t whole = 0;
        if (!in.ReadInteger(whole, std::numeric_limits<V>::min(), std::numeric_limits<V>::max()))
            return false;
        out = static_cast<V>(whole);
        return true;
    } else if constexpr (std::is_same_v<V, float>) {
        return in.ReadFloat(out);
    } else if constexpr (std::is_same_v<V, double>) {
        return in.ReadDouble(out);
    } else if constexpr (std::is_same_v<V, std::string>) {
        return in.ReadString(out);
    } else if constexpr (std::is_same_v<V, Vec2>) {
        return template_detail::ReadVector(in, &out.x, 2);
    } else if constexpr (std::is_same_v<V, Vec3>) {
        return template_detail::ReadVector(in, &out.x, 3);
    } else if constexpr (std::is_same_v<V, Color>) {
        return template_detail::ReadColor(in, out);
    } else if constexpr (json_detail::IsVector<V>::value) {
        std::size_t count = 0;
        if (!in.ExpectArray(count)) return false;
        V items(count);
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i) ok = ReadTemplateValue(in.Element(i), items[i]) && ok;
        if (ok) out = std::move(items);
        return ok;
    } else {
        static_assert(
            json_detail::kAlwaysFalse<V>,
            "this type cannot be read from a template; use bool, a number, std::string, Vec2, Vec3, "
            "Color, an enumeration with TemplateEnumNames, or a std::vector of those");
    }
}

// Reads the member `name` of `object` when it is present. True when it is absent or was read.
template <class V>
bool ReadTemplateField(const JsonIn& object, std::string_view name, V& out) {
    JsonIn member = object.Field(name);
    return !member || ReadTemplateValue(member, out);
}

// Reports every member of `object` not in `known`, naming what `owner` takes instead. True when
// there was none.
bool CheckTemplateFields(const JsonIn& object, std::string_view owner, const std::vector<std::string>& known);

}  // namespace platform
