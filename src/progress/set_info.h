#pragma once
// The player's saved progress. Every value lives in the preference store bound at boot: each read
// asks the store again and each change is written at once, so there is no save step and nothing to
// lose when the game dies. The one value held in memory is the room list (see GetRoom).
//
// Reading: SetInfo::Coin_Count(). Writing: SetInfo::Coin_Count.Set(120).

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/prefs/pref_store.h"
#include "progress/room_data.h"
#include "progress/save_keys.h"
#include "progress/saved_value.h"
#include "progress/skilltype.h"

namespace kaltor {

class SetInfo {
public:
    static constexpr std::string_view SaveKeyTitle = save_keys::kSaveKeyTitle;

    // Binds the store the progress lives in (the profile's store at boot, an in-memory one in
    // tests); nullptr unbinds. Forgets the cached room list and resets the values below that are not
    // saved. Listeners of the events stay.
    static void Bind(platform::PrefStore* store);
    // The bound store, for the parts of the game that keep keys of their own (save_keys.h). Used
    // before Bind, it is a scratch store that saves nothing, and that is reported once.
    static platform::PrefStore& Store();

    // Process-wide, not saved.
    static inline int language = 0;      // column of the localised text table
    static inline int Guide_Count = 18;  // base capacity of the equipment bag

    static inline platform::Event<int, int> OnCoinChanged;  // (count read back, count written)
    static inline platform::Event<int, int> OnGemChanged;   // (count read back, count written)
    static inline platform::Event<> OnSkillChanged;         // raised by the skill screens
    static inline platform::Event<bool> OnMusicChanged;
    static inline platform::Event<bool> OnSoundChanged;

    // Currencies, settings, flags and counters.
    static constexpr SavedBool Privacy{"Kaltor_Privacy", false};
    static constexpr SavedCurrency Coin_Count{"Kaltor_Coin_Count", &OnCoinChanged};
    static constexpr SavedCurrency Gem_Count{"Kaltor_Gem_Count", &OnGemChanged};
    static constexpr SavedInt PlayerLevel{"Kaltor_PlayerLevel", 0};  // zero-based
    static constexpr SavedInt Experience{"Kaltor_Experience", 0};
    static constexpr SavedInt doubleTimer{"Kaltor_doubleTimer", 1};
    static constexpr SavedInt NewRoomID{"Kaltor_currentRoomID", 1};
    static constexpr SavedBool GameMusic{"Kaltor_GameMusic", true, &OnMusicChanged};
    static constexpr SavedBool GameSound{"Kaltor_GameSound", true, &OnSoundChanged};
    static constexpr SavedBool GameVibration{"Kaltor_GameVibration", true};
    static constexpr SavedBool CanGuideSkill{"Kaltor_CanGuideSkill", true};
    static constexpr SavedBool CanGuideCompose{"Kaltor_CanGuideCompose", true};
    static constexpr SavedInt Guide_Level{"Kaltor_Guide_Level", 0};
    static constexpr SavedInt Game_Level{"Kaltor_Game_Level", 0};
    static constexpr SavedInt FreeCoinCount{"Kaltor_FreeCoinCount", 0};
    static constexpr SavedInt FreeExpCount{"Kaltor_FreeExpCount", 0};
    static constexpr SavedInt FreeRollCount{"Kaltor_FreeRollCount", 0};
    static constexpr SavedBool FreeDropBox{"Kaltor_FreeDropBox", true};
    static constexpr SavedInt RollCount{"Kaltor_RollCount", 0};
    static constexpr SavedInt BoxPlusCount{"Kaltor_BoxPlusCount", 0, /*modulo=*/10};
    static constexpr SavedInt BossDrop{"Kaltor_BossDrop", 0};
    static constexpr SavedInt EnemyDropCount{"Kaltor_EnemyDropCount", 0};
    static constexpr SavedInt EnemyKillCount{"Kaltor_EnemyKillCount", 0};
    static constexpr SavedInt TaskIndex{"Kaltor_TaskIndex", 0};
    static constexpr SavedInt TaskProgress{"Kaltor_TaskProgress", 0};

