#include "data/attribute.h"

namespace kaltor {

void GrowAttribute(Attribute& instance, const Attribute& base, int levelBefore) {
    // The first upgrade restarts from the table value, so an instance whose saved value has drifted
    // (or was hand-edited) is brought back onto its curve.
    const bool first = levelBefore <= 1;
    switch (base.growthType) {
        case GrowthType::add:
            instance.value = first ? base.value + base.percent : instance.value + base.percent;
            break;
        case GrowthType::multiply: {
            const float step = base.value * base.percent;
            instance.value = first ? base.value + step : instance.value + step;
            break;
        }
        case GrowthType::multiplyCurry:
            instance.value =
                first ? base.value + base.value * base.percent : instance.value * (1.0f + base.percent);
            break;
        case GrowthType::none:
            break;
    }
    instance.type = base.type;
}

float NextGrowth(const Attribute& shown, const Attribute& base) {
    switch (base.growthType) {
        case GrowthType::add:
            return base.percent;
        case GrowthType::multiply:
            return base.value * base.percent;
        case GrowthType::multiplyCurry:
            return shown.value * base.percent;
        case GrowthType::none:
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace kaltor
