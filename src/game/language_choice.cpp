/*
 * Reads a system language tag as a table column by cutting off its first part and matching that
 * exactly, with script and region looked at for Chinese alone.
 */
#include "game/language_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kaltor {

int LanguageColumnFor(std::string_view tag) {
    std::string t(tag);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    // One separator serves every test below: "zh_TW" becomes "zh-tw", so the language is "zh" and
    // "-tw" gives column 2. A tag with no dash is kept whole.
    std::replace(t.begin(), t.end(), '_', '-');
    std::string lang = t.substr(0, t.find('-'));
    if (lang == "zh") {
        // Traditional script, or a region that writes it.
        bool traditional = t.find("hant") != std::string::npos || t.find("-tw") != std::string::npos ||
                           t.find("-hk") != std::string::npos || t.find("-mo") != std::string::npos;
        return traditional ? 2 : 1;
    }
    struct Column {
        const char* lang;
        int column;
    };
    static constexpr Column kColumns[] = {{"ja", 3}, {"ko", 4},  {"th", 5},  {"id", 7},
                                          {"vi", 9}, {"es", 10}, {"de", 11}, {"fr", 12}};
    for (const Column& c : kColumns)
        if (lang == c.lang) return c.column;
    return 0;
}

}  // namespace kaltor