    // Runs `changes` (several saved values that belong together: a payment and what it pays for, a
    // price and what it buys) as one store transaction, so a crash leaves all of them or none. The
    // change events their Sets raise are held until the group has landed; nobody hears of a change
    // that could still be undone. Groups may nest; the events come when the outermost ends.
    static void Together(const std::function<void()>& changes);
    // Called by the saved values' Sets: raises `raise` now, or after the open group lands.
    static void Announce(std::function<void()> raise);

    // Coins and gems changed by an amount: a sum beyond the int range stops at its end instead of
    // wrapping round to a negative count. Raises the currency's event like a Set.
    static void AddCoins(int delta);
    static void AddGems(int delta);

    // The hero's base stats.
    static constexpr SavedFloat Attack{"Kaltor_Attack", 100.0f};
    static constexpr SavedFloat Attack_percent{"Kaltor_Attack_percent", 1.0f};
    static constexpr SavedInt HP_Max{"Kaltor_HP_Max", 600};
    static constexpr SavedFloat HP_Max_percent{"Kaltor_HP_Max_percent", 1.0f};
    static constexpr SavedInt HP_Recover{"Kaltor_HP_Recover", 0};
    static constexpr SavedFloat HP_Recover_percent{"Kaltor_HP_Recover_percent", 1.0f};
    static constexpr SavedFloat Leech{"Kaltor_Leech", 0.0f};
    static constexpr SavedFloat Leech_percent{"Kaltor_Leech_percent", 1.0f};
    static constexpr SavedFloat Hp_Recover_byKill{"Kaltor_Hp_Recover_byKill", 0.0f};
    static constexpr SavedFloat Hp_Recover_byKill_percent{"Kaltor_Hp_Recover_byKill_percent", 1.0f};
    static constexpr SavedFloat Attack_Speed{"Kaltor_Attack_Speed", 1.0f};
    static constexpr SavedFloat Attack_Speed_percent{"Kaltor_Attack_Speed_percent", 1.0f};
    static constexpr SavedFloat Crit{"Kaltor_Crit", 0.05f};
    static constexpr SavedFloat Crit_Damage{"Kaltor_Crit_Damage", 2.0f};
    static constexpr SavedFloat Attack_Distance{"Kaltor_Attack_Distance", 8.0f};
    static constexpr SavedFloat Attack_Distance_percent{"Kaltor_Attack_Distance_percent", 1.0f};
    static constexpr SavedInt Miss_Hurt{"Kaltor_Miss_Hurt", 0};
    static constexpr SavedFloat Miss_Hurt_percent{"Kaltor_Miss_Hurt_percent", 1.0f};
    static constexpr SavedInt Add_Damage{"Kaltor_Add_Damage", 0};
    static constexpr SavedFloat Add_Damage_percent{"Kaltor_Add_Damage_percent", 1.0f};
    static constexpr SavedFloat Seckill{"Kaltor_Seckill", 0.0f};
    static constexpr SavedFloat Elude{"Kaltor_Elude", 0.0f};
    static constexpr SavedFloat Move_Speed{"Kaltor_Move_Speed", 5.0f};
    static constexpr SavedFloat Move_Speed_percent{"Kaltor_Move_Speed_percent", 1.0f};
    static constexpr SavedInt Minus_TrggerHurt{"Kaltor_Minus_TrggerHurt", 0};
    static constexpr SavedFloat Minus_TrggerHurt_percent{"Kaltor_Minus_TrggerHurt_percent", 0.0f};  // not 1
    static constexpr SavedFloat Equipment_Addition{"Kaltor_Equipment_Addition", 1.0f};
    static constexpr SavedInt AngleShoot{"Kaltor_AngleShoot", 0};
    static constexpr SavedInt Bullet_Size{"Kaltor_Bullet_Size", 1};
    static constexpr SavedInt DoubleShoot{"Kaltor_DoubleShoot", 0};
    static constexpr SavedInt Impale{"Kaltor_Impale", 0};
    static constexpr SavedInt Bounce_Enemy{"Kaltor_Bounce_Enemy", 0};
    static constexpr SavedInt Bounce_Wall{"Kaltor_Bounce_Wall", 0};
    static constexpr SavedFloat Coin_percent{"Kaltor_Coin_percent", 1.0f};
    static constexpr SavedFloat Damage_Far{"Kaltor_Damage_Far", 0.0f};
    static constexpr SavedFloat Damage_Near{"Kaltor_Damage_Near", 0.0f};
    static constexpr SavedFloat Damage_Fly{"Kaltor_Damage_Fly", 0.0f};
    static constexpr SavedFloat Damage_Ground{"Kaltor_Damage_Ground", 0.0f};
    static constexpr SavedFloat Damage_Boss{"Kaltor_Damage_Boss", 0.0f};
    static constexpr SavedFloat Damage_Enemy{"Kaltor_Damage_Enemy", 0.0f};

