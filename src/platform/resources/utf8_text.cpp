/*
 * Strips and validates raw bytes without decoding code points. A sequence's first byte fixes its
 * length and the range of its second byte; later bytes need only be continuations.
 */
#include "platform/resources/utf8_text.h"

namespace platform {

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::optional<size_t> FirstInvalidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;  // overlong
            if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;  // overlong
            if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            // A continuation byte with no lead (80 to BF), C0 or C1, which could only start
            // overlong forms, or F5 and up.
            return i;
        }
        // The offset is the lead byte's: a text of just E2 82 has extra 2, and 0 + 2 >= 2 returns
        // 0.
        if (i + static_cast<size_t>(extra) >= n) return i;  // cut short
        if (s[i + 1] < lo || s[i + 1] > hi) return i;
        for (int k = 2; k <= extra; ++k)
            if ((s[i + k] & 0xC0) != 0x80) return i;
        i += static_cast<size_t>(extra) + 1;
    }
    return std::nullopt;
}

}  // namespace platform
