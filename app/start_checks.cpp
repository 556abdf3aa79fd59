/*
 * Looks at the script path and the content folder without changing them, and words what is wrong
 * as a message for the player. The file system calls report through an error_code, so a failed
 * look becomes text instead of an exception.
 */
#include "start_checks.h"

#include <fmt/format.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace kaltor::app {

std::optional<std::string> ScriptProblem(const std::string& path) {
    if (path == "-") return std::nullopt;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec)
        return fmt::format("cannot read the script '{}' given with --script: {}; check the path", path,
                           ec.message());
    // Asked before the permissions, because a folder can pass access with R_OK as well.
    if (std::filesystem::is_directory(status))
        return fmt::format("the script '{}' given with --script is a folder; give a script file", path);
    if (::access(path.c_str(), R_OK) != 0)
        return fmt::format("cannot read the script '{}' given with --script: {}; check its permissions", path,
                           std::strerror(errno));
    return std::nullopt;
}

std::optional<std::string> ContentFolderProblem(const std::filesystem::path& dir, const std::string& named,
                                                const std::string& advice) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    std::string wrong;
    // A missing path can set ec too; it is left to the next branch for the plainer wording. The
    // last branch opens a listing, since a folder may exist and still refuse to be read.
    if (ec && status.type() != std::filesystem::file_type::not_found)
        wrong = "cannot be read (" + ec.message() + ")";
    else if (!std::filesystem::exists(status))
        wrong = "does not exist";
    else if (!std::filesystem::is_directory(status))
        wrong = "is no folder";
    else if (std::filesystem::directory_iterator listing(dir, ec); ec)
        wrong = "cannot be read (" + ec.message() + ")";
    if (wrong.empty()) return std::nullopt;
    return fmt::format("{} ('{}') {}; {}", named, dir.string(), wrong, advice);
}

}  // namespace kaltor::app
