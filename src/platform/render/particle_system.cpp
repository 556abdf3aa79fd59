/*
 * Emits particles and moves them without storing their positions. Each frame Simulate passes the
 * frame length to Advance, which ages and removes particles first and then emits new ones;
 * Describe works out where the remaining ones are from origin, velocity and age. Play starts a
 * cycle and Stop ends emission but leaves living particles in place, while disabling the renderer
 * also clears them.
 */
#include "platform/render/particle_system.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530717958647692f;
// A cycle shorter than this would make a looping system restart without end within one frame.
constexpr double kShortestCycle = 1e-3;
// Frame lengths do not add up exactly in binary; a particle due to die within this margin dies.
constexpr double kAgeTolerance = 1e-6;
}  // namespace

ParticleSystem::ParticleSystem(RandomFloat random)
    : Renderer(RenderKind::Particles), random_(std::move(random)) {}

float ParticleSystem::NextRandom() {
    float r;
    if (random_) {
        r = random_();
    } else {
        // splitmix64: small, good enough for spray directions, and owned by this system alone.
        uint64_t z = (ownState_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // 24 bits over 2^24 stay below 1: the largest result is 16777215 / 16777216.
        r = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    // An injected source might hand out 1 or something odd; keep the maths finite.
    return r >= 0.0f && r < 1.0f ? r : 0.0f;
}

// Slices of equal height cut equal areas from a sphere, so an even z and an even angle spread
// directions evenly. For z = 0.6 the circle's radius r is 0.8.
Vec3 ParticleSystem::RandomDirection() {
    const float z = NextRandom() * 2.0f - 1.0f;
    const float phi = NextRandom() * kTwoPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Does nothing while still playing, even if emission has ended and only old particles remain; call
// Stop first to restart the cycle.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0;
    emissionDebt_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    burstDue_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    emissionDebt_ = 0;
}

void ParticleSystem::Emit(int count) {
    const Vec3 emitter = transform().position();
    // Negative when maxParticles was lowered below the living count; the loop then adds nothing.
    const int room = std::max(settings.maxParticles, 0) - particleCount();
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        const Vec3 dir = RandomDirection();
        Particle p;
        p.origin = emitter + dir * std::max(settings.shapeRadius, 0.0f);
        // Speed and lifetime are fixed at birth, so changing them affects new particles only.
        // Gravity is read in PositionOf and shifts living ones too.
        p.velocity = dir * settings.startSpeed;
        p.lifetime = settings.startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    // Written as a negation so that NaN is caught along with negative steps.
    if (!(dt >= 0)) dt = 0;
    for (Particle& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age + kAgeTolerance >= p.lifetime; });

    if (emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(settings.burstCount);
        }
        // The fraction left over is carried on: at rate 10 and dt 0.25 the debt is 2.5, so 2 are
        // emitted now and 3 in the next frame.
        emissionDebt_ += std::max(settings.emissionRate, 0.0f) * static_cast<double>(dt);
        const double whole = std::floor(emissionDebt_);
        emissionDebt_ -= whole;
        // Limited before the cast, because a huge count would not fit an int. Particles beyond the
        // limit are dropped, not owed.
        Emit(static_cast<int>(std::min(whole, static_cast<double>(settings.maxParticles))));

        const double duration = std::max(static_cast<double>(settings.duration), kShortestCycle);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (settings.loop) {
                // Keeps the overshoot: with a duration of 2, a time of 2.5 becomes 0.5. The new
                // burst comes with the next Advance, and a step spanning several cycles yields
                // just one.
                cycleTime_ = std::fmod(cycleTime_, duration);
                burstDue_ = true;
            } else {
                emitting_ = false;
            }
        }
    }
    // A system that does not loop counts as playing until its last particle has died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::PositionOf(const Particle& p) const {
    const float age = static_cast<float>(p.age);
    const Vec3 fall(0.0f, -0.5f * kGravity * settings.gravityModifier * age * age, 0.0f);
    return p.origin + p.velocity * age + fall;
}

std::vector<Vec3> ParticleSystem::Positions() const {
    std::vector<Vec3> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) out.push_back(PositionOf(p));
    return out;
}

void ParticleSystem::OnRendererEnable() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::OnRendererDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Simulate(const Time& time) {
    Advance(time.deltaTime());
}

bool ParticleSystem::Describe(RenderItem& item) const {
    if (particles_.empty()) return false;
    item.color = settings.startColor;
    item.size = settings.startSize;
    item.points = Positions();
    return true;
}

}  // namespace platform