    // The random-talent stats.
    static constexpr SavedFloat Skill_Attack{"Kaltor_Skill_Attack", 0.0f};
    static constexpr SavedInt Skill_HP_Max{"Kaltor_Skill_HP_Max", 0};
    static constexpr SavedInt Skill_Miss_Hurt{"Kaltor_Skill_Miss_Hurt", 0};
    static constexpr SavedInt Skill_HP_Recover{"Kaltor_Skill_HP_Recover", 0};
    static constexpr SavedFloat Skill_HP_Recover_percent{"Kaltor_Skill_HP_Recover_percent", 0.0f};
    static constexpr SavedFloat Skill_Crit{"Kaltor_Skill_Crit", 0.0f};
    static constexpr SavedFloat Skill_Crit_Damage{"Kaltor_Skill_Crit_Damage", 0.0f};
    static constexpr SavedFloat Skill_Attack_Distance{"Kaltor_Skill_Attack_Distance", 0.0f};
    static constexpr SavedFloat Skill_Attack_Speed{"Kaltor_Skill_Attack_Speed", 0.0f};
    static constexpr SavedFloat Skill_Attack_Speed_percent{"Kaltor_Skill_Attack_Speed_percent", 0.0f};
    static constexpr SavedFloat Skill_Move_Speed{"Kaltor_Skill_Move_Speed", 0.0f};
    static constexpr SavedFloat Skill_Elude{"Kaltor_Skill_Elude", 0.0f};
    static constexpr SavedFloat Skill_Seckill{"Kaltor_Skill_Seckill", 0.0f};
    static constexpr SavedFloat Skill_Leech{"Kaltor_Skill_Leech", 0.0f};

    // Keyed families (save_keys.h spells the keys); ints, 0 until written.
    static int GetBossDropCount(int id);  // improved drops given by boss `id` today
    static void SetBossDropCount(int id, int count);
    static int GetBossKillTime(int id);  // 0 until boss `id` is first killed
    static void SetBossKillTime(int id, int count);
    static int GetSkillsLevel(Skilltype type);  // level of a coin-bought skill
    static void SetSkillsLevel(Skilltype type, int level);
    static int GetRandomSkill_Level(Skilltype type);  // level of a random talent
    static void SetRandomSkill_Level(Skilltype type, int level);

    // The room list: read once from the store, then held, so that everyone who asked for it sees
    // each payment at once. The saved list is used when it parses, else `defaultTableText`; a list
    // of 32 records or fewer is followed by the default records beyond its length (rooms added to
    // the game after the list was first saved). Nothing is written until the next AddRoomCoin.
    // A saved list that does not parse is kept under save_keys::kRoomListUnreadable and reported,
    // and the default list is used. The reference stays valid until the next Bind.
    static const std::vector<RoomData>& GetRoom(std::string_view defaultTableText);
    // Adds `coin` to the `curry` of the record at list position `index` (stopping at the ends of
    // the int range) and saves the whole list. Refused and reported, writing nothing, when the
    // list has not been read yet or `index` is not a position in it.
    static void AddRoomCoin(int index, int coin);

private:
    static inline platform::PrefStore* store_ = nullptr;
    static inline std::optional<RoomList> roomList_;
};

}  // namespace kaltor
