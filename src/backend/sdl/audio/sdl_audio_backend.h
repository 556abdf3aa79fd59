#pragma once
// Plays the audio system's voices through SDL2_mixer. Each clip's PCM is converted to the device's
// format once and kept; each voice gets a mixer channel. Mixer channels cannot change pitch, so a
// voice at another pitch plays a resampled copy, made once per clip and pitch (to 1%).
//
// Without a sound device (no driver, no card, a CI machine) the backend says so once, as an
// informational line, and every call is accepted and does nothing, so the game runs the same,
// silently.

#include "platform/audio/audio_backend.h"

#include <cstddef>
#include <memory>

namespace kaltor::sdl {

class SdlAudioBackend : public platform::AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Start(platform::VoiceId voice, const platform::AudioClip& clip, float volume, bool loop,
               float pitch) override;
    void SetVolume(platform::VoiceId voice, float volume) override;
    void Pause(platform::VoiceId voice) override;
    void Resume(platform::VoiceId voice) override;
    void Stop(platform::VoiceId voice) override;
    void SetMasterVolume(float volume) override;

    // A device was opened; false means everything plays silently.
    bool hasDevice() const;
    // Clip copies converted for the device so far (one per clip and pitch).
    size_t preparedSounds() const;
    // The voice holds a mixer channel that is playing and not paused.
    bool IsSounding(platform::VoiceId voice) const;
    // The mixer volume (0..128) of the voice's channel; -1 when it has none.
    int ChannelVolume(platform::VoiceId voice) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The mixer's 0..128 for a final volume in 0..1; anything that is not a number is silence.
int MixerVolume(float volume);

}  // namespace kaltor::sdl
