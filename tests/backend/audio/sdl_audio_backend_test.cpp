/*
 * Drives the SDL audio backend through the calls a game makes on its voices, and reads the outcome
 * back from its channels, its count of prepared sounds and its log. The fixture picks the audio
 * driver through the environment before a test body builds its backend, since the device is
 * already open or refused once the constructor returns. Voices are named by ids the caller
 * chooses. The mixer plays on its own thread in real time, so a test that needs a sound to end
 * polls for it, and the others use looping voices where a voice must still be sounding. The volume
 * mapping is a plain function and is tested without the fixture.
 */
#include "backend/sdl/audio/sdl_audio_backend.h"

#include "assets/sounds/sound_catalogue.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace kaltor::sdl {
namespace {

using platform::VoiceId;

// Runs each test on SDL's dummy driver (no sound card needed) and keeps what the backend logs.
class SoundSdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed. A backend local to a test body is gone by then, so anything it
        // logs while closing still lands in logged_.
        previous_ =
            platform::SetLogSink([this](platform::LogLevel, std::string_view m) { logged_.emplace_back(m); });
    }
    void TearDown() override {
        platform::SetLogSink(previous_);
        // Also clears a driver name that a test has set for itself, so it doesn't leak into the
        // next one.
        unsetenv("SDL_AUDIODRIVER");
    }
    // Counts messages, not occurrences: a message that holds the text twice adds one.
    int Mentions(const std::string& text) const {
        int n = 0;
        for (const auto& m : logged_) n += m.find(text) != std::string::npos;
        return n;
    }
    // Waits for a mixer thread that plays in real time; gives up after a second.
    static bool Eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Asks once more, so a change during the last sleep still counts.
        return done();
    }

    // Outlives the backends, which are locals of the test bodies, so a clip handed to Start stays
    // valid while they play it.
    std::shared_ptr<const platform::AudioClip> click_ = sound::SynthesiseClip("Click");
    std::vector<std::string> logged_;
    platform::LogSink previous_;
};

TEST_F(SoundSdlBackend, PlaysPausesResumesAndStopsAVoice) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.hasDevice()) << "the dummy driver should open; logged: "
                                     << (logged_.empty() ? "" : logged_.front());
    EXPECT_EQ(Mentions("no sound device"), 0);
    // Looped, because the clip is so short that a one-shot could end by itself between two checks.
    backend.Start(1, *click_, 0.5f, true, 1.0f);
    EXPECT_TRUE(backend.IsSounding(1));
    EXPECT_EQ(backend.ChannelVolume(1), 64);
    backend.SetVolume(1, 1.0f);
    EXPECT_EQ(backend.ChannelVolume(1), 128);
    backend.Pause(1);
    EXPECT_FALSE(backend.IsSounding(1));
    backend.Resume(1);
    EXPECT_TRUE(backend.IsSounding(1));
    backend.SetMasterVolume(0.25f);  // a notice only: the voice keeps the final volume it was given
    EXPECT_EQ(backend.ChannelVolume(1), 128);
    backend.Stop(1);
    EXPECT_FALSE(backend.IsSounding(1));
    // -1 means the voice has no channel, which sets it apart from a channel at volume 0.
    EXPECT_EQ(backend.ChannelVolume(1), -1);
    // Calls for voices it never had, or no longer has, are ignored.
    backend.Stop(1);
    backend.SetVolume(99, 1.0f);
    backend.Pause(99);
    backend.Resume(99);
}

TEST_F(SoundSdlBackend, LoopingVoiceOutlastsItsClipAndAOneShotEnds) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.hasDevice());
    // The looping voice starts first with the same clip, so once the one-shot has ended it has
    // outlasted the clip too.
    backend.Start(1, *click_, 1.0f, true, 1.0f);
    backend.Start(2, *click_, 1.0f, false, 1.0f);
    EXPECT_TRUE(Eventually([&] { return !backend.IsSounding(2); })) << "a 30 ms one-shot should end";
    EXPECT_TRUE(backend.IsSounding(1));
    backend.Stop(2);  // the system's Stop after the natural end is harmless
    // A late Stop must not reach a channel that belongs to another voice.
    EXPECT_TRUE(backend.IsSounding(1));
}

