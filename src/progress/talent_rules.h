#pragma once
// The random talents: nine stats a draw raises one level at a time, up to level 10, for talent
// stones. A draw is among the talents still below the top; its price grows with the levels already
// drawn, so the last levels cost the most.
//
// A draw is decided, paid and applied in one store group (DrawTalent): a game killed at any moment
// keeps the stones or the level it bought, never neither and never both. What the talent screen
// animates afterwards only shows an outcome that is already saved.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/random/random_source.h"
#include "progress/skilltype.h"

namespace kaltor {

// One talent as the talent screen holds it: its stat and what one level adds to it.
struct TalentSlot {
    Skilltype type = Skilltype::攻击力;
    float addition = 0;
};

// How a talent's bonus is written: as a share (times 100, with a percent sign) or as it is, and
// with how many decimals.
struct TalentBonusForm {
    bool percent = false;
    int digits = 0;
    std::string_view tipUnit;  // written after the number in the tip bubble
};

enum class TalentDrawRefusal {
    None,
    NothingLeft,   // every talent is at its top
    TooFewStones,  // the price is more than the stones held
};

// What a draw did. Nothing was paid or changed unless `refusal` is None.
struct TalentDraw {
    TalentDrawRefusal refusal = TalentDrawRefusal::None;
    int price = 0;
    std::vector<int> order;  // slot positions in the order the marker visits them; the last one won
    int won = -1;            // slot position of the talent raised
    int levelAfter = 0;
    float totalBefore = 0;  // the won talent's bonus before the draw and after it
    float totalAfter = 0;
};

class TalentRules {
public:
    static constexpr int kStoneItemId = 10002;  // the talent stone, a material stack of the bag
    static constexpr int kTopLevel = 10;
    static constexpr int kBasePrice = 100;
    static constexpr int kPricePerLevel = 50;

    // The talents, in the order the talent screen lays them out.
    static constexpr std::array<Skilltype, 9> kTypes = {
        Skilltype::攻击力,   Skilltype::生命上限,     Skilltype::生命回复加成,
        Skilltype::吸血比例, Skilltype::攻击速度加成, Skilltype::暴击率,
        Skilltype::攻击距离, Skilltype::伤害减免,     Skilltype::装备强化,
    };

    // Raised after every draw that was paid; the tasks count draws.
    static inline platform::Event<> RandomEvent;

    static bool IsTalent(Skilltype type);
    static TalentBonusForm BonusForm(Skilltype type);
    // `total` in the talent's form, without the percent sign: 0.03 of a share reads "3".
    static std::string FormatBonus(Skilltype type, float total);

    // The saved level.
    static int Level(Skilltype type);
    // 50 stones for every level the talents hold together, plus 100; a sum past the int range
    // stops at its end. Levels saved below 0 count as none.
    static int DrawPrice(std::span<const Skilltype> talents);
    static int DrawPrice(std::span<const TalentSlot> slots);
    // Positions of the slots whose talent is still below the top, in order (a slot of a type that is no
    // talent is never drawn).
    static std::vector<int> Candidates(std::span<const TalentSlot> slots);
    static int StonesHeld();
    // Why a draw over `slots` would be refused now, or None.
    static TalentDrawRefusal Refusal(std::span<const TalentSlot> slots);

    // Draws one talent among the candidates (shuffled with `random`, the last one wins), pays the
    // price in stones, saves its level one higher and adds `addition` to its stat, all in one store
    // group; then raises EquipmentManager::OnPropertyChanged and RandomEvent. A refusal changes
    // nothing and draws no number.
    static TalentDraw Draw(std::span<const TalentSlot> slots, platform::RandomSource& random);

    // The saved level one higher and the stat raised by `addition` (integer stats take it truncated),
    // without an event: the caller groups it with what pays for it.
    static void RaiseLevel(const TalentSlot& slot);
};

// For the built-in player: whether the nine talents could be drawn from now (a talent below the top
// and stones for the price). Drawing itself is the talent screen's draw button.
bool TalentDrawAffordable();

}  // namespace kaltor
