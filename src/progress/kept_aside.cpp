/*
 * Stores a text under the first free backup name, unless a name tried earlier already holds it.
 */
#include "progress/kept_aside.h"

#include "platform/prefs/pref_store.h"

namespace kaltor {

KeptAside KeepAside(platform::PrefStore& store, std::string_view backupKey, const std::string& text) {
    std::string key(backupKey);
    for (int n = 2; store.HasKey(key); ++n) {
        // The kind is tested first, so GetString is only asked for strings.
        if (store.KindOf(key) == platform::PrefKind::String && store.GetString(key) == text)
            return {key, false};
        key = std::string(backupKey) + "_" + std::to_string(n);
    }
    store.SetString(key, text);
    return {key, true};
}

}  // namespace kaltor
