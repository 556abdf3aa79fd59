#pragma once
// What the game asks of the device itself: language, version, quitting, screen sleep.

#include <string>

namespace platform {

class SystemService {
public:
    virtual ~SystemService() = default;

    virtual std::string SystemLanguage() const = 0;
    virtual std::string AppVersion() const = 0;
    // Asks the main loop to end after the current frame; safe from any thread.
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    // Seconds before the screen dims; the game turns sleep off during play.
    virtual void SetScreenSleepTimeout(int seconds) = 0;
};

}  // namespace platform
