// Turning items into other items: materials into equipment, three equal items into the next one,
// and equipment back into coins and materials.

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "progress/equipment_manager_state.h"
#include "progress/set_info.h"

namespace kaltor {

using inventory_detail::EquipEventArgument;
using inventory_detail::HoldsItem;
using inventory_detail::InOneSave;
using inventory_detail::IsBagPosition;
using inventory_detail::IsSlot;
using inventory_detail::S;

namespace {

constexpr std::size_t kComposeInputs = 3;

// Gives the materials of a refund or a split. A material the table lacks is reported and skipped.
void GiveMaterials(int materialId, int count) {
    // A refund for items that were never upgraded arrives here with id 0 and count 0 and is passed
    // over without a report. The stack is changed in memory, and the caller saves it.
    if (materialId <= 0 || count <= 0) return;
    const Equipment* record = EquipmentManager::GetEquipmentDataByID(materialId);
    if (!record) {
        platform::LogError(
            "{} of material {} were to be given back, but the equipment table (Data/Equipment) has no item "
            "{}; they were not given; add the material to the table",
            count, materialId, materialId);
        return;
    }
    inventory_detail::AddToStack(*record, count);
}

// Points into the live bag or worn slot, or is null when the position is out of range or the slot
// holds no item. The pointer must not be used after the bag or that slot changes.
const Equipment* InputItem(const ComposeData& input) {
    if (input.inBag)
        return IsBagPosition(input.index) ? &S().bag[static_cast<std::size_t>(input.index)] : nullptr;
    return EquipmentManager::WornItem(input.index);
}

// Why the inputs cannot be composed, or empty when they can.
std::string ComposeProblem(const std::vector<ComposeData>& inputs) {
    // The count is checked first because the later steps read inputs.front(). The remaining checks
    // run from the single input to the group, and the first failure supplies the message.
    if (inputs.size() != kComposeInputs)
        return fmt::format("{} items were given and a composition takes {}", inputs.size(), kComposeInputs);
    // The pair keeps the two numberings apart: bag position 2 and worn slot 2 are different items,
    // while the same place named twice would let one item count as two.
    std::set<std::pair<bool, int>> seen;
    for (const ComposeData& input : inputs) {
        const char* where = input.inBag ? "bag position" : "worn slot";
        if (!seen.insert({input.inBag, input.index}).second)
            return fmt::format("{} {} was given twice", where, input.index);
        const Equipment* item = InputItem(input);
        if (!item) return fmt::format("{} {} holds no item", where, input.index);
        // The caller's candidates may have been collected before the lists changed, so a position
        // can now hold another item. Comparing ids stops that item from being consumed by mistake.
        if (item->id != input.id)
            return fmt::format("{} {} holds item {}, not {}; the list is out of date", where, input.index,
                               item->id, input.id);
    }
    // The loop above has shown that each input holds an item, so this dereference needs no null
    // check. It also proved that input.id equals the held id, so comparing the input ids below
    // compares the items.
    const Equipment& first = *InputItem(inputs.front());
    for (const ComposeData& input : inputs)
        if (input.id != first.id)
            return fmt::format("the items are not all the same ({} and {})", first.id, input.id);
    if (first.quality == EquipmentQuality::黑)
        return fmt::format("item {} is black and composes no further", first.id);
    const auto target = ComposeTargetId(first.id);
    if (!target || !EquipmentManager::GetEquipmentDataByID(*target))
        return fmt::format("the equipment table (Data/Equipment) has no item {} to compose {} into",
                           first.id + 1LL, first.id);
    return {};
}

}  // namespace

bool EquipmentManager::CompoundItem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= S().materials.size()) {
        platform::LogError(
            "CompoundItem: {} is not a material stack position (the bag holds {} stacks); "
            "nothing was composed",
            index, S().materials.size());
        return false;
    }
    // A copy, because TakeFromStack erases the stack when it reaches 0 and its fields would be
    // gone with it.
    const Equipment stack = S().materials[static_cast<std::size_t>(index)];
    // A material without a target of its own in the compoundable range is an ordinary case, so it
    // returns false without a report.
    if (stack.TargetID < kLowestCompoundTarget) return false;
    const Equipment* target = GetEquipmentDataByID(stack.TargetID);
    if (!target) {
        platform::LogError(
            "CompoundItem: material {} composes into item {}, which the equipment table "
            "(Data/Equipment) lacks; nothing was composed",
            stack.id, stack.TargetID);
        return false;
    }
    // A CompoundCount below 1 is refused as well, since it would make an item without using up any
    // material. A stack of 12 with a count of 10 passes and keeps 2.
    if (stack.CompoundCount < 1 || stack.size < stack.CompoundCount) {
        platform::LogError(
            "CompoundItem: material {} needs {} for one composition and the stack holds {}; nothing "
            "was composed",
            stack.id, stack.CompoundCount, stack.size);
        return false;
    }
    inventory_detail::TakeFromStack(stack.id, stack.CompoundCount);
    // A target that is itself a material joins its stack; any other target becomes a separate bag
    // item with its own attributes.
    if (target->itemType == ItemsType::装备碎片) {
        inventory_detail::AddToStack(*target, 1);
    } else {
        S().bag.push_back(inventory_detail::MakeItem(*target));
    }
    // The material taken and the item made may sit in different lists, so both are saved as one
    // group and neither change can be stored without the other.
    InOneSave([] {
        SaveBag_Equ();
        SaveBag_Mat();
    });
    OnItemUpdate.Raise(target->icon_Name, target->qualityValue());
    return true;
}

