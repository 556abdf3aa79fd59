/*
 * Turns a key name typed in any letter case into one fixed spelling, trying two aliases before
 * scanning a list. The list is built on first use and kept for the life of the process.
 */
#include "console/key_names.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kaltor::app {

namespace {

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"Escape", "Space", "Return", "Backspace", "Tab",
                                   "Left",   "Right", "Up",     "Down"};
        for (int i = 1; i <= 12; ++i) n.push_back("F" + std::to_string(i));
        for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        return n;
    }();
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Both ends are passed, so texts of different length are unequal: "F1" does not match "F10".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// The result takes the list's own spelling, so "f1" gives "F1".
std::optional<std::string> CanonicalKeyName(std::string_view typed) {
    if (SameIgnoringCase(typed, "Enter")) return "Return";
    if (SameIgnoringCase(typed, "Esc")) return "Escape";
    for (const std::string& name : Names())
        if (SameIgnoringCase(typed, name)) return name;
    return std::nullopt;
}

std::string KnownKeyNames() {
    return "Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down, F1..F12, A..Z, 0..9";
}

}  // namespace kaltor::app
