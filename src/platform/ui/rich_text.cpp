/*
 * Splits label markup into tokens, pairs opening tags with closing ones, then walks the tokens
 * with a stack of styles to emit runs. Pairing has to finish before styles are applied, because an
 * opening tag counts only if its closing tag turns up later. Tokens hold views into the markup, so
 * it must outlive them, while the runs own copies of their text. Labels without markup go through
 * PlainRuns instead and skip all of this.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace platform {

namespace {

enum class TagName { Bold, Italic, Color, Size };

struct Token {
    enum Kind { Literal, Open, Close } kind = Literal;
    // The exact source slice, brackets included for a tag, so that an unpaired tag can be shown as
    // typed.
    std::string_view raw;
    TagName name = TagName::Bold;
    Color color;
    float size = 0;
    // Set by MatchTags on both halves of a pair; it stays false for literals.
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color FromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote character from counting as both its own opening and
    // closing quote. Mismatched quotes stay in place and make the value fail to parse later.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole string must be consumed, so "40px" is rejected. Writing the test as !(value > 0)
    // also turns away NaN, which from_chars can produce, and the upper bound turns away infinity.
    if (ec != std::errc() || end != v.data() + v.size() || !(value > 0) || value > 10000) return std::nullopt;
    return value;
}

// Reads the tag between '<' and '>' (exclusive); none when it is not markup.
std::optional<Token> ParseTag(std::string_view inner) {
    Token t;
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    size_t eq = inner.find('=');
    // Without '=' the position is npos and substr takes the whole string. The name is compared
    // exactly, so "<B>" and "<b >" are not tags.
    std::string_view name = inner.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view() : Unquote(inner.substr(eq + 1));
    if (name == "b")
        t.name = TagName::Bold;
    else if (name == "i")
        t.name = TagName::Italic;
    else if (name == "color")
        t.name = TagName::Color;
    else if (name == "size")
        t.name = TagName::Size;
    else
        return std::nullopt;
    bool takesValue = t.name == TagName::Color || t.name == TagName::Size;
    if (closing) {
        // A closing tag carries no value: "</color=red>" is plain text.
        if (eq != std::string_view::npos) return std::nullopt;
        t.kind = Token::Close;
        return t;
    }
    // Rejects both a missing value ("<color>") and an unwanted one ("<b=1>").
    if (takesValue != (eq != std::string_view::npos)) return std::nullopt;
    t.kind = Token::Open;
    if (t.name == TagName::Color) {
        auto c = ParseColorValue(value);
        if (!c) return std::nullopt;
        t.color = *c;
    } else if (t.name == TagName::Size) {
        auto s = ParseSize(value);
        if (!s) return std::nullopt;
        t.size = *s;
    }
    return t;
}

// Cuts the text into literals and well-formed tags without checking nesting: "a<b>x</b>" gives the
// literal "a", an opening tag, the literal "x" and a closing tag. Joined in order, the raw slices
// give back the input.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flushLiteral = [&](size_t end) {
        if (end <= literalStart) return;
        Token literal;
        literal.raw = s.substr(literalStart, end - literalStart);
        tokens.push_back(literal);
    };
    for (size_t i = 0; i < s.size();) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        size_t close = s.find('>', i + 1);
        size_t nextOpen = s.find('<', i + 1);
        // This '<' cannot start a tag when no '>' follows or another '<' comes first. In "1 < 2
        // <b>" the first '<' is passed over and stays text, and the scan still finds the tag after
        // it.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        std::optional<Token> tag = ParseTag(s.substr(i + 1, close - i - 1));
        if (!tag) {
            // Skipping to after the '>' misses nothing, since no '<' lies in between. literalStart
            // stays put, so the rejected tag becomes part of the surrounding literal.
            i = close + 1;
            continue;
        }
        flushLiteral(i);
        tag->raw = s.substr(i, close - i + 1);
        tokens.push_back(*tag);
        i = literalStart = close + 1;
    }
    flushLiteral(s.size());
    return tokens;
}

// Pairs tags with a stack of opening-tag indexes. A closing tag that does not fit the innermost
// open tag is left unmatched and the stack is untouched. In "<b><i>x</b></i>" only the italic pair
// matches, so "<b>" shows as plain text and "x</b>" in italics. Matched pairs are therefore
// properly nested, which ParseRichText needs for its style stack.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == Token::Open) {
            open.push_back(i);
        } else if (t.kind == Token::Close && !open.empty() && tokens[open.back()].name == t.name) {
            t.matched = tokens[open.back()].matched = true;
            open.pop_back();
        }
    }
}

// Extends the last run when the style is the same, so neighbouring runs always differ in style:
// "a<b></b>c" ends up as the single run "ac". The text field of `style` is ignored.
void Append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
            last.size == style.size) {
            last.text += text;
            return;
        }
    }
    TextRun run = style;
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts at 255 and is overwritten only by the eight-digit form. "#FF8800" gives
        // 255, 136, 0, 255.
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (size_t k = 0; k < v.size() / 2; ++k) {
            int hi = HexDigit(v[2 * k]), lo = HexDigit(v[2 * k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[k] = hi * 16 + lo;
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    struct Named {
        std::string_view name;
        int r, g, b;
    };
    static constexpr Named kNamed[] = {
        {"black", 0, 0, 0},           {"white", 255, 255, 255}, {"red", 255, 0, 0},
        {"green", 0, 128, 0},         {"lime", 0, 255, 0},      {"blue", 0, 0, 255},
        {"yellow", 255, 255, 0},      {"cyan", 0, 255, 255},    {"aqua", 0, 255, 255},
        {"magenta", 255, 0, 255},     {"fuchsia", 255, 0, 255}, {"orange", 255, 165, 0},
        {"grey", 128, 128, 128},      {"gray", 128, 128, 128},  {"silver", 192, 192, 192},
        {"purple", 128, 0, 128},      {"brown", 165, 42, 42},   {"maroon", 128, 0, 0},
        {"olive", 128, 128, 0},       {"teal", 0, 128, 128},    {"navy", 0, 0, 128},
        {"lightblue", 173, 216, 230}, {"darkblue", 0, 0, 160},
    };
    // Names are matched exactly, in lower case; an empty value matches none and gives no colour.
    for (const Named& n : kNamed)
        if (n.name == v) return FromBytes(n.r, n.g, n.b);
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, const Color& baseColor, float baseSize) {
    std::vector<Token> tokens = Tokenize(markup);
    MatchTags(tokens);
    TextRun base;
    base.color = baseColor;
    base.size = baseSize;
    std::vector<TextRun> styles{base};
    std::vector<TextRun> runs;
    for (const Token& t : tokens) {
        // Unmatched tags are written out in the style around them and leave the style stack alone.
        if (t.kind == Token::Literal || !t.matched) {
            Append(runs, t.raw, styles.back());
            continue;
        }
        if (t.kind == Token::Close) {
            // Cannot remove the base style at the bottom, because a matched closing tag always
            // follows the matched opening tag that pushed its entry.
            styles.pop_back();
            continue;
        }
        // Starts from a copy of the enclosing style, so nested tags add up: text inside
        // "<b><size=40>" is bold and has size 40. An inner colour or size replaces the outer one
        // until its tag closes.
        TextRun style = styles.back();
        switch (t.name) {
            case TagName::Bold:
                style.bold = true;
                break;
            case TagName::Italic:
                style.italic = true;
                break;
            case TagName::Color:
                style.color = t.color;
                break;
            case TagName::Size:
                style.size = t.size;
                break;
        }
        styles.push_back(style);
    }
    return runs;
}

std::vector<TextRun> PlainRuns(std::string_view text, const Color& baseColor, float baseSize) {
    // Empty text gives no runs rather than one empty run, the same as ParseRichText does.
    if (text.empty()) return {};
    TextRun run;
    run.text = std::string(text);
    run.color = baseColor;
    run.size = baseSize;
    return {run};
}

// For runs from ParseRichText this is the visible text: matched tags are gone, unmatched ones
// remain as typed.
std::string JoinRuns(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

}  // namespace platform
