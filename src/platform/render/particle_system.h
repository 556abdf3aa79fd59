#pragma once
// Bursts and streams of points (hits, coins, sparks) with a small simulation of its own: each
// particle leaves the emitter in a random direction at the start speed, falls with gravity, and
// dies after its lifetime. Positions follow from a particle's age in closed form, so the same
// random numbers always give the same picture. Particles live in world space: once emitted they
// stay where they are when the emitter moves. Time is scaled game time.

#include "platform/render/renderer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct ParticleSettings {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;    // start a new cycle after each one
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor;
    float emissionRate = 10;  // particles a second while emitting
    int burstCount = 0;       // particles at the start of each cycle
    int maxParticles = 1000;
    float gravityModifier = 0;  // 1 falls at 9.81 m/s²
    float shapeRadius = 0;      // particles start this far from the emitter, along their direction
    bool playOnAwake = true;    // plays each time the object becomes active
};

class ParticleSystem : public Renderer {
public:
    // Uniform numbers in [0, 1). Without one, the system uses its own fixed-seed sequence, so runs
    // repeat but systems look alike; inject the game's random source for variety.
    using RandomFloat = std::function<float()>;
    explicit ParticleSystem(RandomFloat random = {});

    ParticleSettings settings;

    // Starts a cycle (with its burst); does nothing while already playing.
    void Play();
    // Emission ends; particles in the air live out their lifetime.
    void Stop();
    // Removes every particle at once; emission goes on if playing.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // From Play until Stop, or until a non-looping system has finished its cycle and its last
    // particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float cycleTime() const { return static_cast<float>(cycleTime_); }
    std::vector<Vec3> Positions() const;

    // Advances the simulation by `dt` seconds; the render world calls it once a frame.
    void Advance(float dt);

protected:
    void OnRendererEnable() override;
    void OnRendererDisable() override;
    void Simulate(const Time& time) override;
    bool Describe(RenderItem& item) const override;

private:
    struct Particle {
        Vec3 origin{0.0f};
        Vec3 velocity{0.0f};
        double age = 0;  // double: a lifetime of N frames ends after exactly N frames
        float lifetime = 1;
    };
    float NextRandom();
    Vec3 RandomDirection();
    Vec3 PositionOf(const Particle& p) const;

    RandomFloat random_;
    uint64_t ownState_ = 0x9E3779B97F4A7C15ull;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    double cycleTime_ = 0;
    double emissionDebt_ = 0;  // fractional particles carried to the next frame
};

}  // namespace platform
