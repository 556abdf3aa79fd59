#pragma once
// The red dot on the main screen's bag button: lit while a worn or carried item can be upgraded or
// two items can be merged. Coin and bag changes both ask this one rule, so neither can put out a
// dot the other lit.

namespace kaltor {

bool BagDotShown();

}  // namespace kaltor
