// The inventory at boot and the attribute sheet in play. Init runs once per start, parsing both
// item tables and the saved lists; Attack is read on every blade hit, so one read must stay far
// below a microsecond-scale budget on the store the game really uses.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/json_records.h"
#include "platform/prefs/caching_pref_store.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"

namespace {

using namespace kaltor;

// Owns a temporary folder for one benchmark. Declare it before the store that writes there: locals
// are destroyed in reverse order, so the store goes first and the folder is removed after it.
class ScratchProfile {
public:
    ScratchProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kaltor-inventory-bench-XXXXXX").string();
        // path_ is set only when the folder was really made; otherwise it stays empty and the
        // destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchProfile() {
        // The error_code overload reports a failed removal through ec, so the destructor does not
        // throw for it.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

constexpr int kAttributeCount = 60;

// Builds attributes with ids 1 to kAttributeCount, the range EquipmentRecords draws its references
// from. Type and growth wrap round by remainder: id 45 gets value 50, type 1 and growth type 1.
std::string AttributeTableText() {
    AttributeTable table;
    for (int id = 1; id <= kAttributeCount; ++id) {
        Attribute a;
        a.id = id;
        a.value = 5.0f + static_cast<float>(id);
        a.type = static_cast<AttributeType>(id % 44);
        a.nameID = 200 + id;
        a.growthType = static_cast<GrowthType>(id % 4);
        a.percent = 0.05f;
        table.data.push_back(a);
    }
    return platform::WriteRecord(table);
}

// About 300 records: materials, then weapons, clothes, rings and pets in 7 qualities and several
// variants each, with names and descriptions in two languages as the real table has.
std::vector<Equipment> EquipmentRecords() {
    std::vector<Equipment> records;
    for (int m = 0; m < 20; ++m) {
        Equipment e;
        e.id = 10010 + m;
        e.itemType = ItemsType::装备碎片;
        e.icon_Name = "mat_" + std::to_string(e.id);
        e.name = {"Material " + std::to_string(m), "材料"};
        e.describes = {"Used to upgrade equipment.", "用于强化装备。"};
        records.push_back(e);
    }
    const EquipmentType kinds[] = {EquipmentType::武器, EquipmentType::衣服, EquipmentType::戒指,
                                   EquipmentType::宠物};
    // Four families of ten variants in seven qualities make 280 records, and the 20 materials
    // bring the list to 300. The id is put together from the three numbers: family 3, variant 4,
    // quality 2 is 30402, and kinds[family - 2] makes it clothes.
    for (int family = 2; family <= 5; ++family) {
        for (int variant = 0; variant < 10; ++variant) {
            for (int quality = 0; quality <= 6; ++quality) {
                Equipment e;
                e.id = family * 10000 + variant * 100 + quality;
                e.icon_Name = "item_" + std::to_string(e.id);
                e.name = {"Item " + std::to_string(e.id), "装备"};
                e.describes = {"A fine piece of equipment for the journey ahead.", "一件好装备。"};
                e.equipmentType = kinds[family - 2];
                e.quality = static_cast<EquipmentQuality>(quality);
                e.CoinSize = family <= 3 ? 500 : 300;
                // Gives 10012 to 10015, all among the material ids 10010 to 10029 made above.
                e.MatID = 10010 + family;
                // The offsets and remainders keep each reference within 1 to kAttributeCount, so
                // it names a record of AttributeTableText. Variant 4 in quality 2 gets attributes
                // 1 + 12 = 13 and 2 + 10 = 12, and buff 3 + 6 = 9. Changing the attribute count
                // keeps this true as long as it stays above 2.
                e.attributes = {1 + (variant * 3) % kAttributeCount,
                                2 + (quality * 5) % (kAttributeCount - 1)};
                e.buffids = {3 + (variant + quality) % (kAttributeCount - 2)};
                records.push_back(e);
            }
        }
    }
    return records;
}

// A full bag and six worn items, every one upgraded, and a stack of each material.
void SaveFullInventory(platform::PrefStore& store, const std::vector<Equipment>& records) {
    // The store stays bound on return, because the callers go on to measure with it. They must
    // unbind it before it is destroyed.
    SetInfo::Bind(&store);
    EquipmentManager::Init(platform::WriteRecord(EquipmentList{records}), AttributeTableText());
    // Indexed by slot. Each id has to exist in the generated records: family 2 to 5, variant 0 to
    // 9, quality 0 to 6.
    const int worn[] = {20003, 30104, 40205, 40306, 50402, 50503};
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
        EquipmentManager::EquipmentByData(worn[slot], slot);
    // The remainders by 4, 10 and 7 repeat together only after 140 steps, so the 24 ids are
    // distinct; the last, i = 23, is 50302.
    for (int i = 0; i < 24; ++i)
        EquipmentManager::AddItem(20000 + (i % 4) * 10000 + (i % 10) * 100 + i % 7, 1);
    // Nine upgrade calls for each bag position, made once all the items are in. The worn slots
    // below get twenty each.
    for (int i = 0; i < 24; ++i)
        for (int level = 0; level < 9; ++level)
            EquipmentManager::UpdateItemLevel(BagItemType::背包装备, i, true);
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
        for (int level = 0; level < 20; ++level)
            EquipmentManager::UpdateItemLevel(BagItemType::穿戴装备, slot, true);
    for (int m = 0; m < 20; ++m) EquipmentManager::AddItem(10010 + m, 50 + m);
}

// Saves the inventory first, then times Init alone on that saved state. The records passed to Init
// are the ones the inventory was saved with, so the saved ids are found in the table.
void RunInit(benchmark::State& state, platform::PrefStore& store) {
    const std::vector<Equipment> records = EquipmentRecords();
    SaveFullInventory(store, records);
    // Both tables are written to text outside the loop, so only reading them is timed.
    const std::string equipmentText = platform::WriteRecord(EquipmentList{records});
    const std::string attributeText = AttributeTableText();
    for (auto _ : state) benchmark::DoNotOptimize(EquipmentManager::Init(equipmentText, attributeText));
    state.counters["records"] = static_cast<double>(records.size());
    state.counters["bag"] = static_cast<double>(EquipmentManager::equipmentInBag().size());
    // The combined length of the three saved lists, which tells how much saved text lies behind
    // the measured time.
    state.counters["saved_bytes"] = static_cast<double>(store.GetString(save_keys::kBagEquipment).size() +
                                                        store.GetString(save_keys::kWornEquipment).size() +
                                                        store.GetString(save_keys::kBagMaterial).size());
    SetInfo::Bind(nullptr);
}

// The baseline without a database; comparing it with the SQLite run shows what the store itself
// adds to Init.
void BM_InventoryInit_MemoryStore(benchmark::State& state) {
    auto store = platform::MakeMemoryPrefStore();
    RunInit(state, *store);
}
BENCHMARK(BM_InventoryInit_MemoryStore)->Unit(benchmark::kMillisecond);

void BM_InventoryInit_SqliteStore(benchmark::State& state) {
    // Declared before opened, so the store is destroyed before its folder is removed.
    ScratchProfile profile;
    auto opened = platform::OpenSqlitePrefStore(profile.path());
    if (!opened.ok()) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    RunInit(state, *opened.store);
}
BENCHMARK(BM_InventoryInit_SqliteStore)->Unit(benchmark::kMillisecond);

// One read of the attack stat with a weapon worn that carries a low-life bonus, the worst case.
void RunAttack(benchmark::State& state, platform::PrefStore& store) {
    // The full inventory stays bound during the loop, so Attack is measured with six upgraded
    // items worn.
    SaveFullInventory(store, EquipmentRecords());
    PlayerMessage::Equi_LifeConverAttack = 1;
    // Stands in for a living hero with the fixed pair 300 and 600, so no scene is needed. It is
    // set to null again after the loop, so that no later benchmark inherits it.
    PlayerMessage::heroLife = [] { return HeroLife{300, 600}; };
    for (auto _ : state) benchmark::DoNotOptimize(PlayerMessage::Attack());
    PlayerMessage::heroLife = nullptr;
    SetInfo::Bind(nullptr);
}

void BM_PlayerAttack_MemoryStore(benchmark::State& state) {
    auto store = platform::MakeMemoryPrefStore();
    RunAttack(state, *store);
}
// With no unit set, times are shown in the library's default, nanoseconds, which suits a single
// read better than the milliseconds used for Init.
BENCHMARK(BM_PlayerAttack_MemoryStore);

// Reads SQLite without the cache, so the gap to BM_PlayerAttack_GameStore is what the cache saves.
void BM_PlayerAttack_SqliteStore(benchmark::State& state) {
    ScratchProfile profile;
    auto opened = platform::OpenSqlitePrefStore(profile.path());
    if (!opened.ok()) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    RunAttack(state, *opened.store);
}
BENCHMARK(BM_PlayerAttack_SqliteStore);

// The store the game runs on: the SQLite file behind the read cache.
void BM_PlayerAttack_GameStore(benchmark::State& state) {
    ScratchProfile profile;
    auto opened = platform::OpenSqlitePrefStore(profile.path());
    if (!opened.ok()) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    // The cache takes over the SQLite store, leaving opened.store empty, so everything from here
    // on goes through store.
    auto store = platform::MakeCachingPrefStore(std::move(opened.store));
    RunAttack(state, *store);
}
BENCHMARK(BM_PlayerAttack_GameStore);

}  // namespace
