#pragma once
// The game's content/ of the source tree, read the way the tests need it: a file's text, or
// templates ready for a TemplateLibrary.

#include "platform/templates/template_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor::testing {

// The text of content/<relative>; empty when there is no such file, which the test's own checks
// then report.
inline std::string ReadContentFile(const std::filesystem::path& relative) {
    std::ifstream in(std::filesystem::path(KALTOR_SOURCE_CONTENT_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The template at `path` ("Enemy/enemy") from content/Templates/<path>.json.
inline platform::TemplateSource ContentTemplate(std::string_view path) {
    const std::string file = "Templates/" + std::string(path) + ".json";
    return {std::string(path), file, ReadContentFile(file)};
}

// Every template directly in content/Templates/<folder>, in the order the folder lists them.
inline std::vector<platform::TemplateSource> ContentTemplatesIn(std::string_view folder) {
    std::vector<platform::TemplateSource> sources;
    const std::filesystem::path where =
        std::filesystem::path(KALTOR_SOURCE_CONTENT_DIR) / "Templates" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(where))
        if (entry.path().extension() == ".json")
            sources.push_back(ContentTemplate(std::string(folder) + "/" + entry.path().stem().string()));
    return sources;
}

}  // namespace kaltor::testing
