#pragma once
// Read access to a parsed JSON text for the record templates in json_records.h. The JSON library
// stays inside json_in.cpp: a JsonIn is an opaque handle on one value of a JsonDocument, and it
// reports problems with the file, record and field path it stands for.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

namespace json_detail {
struct ReadState;
}

// Data tables are flat; anything deeper is a broken or hostile text, and refusing it keeps the
// readers' recursion (and the destruction of the tree) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 256;

struct JsonSyntaxError {
    std::size_t offset = 0;  // byte offset of the offending character, from 0
    int line = 1;            // from 1
    int column = 1;          // from 1, in bytes
    std::string reason;
};

// Where and why `text` is not JSON (or is nested deeper than kMaxJsonDepth); nullopt when it is fine.
std::optional<JsonSyntaxError> FindJsonSyntaxError(std::string_view text);

// One value inside a JsonDocument. Handles are cheap and live on the stack: a child keeps a pointer
// to the handle it came from to name its path in messages, so the parent must outlive it (true for
// the recursive readers, which pass handles down by reference).
class JsonIn {
public:
    JsonIn() = default;

    // False for a member that is absent.
    explicit operator bool() const { return node_ != nullptr; }

    // The member `name` of an object, or an absent handle when there is none (or this is no object).
    JsonIn Field(std::string_view name) const;
    // Reports a problem unless this is an object.
    bool ExpectObject() const;
    // Reports a problem unless this is an array; `count` receives its length.
    bool ExpectArray(std::size_t& count) const;
    // The element `index` of an array (index < count from ExpectArray).
    JsonIn Element(std::size_t index) const;

    // Calls f(std::string_view key, const JsonIn& value) for each member of an object, in key order.
    template <class F>
    void ForEachMember(F&& f) const {
        using Fn = std::remove_reference_t<F>;
        VisitMembers(&f, [](void* context, std::string_view key, const JsonIn& value) {
            (*static_cast<Fn*>(context))(key, value);
        });
    }

    // Each reader stores into `out` and returns true, or reports a problem, leaves `out` alone and
    // returns false.
    bool ReadBool(bool& out) const;
    // Whole numbers in [min, max]; a number written with a fraction of zero (3.0) is whole.
    bool ReadInteger(std::int64_t& out, std::int64_t min, std::int64_t max) const;
    // Any number; also "NaN", "Infinity" and "-Infinity", which is how such values are written.
    bool ReadFloat(float& out) const;
    bool ReadDouble(double& out) const;
    bool ReadString(std::string& out) const;

    // Reports `what` with this handle's place: `file: record 3 (id 7): field "a.b[2]": what`.
    void Fail(std::string_view what) const;

private:
    friend class JsonDocument;
    using MemberVisitor = void (*)(void* context, std::string_view key, const JsonIn& value);
    void VisitMembers(void* context, MemberVisitor visit) const;
    JsonIn Child(const void* node, std::string_view key, std::size_t index) const;
    void AppendPath(std::string& path) const;

    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    const void* node_ = nullptr;  // the library's value type, known only to json_in.cpp
    json_detail::ReadState* state_ = nullptr;
    const JsonIn* parent_ = nullptr;  // null for a record (the root of field paths)
    std::string_view key_;            // the member name, when the parent is an object
    std::size_t index_ = kNoIndex;    // the element index, when the parent is an array
};

// A parsed text plus the problems found while reading it.
class JsonDocument {
public:
    // `file` names the text in messages. A syntax error becomes the first problem.
    JsonDocument(std::string_view text, std::string_view file);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // For a table: reports a problem unless the text is an array; `count` receives its length.
    bool ExpectRecordArray(std::size_t& count);
    // Element `index` of the table, as a record: messages name it `record <index> (id <id>)`.
    JsonIn Record(std::size_t index);
    // The whole text as one record; absent when the text did not parse.
    JsonIn SingleRecord();

    bool HasProblems() const;
    // Moves the problems out: `error` gets the first (with a count of the others), `problems` all.
    void TakeProblems(std::string& error, std::vector<std::string>& problems);

private:
    std::unique_ptr<json_detail::ReadState> state_;
};

}  // namespace platform