std::vector<ComposeData> EquipmentManager::ComposeCandidates() {
    std::vector<ComposeData> candidates;
    // The index means a bag position or a worn slot depending on inBag. Together with the id it is
    // what ComposeEquipment later checks against the lists.
    auto candidate = [](const Equipment& item, int index, bool inBag) {
        return ComposeData{item.id, item.level, item.icon_Name, item.qualityValue(), index, inBag};
    };
    for (std::size_t i = 0; i < S().bag.size(); ++i)
        candidates.push_back(candidate(S().bag[i], static_cast<int>(i), true));
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (const Equipment* item = WornItem(slot)) candidates.push_back(candidate(*item, slot, false));
    return candidates;
}

ComposeOutcome EquipmentManager::ComposeEquipment(const std::vector<ComposeData>& inputs) {
    // All checks finish before the first change, so a refused composition leaves bag, slots and
    // coins as they were.
    if (std::string problem = ComposeProblem(inputs); !problem.empty()) {
        platform::LogError("ComposeEquipment: {}; nothing was composed", problem);
        return {};
    }
    const int id = inputs.front().id;
    // Refers to the table record and not to a list entry, so it stays valid through the removals
    // below.
    const Equipment& made = *GetEquipmentDataByID(id + 1);

    ComposeOutcome outcome;
    outcome.newId = made.id;
    std::vector<int> bagPositions;
    std::vector<int> wornSlots;  // in the order the inputs name them
    // Refunds are summed while the items are still in place, since InputItem looks them up by
    // position. Inputs at levels 1, 1 and 3 with CoinSize 300 refund 15 materials and 1800 coins.
    for (const ComposeData& input : inputs) {
        const Equipment& item = *InputItem(input);
        const ItemReturn invested = InvestedIn(item);
        // An input at level 1 returns material id 0; skipping it keeps that 0 from overwriting the
        // id taken from an upgraded input.
        if (invested.materials > 0 || invested.coins > 0) {
            outcome.refund.materialId = invested.materialId;
            outcome.refund.materials = platform::SaturatingAdd(outcome.refund.materials, invested.materials);
            outcome.refund.coins = platform::SaturatingAdd(outcome.refund.coins, invested.coins);
        }
        (input.inBag ? bagPositions : wornSlots).push_back(input.index);
    }

    // From the highest position down, so that no removal shifts a position still to come.
    std::sort(bagPositions.begin(), bagPositions.end(), std::greater<>());
    for (int position : bagPositions) S().bag.erase(S().bag.begin() + position);
    // All named slots are emptied first, and the new item then fills the first of them. With worn
    // inputs 3 and 2, in that order, slot 3 gets the item and slot 2 stays empty.
    for (int slot : wornSlots) S().worn[static_cast<std::size_t>(slot)].reset();
    if (wornSlots.empty()) {
        S().bag.push_back(inventory_detail::MakeItem(made));
    } else {
        outcome.wornSlot = wornSlots.front();
        S().worn[static_cast<std::size_t>(outcome.wornSlot)] = inventory_detail::MakeItem(made);
    }
    // Must come before the save below, which writes the material stacks.
    GiveMaterials(outcome.refund.materialId, outcome.refund.materials);
    // Consumed items, the new item, materials and coins are stored as one group, so a restart
    // cannot find the inputs gone without their refund.
    InOneSave([&] {
        SaveBag_Equ();
        SaveBag_Mat();
        SaveEquipment();
        if (outcome.refund.coins > 0) SetInfo::AddCoins(outcome.refund.coins);
    });
    outcome.composed = true;

    if (!wornSlots.empty()) {
        // Judged by the kind of slot, because the items that were worn there have already been
        // removed.
        const bool pets = std::any_of(wornSlots.begin(), wornSlots.end(), [](int slot) {
            return tp[static_cast<std::size_t>(slot)] == EquipmentType::宠物;
        });
        if (pets) OnPetChanged.Raise();
        UpdatePlayerProperty();
    }
    if (wornSlots.empty()) {
        OnItemUpdate.Raise(made.icon_Name, made.qualityValue());
    } else {
        OnItemUpdate.Raise("", 0);
    }
    // Raised for the emptied slots too, after the sheet is recomputed. The argument becomes -1
    // while the weapon slot holds no item, so two rings composed without a weapon raise -1 twice.
    for (int slot : wornSlots) OnEquipItem.Raise(EquipEventArgument(slot));
    return outcome;
}

