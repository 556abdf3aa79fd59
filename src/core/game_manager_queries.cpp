// The game manager's searches for monsters around a point, and the camera's view test.
//
// Monsters are found through the physics world's range query on the monsters' layer: a search costs
// a pass over the colliders' layer bits, with distances and sorting only for the monsters in reach,
// and never builds a list of every object tagged "Enemy". The tag still decides what counts: a
// monster that died is tagged "Finish" at once, while its body stays in play until it goes back to
// the pool.

#include <algorithm>

#include "core/game_manager.h"
#include "core/physics_layers.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/random/random_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

constexpr std::string_view kEnemyTag = "Enemy";

using InRange = platform::PhysicsWorld::ObjectInRange;

struct Near {
    platform::GameObject* object;
    float distance;
};

// Reused by every search: the hero asks each frame, and a search should not allocate.
template <class T>
std::vector<T>& Scratch() {
    static thread_local std::vector<T> buffer;
    buffer.clear();
    return buffer;
}

enum class Order { creation, nearestFirst };

// Live monsters at most `range` from `point`; equal distances keep the order the monsters' bodies
// were made in. Without a physics world there are no bodies to find, so the search falls back to
// the tag (a scan, in the tag's order), which keeps a bare test scene working.
const std::vector<Near>& MonstersInRange(const platform::Engine& engine, const platform::Scene& scene,
                                         const platform::Vec3& point, float range, Order order) {
    std::vector<Near>& monsters = Scratch<Near>();
    if (auto* physics = engine.system<platform::PhysicsWorld>()) {
        std::vector<InRange>& found = Scratch<InRange>();
        const platform::LayerMask layer = platform::LayerMask::Of({kEnemyLayer});
        if (order == Order::nearestFirst)
            physics->NearestObjectsInRange(point, range, layer, platform::QueryTriggers::Collide, found);
        else
            physics->ObjectsInRange(point, range, layer, platform::QueryTriggers::Collide, found);
        for (const InRange& f : found) {
            platform::GameObject& o = f.collider->gameObject();
            if (o.CompareTag(kEnemyTag)) monsters.push_back({&o, f.distance});
        }
        return monsters;
    }
    platform::LogOnce(platform::LogLevel::Warning, "game-manager:no-physics",
                      "the engine has no PhysicsWorld, so monster searches scan every object tagged "
                      "\"Enemy\"; add the physics system before the game manager");
    for (platform::GameObject* o : scene.FindGameObjectsWithTag(kEnemyTag)) {
        const float d = platform::Distance(point, o->transform().position());
        if (d <= range) monsters.push_back({o, d});
    }
    if (order == Order::nearestFirst)
        std::stable_sort(monsters.begin(), monsters.end(),
                         [](const Near& a, const Near& b) { return a.distance < b.distance; });
    return monsters;
}

}  // namespace

float GameManager::HeroAttackDistance() const {
    return hooks.heroAttackDistance ? hooks.heroAttackDistance() : SetInfo::Attack_Distance();
}

platform::GameObject* GameManager::GetEnemy(const platform::Vec3& point, bool isPlayer) {
    enemis_.clear();
    const float range = isPlayer ? HeroAttackDistance() : kPetSearchRange;
    const std::vector<Near>& found = MonstersInRange(engine(), scene(), point, range, Order::nearestFirst);
    enemis_.reserve(found.size());
    for (const Near& f : found) enemis_.emplace_back(f.object);
    return found.empty() ? nullptr : found.front().object;
}

std::vector<platform::GameObject*> GameManager::EnemiesCloserThan(const platform::Vec3& point,
                                                                  float range) const {
    std::vector<platform::GameObject*> near;
    for (const Near& f : MonstersInRange(engine(), scene(), point, range, Order::creation))
        if (f.distance < range) near.push_back(f.object);
    return near;
}

std::vector<platform::GameObject*> GameManager::GetEnemy(const platform::Vec3& point, float range) {
    return EnemiesCloserThan(point, range);
}

std::vector<platform::GameObject*> GameManager::GetEnemys(const platform::Vec3& point) const {
    return EnemiesCloserThan(point, kNearbyRange);
}

platform::GameObject* GameManager::GetRandomEnemy(int size) {
    if (enemis_.empty()) return nullptr;
    auto* random = engine().system<platform::RandomSystem>();
    if (size <= 2 || !random) return enemis_.front().get();
    if (random->source().Range(0, 10) <= 2) return enemis_.front().get();
    const int pool = std::min(size, static_cast<int>(enemis_.size()));
    // A monster destroyed since the search reads as none, like a missing target.
    return enemis_[static_cast<size_t>(random->source().Range(0, pool))].get();
}

bool GameManager::IsInView(const platform::Vec3& worldPos) const {
    auto* render = engine().system<platform::RenderWorld>();
    platform::Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) return false;
    const platform::Transform& eye = camera->transform();
    if (glm::dot(worldPos - eye.position(), eye.forward()) <= 0) return false;
    const platform::Vec3 screen = camera->WorldToScreenPoint(worldPos);
    const float x = screen.x / camera->pixelWidth();
    const float y = screen.y / camera->pixelHeight();
    return x >= 0 && x <= 1 && y >= 0 && y <= 1;
}

}  // namespace kaltor
