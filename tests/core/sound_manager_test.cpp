/*
 * Runs SoundManager in a headless engine whose audio backend records its calls, and checks which
 * clips start, when, how loud and on which source. A test registers clips, builds the manager with
 * Make, triggers sounds, advances time with Frames and reads the record through Starts. Settings
 * are changed through SetInfo, which the manager listens to while it lives. The record keeps
 * growing, so counts are running totals until ClearCalls, and tests that loop over cases destroy
 * the manager and clear the record in between.
 */
#include "core/sound_manager.h"

#include "progress/set_info_fixture.h"
#include "support/scene_rig.h"

#include "backend/headless/recording_audio_backend.h"
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kaltor {
namespace {

using platform::AudioSource;
using platform::GameObject;
using platform::RecordingAudioBackend;
using Op = RecordingAudioBackend::Op;

// Length of one engine frame in seconds, the step in which the tests count time: 50 frames are
// 0.83 s.
constexpr float kFrame = 1.0f / 60.0f;

// The synthesised clips by name and length; the sound itself does not matter here.
const std::pair<const char*, float> kClips[] = {
    {"Idle", 11.4f},     {"Boss", 12.8f},    {"Click", 0.03f}, {"Coin", 0.44f},
    {"LevelUp", 0.99f},  {"Compose", 0.85f}, {"Skill", 0.45f}, {"Hit", 0.12f},
    {"EnemyHit", 0.09f}, {"Shot", 0.14f},    {"Boom", 0.95f},  {"Pickup", 0.22f},
};

// Combines the settings fixture with the scene rig. The clips are registered in the constructor
// because the manager looks them up by name when it wakes, so they have to exist before Make.
struct SoundManagerTest : SetInfoTest, testing::SceneRig {
    // Set by Make and owned by the scene. After the object is destroyed it must not be used until
    // Make has run again.
    SoundManager* sound = nullptr;

    SoundManagerTest() : SceneRig({.content = false, .recordAudio = true}) {
        for (auto [name, length] : kClips) AddClip(name, length);
    }

    // The manager wakes (reads the settings, subscribes) when its object is built; `setUp` runs
    // before that, as scene values would be set.
    SoundManager& Make(const std::function<void(SoundManager&)>& setUp = {}) {
        // The pointer is stored inside the callback, while the manager has not woken yet. That
        // lets setUp change clipNames in time for the new names to be looked up.
        engine.scene().Build("SoundManager", [&](GameObject& o) {
            sound = &o.AddComponent<SoundManager>();
            if (setUp) setUp(*sound);
        });
        return *sound;
    }

    // Returns copies of the recorded starts in order, for one clip or, with an empty name, for
    // all. A result is a snapshot, so tests call it again after each new sound.
    std::vector<RecordingAudioBackend::Call> Starts(const std::string& clip = "") const {
        std::vector<RecordingAudioBackend::Call> out;
        for (const auto& c : audio->calls())
            if (c.op == Op::Start && (clip.empty() || c.clip == clip)) out.push_back(c);
        return out;
    }
    // What the music is heard at now.
    float MusicVolume() const {
        // Returns -1 when there is no music source or its voice has ended. No real volume has that
        // value, so a check for 0 passes only while the music is running silently.
        AudioSource* music = sound->bgmPlayer.get();
        auto voice = music ? audio->voice(music->voice()) : std::nullopt;
        return voice ? voice->volume : -1.0f;
    }
    // Adds each comparison as 0 or 1. Finished effect sources are inactive but remain children, so
    // this counts the sources made, not those sounding.
    size_t ChildrenNamed(const std::string& name) const {
        size_t n = 0;
        for (auto* child : sound->transform().children()) n += child->gameObject().name() == name;
        return n;
    }
};

TEST_F(SoundManagerTest, WakesAsTheInstanceWithItsClipsAndSettings) {
    // Changed before Make to show that the saved setting is read on waking. Sound is left alone
    // and is on by default.
    SetInfo::GameMusic.Set(false);
    Make();
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_FALSE(sound->gameMusic());
    EXPECT_TRUE(sound->gameSound());
    ASSERT_TRUE(sound->bgmPlayer);
    EXPECT_TRUE(sound->bgmPlayer->loop());
    ASSERT_TRUE(sound->idleBGM);
    EXPECT_EQ(sound->idleBGM->name, "Idle");
    EXPECT_EQ(sound->bossBGM->name, "Boss");
    EXPECT_EQ(sound->clip_ok->name, "Click");
    EXPECT_EQ(sound->clip_Coin->name, "Coin");
    EXPECT_EQ(sound->clips_Hit.size(), 4u);
    EXPECT_EQ(sound->clips_Build.size(), 3u);
    EXPECT_EQ(Starts().size(), 0u) << "nothing plays before the boot asks for music";
}

// Sound can be off from the start or be switched off later, and both must end alike: nothing is
// played and no source is even created.
TEST_F(SoundManagerTest, SoundOffMakesNoEffectSourceAndPlaysNoButton) {
    struct Case {
        const char* name;
        bool offBeforeWaking;
    };
    for (Case c : {Case{"off in the saved settings", true}, Case{"switched off while running", false}}) {
        SCOPED_TRACE(c.name);
        // In the first case this turns sound off before waking. In the second it turns it on, and
        // the line after Make switches it off.
        SetInfo::GameSound.Set(!c.offBeforeWaking);
        Make();
        if (!c.offBeforeWaking) SetInfo::GameSound.Set(false);
        EXPECT_FALSE(sound->gameSound());
        sound->PlaySound(sound->bossBoom);
        sound->ClickButton();
        sound->UpLevel();
        sound->Compose();
        sound->Skill(1);
        sound->PlaySound2(sound->clip_Coin);
        sound->HitLight();
        for (int i = 0; i < 5; ++i) sound->AddCoin();
        sound->Shoot(0);
        // One second is enough for a delayed sound, such as the later coins of a burst, to show up
        // if it had been queued.
        Frames(60);
        EXPECT_EQ(Starts().size(), 0u);
        EXPECT_EQ(sound->curryAudio(), 0);
        EXPECT_EQ(sound->buttonPlayer(), nullptr);
        EXPECT_EQ(ChildrenNamed("soundSource") + ChildrenNamed("buttonPlayer"), 0u);

        SetInfo::GameSound.Set(true);
        sound->ClickButton();
        EXPECT_EQ(Starts("Click").size(), 1u) << "switching sound on again is heard at once";
        // The old manager has to be gone before the next case builds its own, and the record is
        // cleared so that the counts start at zero again.
        engine.scene().Destroy(sound->gameObject());
        Frames(1);
        audio->ClearCalls();
    }
}

// Music that is off is played at volume 0 and not held back. Each switch of the setting starts the
// track again from the beginning at the matching volume.
TEST_F(SoundManagerTest, MusicOffPlaysIdleSilentlyAndSwitchingOnRestartsItAt06) {
    SetInfo::GameMusic.Set(false);
    Make().Idle();
    auto idle = Starts("Idle");
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].volume, 0.0f);
    EXPECT_TRUE(idle[0].loop);
    Frames(30);
    EXPECT_TRUE(sound->bgmPlayer->isPlaying()) << "the clip runs on, silent";

    SetInfo::GameMusic.Set(true);
    idle = Starts("Idle");
    ASSERT_EQ(idle.size(), 2u) << "the idle music starts again";
    EXPECT_FLOAT_EQ(idle[1].volume, 0.6f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(sound->bgmPlayer->playbackTime(), 0.0f);

    SetInfo::GameMusic.Set(false);
    // Switching off counts as a start too: the third one, now at volume 0.
    EXPECT_EQ(Starts("Idle").size(), 3u);
    EXPECT_EQ(MusicVolume(), 0.0f);
}

// Boss(false) does not stop the music but goes back to the idle track, so the two calls make two
// starts.
TEST_F(SoundManagerTest, BossPlaysTheBossTrackOrTheDefaultTrack) {
    Make();
    sound->Boss(true);
    EXPECT_EQ(sound->bgmPlayer->clip()->name, "Boss");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
    sound->Boss(false);
    EXPECT_EQ(sound->bgmPlayer->clip()->name, "Idle");
    EXPECT_EQ(Starts().size(), 2u);
}

// Six effects may sound at once. A seventh is dropped and not queued: after two refused calls the
// total goes from 6 to just 7 once a source is free.
TEST_F(SoundManagerTest, SeventhSimultaneousEffectIsNotHeard) {
    Make();
    for (int i = 0; i < 7; ++i) sound->Boom();  // 0.95 s each
    EXPECT_EQ(Starts("Boom").size(), 6u);
    EXPECT_EQ(sound->curryAudio(), 6);
    EXPECT_EQ(ChildrenNamed("soundSource"), 6u);

    Frames(50);  // 0.83 s: all six still sound
    sound->Boom();
    EXPECT_EQ(Starts("Boom").size(), 6u);

    Frames(8);  // past 0.95 s: they have ended and gone back to the idle list
    EXPECT_EQ(sound->idleSourceCount(), 6u);
    sound->Boom();
    EXPECT_EQ(Starts("Boom").size(), 7u);
    EXPECT_EQ(sound->curryAudio(), 6) << "a finished source is used again, no new one is made";
    EXPECT_EQ(ChildrenNamed("soundSource"), 6u);
    EXPECT_EQ(audio->strayCalls(), 0);
}

// At 60 frames a second 0.12 s is 7.2 frames, so the source is still busy after 7 frames and
// returns to the idle list on the 8th. The next effect must then take that same source, with its
// clip replaced.
TEST_F(SoundManagerTest, EffectSourceComesBackWhenItsClipEnds) {
    Make();
    sound->HitWeight();  // "Hit", 0.12 s: 8 frames
    AudioSource* used = sound->soundPlayer();
    ASSERT_NE(used, nullptr);
    EXPECT_TRUE(used->gameObject().activeSelf());
    Frames(7);
    EXPECT_EQ(sound->idleSourceCount(), 0u);
    Frames(1);
    EXPECT_EQ(sound->idleSourceCount(), 1u);
    EXPECT_FALSE(used->gameObject().activeSelf());
    sound->HitCycle();
    EXPECT_EQ(sound->soundPlayer(), used);
    EXPECT_EQ(sound->soundPlayer()->clip()->name, "EnemyHit");
}

// Of the twenty coins one plays at once and five follow, 0.12 s apart. The other fourteen are
// dropped, so a big pickup does not ring on for seconds.
TEST_F(SoundManagerTest, TwentyCoinsInOneFrameGiveSixCoinSoundsOverSixTenthsOfASecond) {
    Make();
    for (int i = 0; i < 20; ++i) sound->AddCoin();
    std::vector<double> at;
    // Stores the current time for each start not noted yet. Two coins in the same frame would give
    // a gap of 0 and fail the check below.
    auto note = [&] {
        for (size_t n = at.size(); n < Starts("Coin").size(); ++n)
            at.push_back(engine.time().unscaledTimeExact());
    };
    // Called before the first frame because a coin can start inside AddCoin itself. Noting it
    // later would shorten the first gap.
    note();
    // Two seconds, far longer than the burst, so a seventh coin would be caught.
    for (int i = 0; i < 120; ++i) {
        engine.Frame();
        note();
    }
    ASSERT_EQ(at.size(), 6u);
    // Each 0.12 s wait ends on the first frame that reaches it, so a gap is 0.12 s rounded up to
    // whole frames and the five gaps add up to a little over 0.6 s.
    for (size_t i = 1; i < at.size(); ++i) {
        // 0.12 s rounds up to 8 frames, or 0.133 s, which is inside the upper limit of 0.137 s.
        // The small margin below allows for floating-point error.
        EXPECT_GE(at[i] - at[i - 1], 0.12 - 1e-6);
        EXPECT_LE(at[i] - at[i - 1], 0.12 + kFrame);
    }
    EXPECT_GE(at.back() - at.front(), 0.6 - 1e-6);
    EXPECT_LE(at.back() - at.front(), 0.6 + 5 * kFrame);

    sound->AddCoin();
    EXPECT_EQ(Starts("Coin").size(), 7u) << "once the burst is over a coin plays at once";
}

TEST_F(SoundManagerTest, ThinnedEffectsWaitRealOrGameTime) {
    // With the game paused coins go on (their gaps are real time); shots and hits wait for the
    // game (their gaps are game time).
    struct Case {
        const char* name;
        std::function<void(SoundManager&)> call;
        const char* clip;
        size_t heardWhilePaused;
    };
    const Case cases[] = {{"coin", [](SoundManager& m) { m.AddCoin(); }, "Coin", 3},
                          {"shot", [](SoundManager& m) { m.Shoot(); }, "Shot", 1},
                          {"hit", [](SoundManager& m) { m.HitEnemy(); }, "EnemyHit", 1},
                          {"ready", [](SoundManager& m) { m.Ready(); }, "Pickup", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        engine.time().SetTimeScale(0);
        for (int i = 0; i < 3; ++i) c.call(*sound);
        // Half a second of real time but none of game time: all three coins fit into it, while the
        // others get no further than their first sound.
        Frames(30);
        EXPECT_EQ(Starts(c.clip).size(), c.heardWhilePaused);
        // Time runs again, so the sounds held back are now heard and each case ends with three. It
        // also resets the scale for the next case.
        engine.time().SetTimeScale(1);
        Frames(30);
        EXPECT_EQ(Starts(c.clip).size(), 3u);
        engine.scene().Destroy(sound->gameObject());
        Frames(1);
        audio->ClearCalls();
    }
}

TEST_F(SoundManagerTest, MinusBgmFadesFromOneToAFifthOverFiveSeconds) {
    Make();
    Frames(1);  // a frame behind it, so the fade's first step has a frame time
    sound->Idle();
    sound->MinusBGM();
    std::vector<float> heard;
    for (int i = 0; i < 330; ++i) {
        heard.push_back(MusicVolume());
        engine.Frame();
    }
    // MinusBGM takes its first step at once: 0.8 is the drop from 1 to 0.2 and 0.2 is one fifth
    // per second, so after one frame the volume is about 0.9973. The fade starts from 1, not from
    // the 0.6 that Idle plays at.
    EXPECT_NEAR(heard.front(), 1.0f - 0.8f * 0.2f * kFrame, 1e-5);
    // Read backwards, a falling series is an ascending one, which is what is_sorted tests. Equal
    // neighbours are allowed, as at the end of the fade.
    EXPECT_TRUE(std::is_sorted(heard.rbegin(), heard.rend())) << "the fade only goes down";
    EXPECT_NEAR(heard[150], 0.6f, 0.01f);  // 2.5 s
    EXPECT_GT(heard[290], 0.21f);          // 4.83 s
    // The fade takes 300 frames. Beyond that the volume must rest at 0.2 and not go on falling.
    EXPECT_FLOAT_EQ(heard[305], 0.2f);     // 5.08 s
    EXPECT_FLOAT_EQ(heard.back(), 0.2f);
}

// The level of the fade and the volume heard are separate: muting forces the volume to 0 while the
// level moves on.
TEST_F(SoundManagerTest, MutedMusicStaysSilentThroughAFadeAndComesBackWhenSwitchedOn) {
    Make().Idle();
    SetInfo::GameMusic.Set(false);
    sound->MinusBGM();
    for (int i = 0; i < 150; ++i) {
        engine.Frame();
        ASSERT_EQ(MusicVolume(), 0.0f) << "frame " << i;
    }
    // 150 frames are half of the five seconds, so the level has done half of its 0.8 drop: 1 - 0.4
    // = 0.6.
    EXPECT_NEAR(sound->musicLevel(), 0.6f, 0.01f) << "the fade goes on underneath";

    SetInfo::GameMusic.Set(true);
    EXPECT_GT(MusicVolume(), 0.0f);
    // With the 150 frames before, 350 have passed, which is more than the 300 the fade needs.
    Frames(200);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f) << "switched on mid-fade, the music follows the fade to its end";

    SetInfo::GameMusic.Set(false);
    // This time the fade begins while the music is already muted, and it must not make it audible.
    sound->MinusBGM();
    Frames(5);
    EXPECT_EQ(MusicVolume(), 0.0f);
    SetInfo::GameMusic.Set(true);
    Frames(400);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
}

TEST_F(SoundManagerTest, DedicatedSourcesAreMadeOnceAndANewPlayCutsTheLast) {
    Make();
    sound->ClickButton();
    AudioSource* button = sound->buttonPlayer();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().name(), "buttonPlayer");
    // The voice is copied because the source gets a new one with the next clip. The copy lets the
    // test ask the backend what became of the old click.
    const auto first = button->voice();
    sound->Compose();
    EXPECT_EQ(sound->buttonPlayer(), button);
    EXPECT_EQ(audio->voice(first), std::nullopt) << "the click was cut";
    EXPECT_EQ(button->clip()->name, "Compose");
    sound->UpLevel();
    EXPECT_EQ(button->clip()->name, "LevelUp");
    EXPECT_EQ(ChildrenNamed("buttonPlayer"), 1u);

    // PlaySound2 has a source of its own as well, and neither it nor the button source counts
    // towards the six effects.
    sound->PlaySound2(sound->clip_Coin);
    ASSERT_NE(sound->roolScurce(), nullptr);
    EXPECT_EQ(sound->curryAudio(), 0) << "dedicated sources are not effect sources";
}

