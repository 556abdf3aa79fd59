/*
 * Turns the room table and the authored layout into plain positions, angles and lengths for a
 * world with home at the origin. Rooms come first, each at the vector slot equal to its map index;
 * bridges then look rooms up by id and record an opening in both rooms they join. Walls are cut
 * around those openings, and decoration comes last because it must avoid openings, spawn points,
 * villagers, the heal zone and the hero's start. Bad input does not stop the work: the piece is
 * dropped or moved, and a sentence goes into the plan's problems. Distances are measured on the
 * ground, ignoring height.
 */
#include "world/world_layout_plan.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "world/world_layout_overlaps.h"
#include "world/world_layout_problems.h"

namespace kaltor {

namespace {

using platform::Vec3;
using G = WorldGeometry;

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

// The direction a yaw turns the forward axis (+z) to, as the room table's ring rule does.
Vec3 DirectionOf(float yawDegrees) {
    const float r = yawDegrees * kDegToRad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

// The inverse of DirectionOf, brought into [0, 360). A tiny negative angle can round to exactly
// 360 when 360 is added, so the second check takes it back to 0.
float YawOf(const Vec3& dir) {
    float deg = std::atan2(dir.x, dir.z) * kRadToDeg;
    if (deg < 0) deg += 360.0f;
    if (deg >= 360.0f) deg -= 360.0f;
    return deg;
}

Vec3 Flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    return platform::Distance(Flat(a), Flat(b));
}

// Height is checked here as well, because the flat distance tests drop y and would let a broken
// height through.
bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Works relative to a: projects p onto the line, clamps t so that points beyond an end measure to
// that end, and compares there. A segment of almost no length counts as the point a, which avoids
// dividing by zero.
float DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = Flat(b - a);
    const Vec3 ap = Flat(p - a);
    const float len2 = ab.x * ab.x + ab.z * ab.z;
    const float t = len2 > 1e-8f ? std::clamp((ap.x * ab.x + ap.z * ab.z) / len2, 0.0f, 1.0f) : 0.0f;
    return platform::Distance(ap, ab * t);
}

Vec3 Turned(const Vec3& v, float yawDegrees) {
    const float r = yawDegrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // The same turn as a yaw rotation: +z goes to (sin, 0, cos), +x to (cos, 0, -sin).
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Home is told by its map index, not its id, because a table row may also carry id 0.
std::string RoomLabel(const RoomPlan& r) {
    return r.mapIndex == 0 ? std::string("home") : fmt::format("room {}", r.roomID);
}

// Where the rails end, measured along the bridge from each room's centre: their outer faces meet the
// wall ring there, pushed a little into the wall so hero and wall never see a seam.
float RailEndFromCentre() {
    // The rail's outer face lies 2.3 + 0.3 = 2.6 to the side of the bridge's line. At that offset
    // the ring of radius 19.6 is sqrt(384.16 - 6.76) = 19.43 out along the line; less 0.35, the
    // rail ends about 19.08 from the room's centre.
    const float outer = G::kOpeningHalfWidth + G::kRailThickness;
    return std::sqrt(G::kWallRadius * G::kWallRadius - outer * outer) - G::kRailIntoWall;
}

// Covers the arc between two yaws with straight pieces of equal angle, each a chord of the ring.
// `to` may pass 360, since sine and cosine wrap by themselves. `closed` means a full ring, where
// the first and last piece are neighbours too.
void AddWallArc(WorldPlan& plan, const RoomPlan& room, float from, float to, bool closed) {
    const float span = to - from;
    // Openings that touch or overlap leave no arc between them, or a negative one, and so get no
    // wall.
    if (span <= 0.01f) return;
    const float arcLength = G::kWallRadius * span * kDegToRad;
    // Rounding up keeps each piece's arc within the template's length. A closed ring is 123.2
    // long, and 123.2 / 4 = 30.8 gives 31 pieces of about 11.6 degrees.
    const int pieces = std::max(1, static_cast<int>(std::ceil(arcLength / G::kWallTemplateLength)));
    const float step = span / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        const float a0 = from + step * static_cast<float>(k);
        const float a1 = a0 + step;
        const Vec3 p0 = room.centre + DirectionOf(a0) * G::kWallRadius;
        const Vec3 p1 = room.centre + DirectionOf(a1) * G::kWallRadius;
        const Vec3 along = platform::SafeNormalize(Flat(p1 - p0));
        // The ends at an opening stop exactly at its edge; the others reach past their neighbour.
        const float extend0 = (closed || k > 0) ? G::kWallJointOverlap : 0.0f;
        const float extend1 = (closed || k < pieces - 1) ? G::kWallJointOverlap : 0.0f;
        const Vec3 start = p0 - along * extend0;
        const Vec3 end = p1 + along * extend1;
        WallPiecePlan piece;
        piece.mapIndex = room.mapIndex;
        piece.centre = Flat((start + end) * 0.5f) + Vec3(0, room.centre.y, 0);
        // Measured after the ends were extended: in a closed ring the chord of 3.97 grows by 0.35
        // at both ends to about 4.67, so the length can exceed the template's 4.
        piece.length = platform::Distance(start, end);
        // A piece's length runs along its local x, which a yaw turns to (cos, 0, -sin); hence the
        // negated z, unlike YawOf, which measures from +z.
        float yaw = std::atan2(-along.z, along.x) * kRadToDeg;
        if (yaw < 0) yaw += 360.0f;
        piece.yaw = yaw;
        plan.walls.push_back(piece);
    }
}

// Walls fill the gaps between neighbouring openings, so the room's openings must be complete
// before this runs.
void PlanWalls(WorldPlan& plan, const RoomPlan& room) {
    if (room.openings.empty()) {
        AddWallArc(plan, room, 0.0f, 360.0f, true);
        return;
    }
    // The angle whose sine is 2.3 / 19.6, about 6.74 degrees, puts the wall ends 2.3 to either
    // side of the opening's line.
    const float half = std::asin(G::kOpeningHalfWidth / G::kWallRadius) * kRadToDeg;
    // Sorted as a copy: bridges add their openings in layout order, while the gaps need them by
    // angle.
    std::vector<float> open = room.openings;
    std::sort(open.begin(), open.end());
    for (size_t i = 0; i < open.size(); ++i) {
        const float from = open[i] + half;
        // The last gap wraps round to the first opening a full turn later. A single opening at 90
        // gives one stretch from 96.74 to 443.26.
        const float to = (i + 1 < open.size() ? open[i + 1] : open.front() + 360.0f) - half;
        AddWallArc(plan, room, from, to, false);
    }
}

// Room ids that more than one row carries, in the order their first repeat was met.
struct RepeatedRoomIDs {
    std::vector<int> ids;
    std::map<int, std::vector<size_t>> rowsOf;  // every row with the id, the first one first
};

std::string RowList(const std::vector<size_t>& rows) {
    std::string list;
    for (size_t i = 0; i < rows.size() && i < kProblemsSaidOneByOne; ++i)
        list += fmt::format("{}{}", i == 0 ? "" : ", ", rows[i]);
    if (rows.size() > kProblemsSaidOneByOne) list += ", ...";
    return list;
}

// One sentence per repeated id, however often it repeats: a table of copies is one mistake.
void ReportRepeatedRoomIDs(WorldPlan& plan, const RepeatedRoomIDs& repeated) {
    ProblemsOfOneKind problems(plan.problems);
    std::vector<int> unsaidIDs;
    for (int id : repeated.ids) {
        const std::vector<size_t>& rows = repeated.rowsOf.at(id);
        // Ids met once the limit of single sentences is reached are kept by number, so the closing
        // sentence can still name them.
        if (problems.said() == kProblemsSaidOneByOne) unsaidIDs.push_back(id);
        problems.Add([&] {
            if (id == 0)
                return fmt::format(
                    "Room id 0 is home's, yet the room table gives it to {} rows ({}); bridges naming it "
                    "join home, and no bridge reaches those rows. Give each room an id above 0",
                    rows.size(), RowList(rows));
            return fmt::format(
                "Room id {} appears {} times in the room table (rows {}); bridges naming it join row {}, and "
                "no bridge reaches the others. Give each room its own id",
                id, rows.size(), RowList(rows), rows.front());
        });
    }
    std::string ids;
    for (size_t i = 0; i < unsaidIDs.size() && i < kProblemsSaidOneByOne; ++i)
        ids += fmt::format("{}{}", i == 0 ? "" : ", ", unsaidIDs[i]);
    if (unsaidIDs.size() > kProblemsSaidOneByOne) ids += ", ...";
    problems.Close(
        fmt::format("room ids appear more than once in the room table ({}); bridges naming "
                    "each join its first row. Give each room its own id",
                    ids));
}

void ReportOverlappingFloors(WorldPlan& plan) {
    // The pairs are map indices, which index plan.rooms directly, so every room must already be in
    // the plan.
    const FloorOverlaps overlaps = FindFloorOverlaps(plan.rooms, kProblemsSaidOneByOne);
    ProblemsOfOneKind problems(plan.problems);
    for (const auto& [i, j] : overlaps.first) {
        const RoomPlan& a = plan.rooms[static_cast<size_t>(i)];
        const RoomPlan& b = plan.rooms[static_cast<size_t>(j)];
        problems.Add([&] {
            return fmt::format(
                "The floors of {} and {} overlap: their centres are {:.1f} apart, less than {:.1f}. Move one "
                "of them in the room table",
                RoomLabel(a), RoomLabel(b), FlatDistance(a.centre, b.centre), 2 * G::kFloorRadius);
        });
    }
    // Each listed pair is also in the count, so this subtraction cannot go below zero.
    problems.AddUnsaid(overlaps.count - overlaps.first.size());
    problems.Close("pairs of rooms whose floors overlap. Move the rooms apart in the room table");
}

// Adds home and then one room per table row, including rows without a usable position, so that a
// room's map index stays its position in plan.rooms. Fills mapOfRoomID, through which the bridges
// find their rooms.
void PlanRooms(WorldPlan& plan, const Rooms& table, std::map<int, int>& mapOfRoomID) {
    RoomPlan home;
    home.name = "Home";
    home.ground = GroundTemplateOf(0);
    plan.rooms.push_back(home);
    // Entered before any row, so a row with id 0 counts as a repeat and cannot take over home's
    // place.
    mapOfRoomID[0] = 0;
    if (table.roomMessages.empty())
        plan.problems.push_back(
            "The room table holds no rooms, so the world is home alone: there is no door to pay and no "
            "room to open. List the rooms under \"roomMessages\" in the room table");
    ProblemsOfOneKind unplaced(plan.problems);
    RepeatedRoomIDs repeated;
    for (size_t i = 0; i < table.roomMessages.size(); ++i) {
        const RoomMessage& row = table.roomMessages[i];
        RoomPlan room;
        room.mapIndex = static_cast<int>(i) + 1;
        room.roomID = row.room_ID;
        room.name = fmt::format("Room_{}", row.room_ID);
        room.ground = GroundTemplateOf(room.mapIndex);
        room.centre = row.room_Pos.ToVec3();
        if (!Finite(room.centre)) {
            unplaced.Add([&] {
                return fmt::format(
                    "Room {} (row {} of the room table) has a position that is not a number; it is put at "
                    "home's centre without walls or bridges. Give it a room_Pos",
                    row.room_ID, i);
            });
            // The zero keeps the bad value out of the spawn points worked out below. Since the
            // room now shares home's centre, it is `placed` that keeps it out of the overlap,
            // bridge, wall and decoration steps.
            room.centre = Vec3(0.0f);
            room.placed = false;
        }
        for (const MonsterPoints& p : row.points)
            room.spawnPoints.push_back(room.centre + p.spwanPosition.ToVec3());
        // emplace leaves an existing entry alone, so the first row with an id keeps it. If rows 2,
        // 5 and 7 share an id, row 5 finds map index 3, records row 3 - 1 = 2 and then itself; row
        // 7 only adds itself.
        const auto [first, isNew] = mapOfRoomID.emplace(row.room_ID, room.mapIndex);
        if (!isNew) {
            std::vector<size_t>& rows = repeated.rowsOf[row.room_ID];
            if (rows.empty()) {
                repeated.ids.push_back(row.room_ID);
                // Home holds id 0 without a row of its own.
                if (first->second > 0) rows.push_back(static_cast<size_t>(first->second - 1));
            }
            rows.push_back(i);
        }
        plan.rooms.push_back(std::move(room));
    }
    unplaced.Close(
        "rooms whose position is not a number; each is put at home's centre without walls or "
        "bridges. Give them a room_Pos");
    ReportRepeatedRoomIDs(plan, repeated);
    ReportOverlappingFloors(plan);
}

// The door of a bridge stands in the room farther from home; between two rooms on one ring, in the
// one with the higher id.
bool FartherFromHome(const RoomPlan& a, const RoomPlan& b) {
    const float da = FlatDistance(a.centre, Vec3(0.0f));
    const float db = FlatDistance(b.centre, Vec3(0.0f));
    if (std::fabs(da - db) >= G::kSameRingTolerance) return da > db;
    return a.roomID > b.roomID;
}

// Takes the authored bridges in order and drops each one that fails a check. The checks build on
// each other: the ids must be found before the rooms are indexed, and the rooms must be apart
// before a direction between them means anything.
void PlanBridges(WorldPlan& plan, const WorldLayoutFile& layout, const std::map<int, int>& mapOfRoomID) {
    std::set<std::pair<int, int>> joined;
    const float railEnd = RailEndFromCentre();
    ProblemsOfOneKind leftOut(plan.problems);
    for (size_t n = 0; n < layout.bridges.size(); ++n) {
        const LayoutBridge& b = layout.bridges[n];
        const auto ia = mapOfRoomID.find(b.a);
        const auto ib = mapOfRoomID.find(b.b);
        if (ia == mapOfRoomID.end() || ib == mapOfRoomID.end()) {
            leftOut.Add([&] {
                return fmt::format(
                    "Bridge {} of the map layout joins room {} to room {}, but room {} is not in the "
                    "room table; the "
                    "bridge is left out",
                    n, b.a, b.b, ia == mapOfRoomID.end() ? b.a : b.b);
            });
            continue;
        }
        if (!plan.rooms[static_cast<size_t>(ia->second)].placed ||
            !plan.rooms[static_cast<size_t>(ib->second)].placed) {
            leftOut.Add([&] {
                return fmt::format(
                    "Bridge {} of the map layout joins room {} to room {}, one of which has no "
                    "position; it is left out",
                    n, b.a, b.b);
            });
            continue;
        }
        if (ia->second == ib->second) {
            leftOut.Add([&] {
                return fmt::format("Bridge {} of the map layout joins room {} to itself; it is left out", n,
                                   b.a);
            });
            continue;
        }
        // Ordering the two map indices makes a bridge from 3 to 7 and one from 7 to 3 the same
        // key.
        const auto key = std::minmax(ia->second, ib->second);
        if (!joined.insert(key).second) {
            leftOut.Add([&] {
                return fmt::format(
                    "Bridge {} of the map layout joins rooms {} and {} a second time; only the "
                    "first is built",
                    n, b.a, b.b);
            });
            continue;
        }
        // These point into plan.rooms, so no room may be added while they are in use; the openings
        // pushed below grow only the rooms' own lists.
        const RoomPlan* A = &plan.rooms[static_cast<size_t>(ia->second)];
        const RoomPlan* B = &plan.rooms[static_cast<size_t>(ib->second)];
        if (!FartherFromHome(*A, *B)) std::swap(A, B);
        const float distance = FlatDistance(A->centre, B->centre);
        // Floors that just touch, at 40.4, are allowed. That leaves rails of 40.4 - 2 * 19.08,
        // about 2.25, so the rail length of a planned bridge stays positive.
        if (distance < 2 * G::kFloorRadius) {
            leftOut.Add([&] {
                return fmt::format(
                    "Bridge {} of the map layout joins {} and {}, whose floors overlap; it is left out", n,
                    RoomLabel(*A), RoomLabel(*B));
            });
            continue;
        }
        const Vec3 dir = platform::SafeNormalize(Flat(B->centre - A->centre));
        const Vec3 railA = A->centre + dir * railEnd;
        const Vec3 railB = B->centre - dir * railEnd;
        bool blocked = false;
        for (const RoomPlan& other : plan.rooms) {
            if (&other == A || &other == B || !other.placed) continue;
            // A third room blocks the bridge when its floor would reach the outer face of a rail:
            // 20.2 + 2.3 + 0.3 = 22.8 from the bridge's middle line.
            if (DistanceToSegment(other.centre, railA, railB) <
                G::kFloorRadius + G::kOpeningHalfWidth + G::kRailThickness) {
                leftOut.Add([&] {
                    return fmt::format(
                        "Bridge {} of the map layout from {} to {} would run across {}; it is left "
                        "out. Join rooms "
                        "whose straight line is clear",
                        n, RoomLabel(*A), RoomLabel(*B), RoomLabel(other));
                });
                blocked = true;
                break;
            }
        }
        if (blocked) continue;
        BridgePlan bridge;
        bridge.mapA = A->mapIndex;
        bridge.mapB = B->mapIndex;
        bridge.yaw = YawOf(dir);
        bridge.centre = (railA + railB) * 0.5f;
        // Rooms 50 apart get rails of 50 - 2 * 19.08, about 11.85.
        bridge.railLength = distance - 2 * railEnd;
        bridge.doorPosition = A->centre + dir * G::kWallRadius;
        plan.bridges.push_back(bridge);
        // The yaw points from A to B, so B sees the bridge from the opposite side: a yaw of 270
        // opens A at 270 and B at 90. fmod keeps B's value below 360.
        plan.rooms[static_cast<size_t>(A->mapIndex)].openings.push_back(bridge.yaw);
        plan.rooms[static_cast<size_t>(B->mapIndex)].openings.push_back(
            std::fmod(bridge.yaw + 180.0f, 360.0f));
    }
    leftOut.Close(
        "bridges of the map layout that are left out, for reasons like those above. Mend the "
        "map layout's bridges");
}

// The walkable radius is 19.6 - 0.35 = 19.25, so the margin of 1 used by the callers lets things
// stand up to 18.25 from home's centre.
bool InsideHomeWalls(const Vec3& p, float margin) {
    return FlatDistance(p, Vec3(0.0f)) <= G::kWalkableRadius - margin;
}

// Settles the final start, heal zone and villagers, with fallbacks applied, before decoration is
// kept clear of them.
void PlanHome(WorldPlan& plan, const WorldLayoutFile& layout) {
    plan.heroStart = layout.heroStart.ToVec3();
    if (!Finite(plan.heroStart) || !InsideHomeWalls(plan.heroStart, 1.0f)) {
        plan.problems.push_back(
            "The hero's start in the map layout is not inside home's walls; he starts at home's centre "
            "instead");
        plan.heroStart = Vec3(0.0f);
    }
    plan.healZone = layout.healZone.ToVec3();
    if (!Finite(plan.healZone) || !InsideHomeWalls(plan.healZone, 1.0f)) {
        plan.problems.push_back(
            "The heal zone in the map layout is not inside home's walls; it is put on home's left side "
            "instead");
        plan.healZone = Vec3(-11, 0, 0);
    }
    // Only reported: both stay where they are. The check comes after the fallbacks, so it compares
    // the positions that will be used.
    if (FlatDistance(plan.healZone, plan.heroStart) < G::kHomeSpotClearance)
        plan.problems.push_back(
            "The heal zone in the map layout stands on the hero's start; move one of them apart");
    ProblemsOfOneKind villagersLeftOut(plan.problems);
    for (size_t i = 0; i < layout.npcs.size(); ++i) {
        const LayoutPlacement& p = layout.npcs[i];
        const Vec3 at = p.position.ToVec3();
        if (p.templatePath.empty() || !Finite(at) || !InsideHomeWalls(at, 1.0f)) {
            villagersLeftOut.Add([&] {
                return fmt::format(
                    "Villager {} of the map layout has no template or stands outside home's walls; it is "
                    "left out",
                    i);
            });
            continue;
        }
        plan.npcs.push_back({0, p.templatePath, at, p.yaw, p.scale.ToVec3()});
    }
    villagersLeftOut.Close(
        "villagers of the map layout with no template or outside home's walls; they are "
        "left out");
}

// The way from one door to another runs through the middle of the room, where the monsters are; a
// walkway is kept from every door to the middle.
bool OnAWalkway(const RoomPlan& room, const Vec3& p) {
    for (float yaw : room.openings)
        if (DistanceToSegment(p, room.centre + DirectionOf(yaw) * G::kWallRadius, room.centre) <
            G::kWalkwayHalfWidth)
            return true;
    return false;
}

// True means the piece is left out. The test uses the piece's position alone, not its size. Spots
// at home are tested only for map index 0, after the rules that hold for every room.
bool KeptClear(const WorldPlan& plan, const WorldLayoutFile& layout, const RoomPlan& room, const Vec3& p) {
    if (FlatDistance(p, room.centre) > G::kDecorationInside) return true;
    if (OnAWalkway(room, p)) return true;
    for (const Vec3& s : room.spawnPoints)
        if (FlatDistance(p, s) < G::kSpawnClearance) return true;
    if (room.mapIndex != 0) return false;
    if (FlatDistance(p, room.centre) < layout.homeClearRadius) return true;
    if (FlatDistance(p, plan.heroStart) < G::kHomeSpotClearance) return true;
    if (FlatDistance(p, plan.healZone) < G::kHomeSpotClearance) return true;
    for (const PlacementPlan& npc : plan.npcs)
        if (FlatDistance(p, npc.position) < G::kHomeSpotClearance) return true;
    return false;
}

void PlanDecoration(WorldPlan& plan, const WorldLayoutFile& layout) {
    // Pieces without a template are reported in a pass of their own, so each is counted once and
    // not again for every room.
    ProblemsOfOneKind nameless(plan.problems);
    for (size_t i = 0; i < layout.decoration.size(); ++i)
        if (layout.decoration[i].templatePath.empty())
            nameless.Add([&] {
                return fmt::format("Decoration piece {} of the map layout names no template; it is left out",
                                   i);
            });
    nameless.Close("decoration pieces of the map layout that name no template; they are left out");
    for (const RoomPlan& room : plan.rooms) {
        if (!room.placed) continue;
        // Home, at index 0, shows the pattern as authored; index 3 turns it by 412.5 - 360 = 52.5
        // degrees at the default step.
        const float turn =
            std::fmod(layout.decorationTurnPerRoom * static_cast<float>(room.mapIndex), 360.0f);
        for (const LayoutPlacement& piece : layout.decoration) {
            if (piece.templatePath.empty()) continue;
            // The authored height is dropped, so pieces stand at the height of the room's centre.
            const Vec3 local = Flat(Turned(piece.position.ToVec3(), turn));
            const Vec3 at = room.centre + local;
            if (!Finite(at) || KeptClear(plan, layout, room, at)) continue;
            // The piece turns by the same angle as its position, so it keeps its facing relative
            // to the rest of the pattern.
            plan.decoration.push_back({room.mapIndex, piece.templatePath, at,
                                       std::fmod(piece.yaw + turn, 360.0f), piece.scale.ToVec3()});
        }
    }
}

}  // namespace

