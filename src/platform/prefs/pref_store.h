#pragma once
// The player's saved preferences and progress: a key-value store of ints, floats and strings.
// Callers read the saved value on every use and every change is saved at once, so the store never
// holds values of its own that could drift from what is saved. See docs/prefs.md for the choices.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PrefKind { Int, Float, String };

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // A getter returns `def` when the key is missing or holds another kind; values are never
    // converted between kinds.
    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;

    // A set replaces both the value and the kind of the key.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    virtual std::optional<PrefKind> KindOf(std::string_view key) const = 0;
    // All keys, sorted by their bytes.
    virtual std::vector<std::string> Keys() const = 0;

    // Runs `group`; the changes it makes land together or not at all. If `group` throws, its changes
    // are undone and the exception goes on to the caller. A nested call joins the outer group: its
    // changes land when the outermost group ends, and a throw undoes only the nested part.
    virtual void Transaction(const std::function<void()>& group) = 0;
};

}  // namespace platform
