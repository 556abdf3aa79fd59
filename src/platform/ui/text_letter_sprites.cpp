#include "platform/ui/text_letter_sprites.h"

#include "platform/ui/ui_utf8.h"

#include <string_view>

namespace platform {

namespace {

bool IsContinuationByte(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The byte length of the code point starting at `at`: its lead byte's length, cut short at the first
// byte that does not continue it, so a stray byte never swallows the letter after it.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t wanted = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    size_t length = 1;
    while (length < wanted && at + length < text.size() &&
           IsContinuationByte(static_cast<unsigned char>(text[at + length])))
        ++length;
    return length;
}

// The sprite of the code point in `sequence`, or null when it is not a single mapped one.
const std::string* SpriteOf(std::string_view sequence, const LetterSprites& sprites) {
    const auto first = static_cast<unsigned char>(sequence[0]);
    if (first < 0x80) {  // the usual case, without decoding
        auto found = sprites.find(first);
        return found == sprites.end() ? nullptr : &found->second;
    }
    const std::vector<char32_t> cps = DecodeUtf8(sequence);
    if (cps.size() != 1) return nullptr;
    auto found = sprites.find(cps[0]);
    return found == sprites.end() ? nullptr : &found->second;
}

}  // namespace

std::vector<TextRun> SplitLetterSprites(std::vector<TextRun> runs, const LetterSprites& sprites) {
    if (sprites.empty()) return runs;
    std::vector<TextRun> out;
    out.reserve(runs.size());
    for (TextRun& run : runs) {
        // A run already drawn as a sprite is one letter; splitting it again would change nothing.
        if (!run.sprite.empty()) {
            out.push_back(std::move(run));
            continue;
        }
        const std::string_view text = run.text;
        size_t pendingFrom = 0;
        auto flushUpTo = [&](size_t end) {
            if (end == pendingFrom) return;
            TextRun part = run;
            part.text = std::string(text.substr(pendingFrom, end - pendingFrom));
            out.push_back(std::move(part));
        };
        bool split = false;
        for (size_t at = 0; at < text.size();) {
            const size_t length = SequenceLength(text, at);
            if (const std::string* sprite = SpriteOf(text.substr(at, length), sprites)) {
                flushUpTo(at);
                TextRun icon = run;
                icon.text = std::string(text.substr(at, length));
                icon.sprite = *sprite;
                out.push_back(std::move(icon));
                pendingFrom = at + length;
                split = true;
            }
            at += length;
        }
        if (!split) {
            out.push_back(std::move(run));
            continue;
        }
        flushUpTo(text.size());
    }
    return out;
}

}  // namespace platform
