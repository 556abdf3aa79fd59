/*
 * Answers console commands that read or change the running game, and registers them on a
 * ConsoleHost. Each handler gets the words after the command name, checks their count and form,
 * and only then touches the game. It returns false with a message in `out` when it refuses, and
 * true when done, with any result text in `out`. Handlers keep no state of their own: they reach
 * the game through GameContext, SetInfo, EquipmentManager and the `_instance` pointers, so those
 * that need a started game test for it first.
 */
#include "game_commands.h"

#include "combat/player_controller.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/number2string_utils.h"
#include "data/monster_table.h"
#include "enemies/enemy.h"
#include "game/dialog_wiring.h"
#include "platform/json/json_records.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/saved_write_events.h"
#include "progress/set_info.h"
#include "world/door.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kaltor::app {

namespace {

using Words = std::vector<std::string>;

constexpr float kDoorStandOff = 1.2f;  // from the door's middle: inside its entry volume, off its barrier

// Succeeds only when the whole text is one number: "12" passes, while "", "12x", " 12" and "+12"
// fail. Go by the result and not by `out`, since "12x" still stores 12 before the end check
// refuses it.
bool ParseWhole(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseInt(const std::string& text, int& out) {
    int64_t whole = 0;
    // Reading into 64 bits first lets a value such as 3000000000 be refused here instead of being
    // cut down by the cast. `out` is written only on success, so a caller's default survives a
    // failed parse.
    if (!ParseWhole(text, whole) || whole < INT32_MIN || whole > INT32_MAX) return false;
    out = static_cast<int>(whole);
    return true;
}

bool Sheet(const Words& words, std::string& out) {
    if (!words.empty()) {
        out = "sheet takes no arguments";
        return false;
    }
    out = platform::WriteRecord(PlayerMessage::Sheet());
    return true;
}

bool Bag(const Words& words, std::string& out) {
    if (!words.empty()) {
        out = "bag takes no arguments";
        return false;
    }
    out = platform::WriteRecord(EquipmentManager::Snapshot());
    return true;
}

bool MonsterAt(const Words& words, std::string& out) {
    int id = 0, level = 0;
    if (words.size() != 2 || !ParseInt(words[0], id) || !ParseInt(words[1], level)) {
        out = "monster takes a monster id and a level, such as 10000 5";
        return false;
    }
    // The lookup comes before the copy because an unknown id gives null.
    const Monster* record = MonsterInfo::GetMonsterByID(id);
    if (!record) {
        out = fmt::format("the monster table has no monster {}", id);
        return false;
    }
    // A copy: reading must not change the record the next spawn starts from.
    Monster scaled = *record;
    scaled.SetLevel(level);
    out = platform::WriteRecord(scaled);
    return true;
}

// Works before the game has started too: without a GameManager the static curve is used, and a
// level of 0 or below is replaced here by the saved hero level.
bool MaxExp(const Words& words, std::string& out) {
    int level = 0;
    if (words.size() != 1 || !ParseInt(words[0], level)) {
        out = "maxexp takes one level (0 or below: the hero's own)";
        return false;
    }
    if (GameManager* game = GameManager::_instance)
        out = std::to_string(game->GetMaxExp(level));
    else
        out = std::to_string(GameManager::MaxExpOfLevel(level <= 0 ? SetInfo::PlayerLevel() : level));
    return true;
}

bool Format(const Words& words, std::string& out) {
    int64_t number = 0;
    int digits = 1;
    // The order of the tests matters: words[0] is read only once the list is known not to be
    // empty, and words[1] only when there are two. With one word, `digits` keeps its default of 1,
    // so "format 1500" formats with one digit.
    if (words.empty() || words.size() > 2 || !ParseWhole(words[0], number) ||
        (words.size() == 2 && (!ParseInt(words[1], digits) || digits < 0 || digits > 9))) {
        out = "format takes a whole number and, if wanted, the digits after the point (0 to 9)";
        return false;
    }
    out = Number2StringUtils::FormatCurrency(number, digits);
    return true;
}

bool Give(const Words& words, std::string& out) {
    // Returns false itself, so each branch can set the usage text and leave in one statement.
    auto misuse = [&] {
        out = "give takes coins N, gems N, exp N or item ID [N]";
        return false;
    };
    if (words.size() < 2) return misuse();
    const std::string& what = words[0];
    int amount = 0;
    // Handled before the two-word check below, because an item may carry a count as a third word.
    // "give item 5 3" adds three of item 5, and "give item 5" adds one.
    if (what == "item") {
        int id = 0, count = 1;
        if (words.size() > 3 || !ParseInt(words[1], id) || (words.size() == 3 && !ParseInt(words[2], count)))
            return misuse();
        if (count < 1 || count > EquipmentManager::kMostItemsPerAdd) {
            out = fmt::format("give item takes 1 to {} at a time", EquipmentManager::kMostItemsPerAdd);
            return false;
        }
        // Asked before adding, so that an unknown id gets its own message and the failure below is
        // left for other causes.
        if (!EquipmentManager::GetEquipmentDataByID(id)) {
            out = fmt::format("the equipment table has no item {}", id);
            return false;
        }
        if (!EquipmentManager::AddItem(id, count)) {
            out = fmt::format("item {} could not be added; the log says why", id);
            return false;
        }
        return true;
    }
    if (words.size() != 2 || !ParseInt(words[1], amount)) return misuse();
    if (what == "coins") {
        SetInfo::AddCoins(amount);
    } else if (what == "gems") {
        SetInfo::AddGems(amount);
    } else if (what == "exp") {
        // Experience goes through the live GameManager, unlike coins and gems, which go straight
        // to SetInfo, so only this branch has to wait for the game to start.
        GameManager* game = GameManager::_instance;
        if (!game) {
            out = "the game has not started yet; wait until loading is over";
            return false;
        }
        game->AddExp(amount);
    } else {
        return misuse();
    }
    return true;
}

bool ParseFinite(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", which would spoil a position or a distance test, so
    // they are refused here.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// The door whose side `room` leads into that room, and that side; null when no door does.
Door* DoorInto(int room, int& side) {
    // Without a bound engine there is no scene to search, which the caller sees as no door.
    if (!GameContext::bound()) return nullptr;
    for (platform::GameObject* root : GameContext::engine().scene().RootObjects())
        for (Door* door : root->GetComponentsInChildren<Door>())
            for (int s = 0; s < 2; ++s)
                if (door->sides[static_cast<size_t>(s)].initialised &&
                    door->sides[static_cast<size_t>(s)].room.id == room) {
                    // The first match in scene order wins. `side` is set only here, so it means
                    // something only when a door is returned.
                    side = s;
                    return door;
                }
    return nullptr;
}

// Puts the hero down at once, as a developer shortcut across the map: at a ground point, or just
// inside the door of a room on the side away from it (where a player walking in would stand). Walls
// do not stop it; whatever the hero lands in hears of it at the next physics step.
bool Goto(const Words& words, std::string& out) {
    PlayerController* hero = PlayerController::_instance;
    if (!hero) {
        out = "there is no hero in the scene yet";
        return false;
    }
    // Both forms of the command keep the hero's present height and replace only x and z.
    const platform::Vec3 at = hero->transform().position();
    // "goto door" without a room has one word, so it falls through to the ground point check and
    // gets the general usage message.
    if (words.size() == 2 && words[0] == "door") {
        int room = 0, side = 0;
        if (!ParseInt(words[1], room)) {
            out = "goto door takes a room number, such as 2";
            return false;
        }
        Door* door = DoorInto(room, side);
        if (!door) {
            out = fmt::format("no door leads into room {}", room);
            return false;
        }
        // Side 1 lies in front of the door, so the hero stands behind it to pay into side 1.
        const platform::Vec3 forward = door->transform().forward();
        // With the door at z 50 and forward (0, 0, 1), side 1 puts the hero at z 48.8 and side 0
        // at z 51.2.
        platform::Vec3 spot =
            door->transform().position() + forward * (side == 1 ? -kDoorStandOff : kDoorStandOff);
        hero->transform().SetPosition(platform::Vec3(spot.x, at.y, spot.z));
        return true;
    }
    float x = 0, z = 0;
    if (words.size() != 2 || !ParseFinite(words[0], x) || !ParseFinite(words[1], z)) {
        out = "goto takes a ground point X Z, such as 0 50, or door ROOM";
        return false;
    }
    hero->transform().SetPosition(platform::Vec3(x, at.y, z));
    return true;
}

// Ends every live monster within R of the hero at once, through the same instant kill a blade can
// deal, so experience, loot and respawns follow as after any kill.
bool Kill(const Words& words, std::string& out) {
    float range = 0;
    // A range of 0 is allowed.
    if (words.size() != 1 || !ParseFinite(words[0], range) || range < 0) {
        out = "kill takes a distance from the hero, such as 10";
        return false;
    }
    PlayerController* hero = PlayerController::_instance;
    if (!hero || !GameContext::bound()) {
        out = "there is no hero in the scene yet";
        return false;
    }
    const platform::Vec3 at = hero->transform().position();
    int ended = 0;
    for (platform::GameObject* o : GameContext::engine().scene().FindGameObjectsWithTag(kEnemyTag)) {
        auto* monster = o->GetComponent<Enemy>();
        // Monsters already dying or inactive are passed over, so they are neither killed twice nor
        // counted.
        if (!monster || !o->activeInHierarchy() || monster->isDie) continue;
        // The edge counts as inside: with "kill 10" a monster exactly 10 away is ended.
        if (platform::Distance(o->transform().position(), at) > range) continue;
        monster->SecKill();
        ++ended;
    }
    out = fmt::format("{} monsters ended", ended);
    return true;
}

// Opens a dialogue of the table at the hero, as a scene would, to read it or take its picture.
bool Dialog(const Words& words, std::string& out) {
    int id = 0;
    if (words.size() != 1 || !ParseInt(words[0], id)) {
        out = "dialog takes a dialogue id of the table, such as 7";
        return false;
    }
    // One false covers both causes, so the message has to name both.
    if (!OpenDialogFromConsole(id)) {
        out = fmt::format(
            "no dialogue {} to show (the table has no such id, or the game has no dialogue box yet)", id);
        return false;
    }
    out = fmt::format("dialogue {} shown", id);
    return true;
}

}  // namespace

// Expects a fresh host: the commands are appended, so a second call on the same host would list
// each of them twice, while `prefWritten` is simply replaced.
void AddGameCommands(ConsoleHost& host) {
    host.prefWritten = [](std::string_view key) { RaiseEventsOfSavedWrite(key); };
    // Each entry holds the command's name, its usage line and its handler; the usage must be kept
    // in step with the words the handler accepts.
    host.gameCommands.push_back({"sheet", "sheet", Sheet});
    host.gameCommands.push_back({"bag", "bag", Bag});
    host.gameCommands.push_back({"monster", "monster ID LEVEL", MonsterAt});
    host.gameCommands.push_back({"maxexp", "maxexp LEVEL", MaxExp});
    host.gameCommands.push_back({"format", "format NUMBER [DIGITS]", Format});
    host.gameCommands.push_back({"give", "give coins|gems|exp N | give item ID [N]", Give});
    host.gameCommands.push_back({"goto", "goto X Z | goto door ROOM", Goto});
    host.gameCommands.push_back({"kill", "kill RANGE", Kill});
    host.gameCommands.push_back({"dialog", "dialog ID", Dialog});
}

}  // namespace kaltor::app
