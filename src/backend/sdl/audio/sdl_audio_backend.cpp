#include "backend/sdl/audio/sdl_audio_backend.h"

#include "backend/sdl/audio/quiet_device_messages.h"
#include "platform/audio/audio_volume.h"
#include "platform/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kaltor::sdl {

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
// About 23 ms at 44100 Hz: short enough that a hit is heard with its frame, long enough not to
// starve on a busy machine.
constexpr int kDeviceBufferFrames = 1024;
constexpr int kFirstMixerChannels = 32;
constexpr int kMostMixerChannels = 256;
constexpr int kUnitPitch = 100;  // pitches are told apart to 1%

}  // namespace

int MixerVolume(float volume) {
    if (!(volume > 0)) return 0;
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

struct SdlAudioBackend::Impl {
    struct Prepared {
        std::vector<Uint8> bytes;  // the chunk points into these; the mixer does not own them
        Mix_Chunk* chunk = nullptr;
        // A few samples of the clip it came from, so a new clip that happens to reuse a freed
        // clip's memory is not mistaken for it.
        std::vector<float> fingerprint;
    };
    // The clip's sample storage, its size and the pitch in hundredths.
    using Key = std::tuple<const float*, size_t, int>;

    bool open = false;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    int mixerChannels = 0;
    std::map<Key, Prepared> prepared;
    std::unordered_map<platform::VoiceId, int> voices;  // voice → mixer channel

    ~Impl() {
        if (!open) return;
        Mix_HaltChannel(-1);
        for (auto& [key, p] : prepared) Mix_FreeChunk(p.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<float> Fingerprint(const platform::AudioClip& clip) {
        std::vector<float> f;
        const size_t n = clip.samples.size();
        for (size_t i = 0; i < 8; ++i) f.push_back(clip.samples[(n - 1) * i / 7]);
        return f;
    }

    // The clip at `pitch` hundredths of its speed, by linear interpolation between frames.
    static std::vector<float> Resampled(const platform::AudioClip& clip, int pitch) {
        const int ch = clip.channels;
        const size_t frames = clip.samples.size() / static_cast<size_t>(ch);
        const double step = pitch / static_cast<double>(kUnitPitch);
        const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames) / step));
        std::vector<float> out(outFrames * static_cast<size_t>(ch));
        for (size_t i = 0; i < outFrames; ++i) {
            const double at = static_cast<double>(i) * step;
            const size_t a = std::min(static_cast<size_t>(at), frames - 1);
            const size_t b = std::min(a + 1, frames - 1);
            const float t = static_cast<float>(at - static_cast<double>(a));
            for (int c = 0; c < ch; ++c) {
                const float sa = clip.samples[a * ch + c], sb = clip.samples[b * ch + c];
                out[i * ch + c] = sa + (sb - sa) * t;
            }
        }
        return out;
    }

    Mix_Chunk* Prepare(const platform::AudioClip& clip, int pitch) {
        const Key key{clip.samples.data(), clip.samples.size(), pitch};
        const std::vector<float> fingerprint = Fingerprint(clip);
        auto found = prepared.find(key);
        if (found != prepared.end()) {
            if (found->second.fingerprint == fingerprint) return found->second.chunk;
            Mix_FreeChunk(found->second.chunk);
            prepared.erase(found);
        }
        std::vector<float> source = pitch == kUnitPitch ? clip.samples : Resampled(clip, pitch);
        for (float& s : source) s = s == s ? std::clamp(s, -1.0f, 1.0f) : 0.0f;  // a NaN would be noise

        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format,
                              static_cast<Uint8>(channels), rate) < 0) {
            platform::LogOnce(
                platform::LogLevel::Warning, "audio:sdl:convert:" + clip.name,
                fmt::format("the clip '{}' ({} Hz, {} channels) cannot be converted for the sound "
                            "device ({}); it plays silently",
                            clip.name, clip.sampleRate, clip.channels, SDL_GetError()));
            return nullptr;
        }
        Prepared p;
        const size_t bytes = source.size() * sizeof(float);
        p.bytes.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(p.bytes.data(), source.data(), bytes);
        cvt.buf = p.bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            platform::LogOnce(
                platform::LogLevel::Warning, "audio:sdl:convert:" + clip.name,
                fmt::format("the clip '{}' could not be converted for the sound device ({}); it "
                            "plays silently",
                            clip.name, SDL_GetError()));
            return nullptr;
        }
        p.bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
        p.chunk = Mix_QuickLoad_RAW(p.bytes.data(), static_cast<Uint32>(p.bytes.size()));
        if (!p.chunk) {
            platform::LogOnce(platform::LogLevel::Warning, "audio:sdl:chunk:" + clip.name,
                              fmt::format("the mixer refused the clip '{}' ({}); it plays silently",
                                          clip.name, Mix_GetError()));
            return nullptr;
        }
        p.fingerprint = fingerprint;
        return prepared.emplace(key, std::move(p)).first->second.chunk;
    }

    // A channel with nothing playing, growing the mixer when all are busy.
    int FreeChannel() {
        int channel = Mix_GroupAvailable(-1);
        if (channel >= 0 || mixerChannels >= kMostMixerChannels) return channel;
        mixerChannels = Mix_AllocateChannels(std::min(mixerChannels * 2, kMostMixerChannels));
        return Mix_GroupAvailable(-1);
    }

    int ChannelOf(platform::VoiceId voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? -1 : it->second;
    }
};

