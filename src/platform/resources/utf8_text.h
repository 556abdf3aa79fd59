#pragma once
// Content text is UTF-8. Editors on other systems like to put a byte-order mark in front, which the
// readers of the text should never see.

#include <optional>
#include <string_view>

namespace platform {

std::string_view WithoutByteOrderMark(std::string_view text);
// Offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or nullopt when all of it is.
std::optional<size_t> FirstInvalidUtf8(std::string_view text);

}  // namespace platform