// Gives one bridge per row with a usable position, by room id as the layout file does. Each leads
// to home or to a room at least 1 nearer home, so with distinct ids above 0 the chain from any
// such room ends at home.
std::vector<LayoutBridge> DefaultBridges(const Rooms& table) {
    std::vector<LayoutBridge> bridges;
    for (const RoomMessage& room : table.roomMessages) {
        const Vec3 at = room.room_Pos.ToVec3();
        if (!Finite(at)) continue;
        const float ownRing = FlatDistance(at, Vec3(0.0f));
        int nearest = 0;
        // Home is the first candidate, at the room's own distance from it. With rooms at 50 and
        // 100 on one line, the far room starts at 100, finds the other 50 away and joins that.
        // Ties keep the earlier candidate, home first.
        float best = ownRing;
        for (const RoomMessage& other : table.roomMessages) {
            const Vec3 there = other.room_Pos.ToVec3();
            if (&other == &room || !Finite(there)) continue;
            // Rooms on the same ring or farther out are passed over; this also prevents two rooms
            // from choosing each other.
            if (FlatDistance(there, Vec3(0.0f)) > ownRing - G::kSameRingTolerance) continue;
            const float d = FlatDistance(at, there);
            if (d < best) {
                best = d;
                nearest = other.room_ID;
            }
        }
        bridges.push_back({nearest, room.room_ID});
    }
    return bridges;
}

// Rooms are grouped in sixes, counted from the first room after home: map index 8 is build 7,
// which gives "World/Ground_1/Ground_1".
std::string GroundTemplateOf(int mapIndex) {
    if (mapIndex <= 0) return "World/Ground/Ground_0";
    const int build = mapIndex - 1;
    return fmt::format("World/Ground_{}/Ground_{}", build / 6, build % 6);
}

WorldPlan PlanWorld(const Rooms& table, const WorldLayoutFile& layout) {
    WorldPlan plan;
    std::map<int, int> mapOfRoomID;
    PlanRooms(plan, table, mapOfRoomID);
    PlanBridges(plan, layout, mapOfRoomID);
    // Walls wait until all bridges are planned, because a later bridge may still open the wall of
    // an earlier room.
    for (const RoomPlan& room : plan.rooms)
        if (room.placed) PlanWalls(plan, room);
    PlanHome(plan, layout);
    PlanDecoration(plan, layout);
    return plan;
}

}  // namespace kaltor
