#pragma once
// What the screens built in code are made of: nodes placed on the 720 × 1280 reference, labels that
// show a text of the table in the player's language, buttons, and the colours they share. Every
// label shrinks to fit its box, so a longer translation costs size, never a line off the edge.

#include "core/language_key.h"

#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>

namespace kaltor::screen {

// Where a node sits in its parent: a fixed size around an anchor, or stretched over it.
struct Box {
    platform::Vec2 anchor{0.5f, 0.5f};
    platform::Vec2 pos{0, 0};
    platform::Vec2 size{0, 0};
    bool stretch = false;
};

// How a label is set: its largest size, and whether it breaks into lines (a caption or a button
// keeps to one).
struct Type {
    float size = 28;
    platform::TextAlignment align = platform::TextAlignment::MiddleCenter;
    bool wrap = true;
    platform::Color color{0.92f, 0.93f, 0.95f, 1};
};

// Every card and page is opaque: a dialog must never let the world or another screen show through.
inline constexpr platform::Color kCard{0.10f, 0.12f, 0.16f, 1};
inline constexpr platform::Color kShade{0, 0, 0, 0.6f};  // over the world behind a dialog
inline constexpr platform::Color kAccept{0.25f, 0.62f, 0.35f, 1};
inline constexpr platform::Color kRefuse{0.55f, 0.27f, 0.25f, 1};
inline constexpr platform::Color kLink{0.2f, 0.3f, 0.5f, 1};
inline constexpr platform::Color kGold{0.95f, 0.78f, 0.35f, 1};

// The smallest a label shrinks to; below it a text would no longer be read at a glance.
inline constexpr float kSmallestType = 14;

platform::GameObject& Node(platform::GameObject& parent, const char* name, Box box);

// A label with its own text, not taken from the table (the game's name).
platform::Text& PlainLabel(platform::GameObject& node, std::string text, Type type);
// A label showing `key`'s text; the TableText beside it keeps it in the player's language.
platform::Text& Label(platform::GameObject& node, LanguageKey key, Type type);

// A filled button with a label child (named "label") showing `key`'s text.
platform::Button& MakeButton(platform::GameObject& parent, const char* name, Box box, LanguageKey key,
                             platform::Color fill, float textSize = 30);

}  // namespace kaltor::screen
