#pragma once
// What the audio system asks of a sound device. Each playing sound is a voice with an id chosen by
// the system (never reused). Volumes passed in are final: the source volume, the one-shot scale and
// the master volume are already multiplied in, and a muted voice gets 0. SetMasterVolume is told so
// a backend can e.g. idle its device while everything is silent; it must not scale voices again.

#include "platform/audio/audio_clip.h"

#include <cstdint>

namespace platform {

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, float pitch) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The voice holds its place and goes on from there on Resume.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Also sent when a non-looping voice reaches its end, so the backend may free it.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace platform
