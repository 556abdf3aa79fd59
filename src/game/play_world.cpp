/*
 * Assembles the world the hero plays in: mood, rooms, characters, camera, hero, enemy manager,
 * dialogue box and tasks. AddPlayWorld runs these steps in order and returns pointers to what it
 * made; the map comes early because characters, camera and hero are all placed from it.
 * GiveStarterWeapon and StartSpawning are separate calls, since putting up the world neither arms
 * the hero nor starts the monsters. Failures are logged and the rest is still built, so hero in
 * the result can be null.
 */
#include "game/play_world.h"

#include "combat/camera_follow.h"
#include "combat/hero_weapon_wiring.h"
#include "combat/player_controller.h"
#include "core/game_manager.h"
#include "core/physics_layers.h"
#include "data/room_tables.h"
#include "enemies/enemy_manager.h"
#include "game/dialog_wiring.h"
#include "game/npc_wiring.h"
#include "game/offline_npc_wiring.h"
#include "game/task_wiring.h"
#include "progress/equipment_manager.h"
#include "world/room_wiring.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace kaltor {

namespace {

using platform::Vec3;

// A soft evening haze that hides the far rings without hiding the room the hero stands in.
void SetTheMood(platform::Engine& engine) {
    auto* render = engine.system<platform::RenderWorld>();
    if (!render) return;
    platform::RenderSettings& s = render->settings();
    s.fog = true;
    // The same colour as the camera's background below, so distant ground fades into the sky
    // without an edge. Change the two together.
    s.fogColor = platform::Color{0.55f, 0.72f, 0.86f, 1};
    s.fogDensity = 0.012f;
    s.ambientLight = platform::Color{0.42f, 0.44f, 0.5f, 1};
}

platform::GameObject& MakeCamera(platform::Scene& scene, const Vec3& heroStart) {
    platform::GameObject& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& camera = o.AddComponent<platform::Camera>();
    camera.fieldOfView = 50;
    camera.farClip = 260;
    camera.backgroundColor = platform::Color{0.55f, 0.72f, 0.86f, 1};
    auto& follow = o.AddComponent<CameraFllow>();
    // Higher and farther than a phone's framing: a desktop window shows the room around the hero,
    // so monsters closing in are seen before they strike.
    follow.offsetIdle = Vec3(0, 17, -12.5f);
    // Start where the follow would settle, so the first frames do not sweep in from the origin.
    o.transform().SetPosition(heroStart + follow.offsetIdle);
    // Looks back along the offset, straight at the hero's start. With (0, 17, -12.5) the view
    // direction is (0, -17, 12.5), about 54 degrees downwards from some 21 units away.
    o.transform().SetRotation(platform::LookRotation(-follow.offsetIdle, platform::kIdentityRotation));
    return o;
}

// Gives an empty table when the text cannot be read. The caller passes that on to BuildWorld like
// any other, so the later steps must cope with a map without rooms.
Rooms ReadRoomTable(platform::Engine& engine) {
    auto* resources = engine.system<platform::ResourceRegistry>();
    std::optional<std::string> text = resources ? resources->LoadText(kRoomTablePath) : std::nullopt;
    if (!text) {
        platform::LogError(
            "The room table \"{}\" could not be read, so the world has no rooms; check the "
            "content folder",
            kRoomTablePath);
        return {};
    }
    return LoadRooms(*text);
}

}  // namespace

PlayWorld AddPlayWorld(platform::Scene& scene) {
    platform::Engine& engine = scene.engine();
    PlayWorld world;
    if (auto* physics = engine.system<platform::PhysicsWorld>())
        physics->SetLayerName(kEnemyLayer, kEnemyLayerName);
    SetTheMood(engine);

    // Has to come before the characters, which are parented to the map's rooms, and before the
    // camera and hero, which need heroStart.
    world.map = BuildWorld(scene, ReadRoomTable(engine));
    AddOfflineEarners(scene, world.map);
    AddFeatureCharacters(scene, world.map);
    world.camera = &MakeCamera(scene, world.map.heroStart);

    platform::GameObject* heroObject =
        scene.Instantiate(kHeroTemplate, world.map.heroStart, platform::kIdentityRotation);
    // Null both when the template gave no object and when the object has no PlayerController; the
    // error below covers the two cases together.
    world.hero = heroObject ? heroObject->GetComponent<PlayerController>() : nullptr;
    if (world.hero) {
        WireHeroWeapons(*world.hero);
        // BuildGameScene adds the game manager before it calls this function, so the player can be
        // handed over here. With no manager the step is skipped.
        if (GameManager* gm = GameManager::_instance) gm->player = heroObject;
    } else {
        platform::LogError(
            "The hero template \"{}\" is missing or has no PlayerController, so there is no "
            "hero to play; check content/Templates/{}.json",
            kHeroTemplate, kHeroTemplate);
    }

    platform::GameObject& manager = scene.CreateObject("EnemyManager");
    world.enemies = &manager.AddComponent<EnemyManager>();
    // Needs both the finished map and the enemy manager, so it cannot move above either.
    ConnectRooms(world.map, *world.enemies);
    AddDialogBox(scene);
    // Takes the object and not the controller, so it can be given null when the hero's template
    // made nothing.
    AddTaskChain(scene, heroObject);
    return world;
}

void GiveStarterWeapon() {
    const Equipment* worn = EquipmentManager::WornItem(0);
    // Any worn item in slot 0 with the starter's id or a higher one is kept. If the starter were
    // 100, a worn 105 would stay, while 99 or an empty slot would be replaced. Calling this again
    // after it has worked changes nothing.
    if (worn && worn->id >= kStarterWeaponId) return;
    if (!EquipmentManager::EquipmentByData(kStarterWeaponId, 0))
        platform::LogError(
            "The starter weapon {} could not be put on, so the hero cannot fight; check "
            "content/Data/Equipment.json",
            kStarterWeaponId);
}

// AddPlayWorld creates the manager but does not call Init on it, so this has to come after it.
// Called too early, it logs the error and does nothing.
void StartSpawning() {
    EnemyManager* manager = EnemyManager::Instance();
    if (!manager) {
        platform::LogError("There is no enemy manager in the scene, so no room gets monsters");
        return;
    }
    manager->Init();
}

}  // namespace kaltor
