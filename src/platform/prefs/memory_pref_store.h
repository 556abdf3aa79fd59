#pragma once

#include <memory>

#include "platform/prefs/pref_store.h"

namespace platform {

// Keeps everything in memory; for tests and tools that need a store without a disk.
std::unique_ptr<PrefStore> MakeMemoryPrefStore();

}  // namespace platform
