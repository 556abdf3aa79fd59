// The in-memory store. A group keeps a copy of the values from its start and puts it back when the
// group throws; the copies cost a map copy per group, which is fine for the sizes tests use.

#include <map>
#include <variant>

#include "platform/prefs/memory_pref_store.h"

namespace platform {

namespace {

// Each value's kind is the alternative its variant holds, so no separate kind has to be kept in
// step with it. The map's transparent `std::less<>` lets a `string_view` be looked up without
// building a string first.
class MemoryPrefStore final : public PrefStore {
public:
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

    int GetInt(std::string_view key, int def) const override { return Get<int>(key, def); }
    float GetFloat(std::string_view key, float def) const override { return Get<float>(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return Get<std::string>(key, std::string(def));
    }

    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }

    void DeleteKey(std::string_view key) override {
        if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    }
    void DeleteAll() override { values_.clear(); }

    std::optional<PrefKind> KindOf(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        // The bare cast is right only while the variant's alternatives stand in PrefKind's order;
        // the static_asserts below stop the build if either order changes.
        return static_cast<PrefKind>(it->second.index());
    }

    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(values_.size());
        // The map orders its keys by `std::string` comparison, which compares chars as unsigned
        // bytes, so the interface's byte order needs no sort here.
        for (const auto& [key, value] : values_) keys.push_back(key);
        return keys;
    }

    void Transaction(const std::function<void()>& group) override {
        // Nesting needs no depth count, because each level holds its own copy. If the outer group
        // sets a key to 1 and a nested one sets it to 2 and throws, the key is 1 again, and the
        // outer copy can still undo that too.
        Values before = values_;
        try {
            group();
        } catch (...) {
            values_ = std::move(before);
            throw;
        }
    }

private:
    // The order of the alternatives follows PrefKind.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    static_assert(std::is_same_v<std::variant_alternative_t<size_t(PrefKind::Int), Value>, int>);
    static_assert(std::is_same_v<std::variant_alternative_t<size_t(PrefKind::Float), Value>, float>);
    static_assert(std::is_same_v<std::variant_alternative_t<size_t(PrefKind::String), Value>, std::string>);

    template <class T>
    T Get(std::string_view key, T def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        // Null when the key holds another kind: after SetInt("a", 3), GetFloat("a", 0.5f) gives
        // 0.5, not 3.
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : def;
    }

    void Put(std::string_view key, Value value) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(std::string(key), std::move(value));
        } else {
            // Assigning the whole variant replaces the kind together with the value.
            it->second = std::move(value);
        }
    }

    Values values_;
};

}  // namespace

std::unique_ptr<PrefStore> MakeMemoryPrefStore() {
    return std::make_unique<MemoryPrefStore>();
}

}  // namespace platform
