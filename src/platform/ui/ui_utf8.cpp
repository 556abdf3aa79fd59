/*
 * Converts between UTF-8 bytes and code points and answers simple questions about text by walking
 * it. The decoding, counting, popping and truncating functions share one decoder, which advances
 * an index by at least one byte per call, so each walk ends and they agree on where a code point
 * starts, even in malformed text. Encoding runs the other way and replaces values that UTF-8
 * cannot carry.
 */
#include "platform/ui/ui_utf8.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i past it.
char32_t DecodeOne(std::string_view text, size_t& i) {
    // Going through unsigned char keeps bytes of 0x80 and above from turning negative where char
    // is signed, which would break the comparisons and masks below.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this sequence length; anything lower is an overlong form and
    // is rejected at the end. C0 80, for example, decodes to 0, below the 0x80 minimum.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0)
        extra = 1, cp = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        extra = 2, cp = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        extra = 3, cp = lead & 0x07, min = 0x10000;
    else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {  // cut short at the end
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the next call looks at the following bytes afresh. E4
            // B8 41 gives two replacements and then 'A', and the letter is not swallowed.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E4 BD A0 goes from 4 to 0x13D to 0x4F60.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is an upper bound and the vector
    // does not grow during the loop.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t CountCodePoints(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        DecodeOne(text, i);
        ++n;
    }
    return n;
}

// Walks from the front to find where the last code point starts, so a malformed tail is split just
// as CountCodePoints counts it and the count drops by one.
bool PopLastCodePoint(std::string& text) {
    if (text.empty()) return false;
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        start = i;
        DecodeOne(text, i);
    }
    text.erase(start);
    return true;
}

std::string TruncateCodePoints(std::string_view text, size_t limit) {
    size_t i = 0;
    for (size_t n = 0; n < limit && i < text.size(); ++n) DecodeOne(text, i);
    // The kept bytes are copied as they are; malformed ones count towards the limit but are not
    // rewritten.
    return std::string(text.substr(0, i));
}

bool IsWideCodePoint(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) ||  // Hangul Jamo leading consonants
           (cp >= 0x2E80 && cp <= 0x303E) ||  // CJK radicals, ideographic description, CJK punctuation
           (cp >= 0x3041 && cp <= 0x33FF) ||  // kana, bopomofo, compatibility
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK unified ideographs
           (cp >= 0xA960 && cp <= 0xA97F) ||  // Hangul Jamo extended
           (cp >= 0xAC00 && cp <= 0xD7A3) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) ||  // full-width signs
           (cp >= 0x20000 && cp <= 0x3FFFD);  // supplementary ideographic planes
}

}  // namespace platform