TEST_F(SoundSdlBackend, ConvertsEachClipOncePerPitch) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.hasDevice());
    auto coin = sound::SynthesiseClip("Coin");
    backend.Start(1, *click_, 1, false, 1.0f);
    backend.Start(2, *click_, 1, false, 1.0f);
    EXPECT_EQ(backend.preparedSounds(), 1u);
    backend.Start(3, *click_, 1, false, 1.5f);
    // 1.502 is about 0.13% above 1.5, so it shares that conversion and the count stays at 2.
    backend.Start(4, *click_, 1, false, 1.502f);  // the same pitch to 1%
    EXPECT_EQ(backend.preparedSounds(), 2u);
    backend.Start(5, *coin, 1, false, 1.0f);
    EXPECT_EQ(backend.preparedSounds(), 3u);
    for (VoiceId v = 1; v <= 5; ++v) backend.Stop(v);
}

TEST_F(SoundSdlBackend, GrowsTheMixerWhenManyVoicesPlayAtOnce) {
    SdlAudioBackend backend;
    ASSERT_TRUE(backend.hasDevice());
    constexpr VoiceId kVoices = 48;  // more than the mixer starts with
    for (VoiceId v = 1; v <= kVoices; ++v) backend.Start(v, *click_, 0.1f, true, 1.0f);
    for (VoiceId v = 1; v <= kVoices; ++v) EXPECT_TRUE(backend.IsSounding(v)) << v;
    // Stopping one voice in the middle shows that ids still lead to their own channels after the
    // mixer has grown: 7 falls silent and its neighbour plays on.
    backend.Stop(7);
    EXPECT_FALSE(backend.IsSounding(7));
    EXPECT_TRUE(backend.IsSounding(8));
    EXPECT_EQ(Mentions("busy"), 0);
}

TEST_F(SoundSdlBackend, AClipWithoutSamplesPlaysSilentlyAndSaysWhy) {
    SdlAudioBackend backend;
    // Without a device the voice would be silent for another reason, and the check below would
    // prove nothing.
    ASSERT_TRUE(backend.hasDevice());
    auto bare = platform::MakeAudioClip("BareForSdlTest", 1.0f);
    backend.Start(1, *bare, 1, false, 1);
    EXPECT_FALSE(backend.IsSounding(1));
    EXPECT_EQ(Mentions("'BareForSdlTest' has no samples"), 1);
    backend.Stop(1);
}

TEST_F(SoundSdlBackend, WithoutADeviceItSaysSoOnceAndAcceptsEveryCall) {
    // Replaces the fixture's dummy driver, and must come before the backend is built.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.hasDevice());
    EXPECT_EQ(Mentions("no sound device"), 1);
    EXPECT_EQ(Mentions("playing silently"), 1);
    backend.Start(1, *click_, 1, true, 2.0f);
    backend.SetVolume(1, 0.5f);
    backend.Pause(1);
    backend.Resume(1);
    backend.SetMasterVolume(0);
    backend.Stop(1);
    EXPECT_FALSE(backend.IsSounding(1));
    // Nothing is converted when there is no device to play it.
    EXPECT_EQ(backend.preparedSounds(), 0u);
    // One message in total, so both texts found above stand in the same line.
    EXPECT_EQ(logged_.size(), 1u) << "calls on a silent backend must not add messages";
}

// Full volume is 128, so 0.25 gives 32. Values outside 0 to 1 are held to the ends, and NaN, which
// fails every ordered comparison and has no defined conversion to int, must come out as silence.
TEST(SoundMixerVolume, MapsFinalVolumeOntoTheMixerScale) {
    const std::pair<float, int> cases[] = {{0.0f, 0},
                                           {0.5f, 64},
                                           {1.0f, 128},
                                           {0.25f, 32},
                                           {2.0f, 128},
                                           {-1.0f, 0},
                                           {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [volume, mixer] : cases) EXPECT_EQ(MixerVolume(volume), mixer) << volume;
}

}  // namespace
}  // namespace kaltor::sdl
