/*
 * Logs each key with its length, then passes it to EventLog, whatever FireBaseAvailable holds.
 */
#include "services/fire_base_manager.h"

#include "services/event_log.h"

#include "platform/log.h"

namespace kaltor {

void FireBaseManager::SendEvent(const std::string& key) {
    platform::LogInfo("FireBase上报==>{}<={} KeyLength:{}", key, FireBaseAvailable, key.size());
    EventLog::Write(key);
}

}  // namespace kaltor
