#pragma once
// Which dialogue file a language reads: one file a language under "Data/Dialog/", by the language
// column of the text table. A language without lines of its own reads the closest one there is
// (traditional Chinese the simplified lines, every other the English ones).

#include "story/tasks_manager.h"

#include <string>

namespace platform {
class ResourceRegistry;
}

namespace kaltor {

inline constexpr const char* kDialogFolder = "Data/Dialog/";
inline constexpr const char* kFallbackDialogFile = "Data/Dialog/en";

std::string DialogFileFor(int languageColumn);

// Loads the language's dialogue file into the table (the English one when the language's own is
// missing). With neither, or a broken one, the table is empty and the problem is logged.
DialogLoadReport LoadDialogTable(platform::ResourceRegistry& resources, int languageColumn);

}  // namespace kaltor
