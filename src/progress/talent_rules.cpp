/*
 * Prices, draws and applies the random talents. Draw takes its price from DrawPrice and its
 * verdict from Refusal, shuffles the positions given by Candidates, then pays and calls RaiseLevel
 * inside one store group. The saved level is what the rest hangs on: it sets the price, ends a
 * talent's candidacy at the top and gives the totals shown after a draw. RaiseLevel also adds to a
 * separate saved stat, so level and stat have to be written together.
 */
#include "progress/talent_rules.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/log.h"
#include "platform/numbers/number_text.h"
#include "platform/numbers/saturating.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

void AddTo(const SavedFloat& stat, float addition) {
    stat.Set(stat() + addition);
}

void AddTo(const SavedInt& stat, float addition) {
    stat.Set(platform::SaturatingAdd(stat(), platform::SaturatingToInt(addition)));
}

}  // namespace

bool TalentRules::IsTalent(Skilltype type) {
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// Only how the number is written is decided here; the saved value stays a plain fraction or
// amount. For 生命回复加成 a total of 0.015 is written as 1.5, with "% " after it in the tip.
TalentBonusForm TalentRules::BonusForm(Skilltype type) {
    switch (type) {
        case Skilltype::生命回复加成:
            return {true, 1, "% "};
        case Skilltype::吸血比例:
        case Skilltype::装备强化:
            return {true, 0, "% "};
        case Skilltype::攻击速度加成:
        case Skilltype::暴击率:
            return {true, 0, "%"};
        case Skilltype::攻击距离:
            return {false, 2, ""};
        default:
            return {false, 0, ""};
    }
}

std::string TalentRules::FormatBonus(Skilltype type, float total) {
    const TalentBonusForm form = BonusForm(type);
    return platform::FormatFixed(form.percent ? total * 100.0f : total, form.digits);
}

int TalentRules::Level(Skilltype type) {
    return SetInfo::GetRandomSkill_Level(type);
}

int TalentRules::DrawPrice(std::span<const Skilltype> talents) {
    // The sum is kept in 64 bits, so even huge saved levels cannot overflow it before the result
    // is clamped to an int.
    std::int64_t levels = 0;
    for (Skilltype type : talents) levels += std::max(0, Level(type));
    // With 12 levels held together the price is 12 * 50 + 100 = 700 stones; with none it is the
    // base 100.
    return platform::SaturateToInt(levels * kPricePerLevel + kBasePrice);
}

int TalentRules::DrawPrice(std::span<const TalentSlot> slots) {
    std::vector<Skilltype> types;
    types.reserve(slots.size());
    for (const TalentSlot& slot : slots) types.push_back(slot.type);
    return DrawPrice(std::span<const Skilltype>(types));
}

// The results are positions in `slots`, not in kTypes, so they only make sense with the same span.
std::vector<int> TalentRules::Candidates(std::span<const TalentSlot> slots) {
    std::vector<int> below;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (IsTalent(slots[i].type) && Level(slots[i].type) < kTopLevel) below.push_back(static_cast<int>(i));
    return below;
}

int TalentRules::StonesHeld() {
    return EquipmentManager::GetMatSize(kStoneItemId);
}

// The candidates are tested first, so once all talents are at the top the answer is NothingLeft,
// however few stones are held.
TalentDrawRefusal TalentRules::Refusal(std::span<const TalentSlot> slots) {
    if (Candidates(slots).empty()) return TalentDrawRefusal::NothingLeft;
    if (StonesHeld() < DrawPrice(slots)) return TalentDrawRefusal::TooFewStones;
    return TalentDrawRefusal::None;
}

TalentDraw TalentRules::Draw(std::span<const TalentSlot> slots, platform::RandomSource& random) {
    TalentDraw draw;
    draw.price = DrawPrice(slots);
    // Judged before `random` is touched. It also guarantees at least one candidate, which back()
    // below relies on.
    draw.refusal = Refusal(slots);
    if (draw.refusal != TalentDrawRefusal::None) return draw;

    // Each place swaps with one drawn from the whole list, its own included.
    draw.order = Candidates(slots);
    const int count = static_cast<int>(draw.order.size());
    for (int i = 0; i < count; ++i)
        std::swap(draw.order[static_cast<std::size_t>(i)],
                  draw.order[static_cast<std::size_t>(random.Range(0, count))]);
    // The value is a slot position taken out of `order`, so it indexes `slots` directly.
    draw.won = draw.order.back();
    const TalentSlot& slot = slots[static_cast<std::size_t>(draw.won)];

    bool paid = false;
    // The level rises only if the bag gave the stones, and both writes belong to the same group.
    SetInfo::Together([&] {
        paid = EquipmentManager::MinusItem(kStoneItemId, draw.price);
        if (paid) RaiseLevel(slot);
    });
    if (!paid) {
        // The stones were counted a moment ago; a bag that cannot give them is out of step.
        platform::LogError("the talent draw could not take {} talent stones from the bag; nothing was drawn",
                           draw.price);
        // The result is turned back into a plain refusal, so a caller finds no order to animate
        // and no winner; the price stays filled in.
        draw.refusal = TalentDrawRefusal::TooFewStones;
        draw.order.clear();
        draw.won = -1;
        return draw;
    }
    draw.levelAfter = Level(slot.type);
    // Both totals are worked out from the level, not read from the saved stat. With an addition of
    // 0.03 and a new level of 4 they are 0.09 and 0.12.
    draw.totalBefore = slot.addition * static_cast<float>(draw.levelAfter - 1);
    draw.totalAfter = slot.addition * static_cast<float>(draw.levelAfter);
    EquipmentManager::OnPropertyChanged.Raise();
    RandomEvent.Raise();
    return draw;
}

// There is no test against kTopLevel here: Draw keeps the limit by picking from Candidates, and
// another caller has to keep it itself.
void TalentRules::RaiseLevel(const TalentSlot& slot) {
    if (!IsTalent(slot.type)) {
        platform::LogError(
            "{} is no talent and was not raised; give the talent slot one of the nine talent types",
            SkilltypeName(slot.type));
        return;
    }
    SetInfo::SetRandomSkill_Level(slot.type, platform::SaturatingAdd(Level(slot.type), 1));
    switch (slot.type) {
        case Skilltype::攻击力:
            return AddTo(SetInfo::Skill_Attack, slot.addition);
        case Skilltype::生命上限:
            return AddTo(SetInfo::Skill_HP_Max, slot.addition);
        case Skilltype::生命回复加成:
            return AddTo(SetInfo::Skill_HP_Recover_percent, slot.addition);
        case Skilltype::吸血比例:
            return AddTo(SetInfo::Skill_Leech, slot.addition);
        case Skilltype::攻击速度加成:
            return AddTo(SetInfo::Skill_Attack_Speed_percent, slot.addition);
        case Skilltype::暴击率:
            return AddTo(SetInfo::Skill_Crit, slot.addition);
        case Skilltype::攻击距离:
            return AddTo(SetInfo::Skill_Attack_Distance, slot.addition);
        case Skilltype::伤害减免:
            return AddTo(SetInfo::Skill_Miss_Hurt, slot.addition);
        case Skilltype::装备强化:
            // The strengthening talent makes the hero harder to hit.
            return AddTo(SetInfo::Skill_Elude, slot.addition);
        // Each type in kTypes has a case above. A talent added there needs one here too, or its
        // level would rise without its stat.
        default:
            return;
    }
}

bool TalentDrawAffordable() {
    // The additions stay 0, since Refusal looks only at the slot types.
    std::array<TalentSlot, TalentRules::kTypes.size()> slots;
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].type = TalentRules::kTypes[i];
    return TalentRules::Refusal(slots) == TalentDrawRefusal::None;
}

}  // namespace kaltor
