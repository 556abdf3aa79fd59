/*
 * Turns the room table and the map layout into scene objects and returns them by map index for the
 * code that wires the rooms. ReadLayout supplies the layout, falling back on bridges derived from
 * the table, and PlanWorld settles every position before the first object is made. Rooms are
 * created first because walls, decoration, villagers and the heal zone are hung beneath them.
 * Bridges and doors go under the world's root instead. Problems in the layout or missing templates
 * are logged, and building goes on.
 */
#include "world/world_layout.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources/resource_registry.h"
#include "platform/scene/transform.h"
#include "world/world_layout_plan.h"
#include "world/world_layout_problems.h"

namespace kaltor {

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr const char* kWallTemplate = "World/Wall";
constexpr const char* kBridgeTemplate = "World/Bridge";
constexpr const char* kDoorTemplate = "World/Door";
constexpr const char* kHealZoneTemplate = "World/HealZone";
// Stands in for a room's own ground when that template is missing.
constexpr const char* kFallbackGround = "World/Ground_0/Ground_0";

// A template the world cannot do without is said once, loudly; the piece is then left out.
GameObject* Make(platform::Scene& scene, const std::string& path, const Vec3& at, float yaw,
                 platform::Transform& parent, const char* whatIsLost) {
    if (!scene.HasTemplate(path)) {
        // The key holds the path, so a template asked for many times is reported once, while two
        // different missing templates each get their own line.
        platform::LogOnce(platform::LogLevel::Error, "world-layout:missing:" + path,
                          fmt::format("The template \"{}\" is missing, so {}; add it to content/Templates",
                                      path, whatIsLost));
        // Callers must test for null before they scale, name or store the piece.
        return nullptr;
    }
    return scene.Instantiate(path, at, platform::YawRotation(yaw), &parent);
}

// A table with more rooms than grounds would say so once a room; past the first few they are counted.
std::string GroundFor(platform::Scene& scene, const RoomPlan& room, ProblemsOfOneKind& missing) {
    if (scene.HasTemplate(room.ground)) return room.ground;
    missing.Add([&] {
        return fmt::format(
            "The ground template \"{}\" of {} is missing; it gets the ground \"{}\" instead. Add one ground "
            "per build index under content/Templates/World",
            room.ground, room.name, kFallbackGround);
    });
    return kFallbackGround;
}

// Returns a layout in every case. A good file is used as it is, a file without bridges keeps its
// other entries, and an unreadable or malformed one is replaced as a whole.
WorldLayoutFile ReadLayout(platform::Scene& scene, const Rooms& table) {
    auto* resources = scene.engine().system<platform::ResourceRegistry>();
    // A missing resource registry is handled like a file that could not be read.
    std::optional<std::string> text = resources ? resources->LoadText(kWorldLayoutPath) : std::nullopt;
    if (text) {
        auto parsed = ParseWorldLayout(*text);
        // An empty bridge list is accepted only when the table has no rows: with five rows and no
        // bridges, control goes on to the next branch.
        if (parsed.ok() && (!parsed.value.bridges.empty() || table.roomMessages.empty()))
            return std::move(parsed.value);
        if (parsed.ok()) {
            // Without bridges every room would be walled off from home for good.
            platform::LogWarning(
                "The map layout \"{}\" names no bridges; the rooms are joined by the ring rule. "
                "List the bridges under \"bridges\"",
                kWorldLayoutPath);
            // Only the bridges are filled in; villagers and decoration from the file stay.
            parsed.value.bridges = DefaultBridges(table);
            return std::move(parsed.value);
        }
        platform::LogError(
            "{}; the rooms are joined by the ring rule instead and home has no villagers or "
            "decoration. Mend the map layout",
            parsed.error);
    } else {
        platform::LogError(
            "The map layout \"{}\" could not be read; the rooms are joined by the ring rule "
            "instead and home has no villagers or decoration. Check the content folder",
            kWorldLayoutPath);
    }
    // Everything but the bridges keeps its default, which is why the messages above speak of a
    // home without villagers or decoration.
    WorldLayoutFile fallback;
    fallback.bridges = DefaultBridges(table);
    return fallback;
}

}  // namespace

BuiltWorld BuildWorld(platform::Scene& scene, const Rooms& table) {
    return BuildWorld(scene, table, ReadLayout(scene, table));
}

