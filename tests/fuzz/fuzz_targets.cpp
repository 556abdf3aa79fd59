// The loaders of every text the game reads from outside: the tables of content/ (which a --content
// folder can replace) and the lists saved in the profile store (which a damaged disk or a hand
// edit can garble).

#include "fuzz/fuzz_target.h"

#include "core/language_manager.h"
#include "data/level_table.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "platform/prefs/memory_pref_store.h"
#include "progress/equipment_manager.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

namespace kaltor::fuzz {

namespace {

// A scaled monster at levels around the interesting edges, as a spawn would ask.
void Monsters(std::string_view text) {
    MonsterInfo::Init(text, "fuzz/Monsters");
    for (auto& [id, monster] : MonsterInfo::MonsterDic) {
        for (int level : {0, 1, 9, 18, 300, 2147483647}) monster.SetLevel(level);
    }
}

void Levels(std::string_view text) {
    GameData::Init(text, "fuzz/Levels");
}

void Catalogue(std::string_view text) {
    EnemyIndex index = LoadEnemyIndex(text, "fuzz/Enemies");
    for (auto& [id, record] : index) (void)FindEnemy(index, record.split_ID);
}

void RoomTable(std::string_view text) {
    Rooms rooms = LoadRooms(text, "fuzz/RoomMessage");
    for (const RoomMessage& room : rooms.roomMessages)
        for (const MonsterPoints& point : room.points) (void)DropIDOf(point.monsterID, room.room_ID);
}

void MapLayout(std::string_view text) {
    (void)ParseMapLayout(text, "fuzz/MapPos");
}

// The saved room list, read against the real default list.
void SavedRoomList(std::string_view text) {
    static const std::string kDefault = [] {
        return std::string(R"({"roomDatas":[{"id":1,"curry":0,"need":0},{"id":2,"curry":0,"need":120}]})");
    }();
    auto store = platform::MakeMemoryPrefStore();
    store->SetString(save_keys::kRoomList, text);
    SetInfo::Bind(store.get());
    const auto& list = SetInfo::GetRoom(kDefault);
    if (!list.empty()) SetInfo::AddRoomCoin(static_cast<int>(list.size()) - 1, 12);
    SetInfo::Bind(nullptr);
}

void Skills(std::string_view text) {
    SkillMessage::Init(text, text, "fuzz/Skills", "fuzz/SkillList");
    (void)SkillMessage::GetListSkill();
}

void Language(std::string_view text) {
    LanguageManager::Init(text, "fuzz/Language");
    for (int key : {0, 67, 1003, -1}) (void)LanguageManager::GetTextByKey(key);
}

void EquipmentTable(std::string_view text) {
    auto store = platform::MakeMemoryPrefStore();
    SetInfo::Bind(store.get());
    EquipmentManager::Init(text, text);
    SetInfo::Bind(nullptr);
}

// The three saved inventory lists, garbled, read against the real tables.
void SavedInventory(std::string_view text) {
    static const std::string kEquipment = ReadContent("Data/Equipment.json");
    static const std::string kAttributes = ReadContent("Data/Attributes.json");
    auto store = platform::MakeMemoryPrefStore();
    store->SetString(save_keys::kBagEquipment, text);
    store->SetString(save_keys::kBagMaterial, text);
    store->SetString(save_keys::kWornEquipment, text);
    SetInfo::Bind(store.get());
    EquipmentManager::Init(kEquipment, kAttributes);
    EquipmentManager::AddItem(20000, 1);
    EquipmentManager::UpdateItemLevel(BagItemType::背包装备, 0, true);
    SetInfo::Bind(nullptr);
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"monsters", {"Data/Monsters.json"}, Monsters},
        {"levels", {"Data/Levels.json"}, Levels},
        {"catalogue", {"Data/Enemies.json"}, Catalogue},
        {"rooms", {"Data/RoomMessage.json"}, RoomTable},
        {"map", {"Data/RoomMessage.json"}, MapLayout},
        {"roomlist", {"Data/unlockData.json"}, SavedRoomList},
        {"skills", {"Data/Skills.json", "Data/SkillList.json"}, Skills},
        {"language", {"Data/Language.json"}, Language},
        {"equipment", {"Data/Equipment.json", "Data/Attributes.json"}, EquipmentTable},
        {"inventory", {"Data/Equipment.json"}, SavedInventory},
    };
    return targets;
}

}  // namespace kaltor::fuzz
