#include "loot/drop_pieces.h"

namespace kaltor {

namespace {

// `count` pickups of `face`, then the rest of `amount` as one more; a count above the limit becomes
// the limit with faces of amount / limit.
std::vector<int> EqualPieces(int amount, int face, int count) {
    std::vector<int> pieces;
    if (amount <= 0) return pieces;
    if (count > kMostEqualPieces) {
        count = kMostEqualPieces;
        face = amount / kMostEqualPieces;
    }
    if (face <= 0) count = 0;
    pieces.assign(static_cast<std::size_t>(count), face);
    // count * face never exceeds amount, so neither the product nor the rest can overflow.
    const int rest = amount - count * face;
    if (rest > 0) pieces.push_back(rest);
    return pieces;
}

int TierFace(int amount) {
    if (amount > 99999) return 50000;
    if (amount > 49999) return 10000;
    if (amount > 9999) return 5000;
    if (amount > 4999) return 1000;
    if (amount >= 1000) return 500;
    if (amount >= 500) return 200;
    if (amount < 100) return amount;
    return 100;
}

}  // namespace

std::vector<int> TieredPieces(int amount) {
    if (amount <= 0) return {};
    const int face = TierFace(amount);
    return EqualPieces(amount, face, amount / face);
}

std::vector<int> KillGemPieces(int amount) {
    if (amount <= 0) return {};
    const int face = amount < 500 ? amount : 100;
    return EqualPieces(amount, face, amount / face);
}

std::vector<int> ChestCoinPieces(int amount, bool boss) {
    if (amount <= 0) return {};
    const int face = amount / (boss ? 15 : 8);
    return EqualPieces(amount, face, face == 0 ? 0 : amount / face);
}

}  // namespace kaltor
