#pragma once
// Plays the sounds of the scene's audio sources through an AudioBackend. It owns the voices: their
// place in the clip, whether they loop or are paused, and the volume the backend was last given.
// Sound is not game time: voices advance with the unscaled clock, so sounds go on while the time
// scale is 0 (the pause menu), and they advance at the start of each frame, before game code runs.

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine.h"

#include <memory>
#include <vector>

namespace platform {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    // Without a backend nothing is heard, but voices still advance and end, so game logic that
    // waits for a sound behaves the same.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // 0..1, multiplied into every voice; the game sets 0 while it loads.
    float masterVolume() const { return master_; }
    void SetMasterVolume(float volume);

    AudioBackend* backend() const { return backend_.get(); }

    struct VoiceState {
        VoiceId id = kNoVoice;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // seconds into the clip
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        float level = 1;  // the source volume
        float scale = 1;  // a one-shot's share of it
        bool muted = false;
        float sentVolume = 0;  // what the backend was last told
    };
    // A voice that is still playing or paused; null once it ended or was stopped.
    const VoiceState* voice(VoiceId id) const;
    size_t voiceCount() const { return voices_.size(); }
    // The volume the voice is heard at: level × scale × master, 0 when muted.
    float EffectiveVolume(const VoiceState& voice) const;

    // Sources that are active and enabled, in no particular order.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void BeginFrame(Engine& engine) override;

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float level, float scale, bool muted, bool loop,
                       float pitch);
    void StopVoice(VoiceId id);
    void SetVoicePaused(VoiceId id, bool paused);
    void SetVoiceLevel(VoiceId id, float level, bool muted);
    VoiceState* FindVoice(VoiceId id);
    void PushVolume(VoiceState& voice);

    std::unique_ptr<AudioBackend> backend_;
    float master_ = 1;
    VoiceId nextVoice_ = 1;
    std::vector<VoiceState> voices_;
    std::vector<AudioSource*> sources_;
};

}  // namespace platform