// Changes nothing, and passes over bad or repeated positions without a report: {4, 4, 9} in a bag
// of six counts position 4 once.
SplitYield EquipmentManager::SplitPreview(const std::vector<int>& bagPositions) {
    SplitYield yield;
    std::set<int> seen;
    for (int position : bagPositions) {
        if (!IsBagPosition(position) || !seen.insert(position).second) continue;
        AddToYield(yield, SplitReturn(S().bag[static_cast<std::size_t>(position)]));
    }
    return yield;
}

std::optional<SplitYield> EquipmentManager::SplitEquipment(const std::vector<int>& bagPositions) {
    std::vector<int> positions = bagPositions;
    // Descending order serves two purposes: equal positions become neighbours, which std::unique
    // needs, and each later erase leaves the lower positions unshifted. {2, 5, 2} becomes {5, 2}.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // The whole selection is checked before anything is removed, so one bad position refuses the
    // split without a partial result.
    for (int position : positions) {
        if (!IsBagPosition(position)) {
            platform::LogError(
                "SplitEquipment: {} is not a position in the bag, which holds {} items; nothing was "
                "split",
                position, S().bag.size());
            return std::nullopt;
        }
    }
    // An empty selection succeeds with an empty yield, distinct from the nullopt of a refusal, and
    // causes no save or event.
    if (positions.empty()) return SplitYield{};

    // Has to be computed before the erases, as the positions refer to the bag as it stands now.
    const SplitYield yield = SplitPreview(bagPositions);  // materials in the order the player chose
    for (int position : positions) S().bag.erase(S().bag.begin() + position);
    for (const auto& [materialId, count] : yield.materials) GiveMaterials(materialId, count);
    InOneSave([&] {
        SaveBag_Equ();
        SaveBag_Mat();
        if (yield.coins > 0) SetInfo::AddCoins(yield.coins);
    });
    OnItemUpdate.Raise("", 0);
    return yield;
}

}  // namespace kaltor
