/*
 * Turns play, stop, pause and level requests on one scene object into calls on the AudioSystem,
 * keeping voice ids rather than the voices themselves. The system ends voices on its own as frames
 * begin, so a stored id may be stale; queries look it up again and take a missing voice as
 * finished. The system pointer is held only between OnEnable and OnDisable. Outside that span
 * setters just store their value for a later start, and requests to play are refused with a log
 * message.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/audio_volume.h"
#include "platform/engine.h"
#include "platform/log.h"

#include <algorithm>

namespace platform {

void AudioSource::OnEnable() {
    system_ = engine().system<AudioSystem>();
    if (system_) system_->Register(*this);
    // The clip is tested here because Play would log a warning for a source that simply has none
    // yet.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stop does nothing without system_, so it has to run before the pointer is cleared, or the
    // voices would play on.
    Stop();
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

AudioSystem* AudioSource::ReadyToPlay(const char* what) {
    const std::string& name = gameObject().name();
    // Checked before system_, which is null on a disabled source too; the other order would report
    // a missing AudioSystem instead.
    if (!isActiveAndEnabled()) {
        LogOnce(
            LogLevel::Warning, "audio:inactive:" + name,
            fmt::format("the audio source on '{}' was asked to {} while inactive or disabled; nothing plays "
                        "until its object is active",
                        name, what));
        return nullptr;
    }
    if (!system_) {
        LogOnce(LogLevel::Error, "audio:no-system",
                fmt::format("the audio source on '{}' cannot {}: the engine has no AudioSystem; add one with "
                            "engine.AddSystem<AudioSystem>(backend) before building the scene",
                            name, what));
        return nullptr;
    }
    return system_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again lets it play on. A different clip, or null, ends the main voice
    // but starts nothing, and one-shots continue.
    if (clip == clip_) return;
    if (system_ && voice_ != kNoVoice) system_->StopVoice(voice_);
    voice_ = kNoVoice;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = UnitVolume(volume);
    PushLevel();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    PushLevel();
}

void AudioSource::PushLevel() {
    if (!system_) return;
    system_->SetVoiceLevel(voice_, volume_, mute_);
    PruneOneShots();
    // A one-shot keeps its own scale: at source volume 0.5, one started with volumeScale 0.4
    // sounds at 0.2 before the master volume.
    for (VoiceId id : oneShots_) system_->SetVoiceLevel(id, volume_, mute_);
}

void AudioSource::SetPitch(float pitch) {
    // A pitch of 0 is stored as 0.05 and a pitch of 5 as 3.
    pitch_ = UsablePitch(pitch);
}

void AudioSource::Play() {
    AudioSystem* system = ReadyToPlay("play");
    if (!system) return;
    if (!clip_) {
        LogOnce(LogLevel::Warning, "audio:no-clip:" + gameObject().name(),
                fmt::format("the audio source on '{}' has no clip to play; give it one with SetClip",
                            gameObject().name()));
        return;
    }
    // The old voice must end before its id is overwritten; a looping clip would otherwise sound on
    // with no id left to stop it.
    if (voice_ != kNoVoice) system->StopVoice(voice_);
    voice_ = system->StartVoice(clip_, volume_, 1.0f, mute_, loop_, pitch_);
}

void AudioSource::Stop() {
    if (!system_) return;
    if (voice_ != kNoVoice) system_->StopVoice(voice_);
    voice_ = kNoVoice;
    for (VoiceId id : oneShots_) system_->StopVoice(id);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!system_) return;
    // This holds only voices that exist now; one started after Pause begins unpaused.
    system_->SetVoicePaused(voice_, true);
    for (VoiceId id : oneShots_) system_->SetVoicePaused(id, true);
}

void AudioSource::UnPause() {
    if (!system_) return;
    system_->SetVoicePaused(voice_, false);
    for (VoiceId id : oneShots_) system_->SetVoicePaused(id, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioSystem* system = ReadyToPlay("play a one-shot");
    if (!system) return;
    if (!clip) {
        LogOnce(
            LogLevel::Warning, "audio:no-oneshot-clip:" + gameObject().name(),
            fmt::format("the audio source on '{}' was given no clip for a one-shot; check the clip's name",
                        gameObject().name()));
        return;
    }
    // Nothing tells the source when a one-shot ends, so finished ids are cleared out before
    // another is added.
    PruneOneShots();
    oneShots_.push_back(system->StartVoice(std::move(clip), volume_, volumeScale, mute_, false, pitch_));
}

bool AudioSource::isPlaying() const {
    const AudioSystem::VoiceState* v = system_ ? system_->voice(voice_) : nullptr;
    return v && !v->paused;
}

bool AudioSource::isPaused() const {
    // An ended or stopped clip has no voice, so isPlaying and isPaused are then both false.
    const AudioSystem::VoiceState* v = system_ ? system_->voice(voice_) : nullptr;
    return v && v->paused;
}

float AudioSource::playbackTime() const {
    // For a looping clip the position falls back towards 0 at each wrap, so it is not the total
    // time played.
    const AudioSystem::VoiceState* v = system_ ? system_->voice(voice_) : nullptr;
    return v ? static_cast<float>(v->position) : 0.0f;
}

VoiceId AudioSource::voice() const {
    return system_ && system_->voice(voice_) ? voice_ : kNoVoice;
}

int AudioSource::oneShotsPlaying() const {
    if (!system_) return 0;
    // Paused one-shots still have a voice and are counted.
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](VoiceId id) { return system_->voice(id) != nullptr; }));
}

void AudioSource::PruneOneShots() {
    if (!system_) return;
    std::erase_if(oneShots_, [&](VoiceId id) { return system_->voice(id) == nullptr; });
}

}  // namespace platform
