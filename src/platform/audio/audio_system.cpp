/*
 * Keeps the list of current voices and passes their changes on to an optional backend. The place
 * in a clip is counted here from the frame clock, not asked of the backend, and that count decides
 * when a voice ends. AudioSource starts and adjusts voices by id; BeginFrame advances them and
 * drops the finished ones, after which a lookup of the id gives null. Voices live in a vector, so
 * a pointer to one must not be kept across a start, a stop or a frame.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_volume.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frame lengths do not add up exactly in binary; a clip that is due to end within this margin ends.
constexpr double kEndTolerance = 1e-6;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
    // Sources stop their own voices when the closing scene disables them; this catches any left
    // over, so a device never keeps sounding once the engine is gone.
    if (backend_)
        for (const VoiceState& v : voices_) backend_->Stop(v.id);
}

void AudioSystem::SetMasterVolume(float volume) {
    volume = UnitVolume(volume);
    if (volume == master_) return;
    master_ = volume;
    if (backend_) backend_->SetMasterVolume(master_);
    for (VoiceState& v : voices_) PushVolume(v);
}

const AudioSystem::VoiceState* AudioSystem::voice(VoiceId id) const {
    for (const VoiceState& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

AudioSystem::VoiceState* AudioSystem::FindVoice(VoiceId id) {
    return const_cast<VoiceState*>(static_cast<const AudioSystem*>(this)->voice(id));
}

float AudioSystem::EffectiveVolume(const VoiceState& v) const {
    // Level 0.8, scale 0.5 and master 0.5 give 0.2.
    return v.muted ? 0.0f : UnitVolume(v.level * v.scale * master_);
}

void AudioSystem::PushVolume(VoiceState& v) {
    const float volume = EffectiveVolume(v);
    // A muted voice stays at 0 whatever its level, so level changes send nothing until it is
    // unmuted.
    if (volume == v.sentVolume) return;
    v.sentVolume = volume;
    if (backend_) backend_->SetVolume(v.id, volume);
}

void AudioSystem::Register(AudioSource& source) {
    source.registryPos_ = sources_.size();
    sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    const size_t at = source.registryPos_;
    // The stored position may be stale or still the default 0, so the entry must really be this
    // source before anything is removed.
    if (at >= sources_.size() || sources_[at] != &source) return;
    // The last source fills the gap, which avoids shifting the rest: removing index 1 of 4 moves
    // the source at 3 to 1 and updates its stored position. If the source is itself last, it is
    // copied onto itself and popped.
    sources_[at] = sources_.back();
    sources_[at]->registryPos_ = at;
    sources_.pop_back();
}

VoiceId AudioSystem::StartVoice(std::shared_ptr<const AudioClip> clip, float level, float scale, bool muted,
                                bool loop, float pitch) {
    VoiceState v;
    v.id = nextVoice_++;
    v.clip = std::move(clip);
    v.level = UnitVolume(level);
    v.scale = UnitVolume(scale);
    v.muted = muted;
    v.loop = loop;
    v.pitch = UsablePitch(pitch);
    // Set before the start, so the backend begins at the right volume and PushVolume has a true
    // value to compare with.
    v.sentVolume = EffectiveVolume(v);
    // The clip must not be null, as it is dereferenced here; Play and PlayOneShot check theirs
    // first.
    if (backend_) backend_->Start(v.id, *v.clip, v.sentVolume, v.loop, v.pitch);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::StopVoice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const VoiceState& v) { return v.id == id; });
    if (it == voices_.end()) return;
    if (backend_) backend_->Stop(id);
    voices_.erase(it);
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
    VoiceState* v = FindVoice(id);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    if (!backend_) return;
    if (paused)
        backend_->Pause(id);
    else
        backend_->Resume(id);
}

void AudioSystem::SetVoiceLevel(VoiceId id, float level, bool muted) {
    VoiceState* v = FindVoice(id);
    if (!v) return;
    v->level = UnitVolume(level);
    v->muted = muted;
    PushVolume(*v);
}

void AudioSystem::BeginFrame(Engine& engine) {
    const double dt = engine.time().unscaledDeltaTime();
    std::erase_if(voices_, [&](VoiceState& v) {
        if (v.paused) return false;
        const double length = v.clip->length;
        v.position += dt * v.pitch;
        // A clip without length ends even when it loops, which also keeps a zero divisor out of
        // fmod.
        bool ended = length <= 0;
        if (!ended && v.position + kEndTolerance >= length) {
            if (v.loop) {
                // The overshoot is kept so loops stay in time: 2.01 in a 2 second clip becomes
                // 0.01.
                v.position = std::fmod(v.position, length);
                // A position just short of the end, such as 1.9999999 of 2, passes the tolerance
                // test but is unchanged by fmod, so it is set to the start.
                if (v.position + kEndTolerance >= length) v.position = 0;
            } else {
                ended = true;
            }
        }
        if (ended && backend_) backend_->Stop(v.id);
        return ended;
    });
}

}  // namespace platform