SdlAudioBackend::SdlAudioBackend() : impl_(std::make_unique<Impl>()) {
    QuietenDeviceMessages();
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        impl_->open = true;
        Mix_QuerySpec(&impl_->rate, &impl_->format, &impl_->channels);
        impl_->mixerChannels = Mix_AllocateChannels(kFirstMixerChannels);
        return;
    }
    // Many machines that run the game have no sound card at all (servers, CI): that is no fault of
    // the game's, so it is said only to whoever asks with --verbose.
    platform::LogInfo(
        "no sound device ({}); playing silently. Check the system's sound output, or choose a driver with "
        "SDL_AUDIODRIVER",
        reason.empty() ? "no reason given" : reason);
}

SdlAudioBackend::~SdlAudioBackend() = default;

bool SdlAudioBackend::hasDevice() const {
    return impl_->open;
}

size_t SdlAudioBackend::preparedSounds() const {
    return impl_->prepared.size();
}

void SdlAudioBackend::Start(platform::VoiceId voice, const platform::AudioClip& clip, float volume, bool loop,
                            float pitch) {
    if (!impl_->open) return;
    Stop(voice);  // ids are never reused, but a repeated Start must not leave a channel behind
    if (!clip.hasSamples() || clip.samples.size() < static_cast<size_t>(clip.channels)) {
        platform::LogOnce(platform::LogLevel::Warning, "audio:sdl:no-samples:" + clip.name,
                          fmt::format("the clip '{}' has no samples for the sound device; it plays silently. "
                                      "Register the synthesised clips at start-up",
                                      clip.name));
        return;
    }
    const int hundredths = static_cast<int>(std::lround(platform::UsablePitch(pitch) * kUnitPitch));
    Mix_Chunk* chunk = impl_->Prepare(clip, hundredths);
    if (!chunk) return;
    const int channel = impl_->FreeChannel();
    if (channel < 0) {
        platform::LogOnce(
            platform::LogLevel::Warning, "audio:sdl:channels",
            fmt::format("all {} mixer channels are busy, so '{}' was not heard; fewer sounds at "
                        "once would help",
                        impl_->mixerChannels, clip.name));
        return;
    }
    // A channel that ended on its own may still be held by a voice the system has not stopped yet;
    // that voice lets go of it here, so its later Stop cannot cut the new sound.
    std::erase_if(impl_->voices, [&](const auto& entry) { return entry.second == channel; });
    Mix_Volume(channel, MixerVolume(volume));  // before playing, so the first samples are at the right level
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        platform::LogOnce(platform::LogLevel::Warning, "audio:sdl:play:" + clip.name,
                          fmt::format("the mixer could not play '{}' ({})", clip.name, Mix_GetError()));
        return;
    }
    impl_->voices[voice] = channel;
}

void SdlAudioBackend::SetVolume(platform::VoiceId voice, float volume) {
    const int channel = impl_->ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioBackend::Pause(platform::VoiceId voice) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    Mix_Pause(channel);
    // The mixer marks a pause with SDL's millisecond clock, and a mark of 0 reads as "not paused":
    // a pause in the first millisecond after SDL started would be lost, so it is made again.
    if (Mix_Playing(channel) && !Mix_Paused(channel)) {
        SDL_Delay(1);
        Mix_Pause(channel);
    }
}

void SdlAudioBackend::Resume(platform::VoiceId voice) {
    const int channel = impl_->ChannelOf(voice);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::Stop(platform::VoiceId voice) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    impl_->voices.erase(voice);
}

void SdlAudioBackend::SetMasterVolume(float) {
    // Voices arrive with the master volume already in them; applying it here would count it twice.
}

bool SdlAudioBackend::IsSounding(platform::VoiceId voice) const {
    const int channel = impl_->ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

int SdlAudioBackend::ChannelVolume(platform::VoiceId voice) const {
    const int channel = impl_->ChannelOf(voice);
    return channel >= 0 ? Mix_Volume(channel, -1) : -1;
}

}  // namespace kaltor::sdl