BuiltWorld BuildWorld(platform::Scene& scene, const Rooms& table, const WorldLayoutFile& layout) {
    const WorldPlan plan = PlanWorld(table, layout);
    // Problems in the plan do not stop the build; whatever the plan still holds is made.
    for (const std::string& problem : plan.problems) platform::LogWarning("Map layout: {}", problem);

    BuiltWorld world;
    world.root = &scene.CreateObject("World");
    world.heroStart = plan.heroStart;
    platform::Transform& root = world.root->transform();

    // Both lists run parallel to plan.rooms, one entry per room, so a piece's mapIndex finds its
    // parent directly.
    std::vector<platform::Transform*> wallsOf;
    std::vector<platform::Transform*> decorationOf;
    std::vector<std::string> groundProblems;
    ProblemsOfOneKind missingGrounds(groundProblems);
    for (const RoomPlan& room : plan.rooms) {
        GameObject& object = scene.CreateObject(room.name, &root);
        object.transform().SetPosition(room.centre);
        world.rooms.push_back(&object);
        wallsOf.push_back(&scene.CreateObject("Walls", &object.transform()).transform());
        decorationOf.push_back(&scene.CreateObject("Decoration", &object.transform()).transform());
        // An unplaced room gets no ground, but its object and both holders already exist. Skipping
        // it any earlier would shift the index of every room after it.
        if (!room.placed) continue;
        scene.Instantiate(GroundFor(scene, room, missingGrounds), room.centre, platform::kIdentityRotation,
                          &object.transform());
    }
    // Closed before the messages are logged, so the summary of the rooms that were only counted
    // can be among them.
    missingGrounds.Close(
        fmt::format("rooms whose ground template is missing; each gets the ground \"{}\". Add "
                    "one ground per build index under content/Templates/World",
                    kFallbackGround));
    for (const std::string& problem : groundProblems) platform::LogWarning("{}", problem);

    for (const WallPiecePlan& piece : plan.walls) {
        GameObject* wall =
            Make(scene, kWallTemplate, piece.centre, piece.yaw, *wallsOf[static_cast<size_t>(piece.mapIndex)],
                 "the rooms have no walls and the hero can walk off the world");
        // All pieces use the same template, so once it is missing the remaining ones would fail as
        // well.
        if (!wall) break;
        // Stretched along its own x only: a piece twice as long as the template gets 2 there,
        // while height and thickness stay.
        wall->transform().SetLocalScale({piece.length / WorldGeometry::kWallTemplateLength, 1, 1});
    }

    // Bridge and door are made independently, so losing one template still leaves the other piece
    // in place.
    for (const BridgePlan& b : plan.bridges) {
        const RoomPlan& a = plan.rooms[static_cast<size_t>(b.mapA)];
        const RoomPlan& other = plan.rooms[static_cast<size_t>(b.mapB)];
        if (GameObject* bridge = Make(scene, kBridgeTemplate, b.centre, b.yaw, root,
                                      "the rooms are not joined and their openings lead nowhere")) {
            bridge->SetName(fmt::format("Bridge_{}_{}", a.roomID, other.roomID));
            // A bridge runs along its local z, unlike a wall, so the length ratio goes there.
            bridge->transform().SetLocalScale({1, 1, b.railLength / WorldGeometry::kBridgeTemplateLength});
            world.bridges.push_back(bridge);
        }
        if (GameObject* door =
                Make(scene, kDoorTemplate, b.doorPosition, b.yaw, root,
                     "the openings between rooms are not closed and no room can be paid for")) {
            door->SetName(fmt::format("Door_{}_{}", a.roomID, other.roomID));
            // The name shows room ids, but the record keeps map indexes, because ConnectRooms
            // matches doors to rooms by index.
            world.doors.push_back({door, b.mapA, b.mapB});
        }
    }

    // Relies on the plan holding at least one room, with home first.
    platform::Transform& home = world.rooms.front()->transform();
    // Stays null when the template is missing; ConnectRooms tests for that and warns.
    world.healZone = Make(scene, kHealZoneTemplate, plan.healZone, 0, home, "home has no heal zone");
    if (!plan.npcs.empty()) {
        platform::Transform& villagers = scene.CreateObject("Villagers", &home).transform();
        for (const PlacementPlan& npc : plan.npcs)
            if (GameObject* o = Make(scene, npc.templatePath, npc.position, npc.yaw, villagers,
                                     "a villager is missing at home"))
                o->transform().SetLocalScale(npc.scale);
    }
    // Each piece names its own template, so one that is missing is skipped and the loop goes on,
    // unlike the walls.
    for (const PlacementPlan& piece : plan.decoration)
        if (GameObject* o =
                Make(scene, piece.templatePath, piece.position, piece.yaw,
                     *decorationOf[static_cast<size_t>(piece.mapIndex)], "some decoration is left out"))
            o->transform().SetLocalScale(piece.scale);
    return world;
}

}  // namespace kaltor
