#pragma once
// The world's geometry worked out from the room table and the authored layout, before anything is
// made: where each floor, wall piece, bridge and door goes. Kept apart from the scene so the rules
// (openings only where bridges arrive, rails that meet the walls, doors in the farther room) can be
// checked on plain numbers.

#include <string>
#include <vector>

#include "data/room_tables.h"
#include "platform/math.h"
#include "world/world_layout_file.h"

namespace kaltor {

struct WorldGeometry {
    // The ground templates' round floor reaches this far from a room's centre.
    static constexpr float kFloorRadius = 20.2f;
    // The wall ring stands on the floor, its middle line this far out; the Wall template is this
    // thick and long at scale one.
    static constexpr float kWallRadius = 19.6f;
    static constexpr float kWallThickness = 0.7f;
    static constexpr float kWallTemplateLength = 4.0f;
    // Pieces meeting inside a stretch of wall reach past each other so no corner leaves a gap.
    static constexpr float kWallJointOverlap = 0.35f;
    // The door fills the opening: 4.6 wide between the wall ends.
    static constexpr float kOpeningHalfWidth = 2.3f;
    // The bridge's rails (as in the Bridge template) line the opening and reach into the wall.
    static constexpr float kRailThickness = 0.3f;
    static constexpr float kRailIntoWall = 0.35f;
    static constexpr float kBridgeTemplateLength = 12.0f;
    // Rooms counted as on the same ring when their distances from home differ less than this.
    static constexpr float kSameRingTolerance = 1.0f;
    // Decoration keeps this clear of walkways (each half side) and of spawn points.
    static constexpr float kWalkwayHalfWidth = 3.2f;
    static constexpr float kSpawnClearance = 2.5f;
    static constexpr float kDecorationInside = 17.5f;  // from a room's centre
    static constexpr float kHomeSpotClearance = 4.0f;  // around the villagers, heal zone and start
    // The inside of the walls, with the hero's radius to spare.
    static constexpr float kWalkableRadius = kWallRadius - kWallThickness / 2;
};

struct RoomPlan {
    int mapIndex = 0;  // 0 home, i + 1 the room table's row i
    int roomID = 0;
    std::string name;  // "Home" or "Room_<id>"
    std::string ground;
    platform::Vec3 centre{0.0f};
    std::vector<platform::Vec3> spawnPoints;  // world positions
    std::vector<float> openings;              // yaw of each opening, degrees in [0, 360)
    bool placed = true;  // false: the table gave no usable position, so it has no ground or walls
};

struct BridgePlan {
    int mapA = 0;  // the room farther from home (the door stands in its opening)
    int mapB = 0;
    platform::Vec3 centre{0.0f};  // midway between the rails' ends
    float yaw = 0;                // the bridge's +z runs from A towards B
    float railLength = 0;
    platform::Vec3 doorPosition{0.0f};  // in A's wall, on the bridge's line
};

struct WallPiecePlan {
    int mapIndex = 0;
    platform::Vec3 centre{0.0f};
    float yaw = 0;  // the piece's length runs along its local x
    float length = 0;
};

struct PlacementPlan {
    int mapIndex = 0;  // the room it belongs to
    std::string templatePath;
    platform::Vec3 position{0.0f};
    float yaw = 0;
    platform::Vec3 scale{1.0f};
};

struct WorldPlan {
    std::vector<RoomPlan> rooms;  // by map index
    std::vector<BridgePlan> bridges;
    std::vector<WallPiecePlan> walls;
    std::vector<PlacementPlan> npcs;
    std::vector<PlacementPlan> decoration;
    platform::Vec3 healZone{0.0f};
    platform::Vec3 heroStart{0.0f};
    // Each a sentence saying what was wrong in the layout and what was done about it.
    std::vector<std::string> problems;
};

// The ground template of map index i (home is 0).
std::string GroundTemplateOf(int mapIndex);

// The bridges the ring layout calls for when none are authored: each room is joined to the nearest of
// home and the rooms nearer home than itself.
std::vector<LayoutBridge> DefaultBridges(const Rooms& table);

WorldPlan PlanWorld(const Rooms& table, const WorldLayoutFile& layout);

}  // namespace kaltor
