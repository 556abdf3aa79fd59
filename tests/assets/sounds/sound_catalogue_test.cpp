#include "assets/sounds/sound_catalogue.h"

#include "assets/sounds/sound_synth.h"
#include "platform/engine.h"
#include "platform/resources/resource_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace kaltor::sound {
namespace {

struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops;
};

// The names the game plays, with how long each should last.
constexpr Expected kClips[] = {
    {"Idle", 8, 16, true},
    {"Boss", 8, 16, true},
    {"Click", 0.02f, 0.1f, false},
    {"Coin", 0.2f, 0.6f, false},
    {"LevelUp", 0.5f, 1.5f, false},
    {"Compose", 0.4f, 1.2f, false},
    {"Skill", 0.2f, 0.8f, false},
    {"Hit", 0.05f, 0.3f, false},
    {"EnemyHit", 0.05f, 0.3f, false},
    {"Shot", 0.05f, 0.3f, false},
    {"EnemyShot", 0.1f, 0.4f, false},
    {"Boom", 0.5f, 1.5f, false},
    {"Die", 0.8f, 2.0f, false},
    {"EnemyDie", 0.2f, 0.8f, false},
    {"Pickup", 0.1f, 0.4f, false},
    {"Gem", 0.2f, 0.8f, false},
    {"Chest", 0.6f, 1.5f, false},
    {"Door", 0.4f, 1.2f, false},
    {"Heal", 0.5f, 1.5f, false},
    {"Error", 0.2f, 0.6f, false},
};

float PeakOf(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(SoundCatalogue, HoldsExactlyTheNamesTheGamePlays) {
    std::set<std::string> listed, expected;
    for (const ClipRecipe& r : SoundCatalogue())
        EXPECT_TRUE(listed.insert(std::string(r.name)).second) << r.name;
    for (const Expected& e : kClips) expected.insert(e.name);
    EXPECT_EQ(listed, expected);
    for (const Expected& e : kClips) {
        for (const ClipRecipe& r : SoundCatalogue()) {
            if (r.name == e.name) {
                EXPECT_EQ(r.loops, e.loops) << e.name;
            }
        }
    }
    EXPECT_EQ(SynthesiseClip("NoSuchSound"), nullptr);
    EXPECT_EQ(MeasureClip("NoSuchSound"), nullptr);
}

class SoundCatalogueClip : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundCatalogueClip, IsAudibleWithinLevelsAndAsLongAsExpected) {
    const Expected& e = GetParam();
    auto clip = SynthesiseClip(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->sampleRate, kSampleRate);
    EXPECT_EQ(clip->channels, 1);
    ASSERT_TRUE(clip->hasSamples());
    EXPECT_GE(clip->length, e.minSeconds);
    EXPECT_LE(clip->length, e.maxSeconds);
    for (size_t i = 0; i < clip->samples.size(); ++i)
        ASSERT_TRUE(std::isfinite(clip->samples[i])) << "sample " << i;
    const float peak = PeakOf(clip->samples, 0, clip->samples.size());
    EXPECT_LE(peak, 0.9f + 1e-6f);
    EXPECT_GE(peak, 0.3f) << "too quiet to be heard over the music";
}

TEST_P(SoundCatalogueClip, IsTheSameEveryTimeItIsMade) {
    auto a = SynthesiseClip(GetParam().name);
    auto b = SynthesiseClip(GetParam().name);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples, b->samples);
}

TEST_P(SoundCatalogueClip, JoinsWithoutAClick) {
    const Expected& e = GetParam();
    auto clip = SynthesiseClip(e.name);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples;
    const size_t n = s.size();
    if (!e.loops) {
        // An effect starts and ends in silence, so starting or ending it is never heard as a tick.
        const size_t edge = SamplesOf(0.0005f);
        EXPECT_LT(PeakOf(s, 0, edge), 0.05f);
        EXPECT_LT(PeakOf(s, n - edge, n), 0.05f);
        return;
    }
    // Music goes on from its last sample to its first as it does between any two of its samples:
    // the step across the seam is no larger than the steps the phrase takes anyway.
    std::vector<float> steps;
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), usual) << "the loop jumps at its seam";
    // And the seam is not hidden in silence: the phrase plays through it.
    EXPECT_GT(PeakOf(s, 0, SamplesOf(0.25f)) + PeakOf(s, n - SamplesOf(0.25f), n), 0.05f);
}

TEST_P(SoundCatalogueClip, MeasuresExactlyAsLongAsItsSamplesLast) {
    // A headless game times its sources on measured clips; a clip even one sample longer there
    // would end a frame later than in the window and the runs would part.
    auto made = SynthesiseClip(GetParam().name);
    auto measured = MeasureClip(GetParam().name);
    ASSERT_TRUE(made && measured);
    EXPECT_EQ(measured->name, made->name);
    EXPECT_EQ(measured->length, made->length);
    EXPECT_FALSE(measured->hasSamples());
}

INSTANTIATE_TEST_SUITE_P(SoundNamed, SoundCatalogueClip, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundCatalogue, RegistersEveryClipByName) {
    platform::Engine engine;
    auto& registry = engine.AddSystem<platform::ResourceRegistry>(engine.scene(), platform::ContentFolders{});
    RegisterSynthesisedClips(registry);
    for (const Expected& e : kClips) {
        auto clip = registry.LoadClip(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_EQ(clip->name, e.name);
        EXPECT_TRUE(clip->hasSamples()) << e.name;
    }
}

TEST(SoundCatalogue, RegistersEveryClipSilentlyWithItsLength) {
    platform::Engine engine;
    auto& registry = engine.AddSystem<platform::ResourceRegistry>(engine.scene(), platform::ContentFolders{});
    RegisterSilentClips(registry);
    for (const Expected& e : kClips) {
        auto clip = registry.LoadClip(e.name);
        ASSERT_NE(clip, nullptr) << e.name;
        EXPECT_FALSE(clip->hasSamples()) << e.name;
        EXPECT_GE(clip->length, e.minSeconds) << e.name;
        EXPECT_LE(clip->length, e.maxSeconds) << e.name;
    }
}

}  // namespace
}  // namespace kaltor::sound
