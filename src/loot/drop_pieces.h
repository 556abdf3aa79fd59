#pragma once
// How an amount of coins, gems or stones is cut into pickups. A few big pickups read better than a
// carpet of small ones, so each rule picks a face value by the amount; whatever the faces leave
// over falls as one more pickup, so the pickups always add up to the amount. No rule makes more
// than kMostEqualPieces pickups of one face, however large the amount. Nothing for an amount of 0
// or less.

#include <vector>

namespace kaltor {

inline constexpr int kMostEqualPieces = 10;

// A monster's coins and the gems a chest throws out: face 50000 above 99999, 10000 above 49999,
// 5000 above 9999, 1000 above 4999, 500 from 1000, 200 from 500, 100 from 100, the whole amount
// below 100. More than ten faces become ten pickups of a tenth.
std::vector<int> TieredPieces(int amount);

// A monster's gems or stones: the whole amount below 500, else pickups of 100 (ten of a tenth when
// that would be more than ten).
std::vector<int> KillGemPieces(int amount);

// The coins inside a chest: faces of a fifteenth (boss chest) or an eighth of the amount, at most
// ten of them (then faces of a tenth).
std::vector<int> ChestCoinPieces(int amount, bool boss);

}  // namespace kaltor
