#include "data/monster_table.h"

#include <array>
#include <bit>
#include <cstdint>

#include "data/repeated_ids.h"
#include "platform/log.h"
#include "platform/numbers/saturating.h"

namespace kaltor {

namespace {

// Life and attack grow fast over the first levels and slower later; from this step on the factors
// stay the same for every further level.
constexpr int kLastEarlyStep = 8;
constexpr int kLastMiddleStep = 17;
constexpr int kSteadyFromStep = kLastMiddleStep + 1;

float LifeFactor(int step) {
    if (step <= kLastEarlyStep) return 1.85f;
    if (step <= kLastMiddleStep) return 1.25f;
    return 1.15f;
}

float AttackFactor(int step) {
    if (step <= kLastEarlyStep) return 1.85f;
    if (step <= kLastMiddleStep) return 1.35f;
    return 1.15f;
}

// life, attack, experience, speed, coins
using Values = std::array<float, 5>;

Values Grow(const Values& v, float lifeFactor, float attackFactor, const Monster& m) {
    return {v[0] * lifeFactor, v[1] * attackFactor, v[2] * m.Percent_Exp, v[3] * m.Percent_Move_Speed,
            v[4] * m.Percent_Coin_Count};
}

// Bit for bit, so that a NaN that stays NaN counts as settled too.
bool SameBits(const Values& a, const Values& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}

}  // namespace

void Monster::SetLevel(int newLevel) {
    level = newLevel;
    Values v{static_cast<float>(default_Hp), static_cast<float>(default_Attack),
             static_cast<float>(default_Exp), default_Move_Speed, static_cast<float>(default_Coin_Count)};
    const int steps = newLevel > 1 ? newLevel - 1 : 0;

    // From kSteadyFromStep on, every step applies the same map. Its values soon reach a fixed point
    // or a two-step cycle (infinity, zero, or a sign that flips each step); once the state repeats
    // two steps back, the rest of the steps only decide which of the two states is final. With the
    // growth factors a table holds this makes a level near the int maximum about as cheap as an
    // ordinary one, and the result is the same as stepping all the way.
    Values twoBack{};
    Values oneBack{};
    for (int step = 1; step <= steps; ++step) {
        Percent_Hp = LifeFactor(step);
        Percent_Attack = AttackFactor(step);
        twoBack = oneBack;
        oneBack = v;
        v = Grow(v, Percent_Hp, Percent_Attack, *this);
        if (step > kSteadyFromStep && SameBits(v, twoBack)) {
            if ((steps - step) % 2 != 0) v = oneBack;
            break;
        }
    }

    Hp = platform::SaturatingToInt(v[0]);
    Attack = platform::SaturatingToInt(v[1]);
    Exp = platform::SaturatingToInt(v[2]);
    Move_Speed = platform::SaturatingToInt(v[3]);
    Coin_Count = platform::SaturatingToInt(v[4]);
}

bool MonsterInfo::Init(std::string_view text, std::string_view fileName) {
    MonsterDic.clear();
    auto parsed = platform::ParseRecord<MonsterTable>(text, fileName);
    if (!parsed.ok()) {
        platform::LogError("{}; the monster table is left empty and no monster can spawn until it is fixed",
                           parsed.error);
        return false;
    }
    const auto& monsters = parsed.value.monsters;
    if (monsters.empty()) {
        // One line for the whole table rather than one per spawn kind it lacks.
        platform::LogWarning(
            "{}: the monster table holds no monsters (its \"monsters\" list is missing or empty), so no "
            "monster can spawn; list the monsters under \"monsters\"",
            fileName);
        return true;
    }
    std::vector<RepeatedId> repeats;
    for (std::size_t i = 0; i < monsters.size(); ++i)
        if (!MonsterDic.emplace(monsters[i].ID, monsters[i]).second) repeats.push_back({i, monsters[i].ID});
    LogRepeatedIds(
        platform::LogLevel::Warning, repeats,
        [&](const RepeatedId& r) {
            return fmt::format(
                "{}: monster record {} repeats the ID {}; the first record with that ID is kept and this one "
                "is ignored; give it an ID of its own",
                fileName, r.record, r.id);
        },
        {fileName, "ID", "ignored"});
    for (int needed : {kNormalMonsterID, kBossMonsterID}) {
        if (!MonsterDic.contains(needed)) {
            platform::LogWarning(
                "{}: there is no monster record with the ID {}; monsters of that kind cannot "
                "spawn until one is added",
                fileName, needed);
        }
    }
    return true;
}

Monster* MonsterInfo::GetMonsterByID(int id) {
    auto it = MonsterDic.find(id);
    return it == MonsterDic.end() ? nullptr : &it->second;
}

}  // namespace kaltor
