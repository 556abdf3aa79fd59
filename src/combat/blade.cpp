/*
 * Runs the shared life of a blade: set up, launched, hitting, ended. A hand-out by the pool enters
 * at OnReset, which opens a new use and forgets the old launcher, so LaunchedBy has to come after
 * it and before the Init of a kind that reads its hero. Trigger contacts pass through
 * OnTriggerEnter to the kind's own OnHitMonster, which can deal its blow with Strike. The flag
 * `retired_` and the counter `use_` tie this together: contacts and timers check them before
 * acting, and Retire, OnReset and OnDestorys change them.
 */
#include "combat/blade.h"

#include "combat/blade_damage.h"
#include "core/game_manager.h"
#include "core/i_take_damage.h"

#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/physics/shape_colliders.h"
#include "platform/random/random_system.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace kaltor {

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {

// The part after the last slash, so "fx/hit/spark" gives "spark"; a path without a slash comes
// back whole. The result is a view into `path` and must not outlive it.
std::string_view TemplateName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ShowPooledEffect(platform::Scene& scene, const std::string& templatePath, const Vec3& at,
                      float seconds) {
    if (templatePath.empty()) return;
    GameObject* fx = nullptr;
    GameObjectPool* pool = GameObjectPool::Instance();
    if (pool) {
        fx = pool->CreateObject(TemplateName(templatePath), templatePath, at, platform::kIdentityRotation);
        // A pool that hands out nothing means no effect this time; direct instantiation is only
        // for running without a pool.
        if (!fx) return;
        pool->CollectObject(*fx, seconds);
    } else {
        fx = scene.Instantiate(templatePath, at, platform::kIdentityRotation);
        if (!fx) return;
        scene.Destroy(*fx, seconds);
    }
    // A reused effect is woken again, so it plays from the start each time.
    for (platform::ParticleSystem* ps : fx->GetComponentsInChildren<platform::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
}

// References set beforehand win over the search. The body's scale is recorded here, before a
// grow-in sets it to zero, because GrowFromZero needs the full size again at each launch.
void Kaltor::Awake() {
    if (!mcollider) mcollider = gameObject().GetComponent<platform::BoxCollider>();
    if (!line) line = gameObject().GetComponentInChildren<platform::TrailRenderer>(true);
    if (GameObject* b = body.get()) bodyScale_ = b->transform().localScale();
}

void Kaltor::OnReset() {
    retired_ = false;
    launcher_ = {};
    // Counting up makes a timer from the previous use fail its check even if it still comes due.
    ++use_;
    CancelTimers();
    ResetFlight();
}

void Kaltor::OnDestorys() {
    retired_ = true;
    ++use_;
    CancelTimers();
}

void Kaltor::Init(float, const Vec3&, const Quat&) {}

int Kaltor::GetAttack(const ITakeDamage& td) const {
    const HeroRef hero = Hero();
    const DamageBonuses bonuses = hero ? DamageBonuses::Of(hero.holder->CombatCopies()) : DamageBonuses{};
    return BladeDamage(minus, attack, bonuses, MonsterKind::Of(td));
}

void Kaltor::Retire() {
    if (retired_) return;
    // Set before anything else, so a second contact in the same step finds the blade already ended
    // and a repeated call returns at once.
    retired_ = true;
    ++use_;
    CancelTimers();
    StopAllRoutines();
    SetTrigger(false);
    GameObjectPool* pool = GameObjectPool::Instance();
    // A hand-out number above 0 marks an object the pool gave out; 0, also the answer without a
    // pool, leads to destruction.
    if (pool && HandOutNow() > 0)
        pool->CollectObject(gameObject(), 0);
    else
        scene().Destroy(gameObject());
}

void Kaltor::OnTriggerEnter(platform::Collider& other) {
    if (retired_ || !alive()) return;
    GameObject& monster = other.attachedObject();
    if (!monster.CompareTag(kEnemyTagName)) return;
    ITakeDamage* td = monster.GetComponent<ITakeDamage>();
    if (!td) return;
    OnHitMonster(*td, monster);
}

void Kaltor::After(std::string_view name, float delay, std::function<void()> call) {
    CancelInvoke(name);
    // Both numbers are copied now and compared when the timer comes due: started in use 4, it does
    // nothing once `use_` is 5.
    const uint64_t use = use_;
    const uint64_t handOut = HandOutNow();
    Invoke(name, delay, [this, use, handOut, call = std::move(call)] {
        if (retired_ || use != use_ || HandOutNow() != handOut) return;
        call();
    });
}

void Kaltor::CancelTimers() {
    CancelInvoke();
}

void Kaltor::PlaceAndTurn(const Vec3& position, const Quat& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

void Kaltor::SetTrigger(bool on) {
    if (platform::BoxCollider* box = mcollider.get()) box->SetEnabled(on);
}

void Kaltor::SetTrail(bool on) {
    platform::TrailRenderer* trail = line.get();
    if (!trail) return;
    trail->emitting = on;
    // Wiping the trail keeps a blade that is about to be moved from dragging a streak from its old
    // place.
    if (!on) trail->Clear();
}

void Kaltor::ClearTrail() {
    if (platform::TrailRenderer* trail = line.get()) trail->Clear();
}

void Kaltor::GrowFromZero(float size, float seconds) {
    GameObject* b = body.get();
    platform::Transform& grown = b ? b->transform() : transform();
    // A body recorded at scale 2 and grown with size 1.5 ends at 3; without a body the blade grows
    // to `size` itself.
    const Vec3 full = (b ? bodyScale_ : Vec3(1.0f)) * size;
    grown.SetLocalScale(Vec3(0.0f));
    auto* tweens = engine().system<platform::TweenSystem>();
    if (!tweens) {
        grown.SetLocalScale(full);
        return;
    }
    // A grow-in left from an earlier launch would otherwise go on writing the same scale.
    tweens->KillTweensOf(grown.gameObject());
    tweens->ScaleTo(grown, full, seconds);
}

void Kaltor::Detach() {
    if (transform().parent()) transform().SetParent(nullptr, true);
}

void Kaltor::ShowEffect(const std::string& templatePath, const Vec3& at, float seconds) {
    ShowPooledEffect(scene(), templatePath, at, seconds);
}

void Kaltor::LaunchedBy(GameObject& hero) {
    launcher_ = hero.ref();
}

HeroRef Kaltor::Hero() const {
    GameObject* hero = launcher_.get();
    return hero ? HeroOn(*hero) : HeroRef{};
}

HitRoll Kaltor::Strike(ITakeDamage& td, int damage) const {
    const HeroRef hero = Hero();
    const HeroCombatCopies copies = hero ? hero.holder->CombatCopies() : HeroCombatCopies{};
    return StrikeMonster(td, hero.holder, Random(), copies.Seckill, copies.Crit, damage);
}

bool Kaltor::GameLoading() const {
    return GameManager::_instance && GameManager::_instance->IsAniming();
}

platform::RandomSource* Kaltor::Random() const {
    auto* random = engine().system<platform::RandomSystem>();
    return random ? &random->source() : nullptr;
}

float Kaltor::FrameTime() const {
    return time().deltaTime();
}

uint64_t Kaltor::HandOutNow() const {
    const GameObjectPool* pool = GameObjectPool::Instance();
    return pool ? pool->HandOutOf(gameObject()) : 0;
}

}  // namespace kaltor
