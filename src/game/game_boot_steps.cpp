/*
 * Fills the boot hooks with calls into the game's tables and managers. Nothing is loaded here:
 * GameRoot runs the hooks later, in its own order, and passes in the texts it has read. Hooks
 * already set under these names are replaced.
 */
#include "game/game_boot_steps.h"

#include "core/language_manager.h"
#include "core/sound_manager.h"
#include "data/level_table.h"
#include "data/monster_table.h"
#include "game/play_world.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

namespace kaltor {

void AddGameBootSteps(BootHooks& hooks) {
    // Only the default paths are wanted from this local. The lambdas copy them, since they run
    // long after it is gone.
    BootTexts paths;
    hooks.initLanguage = [path = paths.languageData](int column, const std::string& texts) {
        SetInfo::language = column;
        LanguageManager::Init(texts, path);
    };
    hooks.initMonsterTable = [path = paths.monsterData](const std::string& text) {
        MonsterInfo::Init(text, path);
    };
    hooks.initLevelTable = [path = paths.levelData](const std::string& text) { GameData::Init(text, path); };
    hooks.initSkills = [paths](const std::string& skills, const std::string& list) {
        SkillMessage::Init(skills, list, paths.skillData, paths.skillListData);
    };
    hooks.initEquipment = [](const std::string& equipment, const std::string& attributes) {
        EquipmentManager::Init(equipment, attributes);
    };
    hooks.initEnemyManager = &StartSpawning;
    // The opening scene will hand the hero his first weapon; until it exists play starts armed.
    hooks.initStory = &GiveStarterWeapon;
    hooks.startIdleMusic = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->Idle();
    };
}

}  // namespace kaltor
