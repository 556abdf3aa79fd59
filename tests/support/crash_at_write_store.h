#pragma once
// A store that plays the process being killed at its n-th write: the game goes on reading and
// writing as if nothing happened, while `AfterCrash()` keeps what a restart would find, that is
// what had landed before that write (a write inside a group counts as landed only once the whole
// group has). Run a compound change once for every n up to its number of writes to see that each
// cut leaves the old state or the new one, never a mix.

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace kaltor::testing {

class CrashAtWriteStore : public platform::PrefStore {
public:
    using Value = std::variant<int, float, std::string>;
    using Contents = std::map<std::string, Value, std::less<>>;

    // 1 kills at the first write; 0 never.
    explicit CrashAtWriteStore(int crashAtWrite = 0) : crashAt_(crashAtWrite) {}
    // Kills at the n-th write from now (after a set-up whose writes should not count).
    void Arm(int n) { crashAt_ = writes_ + n; }

    // What a restart reads, or the live contents when the crash never came.
    Contents AfterCrash() const { return crashed_ ? *crashed_ : ContentsOf(*live_); }
    bool Crashed() const { return crashed_.has_value(); }
    int Writes() const { return writes_; }

    bool HasKey(std::string_view key) const override { return live_->HasKey(key); }
    int GetInt(std::string_view key, int def) const override { return live_->GetInt(key, def); }
    float GetFloat(std::string_view key, float def) const override { return live_->GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return live_->GetString(key, def);
    }
    std::optional<platform::PrefKind> KindOf(std::string_view key) const override {
        return live_->KindOf(key);
    }
    std::vector<std::string> Keys() const override { return live_->Keys(); }

    void SetInt(std::string_view key, int value) override {
        Write();
        live_->SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        Write();
        live_->SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        Write();
        live_->SetString(key, value);
    }
    void DeleteKey(std::string_view key) override {
        Write();
        live_->DeleteKey(key);
    }
    void DeleteAll() override {
        Write();
        live_->DeleteAll();
    }

    void Transaction(const std::function<void()>& group) override {
        if (depth_ == 0) landed_ = ContentsOf(*live_);
        ++depth_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        live_->Transaction(group);
    }

    static Contents ContentsOf(const platform::PrefStore& store) {
        Contents all;
        for (const std::string& key : store.Keys()) {
            switch (store.KindOf(key).value_or(platform::PrefKind::String)) {
                case platform::PrefKind::Int:
                    all[key] = store.GetInt(key);
                    break;
                case platform::PrefKind::Float:
                    all[key] = store.GetFloat(key);
                    break;
                case platform::PrefKind::String:
                    all[key] = store.GetString(key);
                    break;
            }
        }
        return all;
    }

private:
    void Write() {
        ++writes_;
        if (crashed_ || writes_ != crashAt_) return;
        crashed_ = depth_ > 0 ? landed_ : ContentsOf(*live_);
    }

    std::unique_ptr<platform::PrefStore> live_ = platform::MakeMemoryPrefStore();
    int crashAt_ = 0;
    int writes_ = 0;
    int depth_ = 0;
    Contents landed_;
    std::optional<Contents> crashed_;
};

}  // namespace kaltor::testing
