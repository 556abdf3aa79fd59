#pragma once
// Which column of the localised text table a system language reads.

#include <string_view>

namespace kaltor {

// `tag` as the system reports it ("zh-CN", "en-US", "fr"); any language without a column reads 0 (English).
int LanguageColumnFor(std::string_view tag);

}  // namespace kaltor
