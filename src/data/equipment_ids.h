#pragma once
// What the game reads from an item id. Equipment ids are family x 10000 + variant x 100 + quality,
// so the last digit is the quality and composing three of an id gives the id one above it.

#include <limits>
#include <optional>

namespace kaltor {

// Gems, and the small and middle keys (materials).
inline constexpr int kGemItemId = 10001;
inline constexpr int kSmallKeyItemId = 10003;
inline constexpr int kMiddleKeyItemId = 10004;
// The coin record of the item tables (the split preview shows coins as this item).
inline constexpr int kCoinItemId = 10000;

// A worn slot holds an item only when its record's id is above this (a saved empty slot is a record
// with the default id).
inline constexpr int kWornItemIdAbove = 100;
// Worn items count towards a composition only with ids above this.
inline constexpr int kComposableWornIdAbove = 10000;
// A material composes only into a target id of at least this.
inline constexpr int kLowestCompoundTarget = 10000;

// The quality digit of an id (0 white .. 6 black; 7 to 9 name no quality).
constexpr int QualityOfId(int id) {
    const int digit = id % 10;
    return digit < 0 ? -digit : digit;
}

// The item three of `id` compose into; none for the largest int, which has no id above it.
constexpr std::optional<int> ComposeTargetId(int id) {
    if (id == std::numeric_limits<int>::max()) return std::nullopt;
    return id + 1;
}

// The kind of the worn weapon. The member names are part of blade template paths.
enum class WeaponType : int {
    Light = 0,
    Weight = 1,
    Cycle = 2,
};

// Up to 20099 light, 20100 to 20199 heavy, 20200 and above circling.
constexpr WeaponType WeaponTypeOfId(int id) {
    if (id > 20199) return WeaponType::Cycle;
    if (id > 20099) return WeaponType::Weight;
    return WeaponType::Light;
}

constexpr const char* WeaponTypeName(WeaponType type) {
    switch (type) {
        case WeaponType::Light:
            return "Light";
        case WeaponType::Weight:
            return "Weight";
        case WeaponType::Cycle:
            return "Cycle";
    }
    return "Light";
}

}  // namespace kaltor
