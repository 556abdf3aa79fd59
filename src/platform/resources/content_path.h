#pragma once
// Resource paths name files inside the content folders ("Enemy/Models/Orc", "Data/Monsters"). They
// come from data tables, so they are checked before anything touches the disk: a path must not be
// able to reach outside the content folder.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What is wrong with `path` as a resource path, or nullopt when it is fine. A good path is relative,
// separated by '/', and has no empty, "." or ".." segment, backslash or NUL character.
std::optional<std::string> ContentPathProblem(std::string_view path);

}  // namespace platform
