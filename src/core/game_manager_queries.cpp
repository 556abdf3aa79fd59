// The game manager's searches for monsters around a point, and the camera's view test.

#include <algorithm>

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/random/random_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {
constexpr std::string_view kEnemyTag = "Enemy";
}

float GameManager::HeroAttackDistance() const {
    return hooks.heroAttackDistance ? hooks.heroAttackDistance() : SetInfo::Attack_Distance();
}

platform::GameObject* GameManager::GetEnemy(const platform::Vec3& point, bool isPlayer) {
    enemis_.clear();
    const float range = isPlayer ? HeroAttackDistance() : kPetSearchRange;
    struct Found {
        platform::GameObject* object;
        float distance;
    };
    std::vector<Found> found;
    for (platform::GameObject* o : scene().FindGameObjectsWithTag(kEnemyTag)) {
        const float d = platform::Distance(point, o->transform().position());
        if (d <= range) found.push_back({o, d});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.distance < b.distance; });
    enemis_.reserve(found.size());
    for (const Found& f : found) enemis_.emplace_back(f.object);
    return found.empty() ? nullptr : found.front().object;
}

std::vector<platform::GameObject*> GameManager::EnemiesCloserThan(const platform::Vec3& point,
                                                                  float range) const {
    std::vector<platform::GameObject*> near;
    for (platform::GameObject* o : scene().FindGameObjectsWithTag(kEnemyTag))
        if (platform::Distance(point, o->transform().position()) < range) near.push_back(o);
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
