// Loading the item tables and the saved inventory, and writing the inventory back.

#include <string>

#include "data/repeated_ids.h"
#include "platform/json/json_records.h"
#include "platform/log.h"
#include "progress/equipment_manager_state.h"
#include "progress/kept_aside.h"
#include "progress/player_message.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"

namespace kaltor {

using inventory_detail::S;

namespace {

// Texts this short hold no list worth reading ("", "{}", "{\"data\":[]}" and the like).
constexpr std::size_t kShortestSavedList = 11;

// Fills equipmentDic, the lookup behind GetEquipmentDataByID. Only a text that does not parse
// returns false; repeated ids are logged and the load still succeeds.
bool LoadEquipmentTable(std::string_view text) {
    auto parsed = platform::ParseRecord<EquipmentList>(text, "Data/Equipment");
    if (!parsed.ok()) {
        platform::LogError(
            "{}; the equipment table that comes with the game is broken and must be fixed; until then "
            "no item can be added or made",
            parsed.error);
        return false;
    }
    std::size_t position = 0;
    std::vector<RepeatedId> repeats;
    for (Equipment& record : parsed.value.data) {
        // Copied out first because the emplace below may move from the record, and the id is still
        // needed to report a repeat.
        const int id = record.id;
        // emplace leaves an existing entry alone, so the first record wins. Positions count from
        // 0: a repeat in the second record is reported as record 1.
        if (!S().equipmentDic.emplace(id, std::move(record)).second) repeats.push_back({position, id});
        ++position;
    }
    LogRepeatedIds(
        platform::LogLevel::Error, repeats,
        [](const RepeatedId& r) {
            return fmt::format(
                "Data/Equipment: record {} repeats the id {}; the first record with that id is used and "
                "this one is skipped; give every item its own id",
                r.record, r.id);
        },
        {"Data/Equipment", "id", "skipped"});
    return true;
}

bool LoadAttributeTable(std::string_view text) {
    auto parsed = platform::ParseRecord<AttributeTable>(text, "Data/Attributes");
    if (!parsed.ok()) {
        platform::LogError(
            "{}; the attribute table that comes with the game is broken and must be fixed; until then "
            "items are made without their bonuses",
            parsed.error);
        return false;
    }
    std::size_t position = 0;
    std::vector<RepeatedId> repeats;
    for (const Attribute& record : parsed.value.data) {
        // Only a newly inserted record goes into the vector, so attributes holds the same records
        // as attributeDic, in table order and without repeats.
        if (S().attributeDic.emplace(record.id, record).second) {
            S().attributes.push_back(record);
        } else {
            repeats.push_back({position, record.id});
        }
        ++position;
    }
    LogRepeatedIds(
        platform::LogLevel::Error, repeats,
        [](const RepeatedId& r) {
            return fmt::format(
                "Data/Attributes: record {} repeats the id {}; the first record with that id is used and "
                "this one is skipped; give every attribute its own id",
                r.record, r.id);
        },
        {"Data/Attributes", "id", "skipped"});
    return true;
}

// The saved list under `key`, or none when it is absent, too short to hold a list, or unreadable
// (then kept aside under `backupKey`).
std::optional<std::vector<Equipment>> ReadSavedList(std::string_view key, std::string_view backupKey,
                                                    std::string_view what) {
    platform::PrefStore& store = SetInfo::Store();
    if (store.KindOf(key) != platform::PrefKind::String) return std::nullopt;
    std::string text = store.GetString(key);
    if (text.size() < kShortestSavedList) return std::nullopt;
    auto parsed = platform::ParseRecord<EquipmentList>(text, key);
    // A list that parses but is empty comes back as a present, empty vector, not as none.
    // LoadWornSlots treats the two differently.
    if (parsed.ok()) return std::move(parsed.value.data);
    // The text has to be kept before returning, because LoadWornSlots answers none by writing
    // empty slots over the key it was read from. The warning is given only when KeepAside reports
    // a new copy.
    const auto [keptAs, newlyKept] = KeepAside(store, backupKey, text);
    if (newlyKept) {
        platform::LogWarning(
            "the saved {} could not be read ({}); the text was kept as \"{}\" and the game goes on as if "
            "it were empty; the items in it can be recovered from there by hand",
            what, parsed.error, keptAs);
    }
    return std::nullopt;
}

void LoadWornSlots() {
    std::optional<std::vector<Equipment>> saved =
        ReadSavedList(save_keys::kWornEquipment, save_keys::kWornEquipmentUnreadable, "worn equipment");
    if (!saved) {
        // A first start (or an unreadable list, kept aside above): six empty slots, saved at once.
        EquipmentManager::SaveEquipment();
        return;
    }
    std::vector<Equipment>& records = *saved;
    // Stops at the shorter of the two lists: with 4 saved entries, the last two of the six slots
    // stay empty. A record whose id is not above kWornItemIdAbove leaves its slot empty too.
    for (std::size_t slot = 0; slot < records.size() && slot < S().worn.size(); ++slot) {
        if (records[slot].id > kWornItemIdAbove) S().worn[slot] = std::move(records[slot]);
    }
    // A list of the right length needs no correction, so nothing is written back.
    if (records.size() == S().worn.size()) return;

    int moved = 0;
    // With 8 saved entries and six slots, entries 6 and 7 are appended to the bag if their ids
    // pass the same test as above. A list that is too short skips this loop and leaves moved at 0.
    for (std::size_t i = S().worn.size(); i < records.size(); ++i) {
        if (records[i].id <= kWornItemIdAbove) continue;
        S().bag.push_back(std::move(records[i]));
        ++moved;
    }
    platform::LogWarning(
        "the saved worn equipment held {} entries instead of {}; it was made {} slots{}; the corrected "
        "lists are saved",
        records.size(), S().worn.size(), S().worn.size(),
        moved > 0 ? fmt::format(" and the {} items beyond the last slot were put in the bag", moved) : "");
    // A moved item leaves the worn list and enters the bag list, so both are written in one group.
    // Written apart, an interrupted save could lose the item or hold it twice.
    inventory_detail::InOneSave([moved] {
        EquipmentManager::SaveEquipment();
        if (moved > 0) EquipmentManager::SaveBag_Equ();
    });
}

// The bag must be read before the worn slots, since LoadWornSlots may append surplus items to it.
// In the other order, assigning the saved bag would discard them.
void LoadSavedInventory() {
    if (auto bag = ReadSavedList(save_keys::kBagEquipment, save_keys::kBagEquipmentUnreadable, "bag"))
        S().bag = std::move(*bag);
    if (auto materials =
            ReadSavedList(save_keys::kBagMaterial, save_keys::kBagMaterialUnreadable, "material stacks"))
        S().materials = std::move(*materials);
    LoadWornSlots();
}

void Save(std::string_view key, const std::vector<Equipment>& items) {
    SetInfo::Store().SetString(key, platform::WriteRecord(EquipmentList{items}));
}

}  // namespace

namespace inventory_detail {

State& S() {
    static State state;
    return state;
}

void InOneSave(const std::function<void()>& changes) {
    SetInfo::Together(changes);
}

}  // namespace inventory_detail

// Both tables are read even when the first one fails. The result speaks for the tables only: an
// unreadable saved list does not make it false.
bool EquipmentManager::Init(std::string_view equipmentTable, std::string_view attributeTable) {
    // The state is emptied first because the table loaders never overwrite an entry. Without this,
    // a second Init would keep the old records and report the new ones as repeats.
    S() = {};
    PlayerMessage::SetEquipmentParts({});
    const bool equipmentRead = LoadEquipmentTable(equipmentTable);
    const bool attributesRead = LoadAttributeTable(attributeTable);
    LoadSavedInventory();
    UpdatePlayerProperty();
    return equipmentRead && attributesRead;
}

// Gives null for an unknown id. The pointer refers to the record inside the dictionary, so it must
// not be kept across another Init, which replaces the state.
const Equipment* EquipmentManager::GetEquipmentDataByID(int id) {
    auto it = S().equipmentDic.find(id);
    return it == S().equipmentDic.end() ? nullptr : &it->second;
}

std::optional<Attribute> EquipmentManager::GetAttributeByID(int id) {
    auto it = S().attributeDic.find(id);
    if (it == S().attributeDic.end()) return std::nullopt;
    return it->second.Copy();
}

const std::unordered_map<int, Equipment>& EquipmentManager::EquipmentDic() {
    return S().equipmentDic;
}

const std::vector<Attribute>& EquipmentManager::attributes() {
    return S().attributes;
}

const std::vector<Equipment>& EquipmentManager::equipmentInBag() {
    return S().bag;
}

const std::vector<Equipment>& EquipmentManager::materialsInBag() {
    return S().materials;
}

const std::array<std::optional<Equipment>, EquipmentManager::kSlotCount>&
EquipmentManager::equipmentInClothing() {
    return S().worn;
}

// Copies everything, so later inventory changes do not show in the view. An empty slot becomes a
// default record, which keeps each index in worn equal to its slot number.
InventoryView EquipmentManager::Snapshot() {
    InventoryView view;
    for (const auto& slot : S().worn) view.worn.push_back(slot.value_or(Equipment{}));
    view.bag = S().bag;
    view.materials = S().materials;
    view.capacity = Capacity();
    return view;
}

void EquipmentManager::SaveBag_Equ() {
    Save(save_keys::kBagEquipment, S().bag);
}

void EquipmentManager::SaveBag_Mat() {
    // Sorts the live list, not a copy, so an index into materialsInBag taken before this call may
    // point at another stack afterwards.
    SortItems(S().materials);
    Save(save_keys::kBagMaterial, S().materials);
}

void EquipmentManager::SaveEquipment() {
    // An empty slot is saved as a record with the default values, as it always has been.
    std::vector<Equipment> slots;
    slots.reserve(S().worn.size());
    // Empty slots cannot be left out, because LoadWornSlots takes a record's position as its slot
    // number.
    for (const auto& slot : S().worn) slots.push_back(slot.value_or(Equipment{}));
    Save(save_keys::kWornEquipment, slots);
}

}  // namespace kaltor
