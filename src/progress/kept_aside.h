#pragma once
// A saved text that no longer parses is kept under a key of its own, so what it held can still be
// recovered by hand, and the game goes on without it.

#include <string>
#include <string_view>

namespace platform {
class PrefStore;
}

namespace kaltor {

struct KeptAside {
    std::string key;  // where the text now lies
    bool newly;       // false when the same text was kept at an earlier start
};

// Saves `text` under `backupKey`. An earlier text kept aside is never replaced: the next free name
// is taken ("_2", "_3", ...); the same text kept before is not kept twice.
KeptAside KeepAside(platform::PrefStore& store, std::string_view backupKey, const std::string& text);

}  // namespace kaltor
