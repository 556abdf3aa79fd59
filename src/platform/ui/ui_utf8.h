#pragma once
// The little UTF-8 handling the UI's text needs: walking code points, dropping the last one, and
// knowing which characters are set full width.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The code points of a UTF-8 string; a malformed byte reads as U+FFFD and the walk goes on.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
size_t CountCodePoints(std::string_view text);
// Removes the last code point (a whole multi-byte sequence); false when the text was empty.
bool PopLastCodePoint(std::string& text);
// Keeps at most `limit` code points.
std::string TruncateCodePoints(std::string_view text, size_t limit);
// Chinese, Japanese and Korean characters and full-width forms: one em wide, and a line may break
// before or after any of them.
bool IsWideCodePoint(char32_t cp);

}  // namespace platform
