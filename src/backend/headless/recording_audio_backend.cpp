/*
 * Plays no sound: each playback call is logged in calls_, then applied to voices_, the table of
 * started and not yet stopped voices. The log keeps calls that had no effect, while stray_ counts
 * those that didn't fit the table.
 */
#include "backend/headless/recording_audio_backend.h"

namespace platform {

// A miss adds to stray_, so call this once per operation: Start, Stop, Stop on one new id logs
// three calls and leaves one stray.
RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    if (it != voices_.end()) return &it->second;
    ++stray_;
    return nullptr;
}

// Searches the table itself instead of using Find, so asking about a stopped voice doesn't count
// as stray.
std::optional<RecordingAudioBackend::Voice> RecordingAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return std::nullopt;
    return it->second;
}

void RecordingAudioBackend::Start(VoiceId voice, const AudioClip& clip, float volume, bool loop,
                                  float pitch) {
    calls_.push_back({Op::Start, voice, clip.name, volume, loop, pitch});
    // Starting a live id counts as stray, yet still replaces the voice and clears its pause.
    if (voices_.count(voice)) ++stray_;
    voices_[voice] = Voice{clip.name, volume, loop, pitch, false};
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    calls_.push_back({Op::SetVolume, voice, {}, volume, false, 1});
    if (Voice* v = Find(voice)) v->volume = volume;
}

void RecordingAudioBackend::Pause(VoiceId voice) {
    calls_.push_back({Op::Pause, voice, {}, 0, false, 1});
    if (Voice* v = Find(voice)) v->paused = true;
}

void RecordingAudioBackend::Resume(VoiceId voice) {
    calls_.push_back({Op::Resume, voice, {}, 0, false, 1});
    if (Voice* v = Find(voice)) v->paused = false;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    calls_.push_back({Op::Stop, voice, {}, 0, false, 1});
    if (Find(voice)) voices_.erase(voice);
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
    calls_.push_back({Op::SetMasterVolume, kNoVoice, {}, volume, false, 1});
    master_ = volume;
}

}  // namespace platform
