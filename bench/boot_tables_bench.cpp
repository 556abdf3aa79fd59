// What the boot spends on the tables: every table of content/ parsed and indexed, and the saved
// inventory of a full bag read back, on the store the game runs on.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/language_manager.h"
#include "data/level_table.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "platform/prefs/caching_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

namespace {

using namespace kaltor;

// Takes the path without its ".json". A file that cannot be opened gives an empty string, not an
// error.
std::string Content(const std::string& path) {
    std::ifstream in(std::string(KALTOR_SOURCE_CONTENT_DIR) + "/" + path + ".json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the files as it is constructed, so one object made before the timed loop keeps disk reads
// out of the figures.
struct Texts {
    std::string language = Content("Data/Language"), monsters = Content("Data/Monsters"),
                levels = Content("Data/Levels"), skills = Content("Data/Skills"),
                skillList = Content("Data/SkillList"), equipment = Content("Data/Equipment"),
                attributes = Content("Data/Attributes"), enemies = Content("Data/Enemies"),
                rooms = Content("Data/RoomMessage"), unlock = Content("Data/unlockData");
};

// A bag filled to its 18 places with upgraded items, every slot worn, and material stacks.
void FillInventory(const Texts& texts) {
    EquipmentManager::Init(texts.equipment, texts.attributes);
    const int worn[] = {20004, 30105, 40206, 40305, 50104, 50203};
    // The slot is the index into worn, so the array needs at least kSlotCount entries.
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
        EquipmentManager::EquipmentByData(worn[slot], slot);
    // The remainders 4, 3 and 7 share no factor, so the ids would repeat only after 84 steps and
    // these 18 all differ: i = 5 gives 20000 + 10000 + 200 + 5 = 30205.
    for (int i = 0; i < 18; ++i)
        EquipmentManager::AddItem(20000 + (i % 4) * 10000 + (i % 3) * 100 + i % 7, 1);
    for (int i = 0; i < 18; ++i)
        for (int level = 0; level < 12; ++level)
            EquipmentManager::UpdateItemLevel(BagItemType::背包装备, i, true);
    for (int id : {10100, 10101, 10102, 10103, 10002, 10003, 10004}) EquipmentManager::AddItem(id, 40);
}

void BM_BootEveryTableAndAFullBag(benchmark::State& state) {
    // mkdtemp replaces the six X in place, so the string must be writable and end with them;
    // afterwards dir names the real folder.
    std::string dir = (std::filesystem::temp_directory_path() / "kaltor-boot-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        // The inner block makes the store go away before its folder is removed below.
        auto opened = platform::OpenSqlitePrefStore(dir);
        if (!opened.ok()) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        auto store = platform::MakeCachingPrefStore(std::move(opened.store));
        // Bind gets a bare pointer while the local store keeps ownership, hence the Bind(nullptr)
        // before the block ends.
        SetInfo::Bind(store.get());
        const Texts texts;
        FillInventory(texts);
        // The tables are loaded again in every pass, over the bag filled beforehand. catalogue and
        // rooms are locals of the loop, so freeing them is timed too.
        for (auto _ : state) {
            LanguageManager::Init(texts.language, "Data/Language");
            MonsterInfo::Init(texts.monsters);
            GameData::Init(texts.levels);
            SkillMessage::Init(texts.skills, texts.skillList);
            EquipmentManager::Init(texts.equipment, texts.attributes);
            EnemyIndex catalogue = LoadEnemyIndex(texts.enemies);
            Rooms rooms = LoadRooms(texts.rooms);
            benchmark::DoNotOptimize(catalogue);
            benchmark::DoNotOptimize(rooms);
        }
        state.counters["bag"] = static_cast<double>(EquipmentManager::equipmentInBag().size());
        SetInfo::Bind(nullptr);
    }
    // With an error_code, a failed removal does not throw and leaves the measured result standing.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BootEveryTableAndAFullBag)->Unit(benchmark::kMillisecond);

}  // namespace