TEST_F(SoundManagerTest, EachSkillHasItsOwnSource) {
    Make();
    for (int id : {0, 1, 2}) sound->Skill(id);
    // A set keeps equal pointers once, so a size of 3 proves three different sources. A null would
    // count as one of them, which is why it is ruled out separately.
    std::set<AudioSource*> sources = {sound->lightSource(), sound->weightSource(), sound->cycleSource()};
    EXPECT_EQ(sources.size(), 3u);
    ASSERT_EQ(sources.count(nullptr), 0u);
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying()) << "one skill's sound does not cut another's";
    // Only 0, 1 and 2 have a source. Another id plays nothing, so the total stays at 3.
    sound->Skill(3);
    EXPECT_EQ(Starts("Skill").size(), 3u);
}

TEST_F(SoundManagerTest, HitsAndShotsPickTheirClips) {
    // The test clips get unique names so that each start shows which slot was picked. They are
    // registered before Make, which looks them up.
    auto* resources = engine.system<platform::ResourceRegistry>();
    for (const char* n : {"H0", "H1", "H2", "H3", "S0", "S1", "S2"})
        resources->RegisterClip(platform::MakeAudioClip(n, 0.05f));
    Make([](SoundManager& m) {
        m.clipNames.clips_Hit = {"H0", "H1", "H2", "H3"};
        m.clipNames.clips_Build = {"S0", "S1", "S2"};
    });
    auto& random = engine.system<platform::RandomSystem>()->source();

    struct Case {
        const char* name;
        std::function<void()> play;
        // The result forced on the next random pick, or -1 where the clip does not depend on
        // chance.
        int scripted;
        const char* clip;
    };
    // Kind 0 picks from the first two hit clips and the other kinds tried here from the last two:
    // kind 7 with a pick of 1 gives "H3". Shots use the weapon kind itself as the index.
    const Case cases[] = {
        {"monster hit, first", [&] { sound->HitEnemy(0); }, 0, "H0"},
        {"monster hit, second", [&] { sound->HitEnemy(0); }, 1, "H1"},
        {"hero hit, first", [&] { sound->HitEnemy(1); }, 0, "H2"},
        {"hero hit, second", [&] { sound->HitEnemy(7); }, 1, "H3"},
        {"light shot", [&] { sound->Shoot(0); }, -1, "S0"},
        {"cycle shot", [&] { sound->Shoot(2); }, -1, "S2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scripted >= 0) random.Script({c.scripted});
        audio->ClearCalls();
        c.play();
        // Four frames are 0.067 s, longer than the 0.05 s clips, so one case's sound has ended
        // before the next begins.
        Frames(4);
        ASSERT_EQ(Starts().size(), 1u);
        EXPECT_EQ(Starts()[0].clip, c.clip);
    }
    audio->ClearCalls();
    sound->Shoot(3);
    sound->Shoot(-1);
    EXPECT_EQ(Starts().size(), 0u) << "a weapon kind without a clip plays nothing";
}

// A name that matches no clip leaves the field null. Playing null must do nothing, both directly
// and through the delayed coins, which is why 30 frames are run.
TEST_F(SoundManagerTest, MissingClipNamesLeaveTheirFieldsEmptyAndSilent) {
    Make([](SoundManager& m) { m.clipNames.clip_Coin = "NoSuchClip"; });
    EXPECT_EQ(sound->clip_Coin, nullptr);
    sound->AddCoin();
    sound->PlaySound(nullptr);
    Frames(30);
    EXPECT_EQ(Starts().size(), 0u);
}

TEST_F(SoundManagerTest, RingSequencesPlayOneClipEveryFewFrames) {
    Make();
    // Should each 0.07 s wait round up to 5 frames, the 18 hits take 90 frames, so 120 are enough.
    sound->RingDown();  // 18 hits 0.07 s apart
    Frames(60 * 2);
    // The hits are spread over two clips, so only their sum is fixed.
    EXPECT_EQ(Starts("EnemyHit").size() + Starts("Hit").size(), 18u);
    audio->ClearCalls();
    sound->RingStart();
    Frames(60 * 4);
    EXPECT_EQ(Starts("Shot").size(), 38u);
}

TEST_F(SoundManagerTest, DestroyedManagerStopsListeningToTheSettings) {
    // Counted before the manager exists, so listeners that were there already do not disturb the
    // comparison.
    const size_t musicListeners = SetInfo::OnMusicChanged.Count();
    const size_t soundListeners = SetInfo::OnSoundChanged.Count();
    Make().Idle();
    EXPECT_EQ(SetInfo::OnMusicChanged.Count(), musicListeners + 1);
    engine.scene().Destroy(sound->gameObject());
    Frames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SetInfo::OnMusicChanged.Count(), musicListeners);
    EXPECT_EQ(SetInfo::OnSoundChanged.Count(), soundListeners);
    audio->ClearCalls();
    // A switch of the music setting restarts the track, and Idle was called above, so a listener
    // left behind would show up as a new start.
    SetInfo::GameMusic.Set(false);
    SetInfo::GameSound.Set(false);
    EXPECT_EQ(Starts().size(), 0u);
}

TEST_F(SoundManagerTest, DeactivatedManagerGetsItsSourcesBackAndStartsAfresh) {
    Make();
    for (int i = 0; i < 6; ++i) sound->Boom();
    for (int i = 0; i < 20; ++i) sound->AddCoin();  // dropped: all six sound, but the burst is running
    // No frame runs between the two calls: deactivating must itself stop the burst and hand back
    // the six sources, although their clips had not ended.
    sound->gameObject().SetActive(false);
    sound->gameObject().SetActive(true);
    EXPECT_EQ(sound->idleSourceCount(), 6u);
    audio->ClearCalls();
    sound->AddCoin();
    EXPECT_EQ(Starts("Coin").size(), 1u) << "the cut-off burst does not block new coins";
    // Still six, so the coin took one of the returned sources and no seventh was made.
    EXPECT_EQ(sound->curryAudio(), 6);
}

}  // namespace
}  // namespace kaltor
