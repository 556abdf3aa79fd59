#pragma once
// One saved value: the preference key it lives under, its kind, and what a key never written reads
// as. SetInfo declares one of these per value, so key, kind and default stand on one line each.
// Reading (`SetInfo::Coin_Count()`) asks the store every time; `Set` writes the store at once.

#include <string_view>

#include "platform/event.h"
#include "progress/save_keys.h"

namespace kaltor {

namespace saved_detail {

// A key without the prefix would be a new, empty value in every existing save; refused when the
// program is compiled.
consteval std::string_view PrefixedKey(std::string_view key) {
    if (!key.starts_with(save_keys::kSaveKeyTitle)) throw "a saved key starts with \"Kaltor_\"";
    return key;
}

}  // namespace saved_detail

// A 32-bit int. With `modulo` above 0 the value counts round: Set stores value % modulo (the sign
// of a negative value is kept, as the integer remainder does).
class SavedInt {
public:
    consteval SavedInt(std::string_view key, int def, int modulo = 0)
        : key_(saved_detail::PrefixedKey(key)), def_(def), modulo_(modulo) {}
    int operator()() const;
    void Set(int value) const;
    std::string_view key() const { return key_; }
    int defaultValue() const { return def_; }

private:
    std::string_view key_;
    int def_;
    int modulo_;
};

// A 32-bit float.
class SavedFloat {
public:
    consteval SavedFloat(std::string_view key, float def) : key_(saved_detail::PrefixedKey(key)), def_(def) {}
    float operator()() const;
    void Set(float value) const;
    std::string_view key() const { return key_; }
    float defaultValue() const { return def_; }

private:
    std::string_view key_;
    float def_;
};

// A flag kept as an int: any stored int above 0 reads true; Set stores 1 or 0. `changed`, when
// given, is raised after the write with the value written.
class SavedBool {
public:
    consteval SavedBool(std::string_view key, bool def, platform::Event<bool>* changed = nullptr)
        : key_(saved_detail::PrefixedKey(key)), def_(def), changed_(changed) {}
    bool operator()() const;
    void Set(bool value) const;
    std::string_view key() const { return key_; }
    bool defaultValue() const { return def_; }

private:
    std::string_view key_;
    bool def_;
    platform::Event<bool>* changed_;
};

// A currency count (an int, 0 at first). After each write `changed` is raised with the count read
// back from the store and the count written; the two differ only when the save failed.
class SavedCurrency {
public:
    consteval SavedCurrency(std::string_view key, platform::Event<int, int>* changed)
        : key_(saved_detail::PrefixedKey(key)), changed_(changed) {}
    int operator()() const;
    void Set(int value) const;
    std::string_view key() const { return key_; }
    int defaultValue() const { return 0; }

private:
    std::string_view key_;
    platform::Event<int, int>* changed_;
};

}  // namespace kaltor
