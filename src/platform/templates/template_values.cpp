/*
 * Reads vectors and colours for template values and words the messages for bad enumeration names
 * and unknown properties. The array readers fill a local buffer and store it only when all
 * elements were read, so a failure leaves the caller's value alone. ReadColor hands texts to
 * ParseHexColor, which reports nothing itself and leaves the message to its caller.
 */
#include "platform/templates/template_values.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += fmt::format("\"{}\"", name);
    }
    return out;
}

}  // namespace

// Two digits make a channel from 0 to 1: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0,
// and alpha keeps its preset 1. `out` is written only after all digits have proved valid.
bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]);
        int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

namespace template_detail {

// `count` may be at most 4, the size of the buffer, and `out` must have room for that many floats
// in a row.
bool ReadVector(const JsonIn& in, float* out, std::size_t count) {
    std::size_t size = 0;
    if (!in.ExpectArray(size)) return false;
    if (size != count) {
        in.Fail(fmt::format("expected an array of {} numbers, got {}", count, size));
        return false;
    }
    float values[4] = {};
    bool ok = true;
    // The read stands left of the &&, so it still runs after an earlier failure and each bad
    // element is reported.
    for (std::size_t i = 0; i < count; ++i) ok = in.Element(i).ReadFloat(values[i]) && ok;
    if (ok) std::copy(values, values + count, out);
    return ok;
}

bool ReadColor(const JsonIn& in, Color& out) {
    // Element() is the one silent look at a value's kind: a non-empty array is read as numbers,
    // anything else as a "#RRGGBB[AA]" text.
    if (in.Element(0)) {
        std::size_t size = 0;
        in.ExpectArray(size);
        if (size != 3 && size != 4) {
            in.Fail(fmt::format("expected a colour as [r, g, b] or [r, g, b, a], got {} numbers", size));
            return false;
        }
        // Alpha is preset, so [1, 0, 0] gets alpha 1. The numbers are taken as they are, not
        // divided by 255.
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < size; ++i) ok = in.Element(i).ReadFloat(c[i]) && ok;
        if (ok) out = {c[0], c[1], c[2], c[3]};
        return ok;
    }
    // An empty array also ends up here, since it has no element 0, and ReadString then turns it
    // down.
    std::string text;
    if (!in.ReadString(text)) return false;
    if (ParseHexColor(text, out)) return true;
    in.Fail(fmt::format("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got \"{}\"", text));
    return false;
}

void FailEnum(const JsonIn& in, std::string_view got, const std::vector<std::string_view>& names) {
    in.Fail(fmt::format("\"{}\" is not one of {}", got, Joined(names)));
}

}  // namespace template_detail

// Goes on after the first unknown member, so each one gets its own problem.
bool CheckTemplateFields(const JsonIn& object, std::string_view owner,
                         const std::vector<std::string>& known) {
    bool clean = true;
    object.ForEachMember([&](std::string_view key, const JsonIn& member) {
        if (std::find(known.begin(), known.end(), key) != known.end()) return;
        clean = false;
        std::vector<std::string_view> names(known.begin(), known.end());
        member.Fail(names.empty() ? fmt::format("{} takes no properties", owner)
                                  : fmt::format("unknown property of {}; it takes {}", owner, Joined(names)));
    });
    return clean;
}

}  // namespace platform
