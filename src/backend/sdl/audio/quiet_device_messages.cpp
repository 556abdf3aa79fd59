#include "backend/sdl/audio/quiet_device_messages.h"

#include "platform/log.h"

#include <SDL.h>

#include <dlfcn.h>
#include <mutex>

namespace kaltor::sdl {

namespace {

// ALSA's error handler, as its library declares it; SDL loads the library itself at run time, so
// the game reaches it the same way and needs neither its headers nor a link against it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    // Kept loaded for the life of the process: were it unloaded when SDL lets go of it, the next
    // load would print again.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA on this machine, so nothing of it to silence
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&DropAlsaMessage);
}

void SdlMessageToLog(void*, int, SDL_LogPriority, const char* message) {
    platform::LogInfo("SDL: {}", message ? message : "");
}

}  // namespace

void QuietenDeviceMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_LogSetOutputFunction(&SdlMessageToLog, nullptr);
        SilenceAlsa();
    });
}

}  // namespace kaltor::sdl
