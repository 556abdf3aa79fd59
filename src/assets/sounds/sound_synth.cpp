/*
 * Renders tones to samples and mixes them into a buffer, from which effects and whole loops are
 * built. MixTone does the work: for each sample it advances the phase, shapes the wave, filters
 * it, applies the envelope and adds the result at its place. RenderLoop turns each note into a
 * tone and mixes it with wrapping, while NormalisePeak and FadeEdges work on a finished buffer.
 * Oscillator, filter and noise state is local to one MixTone call, so tones don't disturb each
 * other.
 */
#include "assets/sounds/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kaltor::sound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kTwoPiF = 2.0f * std::numbers::pi_v<float>;
constexpr double kSecondsPerSample = 1.0 / kSampleRate;
// Samples between updates of slow modulation (0.7 ms).
constexpr size_t kControlSamples = 32;

// The envelope before its release: rise, fall to the sustain level, then hold there.
inline float HeldLevel(const Envelope& e, float t) {
    // A zero attack or decay skips its branch, so neither division meets a zero.
    if (t < e.attack) return t / e.attack;
    const float intoDecay = t - e.attack;
    if (intoDecay < e.decay) return 1.0f - (1.0f - e.sustain) * (intoDecay / e.decay);
    return e.sustain;
}

// xorshift32: tiny, fast and the same everywhere, which is all the noise needs.
float NextNoise(uint32_t& state) {
    // The state must not be 0, which these shifts would leave at 0 for ever; MixTone replaces such
    // a seed with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Share of the distance to its input that the filter covers each sample: about 0.19 at 1500 Hz,
// nearer 1 as the cutoff rises.
float OnePoleCoefficient(float cutoff) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kSampleRate));
}

inline float EnvelopeLevel(const Envelope& e, float t, float hold) {
    if (t < 0) return 0;
    if (t < hold) return HeldLevel(e, t);
    const float intoRelease = t - hold;
    if (e.release <= 0 || intoRelease >= e.release) return 0;
    // The fall starts from the level reached at hold, so a note released during its attack or
    // decay does not jump.
    return HeldLevel(e, hold) * (1.0f - intoRelease / e.release);
}

}  // namespace

float EnvelopeAt(const Envelope& e, float t, float hold) {
    return EnvelopeLevel(e, t, hold);
}

float ToneLength(const Tone& tone) {
    return std::max(tone.hold, 0.0f) + std::max(tone.envelope.release, 0.0f);
}

size_t SamplesOf(float seconds) {
    return seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * kSampleRate)) : 0;
}

size_t ToneSamples(const Tone& tone) {
    return SamplesOf(ToneLength(tone));
}

void MixTone(std::vector<float>& out, size_t at, const Tone& tone, bool wrap) {
    // An empty buffer would make the wrapping index below divide by zero.
    if (out.empty()) return;
    const size_t count = ToneSamples(tone);
    const size_t holdSamples = std::max<size_t>(SamplesOf(tone.hold), 1);
    // An exponential slide, one constant ratio a sample, so it sounds even across octaves.
    const double slideStep = tone.endFrequency > 0 && tone.frequency > 0
                                 ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency,
                                            1.0 / static_cast<double>(holdSamples))
                                 : 1.0;
    const float lowA = tone.lowpass > 0 ? OnePoleCoefficient(tone.lowpass) : 1.0f;
    const float highA = tone.highpass > 0 ? OnePoleCoefficient(tone.highpass) : 0.0f;
    double frequency = tone.frequency;
    double phase = 0;
    uint32_t noiseState = tone.seed ? tone.seed : 1u;
    // Drawn before the loop so that noise has a value until the phase first wraps.
    float noiseValue = NextNoise(noiseState);
    float low = 0, lowOfHigh = 0;
    const bool vibrato = tone.vibratoDepth != 0 && tone.vibratoRate > 0;
    double vibratoFactor = 1.0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) * kSecondsPerSample);
        // Vibrato is at most a few tens of hertz, so it is worked out at control rate: per
        // sample it was most of the cost of a long melody.
        if (vibrato && i % kControlSamples == 0)
            vibratoFactor = std::exp2(tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t) / 12.0);
        phase += frequency * vibratoFactor * kSecondsPerSample;
        const bool wrapped = phase >= 1.0;
        // One wrap is the usual case; floor handles pitches above the sample rate, where several
        // cycles can pass in one sample.
        if (wrapped) phase = phase < 2.0 ? phase - 1.0 : phase - std::floor(phase);
        const float p = static_cast<float>(phase);
        float v = 0;
        switch (tone.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPiF * p);
                break;
            case Wave::Square:
                v = p < tone.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                v = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = 2.0f * p - 1.0f;
                break;
            case Wave::Noise:
                if (wrapped) noiseValue = NextNoise(noiseState);
                v = noiseValue;
                break;
        }
        // Filtering comes before the envelope, so the filters' own decay cannot sound past the
        // release.
        low += lowA * (v - low);
        v = low;
        if (tone.highpass > 0) {
            lowOfHigh += highA * (v - lowOfHigh);
            v -= lowOfHigh;
        }
        v *= tone.amplitude * EnvelopeLevel(tone.envelope, t, tone.hold);
        const size_t index = at + i;
        if (index < out.size())
            out[index] += v;
        else if (wrap)
            out[index % out.size()] += v;
        else
            break;
        // The slide stops with the hold, when it has arrived at endFrequency, and the release
        // stays at that pitch.
        if (i < holdSamples) frequency *= slideStep;
    }
}

std::vector<float> RenderTone(const Tone& tone) {
    std::vector<float> out(ToneSamples(tone), 0.0f);
    MixTone(out, 0, tone);
    return out;
}

float MidiHz(int note) {
    return static_cast<float>(440.0 * std::exp2((note - 69) / 12.0));
}

// Boss has 32 beats of 0.4 s: 12.8 s, or 564480 samples.
size_t LoopSamples(float bpm, float beats) {
    return SamplesOf(beats * (60.0f / bpm));
}

std::vector<float> RenderLoop(const std::vector<Track>& tracks, float bpm, float beats) {
    const float secondsPerBeat = 60.0f / bpm;
    std::vector<float> out(LoopSamples(bpm, beats), 0.0f);
    // Counts across all tracks, so inserting a note changes the noise of those after it.
    uint32_t noteIndex = 0;
    for (const Track& track : tracks) {
        for (const Note& note : track.notes) {
            Tone tone = track.instrument;
            tone.frequency = MidiHz(note.midi);
            tone.endFrequency = track.slide != 0 ? tone.frequency * std::exp2(track.slide / 12.0f) : 0.0f;
            tone.hold = note.beats * secondsPerBeat;
            tone.amplitude *= note.velocity;
            // Each drum hit gets its own noise, yet the phrase stays the same on every render.
            tone.seed = track.instrument.seed + 7919u * ++noteIndex;
            MixTone(out, SamplesOf(note.beat * secondsPerBeat), tone, true);
        }
    }
    return out;
}

void NormalisePeak(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence is left alone, which also keeps the gain from dividing by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

void FadeEdges(std::vector<float>& samples, float seconds) {
    // At most half the sound, so the two fades never overlap; 0.003 s is 132 samples. The first
    // and last samples are multiplied by 0.
    const size_t fade = std::min(SamplesOf(seconds), samples.size() / 2);
    if (fade == 0) return;
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

}  // namespace kaltor::sound
