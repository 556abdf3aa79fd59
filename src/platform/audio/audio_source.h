#pragma once
// A component that plays clips on its object. Play uses the source's own clip on its main voice;
// PlayOneShot layers further sounds that end by themselves. Volume and mute apply at once to every
// voice of the source; loop and pitch are taken when a clip starts. Everything stops when the
// object is deactivated or destroyed, and a source with playOnAwake plays each time it becomes
// active again. The engine needs an AudioSystem, added before the scene is filled.

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace platform {

class AudioSystem;

class AudioSource : public Component {
protected:
    bool TicksEveryFrame() const override { return false; }  // nothing of it runs per frame

public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Another clip stops the one that is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to kMinPitch..kMaxPitch
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the clip from its beginning (again, if it was playing). Needs an active source.
    void Play();
    // Ends the clip and every one-shot of this source.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays, at volume × volumeScale (0..1).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    // The clip of Play is sounding (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip of Play (held while paused); 0 once it stopped or ended.
    float playbackTime() const;
    int oneShotsPlaying() const;
    // The voice of Play, for matching backend calls; kNoVoice when it is not playing.
    VoiceId voice() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* ReadyToPlay(const char* what);
    void PushLevel();
    // Forgets one-shots that have ended, so the list stays as short as what is sounding.
    void PruneOneShots();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    float pitch_ = 1;
    bool playOnAwake_ = true;

    AudioSystem* system_ = nullptr;  // set while active and registered
    size_t registryPos_ = 0;
    VoiceId voice_ = kNoVoice;
    std::vector<VoiceId> oneShots_;
};

}  // namespace platform
