/*
 * Looks up the hero's position once per fixed step and switches listed rooms and bridges on or off
 * by their distance from it. Start finds the hero and sets whether the component is enabled; while
 * no hero is found, a step changes nothing.
 */
#include "world/map_manager.h"

#include "world/room_hooks.h"
#include "world/room_model.h"
#include "world/room_records.h"

#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace kaltor {

void MapManager::Awake() {
    _instance = this;
}

void MapManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake by now; its entry must stay.
    if (_instance.get() == this) _instance = {};
}

void MapManager::Start() {
    if (!player.get()) player = FindHero(scene());
    EnableIfUnlocked();
}

void MapManager::EnableIfUnlocked() {
    const auto& unlocked = roomHooks().isCharacterUnlocked;
    SetEnabled(unlocked && unlocked(kMapCullingCharacter));
}

void MapManager::ShowNear(platform::GameObject& part, const platform::Vec3& hero) {
    distance = platform::Distance(part.transform().position(), hero);
    // Exactly 120 still counts as near; 120.5 does not.
    const bool near = distance <= kMapActiveDistance;
    if (part.activeSelf() != near) part.SetActive(near);
}

void MapManager::FixedUpdate() {
    if (!player.get()) player = FindHero(scene());
    platform::GameObject* hero = player.get();
    if (!hero) return;
    const platform::Vec3 at = hero->transform().position();
    for (const platform::Ref<RoomModel>& r : rooms)
        if (RoomModel* room = r.get()) ShowNear(room->gameObject(), at);
    for (const platform::ObjectRef& b : Bridges)
        if (platform::GameObject* bridge = b.get()) ShowNear(*bridge, at);
}

}  // namespace kaltor
