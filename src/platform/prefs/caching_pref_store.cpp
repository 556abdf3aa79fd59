/*
 * Answers reads of saved values from a map filled on first use, and passes writes on to the store
 * behind. Getters go through Lookup, which stores one Row per key, including keys that do not
 * exist. Setters and DeleteKey drop the key's row before writing. Const getters fill the map too,
 * so even reads must not run on two threads at once.
 */
#include "platform/prefs/caching_pref_store.h"

#include <string>
#include <unordered_map>

namespace platform {

namespace {

// What a key held when it was last read. A getter of the store behind answers its default when the
// key is missing, holds another kind, or holds a row it cannot use; asking twice with two different
// defaults tells a real value from a default without knowing why.
struct Row {
    std::optional<PrefKind> kind;
    std::optional<int> intValue;
    std::optional<float> floatValue;
    std::optional<std::string> stringValue;
};

// Together with std::equal_to<> this lets find take a string_view without building a std::string
// for each read.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

class CachingPrefStore final : public PrefStore {
public:
    explicit CachingPrefStore(std::unique_ptr<PrefStore> behind) : behind_(std::move(behind)) {}

    bool HasKey(std::string_view key) const override { return Lookup(key).kind.has_value(); }
    std::optional<PrefKind> KindOf(std::string_view key) const override { return Lookup(key).kind; }

    int GetInt(std::string_view key, int def) const override {
        const Row& row = Lookup(key);
        // The default is applied on each call and never stored, so callers with different defaults
        // each get their own.
        return row.kind == PrefKind::Int && row.intValue ? *row.intValue : def;
    }
    float GetFloat(std::string_view key, float def) const override {
        const Row& row = Lookup(key);
        return row.kind == PrefKind::Float && row.floatValue ? *row.floatValue : def;
    }
    std::string GetString(std::string_view key, std::string_view def) const override {
        const Row& row = Lookup(key);
        return row.kind == PrefKind::String && row.stringValue ? *row.stringValue : std::string(def);
    }

    void SetInt(std::string_view key, int value) override {
        // Dropped before the write, so nothing old remains if the write throws.
        Forget(key);
        behind_->SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Forget(key);
        behind_->SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Forget(key);
        behind_->SetString(key, value);
    }
    void DeleteKey(std::string_view key) override {
        Forget(key);
        behind_->DeleteKey(key);
    }
    void DeleteAll() override {
        rows_.clear();
        behind_->DeleteAll();
    }

    std::vector<std::string> Keys() const override { return behind_->Keys(); }

    void Transaction(const std::function<void()>& group) override {
        // A destructor does the clearing so that it also happens when the group throws. Reads
        // inside the group may have stored values that are then undone.
        struct ForgetAllOnExit {
            CachingPrefStore& store;
            ~ForgetAllOnExit() { store.rows_.clear(); }
        } forget{*this};
        behind_->Transaction(group);
    }

private:
    const Row& Lookup(std::string_view key) const {
        if (auto found = rows_.find(key); found != rows_.end()) return found->second;
        Row row;
        row.kind = behind_->KindOf(key);
        if (row.kind == PrefKind::Int) {
            int a = behind_->GetInt(key, 0);
            // A nonzero answer differs from the default and must be real. For 0 a second question
            // decides: a stored 0 answers 0 again, while an unusable row answers 1 and intValue
            // stays empty.
            if (a != 0 || behind_->GetInt(key, 1) == 0) row.intValue = a;
        } else if (row.kind == PrefKind::Float) {
            float a = behind_->GetFloat(key, 0.0f);
            // The same test for floats; a NaN compares unequal to 0 and is kept as a real value.
            if (!(a == 0.0f && behind_->GetFloat(key, 1.0f) == 1.0f)) row.floatValue = a;
        } else if (row.kind == PrefKind::String) {
            std::string a = behind_->GetString(key, "");
            if (!a.empty() || behind_->GetString(key, "-").empty()) row.stringValue = std::move(a);
        }
        // The reference stays valid when the map grows, but not once the row is erased, so getters
        // copy the value out at once.
        return rows_.emplace(std::string(key), std::move(row)).first->second;
    }

    void Forget(std::string_view key) {
        if (auto found = rows_.find(key); found != rows_.end()) rows_.erase(found);
    }

    std::unique_ptr<PrefStore> behind_;
    mutable std::unordered_map<std::string, Row, KeyHash, std::equal_to<>> rows_;
};

}  // namespace

std::unique_ptr<PrefStore> MakeCachingPrefStore(std::unique_ptr<PrefStore> behind) {
    return std::make_unique<CachingPrefStore>(std::move(behind));
}

}  // namespace platform
