/*
 * Parses JSON text into a tree and hands out light cursors that read typed values from it,
 * collecting readable problems instead of throwing. JsonDocument owns a ReadState holding the
 * tree, the current record and the problem list; every JsonIn cursor points into that state.
 * Parsing first checks nesting depth, then feeds the library's SAX parser into TreeBuilder. A
 * cursor for something absent is empty, and its reads return false silently, while a value of the
 * wrong kind returns false and is reported through Fail. Fail builds the message from the file,
 * the current record and the path of parent cursors, so parents must still be alive when a child
 * reads.
 */
#include "platform/json/json_in.h"
#include "platform/json/json_kind.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/json/parsed.h"

namespace platform {

using Json = nlohmann::json;

namespace json_detail {

// Shared by a document and its cursors, which hold plain pointers to it and into root. They are
// usable only while the document lives.
struct ReadState {
    std::string file;
    Json root;
    bool parsed = false;
    // The record being read, for the "record 3 (id 7)" part of messages.
    std::size_t recordIndex = static_cast<std::size_t>(-1);
    // Points into root; Fail looks up the id here each time it writes a message.
    const Json* record = nullptr;
    std::vector<std::string> problems;
    // Counts the problems that arrived after the list was full, so the summary can still give the
    // total.
    std::size_t unlisted = 0;

