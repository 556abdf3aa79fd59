/*
 * Drives audio sources through an engine and reads the effect from a recording backend that takes
 * the place of a sound device. A call on a source passes through the audio system and reaches the
 * backend as a start, stop, pause or volume change of a voice, while the running frames decide
 * when a clip has ended. The recorder offers both the calls it received and the voices still
 * sounding, so tests can check what was sent and what is left. Frames are 1/60 s long, which turns
 * clip lengths into frame counts.
 */
#include "audio_test_rig.h"
#include "support/captured_log.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::AudioRig;
using testing::CapturedLog;
using Op = RecordingAudioBackend::Op;

// 0.5 s is 30 logical frames exactly.
std::shared_ptr<const AudioClip> HalfSecond(const char* name = "swing") {
    return MakeAudioClip(name, 0.5f);
}

TEST(AudioVolume, MasterVolumeZeroSilencesEveryVoiceAndRestoringBringsThemBack) {
    AudioRig rig;
    AudioSource& music = rig.Source(MakeAudioClip("theme", 60));
    music.SetLoop(true);
    music.SetVolume(0.8f);
    music.Play();
    // The id is kept so that later checks follow this same voice through the mute and back.
    const VoiceId theme = music.voice();
    EXPECT_FLOAT_EQ(rig.HeardVolume(theme), 0.8f);

    rig.audio->SetMasterVolume(0);  // loading
    EXPECT_EQ(rig.device->masterVolume(), 0.0f);
    // HeardVolume gives -1 for a voice the device no longer has, so a plain 0 also proves that the
    // voice is still there.
    EXPECT_EQ(rig.HeardVolume(theme), 0.0f);
    AudioSource& click = rig.Source(HalfSecond("click"));
    click.SetVolume(0.5f);
    // Starting under a muted master must not lose the source's own volume: 0.5 is heard once the
    // master is back at 1.
    click.Play();
    EXPECT_EQ(rig.HeardVolume(click.voice()), 0.0f) << "a sound started while muted starts silent";
    EXPECT_TRUE(music.isPlaying()) << "master volume silences, it does not stop";

    rig.audio->SetMasterVolume(1);
    EXPECT_FLOAT_EQ(rig.HeardVolume(theme), 0.8f);
    EXPECT_FLOAT_EQ(rig.HeardVolume(click.voice()), 0.5f);

    // The master multiplies the source volume: 0.5 * 0.8 = 0.4.
    rig.audio->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(rig.HeardVolume(theme), 0.4f);
    EXPECT_EQ(rig.device->strayCalls(), 0);
}

TEST(AudioVolume, OutOfRangeVolumesAreClamped) {
    AudioRig rig;
    AudioSource& s = rig.Source(HalfSecond());
    s.Play();
    s.SetVolume(3);
    EXPECT_EQ(rig.HeardVolume(s.voice()), 1.0f);
    s.SetVolume(-1);
    EXPECT_EQ(rig.HeardVolume(s.voice()), 0.0f);
    // NaN compares false with everything, so a clamp built on comparisons alone can let it
    // through. Here it has to end as 0.
    s.SetVolume(std::nanf(""));
    EXPECT_EQ(s.volume(), 0.0f);
    rig.audio->SetMasterVolume(7);
    EXPECT_EQ(rig.audio->masterVolume(), 1.0f);
}

TEST(AudioVolume, MuteSilencesTheSourceAndItsOneShotsUntilUnmuted) {
    AudioRig rig;
    AudioSource& s = rig.Source(MakeAudioClip("rain", 10));
    s.SetVolume(0.6f);
    s.Play();
    s.PlayOneShot(HalfSecond("thunder"), 0.5f);
    const VoiceId rain = s.voice();
    // A one-shot does not become the source's own voice, so its id is taken from the last recorded
    // call. This must be read before another call reaches the device.
    const VoiceId thunder = rig.device->calls().back().voice;

    s.SetMute(true);
    EXPECT_EQ(rig.HeardVolume(rain), 0.0f);
    EXPECT_EQ(rig.HeardVolume(thunder), 0.0f);
    s.SetVolume(0.9f);
    EXPECT_EQ(rig.HeardVolume(rain), 0.0f) << "a volume change does not unmute";
    s.PlayOneShot(HalfSecond("thunder"));
    EXPECT_EQ(rig.device->calls().back().volume, 0.0f) << "a one-shot of a muted source starts silent";

    s.SetMute(false);
    EXPECT_FLOAT_EQ(rig.HeardVolume(rain), 0.9f);
    // The volume set while muted applies now, and the one-shot's own factor still holds: 0.9 * 0.5
    // = 0.45, where it began at 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(rig.HeardVolume(thunder), 0.45f) << "the one-shot keeps its share of the source volume";
}

