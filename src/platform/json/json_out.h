#pragma once
// Writes JSON text for the record templates in json_records.h, keeping the JSON library out of
// headers. Commas and key/value order are tracked here so the templates only say what comes next.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonOut {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next value is the member `name` of the open object.
    void Key(std::string_view name);

    void Bool(bool value);
    void Integer(std::int64_t value);
    // The shortest text that reads back to the same float; non-finite values, which JSON lacks,
    // are written as the strings "NaN", "Infinity" and "-Infinity" (JsonIn reads those back).
    void Float(float value);
    void Double(double value);
    // Invalid UTF-8 is replaced by U+FFFD so that the text always parses again.
    void String(std::string_view value);

    const std::string& text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void BeforeValue();

    std::string text_;
    // One entry per open container: whether it already holds something (and so needs a comma).
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

}  // namespace platform