    void Report(std::string message) {
        if (problems.size() < kMaxJsonProblems) {
            problems.push_back(std::move(message));
        } else {
            ++unlisted;
        }
    }
};

}  // namespace json_detail

namespace {

// Cursors carry nodes as untyped pointers. The cast holds because each node set in this file is
// the address of a Json in the tree; callers test for null first.
const Json& AsJson(const void* node) {
    return *static_cast<const Json*>(node);
}

const char* Describe(const Json& value) {
    return json_detail::KindOf(value);
}

// Builds the tree while parsing. The library's own builder reports a number too large for a double
// by throwing without a position; this one keeps the position like for every other syntax error.
class TreeBuilder {
public:
    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return Add(Json(v)); }
    bool string(std::string& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    // Keeps the name until its value arrives. A nested object may overwrite key_ freely, because
    // Open has already placed that object under its own name.
    bool key(std::string& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    // Returning false stops the parser; ParseInto then picks up the position and reason stored
    // here.
    bool parse_error(std::size_t position, const std::string&, const Json::exception& ex) {
        position_ = position;
        reason_ = ex.what();
        return false;
    }

    std::size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }

private:
    // Containers on the stack are only ever appended to at their end, and a parent is not touched
    // while a child is open, so the pointers stay valid.
    Json* Place(Json&& value) {
        // With no container open, the value is the whole document.
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& top = *open_.back();
        if (top.is_array()) {
            auto& items = top.get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        Json& slot = top[key_];  // a repeated key keeps its last value
        slot = std::move(value);
        return &slot;
    }
    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }
    // The container is placed in its parent while still empty and its address is pushed, so its
    // children are built directly in the tree and Close has only to pop.
    bool Open(Json&& container) {
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;
    std::string key_;
    std::size_t position_ = 0;
    std::string reason_;
};

// Turns a byte offset into a line and column. In "[1,\n x]" offset 5 is the x: the newline resets
// the column to 1 and the space moves it to 2. Columns count bytes, so a multi-byte character
// takes up several.
JsonSyntaxError ErrorAt(std::string_view text, std::size_t offset, std::string reason) {
    JsonSyntaxError error;
    error.offset = std::min(offset, text.size());
    error.reason = std::move(reason);
    for (std::size_t i = 0; i < error.offset; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return error;
}

// The library's messages start with its exception id and repeat the position; keep the reason.
std::string ReasonOf(std::string_view what) {
    if (auto close = what.find("] ");
        what.starts_with("[json.exception") && close != std::string_view::npos) {
        what.remove_prefix(close + 2);
    }
    if (what.starts_with("parse error")) {
        if (auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    // The reason quotes the text near the error, which may be anything; messages stay printable.
    std::string reason(what);
    for (char& c : reason) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) c = '?';
    }
    return reason;
}

// Scans the raw text before any tree is built, so too much nesting is refused without building it.
// Brackets inside strings do not count, which is why quotes and backslashes are followed. Broken
// text may pass this scan; the parser reports it afterwards.
std::optional<JsonSyntaxError> TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly kMaxJsonDepth levels are accepted; the error points at the bracket that
            // opens one more.
            if (++depth > kMaxJsonDepth) {
                return ErrorAt(text, i, fmt::format("nested deeper than {} levels", kMaxJsonDepth));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// An empty result means success. After a failure root may hold a half-built tree, so the caller
// must not read it.
std::optional<JsonSyntaxError> ParseInto(std::string_view text, Json& root) {
    if (auto deep = TooDeep(text)) return deep;
    try {
        TreeBuilder builder(root);
        if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        // sax_parse counts characters read; the offending one is the last of them.
        std::size_t read = builder.position();
        // The count starts at 1 and offsets at 0, hence the step back; a count of 0 stays at the
        // start of the text.
        return ErrorAt(text, read > 0 ? read - 1 : 0, ReasonOf(builder.reason()));
    } catch (const std::exception& e) {
        // An exception that gets here carries no position, so the start of the text is reported.
        return ErrorAt(text, 0, ReasonOf(e.what()));
    }
}

// The "(id 7)" part of a message, when the record has an id worth showing.
std::string IdOf(const Json* record) {
    if (record == nullptr || !record->is_object()) return {};
    for (const char* name : {"id", "Id", "ID"}) {
        auto it = record->find(name);
        if (it == record->end()) continue;
        if (it->is_number() || it->is_string()) {
            std::string shown = it->dump(-1, ' ', false, Json::error_handler_t::replace);
            // Cuts to 37 bytes plus three dots, 40 in all. A string's quotes are part of the
            // count.
            if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
            return fmt::format(" (id {})", shown);
        }
        // The first spelling present decides, even when its value is unusable: an "id" that is an
        // array gives no id, and "Id" is not tried.
        return {};
    }
    return {};
}

std::string Shown(const Json& value) {
    // With the replace handler, invalid UTF-8 is substituted; dump's default is to throw, which
    // would turn a report into an exception.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Floats are read through double; a finite double outside this bound would round to infinity.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// JSON has no number form for these values, so they are accepted as strings, spelled exactly so.
// On false, out is untouched.
bool NonFiniteName(const Json& value, double& out) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") {
        out = std::nan("");
    } else if (text == "Infinity") {
        out = HUGE_VAL;
    } else if (text == "-Infinity") {
        out = -HUGE_VAL;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Goes through the same ParseInto as JsonDocument, so both accept and refuse the same texts. The
// tree is thrown away.
std::optional<JsonSyntaxError> FindJsonSyntaxError(std::string_view text) {
    Json scratch;
    return ParseInto(text, scratch);
}

// The child points back at this cursor for its error path. Keep the parent alive and in place
// while the child is used; a child stored from a chained call on temporaries would refer to a dead
// parent.
JsonIn JsonIn::Child(const void* node, std::string_view key, std::size_t index) const {
    JsonIn child;
    child.node_ = node;
    child.state_ = state_;
    child.parent_ = this;
    child.key_ = key;
    child.index_ = index;
    return child;
}

// A missing member and a value that is not an object both give an empty cursor without a report. A
// member that is present but null is found, and reading it as a number or string is reported.
JsonIn JsonIn::Field(std::string_view name) const {
    if (node_ == nullptr) return {};
    const Json& value = AsJson(node_);
    if (!value.is_object()) return {};
    const auto& members = value.get_ref<const Json::object_t&>();
    auto it = members.find(name);  // the member map compares transparently: no string is built
    if (it == members.end()) return {};
    return Child(&it->second, name, kNoIndex);
}

bool JsonIn::ExpectObject() const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    if (value.is_object()) return true;
    Fail(fmt::format("expected an object, got {}", Describe(value)));
    return false;
}

// count is written only on success.
bool JsonIn::ExpectArray(std::size_t& count) const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    if (value.is_array()) {
        count = value.size();
        return true;
    }
    Fail(fmt::format("expected an array, got {}", Describe(value)));
    return false;
}

JsonIn JsonIn::Element(std::size_t index) const {
    if (node_ == nullptr) return {};
    const Json& value = AsJson(node_);
    if (!value.is_array() || index >= value.size()) return {};
    return Child(&value[index], {}, index);
}

// Members arrive in the map's sorted key order, not in the order of the text. The child cursor is
// a temporary made for that one visit, so the visitor should not keep its address.
void JsonIn::VisitMembers(void* context, MemberVisitor visit) const {
    if (node_ == nullptr) return;
    const Json& value = AsJson(node_);
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
        visit(context, key, Child(&member, key, kNoIndex));
    }
}

bool JsonIn::ReadBool(bool& out) const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    if (!value.is_boolean()) {
        Fail(fmt::format("expected true or false, got {}", Describe(value)));
        return false;
    }
    out = value.get<bool>();
    return true;
}

// Accepts any number with a whole value inside the range: 3.0 reads as 3, 3.5 is refused. out is
// written only after all checks pass.
bool JsonIn::ReadInteger(std::int64_t& out, std::int64_t min, std::int64_t max) const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    auto outOfRange = [&] {
        Fail(fmt::format("expected a whole number from {} to {}, got {}", min, max, Shown(value)));
        return false;
    };
    std::int64_t whole = 0;
    // The library counts unsigned numbers as integers too, so they are excluded here; one above
    // the int64 maximum must not be converted before it is checked.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        whole = value.get<std::int64_t>();
    } else if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        // A negative max is tested first because -1 cast to unsigned is 18446744073709551615; that
        // very input would pass and wrap to -1.
        if (max < 0 || u > static_cast<std::uint64_t>(max)) return outOfRange();
        whole = static_cast<std::int64_t>(u);
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::trunc(d) != d) {
            Fail(fmt::format("expected a whole number, got {}", Shown(value)));
            return false;
        }
        // Checked in double before converting: the conversion of a double beyond int64 is undefined.
        if (!(d >= -0x1p63 && d < 0x1p63)) return outOfRange();
        whole = static_cast<std::int64_t>(d);
    } else {
        Fail(fmt::format("expected a whole number, got {}", Describe(value)));
        return false;
    }
    // The unsigned branch has tested only max and the float branch only the int64 limits, so this
    // check settles both ends for all three.
    if (whole < min || whole > max) return outOfRange();
    out = whole;
    return true;
}

