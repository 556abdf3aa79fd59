#pragma once
// A store in front of another that remembers what it read. The game reads saved values on every use
// (the hero's attack on every hit), and a read of the SQLite file costs microseconds; a read from
// here costs a hash lookup.
//
// Every change still goes straight to the store behind, and a changed key is forgotten rather than
// guessed, so the next read asks the store behind again: a save that failed is never shown as done.
// A group of changes (Transaction) forgets everything when it ends, since a group that is undone
// puts back values this layer cannot know.
//
// What it gives up: a change made to the file by another program while the game runs is not seen
// until the key is written or the game restarts. The profile lock already keeps a second game away,
// so the running game is the only writer there is.

#include <memory>

#include "platform/prefs/pref_store.h"

namespace platform {

std::unique_ptr<PrefStore> MakeCachingPrefStore(std::unique_ptr<PrefStore> behind);

}  // namespace platform
