/*
 * Reads the authored map layout from text into its record type.
 */
#include "world/world_layout_file.h"

namespace kaltor {

platform::Parsed<WorldLayoutFile> ParseWorldLayout(std::string_view text, std::string_view fileName) {
    return platform::ParseRecord<WorldLayoutFile>(text, fileName);
}

}  // namespace kaltor
