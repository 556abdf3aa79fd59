#pragma once
// A stat bonus carried by an item: a record of the attribute table, and also each item copy's own
// instance of it, whose value grows as the item is upgraded. An instance never shares storage with
// the table, so growing one item leaves the table and every other item as they were.

#include <vector>

#include "data/equipment_enums.h"

namespace kaltor {

struct Attribute {
    int id = 0;          // 0 marks an invalid instance
    float value = 0.0f;  // at item level 1 in the table; at the item's current level in an instance
    AttributeType type = AttributeType::攻击力;
    int nameID = 0;  // LanguageKey of the display name
    GrowthType growthType = GrowthType::multiply;
    float percent = 0.1f;  // growth parameter

    Attribute Copy() const { return *this; }
    friend bool operator==(const Attribute&, const Attribute&) = default;
};

template <class V>
void VisitFields(V& v, Attribute& a) {
    v("id", a.id);
    v("value", a.value);
    v("type", a.type);
    v("nameID", a.nameID);
    v("growthType", a.growthType);
    v("percent", a.percent);
}

// The attribute table text: {"data": [...]}.
struct AttributeTable {
    std::vector<Attribute> data;
};

template <class V>
void VisitFields(V& v, AttributeTable& t) {
    v("data", t.data);
}

// One upgrade of `instance`'s item from `levelBefore` to `levelBefore` + 1, in 32-bit float.
// `base` is the attribute's table record; the instance takes its `type` afterwards. Stepping an
// instance that started at the table value reproduces the closed forms of GrowthType.
void GrowAttribute(Attribute& instance, const Attribute& base, int levelBefore);

// What one more upgrade adds to `shown`, as the details screen previews it.
float NextGrowth(const Attribute& shown, const Attribute& base);

}  // namespace kaltor
