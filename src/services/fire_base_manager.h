#pragma once
// The Firebase sender: on this build it names each event in the developer log and writes it to the
// local events log.

#include <string>

namespace kaltor {

class FireBaseManager {
public:
    static inline bool FireBaseAvailable = false;

    static void SendEvent(const std::string& key);
    static bool CanSend(const std::string& /*key*/) { return true; }
};

}  // namespace kaltor
