#pragma once
// How many lines a bubble needs for a line of dialogue, guessed from its length before any layout:
// the bubble is sized and the head set above it in the same step the text is put in.
//
// Colour markup is not read: "<color=#" followed by six characters other than spaces and ">", and
// "</color>", are what the dialogue files use and count for nothing. Characters are code points,
// so a Chinese line counts one a character.

#include <string>
#include <string_view>

namespace kaltor {

inline constexpr int kDialogCharsPerLine = 21;

// `msg` without its colour tags.
std::string WithoutColourMarkup(std::string_view msg);
// The characters of `msg` without its colour tags.
int VisibleCharacterCount(std::string_view msg);
// The lines past the first the text is expected to wrap into: count / charsPerLine.
int ExtraLineEstimate(std::string_view msg, int charsPerLine = kDialogCharsPerLine);

}  // namespace kaltor
