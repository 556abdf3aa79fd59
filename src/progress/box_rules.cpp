/*
 * Decides whether a box may be opened, takes the payment and rolls the items that go into the bag.
 * Open asks Refusal first, then pays, advances the saved counter, rolls and adds the items within
 * one SetInfo::Together call, and raises the screen event at the end. The order matters because
 * the roll reads the counter that was just advanced. BoxWorthOpening uses the same Refusal to
 * suggest a box without opening it.
 */
#include "progress/box_rules.h"

#include <algorithm>

#include "platform/log.h"
#include "progress/equipment_manager.h"
#include "progress/screen_events.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

// The saved counter wraps at ten (SetInfo::BoxPlusCount), so it reads 0 on every tenth box.
constexpr int kCounterWrap = 10;

bool TableUsable(const BoxTable* table) {
    return table && table->boxes.size() == kBoxKinds && !table->series.empty();
}

// Subtracts weights from one random number until it falls inside a series. With weights 3 and 1,
// picks 0 to 2 give the first series, and pick 3 becomes 0 and gives the second. The id is base
// plus a hundred per variant plus quality: base 1000, variant 2 and quality 4 make 1204.
int DrawSeriesId(const BoxTable& table, platform::RandomSource& random, int quality) {
    int total = 0;
    for (const BoxSeries& s : table.series) total += s.weight;
    int pick = random.Range(0, total);
    const BoxSeries* chosen = &table.series.back();
    for (const BoxSeries& s : table.series) {
        if (pick < s.weight) {
            chosen = &s;
            break;
        }
        pick -= s.weight;
    }
    return chosen->base + 100 * random.Range(0, chosen->variants) + quality;
}

}  // namespace

int BoxRules::MiddleBoxesToSure() {
    // Counts the box that will be the sure one: a counter of 9 gives 1, meaning the next box, and
    // a counter of 0 gives the full 10.
    return kCounterWrap - SetInfo::BoxPlusCount();
}

// The first reason found is returned, so a full bag hides a lack of gems or keys. Video has no
// price to check.
BoxRefusal BoxRules::Refusal(const BoxTable* table, BoxKind kind, BoxPay pay) {
    if (!TableUsable(table)) return BoxRefusal::NoTable;
    const BoxSpec& box = table->box(kind);
    if (EquipmentManager::EmptyCount() < box.freeSlots) return BoxRefusal::BagFull;
    if (pay == BoxPay::Gems && SetInfo::Gem_Count() < box.gemPrice) return BoxRefusal::TooFewGems;
    if (pay == BoxPay::Key && (box.keyId == 0 || EquipmentManager::GetMatSize(box.keyId) < 1))
        return BoxRefusal::NoKey;
    return BoxRefusal::None;
}

std::vector<int> BoxRules::RollIds(const BoxTable& table, BoxKind kind, platform::RandomSource& random,
                                   int& lastQuality) {
    const BoxSpec& box = table.box(kind);
    std::vector<int> ids;
    bool sureSeen = false;
    for (int i = 0; i < box.items; ++i) {
        const int roll = random.Range(0, static_cast<int>(box.qualityByRoll.size()));
        int quality = box.qualityByRoll[static_cast<std::size_t>(roll)];
        // Applies to every item of that box. Open has already counted this box, so zero means that
        // this is the tenth.
        if (box.sureOnCounter && SetInfo::BoxPlusCount() == 0) quality = table.sureQuality;
        // Looks only at the last item, and only when no earlier one had the sure quality: in a box
        // of 5, that is the item at index 4 after four misses.
        if (box.sureAmongItems && i == box.items - 1 && !sureSeen && quality != table.sureQuality) {
            platform::LogInfo("the big box held no purple item in its first {}; the last one is made purple",
                              box.items - 1);
            quality = table.sureQuality;
        }
        sureSeen = sureSeen || quality == table.sureQuality;
        lastQuality = quality;
        ids.push_back(DrawSeriesId(table, random, quality));
    }
    return ids;
}

BoxOpening BoxRules::Open(const BoxTable* table, BoxKind kind, BoxPay pay, platform::RandomSource& random) {
    BoxOpening opening;
    opening.kind = kind;
    opening.refusal = Refusal(table, kind, pay);
    // Refusal tests the table before the bag, so BagFull proves that the table is usable, and
    // nothing else is checked for a video.
    if (pay == BoxPay::Video && opening.refusal == BoxRefusal::BagFull) opening.refusal = BoxRefusal::None;
    if (opening.refusal != BoxRefusal::None) return opening;
    const BoxSpec& box = table->box(kind);

    bool paid = false;
    SetInfo::Together([&] {
        if (pay == BoxPay::Gems) {
            SetInfo::AddGems(-box.gemPrice);
            paid = true;
        } else if (pay == BoxPay::Key) {
            paid = EquipmentManager::MinusItem(box.keyId, 1);
        } else {
            paid = true;
        }
        // Leaves before the counter or the bag is touched, so a failed payment costs nothing.
        if (!paid) return;
        if (box.sureOnCounter) SetInfo::BoxPlusCount.Set(SetInfo::BoxPlusCount() + 1);
        opening.ids = RollIds(*table, kind, random, opening.quality);
        for (int id : opening.ids) EquipmentManager::AddItem(id, 1);
    });
    if (!paid) {
        // The key was counted a moment ago; a bag that cannot give it is out of step.
        platform::LogError("the box screen could not take key {} from the bag; the box stays shut",
                           box.keyId);
        opening.refusal = BoxRefusal::NoKey;
        opening.ids.clear();
        return opening;
    }
    ScreenEvents::OpenBoxEvent.Raise();
    return opening;
}

std::optional<BoxChoice> BoxWorthOpening(const BoxTable* table) {
    static constexpr BoxChoice kOrder[] = {
        {BoxKind::Middle, BoxPay::Key},  {BoxKind::Small, BoxPay::Key},  {BoxKind::Big, BoxPay::Gems},
        {BoxKind::Middle, BoxPay::Gems}, {BoxKind::Small, BoxPay::Gems},
    };
    // The order is the preference: keys are spent before gems, and a video is never suggested.
    // Without a usable table each choice is refused and the result is empty.
    for (const BoxChoice& choice : kOrder)
        if (BoxRules::Refusal(table, choice.kind, choice.pay) == BoxRefusal::None) return choice;
    return std::nullopt;
}

}  // namespace kaltor
