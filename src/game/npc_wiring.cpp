/*
 * Turns the villagers of the built map into the roster of feature characters and sets up the
 * scenes that unlock them. AddFeatureCharacters first answers the map's unlock question through a
 * room hook, then fills the roster from the villagers found at home, and last adds one scene
 * object to each of four rooms. The villager table ties a template name to a type and a roster
 * index, and both roster vectors are addressed by that index. A missing room, template or villager
 * is logged and left out while the rest goes on.
 */
#include "game/npc_wiring.h"

#include "story/npc.h"
#include "story/npc_manager.h"
#include "story/unlock_box_npc.h"
#include "story/unlock_compose_npc.h"
#include "story/unlock_gift_npc.h"
#include "story/unlock_random_npc.h"
#include "world/room_hooks.h"

#include "platform/log.h"
#include "platform/physics/shape_colliders.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

namespace kaltor {

namespace {

using platform::GameObject;
using platform::Vec3;

// The villagers of the map layout by their template's name, and the roster entry each becomes.
struct Villager {
    // This one name serves twice: it finds the child under "Villagers" and, after "Npc/", it is
    // the template path.
    std::string_view name;
    NPCType type;
    int index;
};
constexpr Villager kVillagers[] = {
    {"Elder", NPCType::Skill_All, 0},
    {"Merchant", NPCType::Box, NPCManager::kBoxIndex},
    {"Seer", NPCType::Random_Skill, NPCManager::kRandomIndex},
    {"Florist", NPCType::Gift, NPCManager::kGiftIndex},
    {"Smith", NPCType::Compose, NPCManager::kComposeIndex},
};
// The roster's vectors are written by index without a bounds check, so kComposeIndex has to stay
// the highest index in the table above. A villager with a higher one needs this size raised as
// well.
constexpr int kRosterSize = NPCManager::kComposeIndex + 1;
constexpr float kNamePoint = 2.4f;

// Where the scenes stand, in their room (local to its centre). The chest keeper and the sage step
// out in front of the hero wherever he is, so their places are only where they wait; the gift keeper waits
// just inside the first room's door from home; the smith stands near the door from room 1 into room 16,
// turned towards it, with the trigger a few steps in front of him, so the hero meets him before the boss.
constexpr int kBoxRoom = 6;
constexpr int kRandomRoom = 2;
constexpr int kGiftRoom = 1;
constexpr int kComposeRoom = 16;
const Vec3 kSageAt{-3, 0, 4.5f};
const Vec3 kGiftTrigger{0, 0, -14};
constexpr float kGiftTriggerRadius = 2.5f;
const Vec3 kGiftFrom{-6.5f, 0, -15};
const Vec3 kGiftTo{-2.2f, 0, -14.5f};
const Vec3 kSmithAt{6, 0, -8};
constexpr float kSmithYaw = 146;  // facing the door from room 1
constexpr float kSmithTriggerRadius = 2.5f;

// Compares whole names, so asking for room 1 finds "Room_1" and does not stop at "Room_16". Empty
// slots in the map's list are skipped, and an unknown id gives null.
GameObject* RoomNamed(const BuiltWorld& map, int roomId) {
    const std::string name = fmt::format("Room_{}", roomId);
    for (GameObject* room : map.rooms)
        if (room && room->name() == name) return room;
    return nullptr;
}

// Puts a character under `parent`, with `at` and `yaw` counted from that parent. Null means nobody
// to show, and the scenes below still add their component in that case.
GameObject* Model(platform::Scene& scene, std::string_view path, GameObject& parent, const Vec3& at,
                  float yaw) {
    if (!scene.HasTemplate(path)) {
        platform::LogError(
            "The character template \"{}\" is missing, so its unlock scene has no one to show; add "
            "content/Templates/{}.json",
            path, path);
        return nullptr;
    }
    GameObject* model = scene.Instantiate(path, Vec3(0.0f), platform::kIdentityRotation, &parent.transform());
    if (!model) return nullptr;
    model->transform().SetLocalPosition(at);
    model->transform().SetLocalRotation(platform::YawRotation(yaw));
    return model;
}

// `radius` belongs to a sphere whose centre is raised one unit above `at`. With 2.5 it spans
// heights from -1.5 to 3.5, and at floor level it reaches about 2.3 units out, since the square
// root of 6.25 - 1 is 2.29.
GameObject& TriggerVolume(platform::Scene& scene, GameObject& parent, const Vec3& at, float radius) {
    GameObject& o = scene.CreateObject("Trigger", &parent.transform());
    o.transform().SetLocalPosition(at);
    auto& volume = o.AddComponent<platform::SphereCollider>();
    volume.radius = radius;
    volume.center = Vec3(0, 1, 0);
    volume.isTrigger = true;
    return o;
}

// A scene object at the room's centre; null (said) when the room is missing.
GameObject* SceneIn(platform::Scene& scene, const BuiltWorld& map, int roomId, std::string_view name) {
    // The scene object becomes a child of the room, which is why the places given as constants
    // above can be local to the room's centre.
    GameObject* room = RoomNamed(map, roomId);
    if (!room) {
        platform::LogError(
            "Room {} is not in the world, so the {} scene cannot play and its feature stays "
            "locked; check content/Data/RoomMessage.json",
            roomId, name);
        return nullptr;
    }
    GameObject& o = scene.CreateObject(std::string(name), &room->transform());
    o.transform().SetLocalPosition(Vec3(0.0f));
    return &o;
}

// The position in kNpcTypeNames is taken as the enum's value, so the names must stay in the enum's
// order. The match is exact, case included, and an unknown name gives nullopt.
std::optional<NPCType> TypeByName(std::string_view name) {
    for (int i = 0; i < kNpcTypeCount; ++i)
        if (kNpcTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<NPCType>(i);
    return std::nullopt;
}

void AddScenes(platform::Scene& scene, const BuiltWorld& map) {
    if (GameObject* o = SceneIn(scene, map, kBoxRoom, "UnlockBoxNPC")) {
        Model(scene, "Npc/Merchant", *o, Vec3(0.0f), 0);
        o->AddComponent<UnlockBoxNPC>();
    }
    if (GameObject* o = SceneIn(scene, map, kRandomRoom, "UnlockRandomNPC")) {
        Model(scene, "Npc/Seer", *o, kSageAt, 0);
        // The target stands at the world position of the room being woken, though it hangs under
        // the sage's scene. If that room is missing, it stays where it was created.
        GameObject& look = scene.CreateObject("CameraTarget", &o->transform());
        if (GameObject* beyond = RoomNamed(map, UnlockRandomNPC::kWokenRoom))
            look.transform().SetPosition(beyond->transform().position());
        o->AddComponent<UnlockRandomNPC>();
    }
    if (GameObject* o = SceneIn(scene, map, kGiftRoom, "UnlockGiftNPC")) {
        Model(scene, "Npc/Florist", *o, kGiftFrom, 0);
        TriggerVolume(scene, *o, kGiftTrigger, kGiftTriggerRadius);
        auto& gift = o->AddComponent<UnlockGiftNPC>();
        // The florist's model was placed at kGiftFrom above, so the component's starting point has
        // to be the same constant or she would begin somewhere else.
        gift.form = kGiftFrom;
        gift.to = kGiftTo;
    }
    if (GameObject* o = SceneIn(scene, map, kComposeRoom, "UnlockComposeNPC")) {
        GameObject* smith = Model(scene, "Npc/Smith", *o, kSmithAt, kSmithYaw);
        // The trigger lies kTalkDistance ahead of the smith along the way he faces, so turning or
        // moving him carries it along. Without a model it falls back to the smith's own place, and
        // the scene still has a trigger.
        const Vec3 front =
            smith ? smith->transform().localPosition() +
                        platform::Forward(platform::YawRotation(kSmithYaw)) * UnlockComposeNPC::kTalkDistance
                  : kSmithAt;
        TriggerVolume(scene, *o, front, kSmithTriggerRadius);
        o->AddComponent<UnlockComposeNPC>();
    }
}

}  // namespace

NPCManager* AddFeatureCharacters(platform::Scene& scene, const BuiltWorld& map) {
    // The lambda captures nothing, so it stays valid after this function returns. A name that is
    // no NPC type counts as locked.
    roomHooks().isCharacterUnlocked = [](std::string_view character) {
        const std::optional<NPCType> type = TypeByName(character);
        if (!type) return false;
        // Comes before the stored status, so the skill master already counts as unlocked while the
        // roster has not yet written his flag.
        if (*type == NPCType::Skill_All && kSkillMasterOpenFromTheStart) return true;
        return NPCManager::GetNpcStatus(*type);
    };

    // The first room is taken as home. With no rooms the roster is created without a parent, and
    // each villager below is reported as having no place.
    GameObject* home = map.rooms.empty() ? nullptr : map.rooms.front();
    GameObject& rosterObject = scene.CreateObject("NPCManager", home ? &home->transform() : nullptr);
    auto& roster = rosterObject.AddComponent<NPCManager>();
    roster.npcRoot = home;
    roster.openSkillMaster = kSkillMasterOpenFromTheStart;
    roster.npcTemplates.resize(kRosterSize);
    roster.npcList.resize(kRosterSize);
    // Sets entry 1 to Compose in both vectors at once. It comes before the loop because the rows
    // there write their own entries and must have the last word.
    roster.npcList[1] = roster.npcTemplates[1].type = NPCType::Compose;

    platform::Transform* villagers = home ? home->transform().Find("Villagers") : nullptr;
    for (const Villager& v : kVillagers) {
        NpcRosterEntry& entry = roster.npcTemplates[static_cast<std::size_t>(v.index)];
        entry.type = v.type;
        entry.namePoint = kNamePoint;
        // Greetings are numbered from the base in the enum's order: a type of value 3 talks with
        // kNpcGreetingBase + 3. Reordering the enum therefore shifts the greetings.
        entry.talkID = kNpcGreetingBase + static_cast<int>(v.type);
        roster.npcList[static_cast<std::size_t>(v.index)] = v.type;
        platform::Transform* placed = villagers ? villagers->Find(v.name) : nullptr;
        // The entry has its type, name height and talk ID by now, but a villager who is not found
        // leaves it without a template path or a place.
        if (!placed) {
            platform::LogError(
                "The villager \"{}\" is not at home, so the {} character has no place; add Npc/{} "
                "to the npcs of content/Data/MapLayout.json",
                v.name, NameOf(v.type), v.name);
            continue;
        }
        GameObject& character = placed->gameObject();
        // Indices below 2 keep the object from the layout, and the roster is told about it through
        // Stand. The rest of the loop replaces the object with a template path and a place.
        if (v.index < 2) {
            // The skill master stands where the layout put him.
            character.SetName(fmt::format("Npc_{}", NameOf(v.type)));
            auto& npc = character.AddComponent<NPC>();
            npc.mtype = v.type;
            npc.namePoint = entry.namePoint;
            npc.talkID = entry.talkID;
            roster.Stand(v.index, character);
            continue;
        }
        // The others wait for their feature: the layout gives the place and the roster makes them.
        entry.templatePath = fmt::format("Npc/{}", v.name);
        // The place is kept as an offset from home in world axes: a villager at x 12 with home at
        // x 10 is stored as x 2. Position and yaw have to be read before the object is destroyed.
        entry.position = placed->position() - (home ? home->transform().position() : Vec3(0.0f));
        entry.yaw = platform::YawDegrees(placed->rotation());
        scene.Destroy(character);
    }
    // The scenes look their rooms up by name, so they are tried even when home had no villagers.
    AddScenes(scene, map);
    return &roster;
}

}  // namespace kaltor
