#pragma once
// An audio backend without a sound device: it writes down every call and keeps the state a device
// would have, so tests and the headless game can see what would be heard.

#include "platform/audio/audio_backend.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RecordingAudioBackend : public AudioBackend {
public:
    enum class Op { Start, SetVolume, Pause, Resume, Stop, SetMasterVolume };
    struct Call {
        Op op;
        VoiceId voice = kNoVoice;  // kNoVoice for SetMasterVolume
        std::string clip;          // Start only
        float volume = 0;          // Start, SetVolume, SetMasterVolume
        bool loop = false;         // Start only
        float pitch = 1;           // Start only
    };
    struct Voice {
        std::string clip;
        float volume = 0;
        bool loop = false;
        float pitch = 1;
        bool paused = false;
    };

    void Start(VoiceId voice, const AudioClip& clip, float volume, bool loop, float pitch) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetMasterVolume(float volume) override;

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Voices started and not stopped, by id.
    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    std::optional<Voice> voice(VoiceId id) const;
    float masterVolume() const { return master_; }
    // Calls that named a voice the backend never started or had already stopped: a fault in the
    // caller, which a real device would silently ignore.
    int strayCalls() const { return stray_; }

private:
    Voice* Find(VoiceId id);

    std::vector<Call> calls_;
    std::map<VoiceId, Voice> voices_;
    float master_ = 1;
    int stray_ = 0;
};

}  // namespace platform
