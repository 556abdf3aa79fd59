/*
 * Drives particle systems frame by frame and checks their counts, states and positions. Emitter
 * sets up a system with given settings and a seeded random source, the engine steps it, and the
 * test reads the result from the system or from the recorded frame. The expected counts rest on 60
 * frames to a game second, so a lifetime or cycle in seconds turns into a whole number of frames.
 * A particle emitted in frame n is still there in frame n + lifetime - 1 and gone in the next one.
 */
#include "platform/render/particle_system.h"

#include "render_test_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace platform {
namespace {

using testing::RenderRig;

// Copies of the returned function share one engine through the pointer, so they go on along a
// single sequence instead of each starting it again. The same seed gives the same sequence.
ParticleSystem::RandomFloat Seeded(uint32_t seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

// One particle a frame, each living exactly one second (60 frames).
ParticleSettings Stream() {
    ParticleSettings s;
    s.emissionRate = 60;
    s.startLifetime = 1;
    s.duration = 5;
    s.loop = true;
    return s;
}

// The object is inactive while the component is added and its settings are assigned. Play on awake
// therefore happens at the last SetActive, with the wanted settings and random source already in
// place.
ParticleSystem& Emitter(RenderRig& rig, ParticleSettings settings, uint32_t seed = 7) {
    GameObject& o = rig.Object("sparks");
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>(Seeded(seed));
    ps.settings = settings;
    o.SetActive(true);
    return ps;
}

TEST(ParticleEmission, StopEndsEmissionAndTheParticlesDieAfterTheirLifetime) {
    RenderRig rig;
    ParticleSystem& ps = Emitter(rig, Stream());
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    rig.engine.RunFrames(30);
    EXPECT_EQ(ps.particleCount(), 30);

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    // Counts are compared from frame to frame, so a single particle emitted after Stop would show
    // as a rise.
    int previous = ps.particleCount();
    for (int frame = 1; frame <= 30; ++frame) {
        rig.engine.Frame();
        EXPECT_LE(ps.particleCount(), previous) << "frame " << frame;
        previous = ps.particleCount();
    }
    EXPECT_EQ(ps.particleCount(), 30) << "none had reached its lifetime yet";
    // Now at frame 89. The particle of frame 29 has just died and that of frame 30 dies in frame
    // 90, so exactly one is left.
    rig.engine.RunFrames(29);
    EXPECT_EQ(ps.particleCount(), 1) << "the youngest lives its full second";
    EXPECT_EQ(rig.screen->ItemsOf(RenderKind::Particles).size(), 1u);
    rig.engine.Frame();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(rig.screen->ItemsOf(RenderKind::Particles).empty()) << "an empty system draws nothing";
}

TEST(ParticleEmission, BurstComesAtTheStartOfEachCycle) {
    RenderRig rig;
    ParticleSettings s;
    s.emissionRate = 0;
    s.burstCount = 5;
    s.duration = 1;
    s.startLifetime = 0.5f;
    ParticleSystem& ps = Emitter(rig, s);
    rig.engine.Frame();
    EXPECT_EQ(ps.particleCount(), 5);
    // The burst came in frame 1 and lives 30 frames: it is there in frame 30 and gone in frame 31.
    // The cycle lasts 60 frames, so the next burst comes in frame 61.
    rig.engine.RunFrames(29);
    EXPECT_EQ(ps.particleCount(), 5);
    rig.engine.Frame();
    EXPECT_EQ(ps.particleCount(), 0);
    rig.engine.RunFrames(29);
    EXPECT_EQ(ps.particleCount(), 0);
    rig.engine.Frame();
    EXPECT_EQ(ps.particleCount(), 5) << "the next cycle bursts again";
}

TEST(ParticleEmission, NonLoopingSystemFinishesOnItsOwn) {
    RenderRig rig;
    ParticleSettings s = Stream();
    s.loop = false;
    s.duration = 0.5f;
    s.startLifetime = 0.25f;
    ParticleSystem& ps = Emitter(rig, s);
    rig.engine.RunFrames(30);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "still playing while particles are in the air";
    // Emission ran for 30 frames and each particle lives 15, so those of frames 16 to 30 are in
    // the air. The last of them is gone in frame 45.
    EXPECT_EQ(ps.particleCount(), 15);
    rig.engine.RunFrames(15);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    rig.engine.RunFrames(3);
    EXPECT_EQ(ps.particleCount(), 3) << "and plays again when asked";
}

TEST(ParticleEmission, PlayWhilePlayingKeepsTheCycleAndClearEmptiesAtOnce) {
    RenderRig rig;
    ParticleSystem& ps = Emitter(rig, Stream());
    rig.engine.RunFrames(20);
    ps.Play();
    // A restart would have put the cycle time back to zero; it still shows the 20 frames already
    // run.
    EXPECT_NEAR(ps.cycleTime(), 20 / 60.0f, 1e-4f);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    rig.engine.Frame();
    EXPECT_EQ(ps.particleCount(), 1) << "a cleared system that plays goes on emitting";
}

TEST(ParticleEmission, CountIsCappedAndDeactivationClears) {
    RenderRig rig;
    ParticleSettings s = Stream();
    s.maxParticles = 10;
    s.burstCount = 25;
    ParticleSystem& ps = Emitter(rig, s);
    rig.engine.RunFrames(5);
    // The burst of 25 alone is over the limit of 10, and the steady stream must not add to it
    // either.
    EXPECT_EQ(ps.particleCount(), 10);
    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    // Set while the object is inactive, so that waking it does not start the system again.
    ps.settings.playOnAwake = false;
    ps.gameObject().SetActive(true);
    rig.engine.RunFrames(5);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleMotion, SameRandomNumbersGiveTheSamePictureOthersDiffer) {
    RenderRig rig;
    ParticleSystem& a = Emitter(rig, Stream(), 11);
    ParticleSystem& b = Emitter(rig, Stream(), 11);
    ParticleSystem& c = Emitter(rig, Stream(), 12);
    rig.engine.RunFrames(20);
    // All three systems went through the same frames with equal settings, so only the seed can
    // make a difference.
    EXPECT_EQ(a.Positions(), b.Positions());
    EXPECT_NE(a.Positions(), c.Positions());
}

TEST(ParticleMotion, ParticlesFlyAtTheirSpeedFallAndStayWhenTheEmitterMoves) {
    RenderRig rig;
    ParticleSettings s;
    s.emissionRate = 0;
    s.burstCount = 8;
    s.startSpeed = 3;
    s.startLifetime = 10;
    s.shapeRadius = 0.5f;
    ParticleSystem& ps = Emitter(rig, s);
    ps.transform().SetPosition(Vec3(4, 1, 0));  // before the first frame: the burst leaves from here
    rig.engine.Frame();
    const std::vector<Vec3> start = ps.Positions();
    // Particles have not moved yet in the frame that emits them, so their distance from the
    // emitter is just the shape's radius.
    for (const Vec3& p : start)
        EXPECT_NEAR(Distance(p, Vec3(4, 1, 0)), 0.5f, 1e-4f) << "on the shape's sphere";
    ps.transform().SetPosition(Vec3(-50, 0, 0));
    rig.engine.RunFrames(60);  // one second later
    const std::vector<Vec3> later = ps.Positions();
    // Radius 0.5 plus one second at speed 3 gives 3.5, measured from where the burst left and not
    // from the emitter's new place.
    for (const Vec3& p : later) EXPECT_NEAR(Distance(p, Vec3(4, 1, 0)), 3.5f, 1e-3f);

    ParticleSettings heavy = s;
    heavy.startSpeed = 0;
    heavy.shapeRadius = 0;
    heavy.gravityModifier = 1;
    ParticleSystem& rocks = Emitter(rig, heavy);
    rig.engine.RunFrames(61);  // emitted in the first frame, then one second of falling
    // Half of g times one second squared is 4.905 downwards. The tolerance is tight: simply adding
    // up velocity frame by frame would be off by about 0.08.
    for (const Vec3& p : rocks.Positions()) EXPECT_NEAR(p.y, -0.5f * 9.81f, 1e-3f);
}

TEST(ParticleMotion, FrozenGameTimeFreezesParticles) {
    RenderRig rig;
    ParticleSystem& ps = Emitter(rig, Stream());
    rig.engine.RunFrames(10);
    const std::vector<Vec3> before = ps.Positions();
    rig.engine.time().SetTimeScale(0);
    rig.engine.RunFrames(30);
    // Comparing whole lists also covers the count, so nothing may be emitted or die while time
    // stands still.
    EXPECT_EQ(ps.Positions(), before);
}

TEST(ParticleMotion, BrokenRandomSourceStillGivesFinitePositions) {
    RenderRig rig;
    GameObject& o = rig.Object("odd");
    auto& ps = o.AddComponent<ParticleSystem>([] { return std::nanf(""); });
    ps.settings = Stream();
    rig.engine.RunFrames(5);
    // Checked before the loop, which would pass without testing anything if there were no
    // particles.
    ASSERT_EQ(ps.particleCount(), 5);
    for (const Vec3& p : ps.Positions())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
}  // namespace platform
