/*
 * Builds immutable shared clips, either from a stated length or from samples.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace platform {

std::shared_ptr<const AudioClip> MakeAudioClip(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::max(length, 0.0f);
    return clip;
}

std::shared_ptr<const AudioClip> MakeAudioClip(std::string name, std::vector<float> samples, int sampleRate,
                                               int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    // Guards both divisions; otherwise length keeps its default. 88200 samples in 2 channels at
    // 44100 make 44100 frames, so 1 second.
    if (sampleRate > 0 && channels > 0) {
        const double frames = static_cast<double>(samples.size() / static_cast<size_t>(channels));
        clip->length = static_cast<float>(frames / sampleRate);
    }
    // Moved last, since the length calculation reads samples.size().
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace platform
