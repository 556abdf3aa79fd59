#pragma once
// The drop rules: which equipment a slain monster or an opened chest yields, what else a kill and a
// chest leave behind, and the notification of every monster death.
//
// Equipment ids are family x 10000 + variant x 100 + quality: families 2 (weapons), 3 (clothes) and
// 4 (rings) are drawn uniformly, 5 (pets) only by getPet; three variants for weapons and clothes,
// six for rings, four for pets. A quality comes from a fixed weight table whose low end a raised
// lower bound cuts away, and is then capped by the monster's level. A result below 19000 means no
// equipment.
//
// Pacing lives in the save: every normal kill is counted (the 10th, 60th, 200th and 500th drop an
// item for sure), normal drops are counted per day (the day's first five come at the better chance),
// and each boss drop id remembers its first kill (the best draw) and its improved draws of the day
// (two). Every counter stops at the int range's end.
//
// Two random sources, drawn in the order the rules are written: the engine's (Range, the top
// excluded) and a generator of the drop rules' own (Next). Both follow the run's seed: the engine's
// is the engine's RandomSystem unless a test hands in another, and the generator is seeded on first
// use from the engine source's position (taking no number from it) unless a test seeds it.

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "data/enemy_types.h"
#include "loot/drop_plan.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/random/random_source.h"
#include "platform/random/seeded_random.h"

namespace kaltor {

// A monster's per-kill amounts, fixed when its spawn point is set up.
struct KillAmounts {
    int coin = 0;
    int gem = 0;
    int stone = 0;
    friend bool operator==(const KillAmounts&, const KillAmounts&) = default;
};

// What a spawn point knows when its monster dies.
struct EnemyDeath {
    int level = 0;
    EnemyType type = EnemyType::def;
    int dropId = 0;  // catalogue monster id + room id x 100000
    int room = 0;    // the spawn point's room id
    platform::Vec3 position{0.0f};
    KillAmounts amounts;
};

// A chest as it is shown: what it holds until it is opened.
struct ChestLoot {
    int level = 0;
    int dropCoin = 0;  // coins inside
    int defID = 0;     // the main item
    int petId = 0;     // a boss chest's pet; 0 otherwise
    bool boss = false;
    friend bool operator==(const ChestLoot&, const ChestLoot&) = default;
};

// How the objects of a plan are made. An empty hook skips its entries.
struct DropHooks {
    // Takes the entry's template from the pool at its position and initialises the pickup with the
    // entry's id and count (coins and experience with the count alone).
    std::function<void(const DropEntry&)> placePickup;
    // Shows a chest: (position, monster level, coin argument, main item, boss chest).
    std::function<void(const platform::Vec3&, int, int, int, bool)> showChest;
};

class DropManager {
public:
    // Raised on every monster death with its spawn point's drop id, before its drop is decided.
    static inline platform::Event<int> EnemyDieAction;
    static inline DropHooks hooks;

    // Quality -> weight, in quality order. Quality 6 is never drawn.
    static constexpr std::array<std::pair<int, int>, 6> EquipmentweightDict = {{
        {0, 400},
        {1, 140},
        {2, 60},
        {3, 10},
        {4, 2},
        {5, 1},
    }};
    static constexpr int totalWeight = 613;
    // The boss spawn points of the world: once this many have had their day's drop counts reset,
    // the day's reset is done.
    static inline int maxBoss = 13;
    static inline int bossCount = 0;        // boss counts reset in this run
    static inline bool resetTimer = false;  // the monster chest clock was restarted in this run
    static inline std::optional<platform::SeededRandom> randomTool;  // made on first use

    // Items outside the equipment families.
    static constexpr int kGemId = 10001;
    static constexpr int kStoneId = 10002;
    static constexpr int kKeyId = 10003;
    // Ids from here on are equipment.
    static constexpr int kLowestEquipmentId = 19000;
    // The boss of this room adds a pet to its first kill.
    static constexpr int kFirstKillPetRoom = 16;

    // The equipment of a slain monster (type: EnemyType as an int), or 0 for none. Raises
    // EnemyDieAction and counts the kill.
    static int GetDropID(int level, int type, int enemyId);
    static int GetEnemyBoxEquip(int level);  // a small chest's main item
    static int GetBossBoxEquip(int level);   // a boss chest's main item
    static int GetBossBoxEquip2(int level);  // an extra item of a boss chest, or 0 (1 time in 4)
    static int getPet(int level);            // 50000 + variant x 100, quality 1 one time in 20
    static bool isFirst(int enemyid);        // boss `enemyid` has never been killed
    // Each boss spawn point calls this when it is set up; the first run of a day resets the day's
    // improved draws of every boss it sets up.
    static void InitBossDrop(int id);
    // A quality drawn from the weight table with every draw below `add` cut away.
    static int GetWeight(int add);

    // A spawn point's per-kill amounts by its monster's type and level; a switched-off amount is 0.
    static KillAmounts KillAmountsFor(EnemyType type, int level, bool dropCoin, bool dropGem, bool dropStone);

    // Everything a death leaves, in the order it is to be made: for a boss its chest (and the pet of
    // a first kill in room 16), its item and a material; for others their item, maybe a material
    // and, when the monster chest clock allows, a chest; then coins, gems and stones for all.
    // Pickups land within 2 of the death position on x and z. Counts the kill and raises
    // EnemyDieAction like GetDropID.
    static DropPlan PlanEnemyDeath(const EnemyDeath& death);
    // What a chest holds when it is shown: a boss chest at least 10000 coins and a pet, a normal
    // chest coins by the hero's level (the coin argument unused).
    static ChestLoot FillChest(int level, int coin, int id, bool boss);
    // Everything an opened chest throws out within 3 of its position on x and z: its equipment (a
    // boss chest's pet, up to three extras and the main item; a normal chest's extra two times in
    // five and the main item), its coins, and one of a key, gems or experience.
    static DropPlan PlanChestOpen(const ChestLoot& chest, const platform::Vec3& chestPosition);

    // Makes the objects of a plan through the hooks, in order.
    static void Place(const DropPlan& plan);
    // PlanEnemyDeath, then Place; the plan is returned for whoever wants to know what fell.
    static DropPlan DropForEnemy(const EnemyDeath& death);

    // The engine source to draw from; nullptr goes back to the engine's RandomSystem.
    static void UseRandom(platform::RandomSource* engineRandom);
    // Makes the drop rules' own generator afresh from `seed`.
    static void SeedRandomTool(int seed);
    // Forgets what this run did: the boss resets, the chest clock restart, the generator and the
    // engine source handed in. Listeners and hooks stay.
    static void ResetRun();

private:
    static int DropDef(int level);
    static int DropElite(int level);
    static int DropBoss(int level, int enemyId);
    static int Family();
    static int Variant(int family);
    static int BossChestQuality(int level);
    static platform::SeededRandom& Tool();
    static platform::RandomSource& EngineRandom();
    static platform::Vec3 Scatter(const platform::Vec3& around, float reach);

    static inline platform::RandomSource* engineRandom_ = nullptr;
    // This run is the day's first: it resets every boss it sets up, however many there are.
    static inline bool resettingBosses_ = false;
};

}  // namespace kaltor
