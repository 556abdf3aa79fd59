#pragma once
// A sound the game can play. Clips are made by our own code (the windowed backend synthesises them),
// so a clip is a name, a length and, when it was generated here, its PCM samples; a backend that
// prepared the clip on its side keeps its own handle in `backendHandle`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    // Interleaved float samples in [-1, 1]; empty when the backend holds the sound itself.
    std::vector<float> samples;
    int sampleRate = 0;
    int channels = 1;
    // Whatever the backend uses to find its copy of the sound; 0 when it has none.
    uint64_t backendHandle = 0;

    bool hasSamples() const { return !samples.empty() && sampleRate > 0 && channels > 0; }
};

// A clip without samples (the backend supplies the sound), `length` seconds long.
std::shared_ptr<const AudioClip> MakeAudioClip(std::string name, float length);
// A clip from generated samples; its length follows from the sample count and rate. A rate or
// channel count below 1 gives a clip of length 0 that ends as soon as it starts.
std::shared_ptr<const AudioClip> MakeAudioClip(std::string name, std::vector<float> samples, int sampleRate,
                                               int channels = 1);

}  // namespace platform