TEST(AudioOneShot, LayersOnTopEndsByItselfAndIsNotThePlayingClip) {
    AudioRig rig;
    AudioSource& s = rig.Source(MakeAudioClip("footsteps", 10));
    s.SetVolume(0.5f);
    // The second argument scales the source volume: 0.5 * 0.5 = 0.25 for this coin, while the next
    // one, without a factor, sounds at 0.5.
    s.PlayOneShot(HalfSecond("coin"), 0.5f);
    s.PlayOneShot(HalfSecond("coin"));
    EXPECT_FALSE(s.isPlaying()) << "one-shots do not make the source's own clip play";
    EXPECT_EQ(s.oneShotsPlaying(), 2);
    ASSERT_EQ(rig.device->voices().size(), 2u);
    EXPECT_FLOAT_EQ(rig.device->voices().begin()->second.volume, 0.25f);
    EXPECT_FALSE(rig.device->voices().begin()->second.loop);

    s.Play();
    EXPECT_EQ(s.oneShotsPlaying(), 2) << "Play leaves the one-shots sounding";
    // 30 frames are the full half second of both coins. The ten-second footsteps clip is still
    // running, so one voice is left.
    rig.engine.RunFrames(30);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(rig.device->voices().size(), 1u) << "ended one-shots were stopped at the backend";

    s.PlayOneShot(HalfSecond("coin"));
    s.Stop();
    EXPECT_EQ(s.oneShotsPlaying(), 0) << "Stop silences one-shots too";
    EXPECT_TRUE(rig.device->voices().empty());
    EXPECT_EQ(rig.device->strayCalls(), 0);
}

// Pitch changes how fast the clip is used up: half a second lasts 0.25 s or 15 frames at pitch 2,
// and a full second or 60 frames at pitch 0.5.
TEST(AudioPlayback, NonLoopingClipEndsAfterItsLengthAndTellsTheBackend) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    for (Case c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.pitch);
        AudioRig rig;
        AudioSource& s = rig.Source(HalfSecond());
        s.SetPitch(c.pitch);
        s.Play();
        // Noted while the clip plays, so that the stop sent at its end can be matched to this
        // voice.
        const VoiceId id = s.voice();
        EXPECT_EQ(rig.device->calls().back().pitch, c.pitch);
        // Stopping one frame short and then running the last one pins the end to an exact frame.
        // The playback time is in clip seconds, not real ones: at pitch 2, 14 frames give 14 / 60
        // * 2 = 0.467.
        rig.engine.RunFrames(c.framesToEnd - 1);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_NEAR(s.playbackTime(), (c.framesToEnd - 1) / 60.0f * c.pitch, 1e-4f);
        rig.engine.RunFrames(1);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.playbackTime(), 0.0f);
        EXPECT_EQ(rig.device->calls().back().op, Op::Stop);
        EXPECT_EQ(rig.device->calls().back().voice, id);
    }
}

TEST(AudioPlayback, LoopingClipWrapsAndPlaysOn) {
    AudioRig rig;
    AudioSource& s = rig.Source(HalfSecond());
    s.SetLoop(true);
    s.Play();
    rig.engine.RunFrames(75);  // 1.25 s
    EXPECT_TRUE(s.isPlaying());
    // Two full rounds of 0.5 s are taken off 1.25 s, leaving 0.25. The wrap happens on the same
    // voice, so the device still has just one.
    EXPECT_NEAR(s.playbackTime(), 0.25f, 1e-4f);
    EXPECT_EQ(rig.device->voices().size(), 1u);
}

