#pragma once
// Opening a treasure box: the tests that may refuse it, the payment (gems, a key, or a video already
// watched), the day's middle-box counter and the items, all decided at once. Payment, counter and
// items land in one store group, so a game killed at any moment keeps either the gems or key it had
// or the items it bought, never a mix. The box screen's reveal only shows an outcome already saved.

#include <optional>
#include <vector>

#include "platform/random/random_source.h"
#include "progress/box_table.h"

namespace kaltor {

enum class BoxPay { Gems, Key, Video };

enum class BoxRefusal {
    None,
    BagFull,     // fewer free bag places than the box needs
    TooFewGems,  // fewer gems than its price
    NoKey,       // no key for it in the bag (or the box takes none)
    NoTable,     // the box table was not loaded
};

struct BoxOpening {
    BoxRefusal refusal = BoxRefusal::None;
    BoxKind kind = BoxKind::Small;
    std::vector<int> ids;  // the items given, in reveal order; empty when refused
    int quality = 0;       // the quality of the last item rolled
};

class BoxRules {
public:
    // Middle boxes of the day left before the sure one, counting the sure one: 10 right after it.
    static int MiddleBoxesToSure();

    // Why opening `kind` paid by `pay` would be refused now, or None. A video is paid for before
    // it is shown, so only the bag is tested for it.
    static BoxRefusal Refusal(const BoxTable* table, BoxKind kind, BoxPay pay);

    // Rolls the items of `kind` (the middle box reads the counter as it stands, already raised for
    // this box). Draws in order: per item the quality roll then the series and the variant.
    static std::vector<int> RollIds(const BoxTable& table, BoxKind kind, platform::RandomSource& random,
                                    int& lastQuality);

    // Tests, pays, counts and adds the items in one store group, then raises OpenBoxEvent. A refusal
    // changes nothing and draws no number. A video reward skips the bag test: it was made before
    // the video was asked for, and the watched video must not go unpaid.
    static BoxOpening Open(const BoxTable* table, BoxKind kind, BoxPay pay, platform::RandomSource& random);
};

// For the built-in player: the box worth opening now and how to pay for it, or none. Keys come
// first (they buy nothing else), then the big box, then the middle and the small one for gems; a box
// whose bag test fails is passed over.
struct BoxChoice {
    BoxKind kind = BoxKind::Small;
    BoxPay pay = BoxPay::Gems;
};
std::optional<BoxChoice> BoxWorthOpening(const BoxTable* table);

}  // namespace kaltor