bool JsonIn::ReadDouble(double& out) const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (NonFiniteName(value, out)) return true;
    Fail(fmt::format("expected a number, got {}", Describe(value)));
    return false;
}

// Decimal text reaches float through double. That rounds twice, which differs from rounding once
// only when the double lands exactly between two floats; shortest float texts (what we write) and
// hand-written values with few digits never do.
bool JsonIn::ReadFloat(float& out) const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    double d = 0;
    if (value.is_number()) {
        d = value.get<double>();
        // The bound lies halfway between the largest float and 2^128, and a tie there rounds to
        // infinity, hence >=. 3.4028235e38 is slightly above the largest float but below the
        // bound, so it passes and rounds down to it.
        if (std::fabs(d) >= kFloatOverflow) {
            Fail(fmt::format("expected a number from -3.4028235e+38 to 3.4028235e+38, got {}", Shown(value)));
            return false;
        }
    } else if (!NonFiniteName(value, d)) {
        Fail(fmt::format("expected a number, got {}", Describe(value)));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonIn::ReadString(std::string& out) const {
    if (node_ == nullptr) return false;
    const Json& value = AsJson(node_);
    if (!value.is_string()) {
        Fail(fmt::format("expected a string, got {}", Describe(value)));
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// Recurses to the top first, so names come out from the outside in. A record has no parent and
// adds nothing; "items", element 2, "name" gives items[2].name.
void JsonIn::AppendPath(std::string& path) const {
    if (parent_ == nullptr) return;
    parent_->AppendPath(path);
    if (index_ != kNoIndex) {
        path += fmt::format("[{}]", index_);
    } else {
        if (!path.empty()) path += '.';
        path += key_;
    }
}

// Produces, for example: units.json: record 3 (id 7): field "stats.hp": expected a number, got ...
// The record part comes from the shared state, not from this cursor.
void JsonIn::Fail(std::string_view what) const {
    if (state_ == nullptr) return;
    std::string message = state_->file + ": ";
    std::string id = IdOf(state_->record);
    if (state_->recordIndex != kNoIndex) {
        message += fmt::format("record {}{}: ", state_->recordIndex, id);
    } else if (!id.empty()) {
        message += fmt::format("record{}: ", id);
    }
    std::string path;
    AppendPath(path);
    if (!path.empty()) message += fmt::format("field \"{}\": ", path);
    message += what;
    state_->Report(std::move(message));
}

JsonDocument::JsonDocument(std::string_view text, std::string_view file)
    : state_(std::make_unique<json_detail::ReadState>()) {
    state_->file = file.empty() ? std::string("JSON text") : std::string(file);
    if (auto error = ParseInto(text, state_->root)) {
        // Drops whatever was built before the error; parsed stays false, so no cursor is handed
        // out.
        state_->root = nullptr;
        state_->Report(fmt::format("{}: not valid JSON at line {}, column {}: {}", state_->file, error->line,
                                   error->column, error->reason));
        return;
    }
    state_->parsed = true;
}

JsonDocument::~JsonDocument() = default;

bool JsonDocument::ExpectRecordArray(std::size_t& count) {
    if (!state_->parsed) return false;
    if (!state_->root.is_array()) {
        state_->Report(
            fmt::format("{}: expected an array of records, got {}", state_->file, Describe(state_->root)));
        return false;
    }
    count = state_->root.size();
    return true;
}

// Also makes this the current record for messages. Finish reading one record before asking for the
// next, or problems in the earlier one are reported under the later index and id.
JsonIn JsonDocument::Record(std::size_t index) {
    if (!state_->parsed || !state_->root.is_array() || index >= state_->root.size()) return {};
    JsonIn record;
    record.node_ = &state_->root[index];
    record.state_ = state_.get();
    state_->recordIndex = index;
    state_->record = &state_->root[index];
    return record;
}

JsonIn JsonDocument::SingleRecord() {
    if (!state_->parsed) return {};
    JsonIn record;
    record.node_ = &state_->root;
    record.state_ = state_.get();
    // Without an index, messages show the record only if it has an id, as "record (id 7)".
    state_->recordIndex = JsonIn::kNoIndex;
    state_->record = &state_->root;
    return record;
}

bool JsonDocument::HasProblems() const {
    return !state_->problems.empty();
}

void JsonDocument::TakeProblems(std::string& error, std::vector<std::string>& problems) {
    problems = std::move(state_->problems);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    state_->problems.clear();
    error.clear();
    if (problems.empty()) return;
    error = problems.front();
    // The first problem is already in error, so it is left out of the count: three listed and none
    // unlisted give "(and 2 more problems)".
    std::size_t others = problems.size() - 1 + state_->unlisted;
    if (others > 0) error += fmt::format(" (and {} more problem{})", others, others == 1 ? "" : "s");
}

}  // namespace platform
