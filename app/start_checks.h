#pragma once
// What a run needs from outside, checked before the game makes its save folder or starts its sound:
// a run that cannot go on stops with one message, having touched nothing.

#include <filesystem>
#include <optional>
#include <string>

namespace kaltor::app {

// Why the script given with --script cannot be read, or nothing when it can ("-", standard input,
// always can). The file is not opened: a pipe would lose what its writer sends to a look.
std::optional<std::string> ScriptProblem(const std::string& path);

// Why `dir` is no content folder the game can read, or nothing. The message names the folder as
// `named` ("the content folder given with --content"), says what is wrong and ends with `advice`.
std::optional<std::string> ContentFolderProblem(const std::filesystem::path& dir, const std::string& named,
                                                const std::string& advice);

}  // namespace kaltor::app