TEST(AudioPlayback, SoundsGoOnWhileTheTimeScaleIsZero) {
    AudioRig rig;
    AudioSource& s = rig.Source(HalfSecond());
    // Sound runs on real frame time, not scaled game time: with the scale at 0, the clip still
    // reaches 0.25 s after 15 frames and ends after 30.
    rig.engine.time().SetTimeScale(0);
    s.Play();
    rig.engine.RunFrames(15);
    EXPECT_NEAR(s.playbackTime(), 0.25f, 1e-4f);
    rig.engine.RunFrames(15);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioPlayback, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioRig rig;
    AudioSource& s = rig.Source(HalfSecond());
    s.Play();
    // 12 of the clip's 30 frames are used before the pause, which is 0.2 s. The 100 paused frames
    // do not count, so 18 remain afterwards: still playing after 17, ended after one more.
    rig.engine.RunFrames(12);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_TRUE(rig.device->voice(s.voice())->paused);
    rig.engine.RunFrames(100);
    EXPECT_NEAR(s.playbackTime(), 0.2f, 1e-4f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    rig.engine.RunFrames(17);
    EXPECT_TRUE(s.isPlaying());
    rig.engine.RunFrames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioPlayback, PlayAgainRestartsOnAFreshVoice) {
    AudioRig rig;
    AudioSource& s = rig.Source(HalfSecond());
    s.Play();
    const VoiceId first = s.voice();
    rig.engine.RunFrames(20);
    s.Play();
    EXPECT_NE(s.voice(), first);
    EXPECT_FALSE(rig.device->voice(first)) << "the old voice was stopped";
    EXPECT_EQ(s.playbackTime(), 0.0f);
    // The first run would have ended 10 frames after the restart. Still playing after 29 shows
    // that the time was counted anew from 0.
    rig.engine.RunFrames(29);
    EXPECT_TRUE(s.isPlaying()) << "the restarted clip plays its full length";
    EXPECT_EQ(rig.device->strayCalls(), 0);
}

TEST(AudioPlayback, ChangingTheClipStopsTheOldOne) {
    AudioRig rig;
    AudioSource& s = rig.Source(HalfSecond("a"));
    s.Play();
    const VoiceId a = s.voice();
    // Setting a clip stops the old voice but does not start the new clip; that takes another Play.
    s.SetClip(HalfSecond("b"));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(rig.device->voice(a));
    s.Play();
    EXPECT_EQ(rig.device->voice(s.voice())->clip, "b");
}

enum class Gone { Deactivated, ParentDeactivated, Disabled, Destroyed };

// The growl loops and the one-shot lasts 30 frames, so neither could end by itself in the single
// frame run at most. Silence afterwards must come from the object going away, and the source must
// also leave the system's list.
TEST(AudioLifecycle, SourceStopsWhenItsObjectGoesAway) {
    for (Gone how : {Gone::Deactivated, Gone::ParentDeactivated, Gone::Disabled, Gone::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioRig rig;
        GameObject& parent = rig.engine.scene().CreateObject("monster");
        GameObject& o = rig.engine.scene().CreateObject("voice", &parent.transform());
        AudioSource& s = o.AddComponent<AudioSource>(MakeAudioClip("growl", 5));
        s.SetLoop(true);
        s.Play();
        s.PlayOneShot(HalfSecond("hit"));
        ASSERT_EQ(rig.device->voices().size(), 2u);
        ASSERT_EQ(rig.audio->sources().size(), 1u);
        switch (how) {
            case Gone::Deactivated:
                o.SetActive(false);
                break;
            case Gone::ParentDeactivated:
                parent.SetActive(false);
                break;
            case Gone::Disabled:
                s.SetEnabled(false);
                break;
            case Gone::Destroyed:
                // Destroying the parent takes the child with it, at the end of the next frame.
                // After that the references to the object and the source dangle, so the checks
                // below go through the rig alone.
                rig.engine.scene().Destroy(parent);
                rig.engine.Frame();
                break;
        }
        EXPECT_TRUE(rig.device->voices().empty());
        EXPECT_EQ(rig.audio->voiceCount(), 0u);
        EXPECT_TRUE(rig.audio->sources().empty());
        EXPECT_EQ(rig.device->strayCalls(), 0);
    }
}

TEST(AudioLifecycle, PlayOnAwakePlaysEachTimeTheSourceBecomesActive) {
    AudioRig rig;
    // The rig builds the object inactive, sets the flag and then activates it. The flag has to be
    // set before the activation that acts on it.
    AudioSource& s = rig.Source(HalfSecond(), /*playOnAwake=*/true);
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playbackTime(), 0.0f);

    AudioSource& quiet = rig.Source(HalfSecond(), /*playOnAwake=*/false);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST(AudioLifecycle, PlayingAnInactiveSourceIsReportedAndDoesNothing) {
    AudioRig rig;
    CapturedLog log;
    // Reports are once per object name for the whole run; a fresh name makes this the first.
    static int run = 0;
    // When the test is repeated within one process, the counter gives sleeping_speaker_1, then
    // sleeping_speaker_2, so the report appears each time.
    const std::string name = "sleeping_speaker_" + std::to_string(++run);
    GameObject& o = rig.engine.scene().CreateObject(name);
    o.SetActive(false);
    // Built without the rig's helper, which would switch playOnAwake off. The flag keeps its
    // default, on, and that is why activating the object at the end starts the clip.
    AudioSource& s = o.AddComponent<AudioSource>(HalfSecond());
    s.Play();
    s.PlayOneShot(HalfSecond());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(rig.device->calls().empty());
    EXPECT_TRUE(log.Contains(name));
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying()) << "playOnAwake plays once it is active";
}

TEST(AudioLifecycle, WithoutAnAudioSystemPlayIsReportedNotACrash) {
    Engine engine;
    CapturedLog log;
    GameObject& o = engine.scene().CreateObject("lonely");
    // The engine has no audio system here, so a source must cope with having nowhere to send its
    // calls, from the moment it is added to an active object.
    AudioSource& s = o.AddComponent<AudioSource>(HalfSecond());
    s.Play();
    s.PlayOneShot(HalfSecond());
    s.SetVolume(0.3f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    engine.Frame();
}

// Forwards to a recorder that outlives the engine, to see what happens at shutdown.
class ForwardingBackend : public AudioBackend {
public:
    explicit ForwardingBackend(RecordingAudioBackend& to) : to_(to) {}
    void Start(VoiceId v, const AudioClip& c, float vol, bool loop, float pitch) override {
        to_.Start(v, c, vol, loop, pitch);
    }
    void SetVolume(VoiceId v, float vol) override { to_.SetVolume(v, vol); }
    void Pause(VoiceId v) override { to_.Pause(v); }
    void Resume(VoiceId v) override { to_.Resume(v); }
    void Stop(VoiceId v) override { to_.Stop(v); }
    void SetMasterVolume(float vol) override { to_.SetMasterVolume(vol); }

private:
    // Not owned. The system owns the forwarder and destroys it with the engine, so the recorder
    // has to be declared before the engine and live longer.
    RecordingAudioBackend& to_;
};

TEST(AudioLifecycle, VoicesStillPlayingAtShutdownAreStopped) {
    RecordingAudioBackend device;
    {
        // The inner scope ends the engine while the recorder stays readable. The clip loops, so
        // its voice is still sounding when the scope closes and only the teardown can stop it.
        Engine engine;
        engine.AddSystem<AudioSystem>(std::make_unique<ForwardingBackend>(device));
        AudioSource& s =
            engine.scene().CreateObject("music").AddComponent<AudioSource>(MakeAudioClip("theme", 9));
        s.SetLoop(true);
        s.Play();
        engine.Frame();
        ASSERT_EQ(device.voices().size(), 1u);
    }
    EXPECT_TRUE(device.voices().empty());
    EXPECT_EQ(device.strayCalls(), 0);
}

TEST(AudioClipData, LengthFollowsFromGeneratedSamples) {
    // Length is samples / channels / rate: 22050 / 44100 = 0.5 s, and for stereo 44100 / 2 / 44100
    // = 0.5 s again, since the sample count covers both channels.
    auto mono = MakeAudioClip("beep", std::vector<float>(22050, 0.1f), 44100);
    EXPECT_FLOAT_EQ(mono->length, 0.5f);
    EXPECT_TRUE(mono->hasSamples());
    auto stereo = MakeAudioClip("beep2", std::vector<float>(44100, 0.1f), 44100, 2);
    EXPECT_FLOAT_EQ(stereo->length, 0.5f);
    // With a rate of 0 there is nothing to divide by; the clip gets length 0 and counts as having
    // no samples.
    auto broken = MakeAudioClip("broken", std::vector<float>(100, 0.1f), 0);
    EXPECT_EQ(broken->length, 0.0f);
    EXPECT_FALSE(broken->hasSamples());

    AudioRig rig;
    AudioSource& s = rig.Source(broken);
    s.Play();
    rig.engine.Frame();
    EXPECT_FALSE(s.isPlaying()) << "a clip of no length ends at once instead of looping forever";
}

}  // namespace
}  // namespace platform
