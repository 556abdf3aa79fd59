#pragma once
// A save nobody has played yet: an in-memory store that SetInfo reads and writes while it lives.
// A rig that closes and reopens the game keeps one across its runs, as a profile outlives the game.

#include "platform/prefs/memory_pref_store.h"
#include "progress/set_info.h"

#include <memory>

namespace kaltor::testing {

class FreshSave {
public:
    FreshSave() { SetInfo::Bind(store.get()); }
    ~FreshSave() { SetInfo::Bind(nullptr); }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

    std::unique_ptr<platform::PrefStore> store = platform::MakeMemoryPrefStore();
};

}  // namespace kaltor::testing
