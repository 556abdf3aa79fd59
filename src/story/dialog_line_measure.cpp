/*
 * Measures dialogue text before layout by cutting out the colour tags, counting the bytes that
 * begin a UTF-8 character and dividing the count by a line's width, each function building on the
 * one above it.
 */
#include "story/dialog_line_measure.h"

namespace kaltor {

namespace {

constexpr std::string_view kOpenTag = "<color=#";
constexpr std::string_view kCloseTag = "</color>";
constexpr std::size_t kColourDigits = 6;

// The length of an opening colour tag at `at`, or 0 when there is none.
std::size_t OpenTagAt(std::string_view s, std::size_t at) {
    if (s.substr(at, kOpenTag.size()) != kOpenTag) return 0;
    const std::size_t digits = at + kOpenTag.size();
    // The closing '>' has to exist at digits + 6, which also keeps the indexing below in range; a
    // tag cut short stays as text.
    if (digits + kColourDigits >= s.size()) return 0;
    for (std::size_t i = digits; i < digits + kColourDigits; ++i)
        if (s[i] == ' ' || s[i] == '>') return 0;
    if (s[digits + kColourDigits] != '>') return 0;
    return kOpenTag.size() + kColourDigits + 1;
}

}  // namespace

std::string WithoutColourMarkup(std::string_view msg) {
    std::string out;
    out.reserve(msg.size());
    for (std::size_t i = 0; i < msg.size();) {
        if (std::size_t open = OpenTagAt(msg, i)) {
            i += open;
        } else if (msg.substr(i, kCloseTag.size()) == kCloseTag) {
            i += kCloseTag.size();
        } else {
            out += msg[i++];
        }
    }
    return out;
}

int VisibleCharacterCount(std::string_view msg) {
    int count = 0;
    // Continuation bytes of UTF-8 (10xxxxxx) belong to the character before them.
    for (unsigned char c : WithoutColourMarkup(msg))
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

int ExtraLineEstimate(std::string_view msg, int charsPerLine) {
    // Whole division: 20 characters over 21 give 0, 45 give 2. A width of zero or less gives 0
    // instead of a division by zero.
    return charsPerLine > 0 ? VisibleCharacterCount(msg) / charsPerLine : 0;
}

}  // namespace kaltor
