/*
 * Judges a resource path by its text alone and returns the first problem found as a message for
 * the log. Checks on the whole path come first, then the path is walked segment by segment.
 */
#include "platform/resources/content_path.h"

#include <fmt/format.h>

namespace platform {

std::optional<std::string> ContentPathProblem(std::string_view path) {
    if (path.empty()) return std::string("the resource path is empty; name a file under the content folder");
    if (path.front() == '/' || path.front() == '~')
        return fmt::format("the resource path '{}' is absolute; write it relative to the content folder",
                           path);
    if (path.find('\\') != std::string_view::npos)
        return fmt::format("the resource path '{}' uses '\\'; separate folders with '/'", path);
    if (path.find('\0') != std::string_view::npos)
        return fmt::format("the resource path '{}' contains a NUL character; check the table it came from",
                           path);
    size_t start = 0;
    // The `<=` lets the loop see the empty segment after a trailing '/': for "Data/" start reaches
    // 5, the path's size, and the segment is empty. For "Data" start becomes 5, past the size of
    // 4, and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // Compares the whole segment, so a name such as "a..b" is accepted.
        if (segment == "..")
            return fmt::format(
                "the resource path '{}' has a '..' segment and could leave the content folder; name the file "
                "from the content folder down",
                path);
        if (segment == ".")
            return fmt::format("the resource path '{}' has a '.' segment; leave it out", path);
        if (segment.empty())
            return fmt::format("the resource path '{}' has an empty segment (a doubled or trailing '/')",
                               path);
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace platform
