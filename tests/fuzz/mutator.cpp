/*
 * Turns a corpus entry into a damaged input by applying a few small random edits in a row, so
 * later edits work on text that earlier ones have already broken. The choices are drawn from the
 * generator the Mutator was seeded with, and the corpus itself stays unchanged because the edits
 * are made on a copy. An empty corpus or an empty text is accepted: edits that need existing bytes
 * then do nothing, while the others can still insert some.
 */
#include "fuzz/mutator.h"

#include <array>
#include <string_view>

namespace kaltor::fuzz {

namespace {

// The array size must match the list: with fewer entries the rest would be empty views. The
// integers lie just outside the 32-bit and 64-bit signed ranges, and 1e999 is too large for a
// double.
constexpr std::array<std::string_view, 34> kTokens = {
    "{",
    "}",
    "[",
    "]",
    ",",
    ":",
    "\"",
    "\\",
    "-",
    "0",
    "-1",
    "1e999",
    "-1e999",
    "2147483648",
    "-2147483649",
    "9223372036854775808",
    "1.5",
    "NaN",
    "null",
    "true",
    "false",
    "\"\"",
    "\"\\u0000\"",
    "\"\\ud800\"",
    "\"\\uDFFF\"",
    "[]",
    "{}",
    "\"id\":",
    "\"data\":",
    "\"value\":",
    "\xff\xfe",
    "\xe4\xb8",
    "0.0000000000000000000000000000000000000000001",
    "\"level\":-2147483648",
};

}  // namespace

std::string Mutator::Next(const std::vector<std::string>& corpus) {
    std::string text = corpus.empty() ? std::string() : corpus[Below(corpus.size())];
    size_t edits = 1 + Below(6);
    for (size_t i = 0; i < edits; ++i) EditOnce(text, corpus);
    return text;
}

void Mutator::EditOnce(std::string& text, const std::vector<std::string>& corpus) {
    // The range includes the end of the text, so an insertion can also append. For an empty text
    // this is 0, a valid position for the insert, erase and resize calls below.
    size_t at = Below(text.size() + 1);
    switch (Below(9)) {
        case 0:  // flip a bit
            if (!text.empty()) text[Below(text.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:  // a random byte
            text.insert(at, 1, static_cast<char>(Below(256)));
            break;
        case 2:  // cut a stretch
            // Erasing at the very end is allowed and removes nothing; a count that runs past the
            // end is cut to what is there.
            text.erase(at, Below(64) + 1);
            break;
        case 3:  // repeat a stretch
            if (!text.empty()) {
                size_t from = Below(text.size());
                // substr makes a copy first, so the stretch stays intact while the text it came
                // from grows.
                text.insert(at, text.substr(from, Below(128) + 1));
            }
            break;
        case 4:  // a token readers stumble on
            text.insert(at, kTokens[Below(kTokens.size())]);
            break;
        case 5:  // replace a number-like stretch with a token
            if (!text.empty()) text.replace(Below(text.size()), Below(8) + 1, kTokens[Below(kTokens.size())]);
            break;
        case 6:  // deep nesting
            // From 1 to 3000 opening brackets of one kind with no closing ones, to strain readers
            // that recurse.
            text.insert(at, std::string(Below(3000) + 1, Below(2) ? '[' : '{'));
            break;
        case 7:  // the end of the text goes missing
            text.resize(at);
            break;
        default:  // splice with another entry
            if (!corpus.empty()) {
                const std::string& other = corpus[Below(corpus.size())];
                size_t from = Below(other.size() + 1);
                text = text.substr(0, at) + other.substr(from);
            }
            break;
    }
}

}  // namespace kaltor::fuzz
