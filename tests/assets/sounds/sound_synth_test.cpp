/*
 * Checks the tone synthesiser against results that can be worked out by hand. Flat builds a tone
 * whose envelope leaves the wave untouched, and RenderTone, MixTone or RenderLoop turns it into
 * samples. CyclesIn and Rms then reduce those samples to a pitch or a loudness, so most checks
 * compare measurements rather than stored waveforms. The envelope and the level helpers are tested
 * directly, on a few chosen times and short buffers.
 */
#include "assets/sounds/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaltor::sound {
namespace {

// Rising zero crossings of a sine in [from, to) seconds: its cycles there.
int CyclesIn(const std::vector<float>& s, float from, float to) {
    int cycles = 0;
    // Starts at sample 1 at the earliest because each step looks back at s[i - 1].
    for (size_t i = std::max<size_t>(SamplesOf(from), 1); i < SamplesOf(to) && i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++cycles;
    return cycles;
}

// Needs at least one sample: an empty vector would divide zero by zero and give NaN.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

Tone Flat(Wave wave, float frequency, float hold) {
    Tone t;
    t.wave = wave;
    t.frequency = frequency;
    t.hold = hold;
    t.amplitude = 1;
    // No attack, decay or release and a sustain of 1: the level is full for the whole hold, so a
    // render lasts exactly the hold.
    t.envelope = Envelope{0, 0, 1, 0};
    return t;
}

struct EnvelopeCase {
    float t, hold, expected;
};

TEST(SoundSynthEnvelope, FollowsAttackDecaySustainAndReleasesFromWhereItIs) {
    // With hold 1, t = 0.2 is half way through the decay from 1 to 0.5, hence 0.75; t = 1.2 is
    // half way through the 0.4 s release from 0.5, hence 0.25.
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    const EnvelopeCase cases[] = {
        {-1.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 1.0f, 1.0f},
        {0.2f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},
        {1.2f, 1.0f, 0.25f},
        {1.4f, 1.0f, 0.0f},
        {9.0f, 1.0f, 0.0f},
        // Released during the attack: it falls from half way up, not from the sustain level.
        {0.05f, 0.05f, 0.5f},
        {0.25f, 0.05f, 0.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EnvelopeAt(e, c.t, c.hold), c.expected, 1e-5f) << "t=" << c.t << " hold=" << c.hold;
}

TEST(SoundSynthTone, PlaysAtItsPitchAndSlidesExponentially) {
    const auto steady = RenderTone(Flat(Wave::Sine, 440, 1.0f));
    EXPECT_EQ(steady.size(), static_cast<size_t>(kSampleRate));
    EXPECT_NEAR(CyclesIn(steady, 0, 1), 440, 1);

    Tone slide = Flat(Wave::Sine, 200, 1.0f);
    slide.endFrequency = 800;
    const auto s = RenderTone(slide);
    // 200·4^t Hz: 21.5 cycles in the first tenth of a second, 74.7 in the last.
    EXPECT_NEAR(CyclesIn(s, 0.0f, 0.1f), 21.5, 1.5);
    EXPECT_NEAR(CyclesIn(s, 0.9f, 1.0f), 74.7, 1.5);
}

TEST(SoundSynthTone, EveryWaveStaysWithinItsAmplitude) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
        Tone t = Flat(w, 330, 0.2f);
        t.amplitude = 0.4f;
        const auto s = RenderTone(t);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        // The peak alone would also pass for silence, so the loudness check below it proves that
        // the wave sounds at all.
        EXPECT_LE(peak, 0.4f + 1e-5f) << static_cast<int>(w);
        EXPECT_GT(Rms(s), 0.1f) << static_cast<int>(w);
    }
}

TEST(SoundSynthTone, NoiseIsRepeatableAndChangesWithItsSeed) {
    Tone t = Flat(Wave::Noise, kSampleRate, 0.05f);
    const auto a = RenderTone(t);
    EXPECT_EQ(a, RenderTone(t));
    t.seed += 1;
    EXPECT_NE(a, RenderTone(t));
}

TEST(SoundSynthFilter, LowpassDullsNoiseAndHighpassRemovesLows) {
    Tone noise = Flat(Wave::Noise, kSampleRate, 0.5f);
    const float bright = Rms(RenderTone(noise));
    noise.lowpass = 500;
    EXPECT_LT(Rms(RenderTone(noise)), 0.5f * bright);

    Tone low = Flat(Wave::Sine, 100, 0.5f);
    const float full = Rms(RenderTone(low));
    low.highpass = 5000;
    EXPECT_LT(Rms(RenderTone(low)), 0.1f * full);
}

TEST(SoundSynthMix, OverhangWrapsToTheStartOnlyWhenAsked) {
    const Tone tone = Flat(Wave::Square, 1000, 0.01f);  // 441 samples
    const auto whole = RenderTone(tone);
    std::vector<float> wrapped(1000, 0.0f), cut(1000, 0.0f);
    // From 800, 200 of the 441 samples fit; the other 241 land on 0 to 240 when wrapped and are
    // dropped when cut.
    MixTone(wrapped, 800, tone, true);
    MixTone(cut, 800, tone, false);
    for (size_t i = 0; i < whole.size(); ++i) {
        const size_t at = (800 + i) % 1000;
        EXPECT_EQ(wrapped[at], whole[i]) << i;
        EXPECT_EQ(cut[at], at >= 800 ? whole[i] : 0.0f) << i;
    }
}

TEST(SoundSynthLoop, LastsItsBeatsAndCarriesRingingNotesIntoItsStart) {
    Track track;
    // Pitch and hold are zero here, so whatever is heard must take both from the note.
    track.instrument = Flat(Wave::Sine, 0, 0);
    track.notes.push_back({3.5f, 1.0f, 69});  // rings half a beat past the end of 4 beats
    // At 120 beats a minute 4 beats last 2 s. The note runs from 1.75 s to 2.25 s, so its last
    // 0.25 s falls on the start of the loop, and 0.3 s to 1.7 s must stay silent.
    const auto loop = RenderLoop({track}, 120.0f, 4.0f);
    ASSERT_EQ(loop.size(), SamplesOf(2.0f));
    float start = 0;
    for (size_t i = 0; i < SamplesOf(0.2f); ++i) start = std::max(start, std::abs(loop[i]));
    EXPECT_GT(start, 0.9f);
    float middle = 0;
    for (size_t i = SamplesOf(0.3f); i < SamplesOf(1.7f); ++i) middle = std::max(middle, std::abs(loop[i]));
    EXPECT_EQ(middle, 0.0f);
}

TEST(SoundSynthLevels, NormaliseSetsThePeakAndFadesReachZeroAtBothEnds) {
    std::vector<float> s{0.1f, -0.5f, 0.25f};
    // The peak is the negative sample, so the gain is 0.9 / 0.5 = 1.8 and 0.1 becomes 0.18.
    NormalisePeak(s, 0.9f);
    EXPECT_FLOAT_EQ(s[1], -0.9f);
    EXPECT_FLOAT_EQ(s[0], 0.18f);
    // Silence has no peak to scale by; a division by it would leave NaN, which fails the
    // comparison.
    std::vector<float> silent(4, 0.0f);
    NormalisePeak(silent, 0.9f);
    EXPECT_EQ(silent, std::vector<float>(4, 0.0f));

    std::vector<float> ones(1000, 1.0f);
    // A fade of 100 samples: sample 50 is half way up, and 949 is its mirror, 50 before the last.
    FadeEdges(ones, 100.0f / kSampleRate);
    EXPECT_EQ(ones.front(), 0.0f);
    EXPECT_EQ(ones.back(), 0.0f);
    EXPECT_FLOAT_EQ(ones[50], 0.5f);
    EXPECT_FLOAT_EQ(ones[949], 0.5f);
    EXPECT_EQ(ones[500], 1.0f);
}

}  // namespace
}  // namespace kaltor::sound
