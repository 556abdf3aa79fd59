// The world as the game builds it from the real room table, map layout and templates: rooms where the
// table puts them, floors apart, a door in every bridge facing out of the room farther from home, and
// walls, rails and doors that keep a walking hero on the floors and bridges whichever way he goes.
#include "world/world_layout.h"

#include "data/room_tables.h"
#include "support/captured_log.h"
#include "support/scene_rig.h"
#include "world/world_layout_plan.h"

#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor {
namespace {

using platform::GameObject;
using platform::Vec3;
using platform::testing::CapturedLog;
using platform::testing::LoggedLine;
using G = WorldGeometry;

constexpr float kPi = 3.14159265358979f;
// Twice a hero's pace, so a walk covers the map in half the frames; a frame's move is still under
// half the walker's radius, as at any speed the controller splits it so.
constexpr float kWalkSpeed = 14.0f;

Rooms RealRooms() {
    return LoadRooms(testing::ReadContentFile("Data/RoomMessage.json"));
}

// A function that returns a value cannot use ASSERT, so a parse error marks the test as failed and
// the caller still receives the value.
WorldLayoutFile RealLayout() {
    auto parsed = ParseWorldLayout(testing::ReadContentFile("Data/MapLayout.json"));
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.value;
}

// Distances and directions are judged on the ground plane, so a difference in height between a
// walker, a door and a room's origin does not count.
Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

float FlatDistance(const Vec3& a, const Vec3& b) {
    return platform::Distance(Flat(a), Flat(b));
}

// Yaw 0 points along +z and 90 along +x, so 180 is -z. Openings in the plan use the same
// convention.
Vec3 DirectionOf(float yawDegrees) {
    return {std::sin(yawDegrees * kPi / 180), 0, std::cos(yawDegrees * kPi / 180)};
}

// An engine with the game's real content: every template, the map layout through the resources.
class WorldLayoutTest : public ::testing::Test, public testing::SceneRig {
protected:
    explicit WorldLayoutTest(std::filesystem::path overrides = {})
        : SceneRig({.overrides = std::move(overrides)}) {
        // Animators and templates are loaded before any test body runs, and the log is cleared
        // after them so that loading messages are not taken for messages about the world.
        LoadContentAnimators();
        LoadContentTemplates();
        log.Clear();
    }

    // What building reported is kept apart from what the built components say once they wake.
    void Build() {
        // The order matters: the log is emptied just before building and copied just after, and
        // only then does a frame run. Running the frame earlier would mix the components' own
        // messages into `built`.
        table = RealRooms();
        log.Clear();
        world = BuildWorld(engine.scene(), table);
        built = log.Lines();
        engine.Frame();
    }

    // Reads the copy taken right after building, so lines logged later by frames or walks do not
    // change the result.
    std::vector<std::string> BuildReports(platform::LogLevel level) const {
        std::vector<std::string> texts;
        for (const LoggedLine& line : built)
            if (line.level == level) texts.push_back(line.text);
        return texts;
    }

    // The floor of a room reaches as far as the ground's drawn parts do.
    float FloorRadiusOf(GameObject& room) {
        // The reach starts at zero, so a room without a part named "Floor" gives 0 and fails the
        // wall check in the overlap test.
        float reach = 0;
        for (platform::MeshRenderer* r : room.GetComponentsInChildren<platform::MeshRenderer>(true)) {
            if (r->gameObject().name() != "Floor") continue;
            const Vec3 scale = r->transform().lossyScale();
            // The scale is taken as the diameter, and the shorter side counts: a part scaled 40 by
            // 36 reaches 18. With several parts the widest one decides.
            reach = std::max(reach, 0.5f * std::min(std::fabs(scale.x), std::fabs(scale.z)));
        }
        return reach;
    }

    // The point is moved into the bridge's own space, where x runs across and z along it. The
    // length limit is the template's, so a bridge stretched along z needs no length of its own
    // here. The rail's thickness is allowed for at each side.
    bool OnABridge(const Vec3& p) const {
        for (GameObject* b : world.bridges) {
            const Vec3 local = b->transform().InverseTransformPoint(p);
            if (std::fabs(local.x) <= G::kOpeningHalfWidth + G::kRailThickness &&
                std::fabs(local.z) <= G::kBridgeTemplateLength / 2)
                return true;
        }
        return false;
    }

    // Uses the planned floor radius and not the drawn one. Walks treat a position as valid when
    // this or OnABridge holds, so the step from a floor to a bridge needs the two areas to meet.
    bool OnAFloor(const Vec3& p) const {
        for (GameObject* r : world.rooms)
            if (FlatDistance(p, r->transform().position()) <= G::kFloorRadius) return true;
        return false;
    }

    // The solid colliders a sphere at that place touches, doors left out.
    std::vector<platform::Collider*> SolidsAt(const Vec3& p, float radius) const {
        std::vector<platform::Collider*> found;
        for (platform::Collider* c : systems.physics->OverlapSphere(p, radius, platform::LayerMask::All(),
                                                                    platform::QueryTriggers::Ignore)) {
            // A collider belongs to a door when it sits on the door object itself or on something
            // below it. Leaving these out makes a doorway count as open whether its door is shut
            // or not.
            bool inDoor = false;
            for (const WorldDoor& d : world.doors)
                if (c->attachedObject().transform().IsChildOf(d.object->transform()) ||
                    &c->attachedObject() == d.object)
                    inDoor = true;
            if (!inDoor) found.push_back(c);
        }
        return found;
    }

    // Every collider of every door, whatever the door template carries, as one barrier (closed) or
    // none at all (open).
    void SetDoors(bool closed) {
        for (const WorldDoor& d : world.doors) {
            // Runs for both states. It also switches off barriers added by an earlier call, since
            // they hang below the door, so closing twice leaves one working barrier and opening
            // leaves none.
            for (platform::Collider* c : d.object->GetComponentsInChildren<platform::Collider>(true))
                c->SetEnabled(false);
            if (closed) {
                auto& box = engine.scene()
                                .CreateObject("TestBarrier", &d.object->transform())
                                .AddComponent<platform::BoxCollider>();
                // In the door's space the box spans the whole opening and is 0.4 thick along the
                // way through. Its centre at 1.5 with a height of 3 puts its lower edge at the
                // door's origin, leaving no gap beneath.
                box.size = {2 * G::kOpeningHalfWidth, 3, 0.4f};
                box.center = {0, 1.5f, 0};
            }
        }
        engine.Frame();
    }

    platform::CharacterController& MakeWalker(const Vec3& at) {
        GameObject& hero = engine.scene().CreateObject("Walker");
        hero.transform().SetPosition(at);
        auto& controller = hero.AddComponent<platform::CharacterController>();
        // The radius sets how near the walker's centre gets to a wall or barrier. The closed door
        // test's margin of one unit and the frame step described at kWalkSpeed both depend on it.
        controller.radius = 0.5f;
        controller.height = 2;
        return controller;
    }

    // Walks for `seconds` in one direction at a brisk pace, checking every frame's position.
    void Walk(platform::CharacterController& walker, const Vec3& direction, float seconds,
              float& farthestFromHome) {
        // Sixty moves count as one second, so 2.5 seconds are 150 moves and at most about 35 units
        // of free ground. Walking on against a wall is intended: it gives the walker the chance to
        // slide along it and find a gap.
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            walker.SimpleMove(platform::SafeNormalize(direction) * kWalkSpeed);
            const Vec3 p = walker.transform().position();
            // The caller's value is raised and not reset, so one variable gathers the farthest
            // point of many walks. It must start at zero.
            farthestFromHome = std::max(farthestFromHome, FlatDistance(p, Vec3(0.0f)));
            // A failed ASSERT leaves this function only, not the test. That is why callers look at
            // HasFatalFailure after each walk.
            ASSERT_TRUE(OnAFloor(p) || OnABridge(p))
                << "the walker left the floors and bridges at (" << p.x << ", " << p.z << ")";
        }
    }

    // Walks towards a point until it is reached or the time is up; true when reached.
    bool WalkTo(platform::CharacterController& walker, const Vec3& target, float seconds) {
        // Aims afresh from the present position on each move, so sliding along a rail does not
        // spoil the heading. There is no path finding: a solid thing squarely in the way uses up
        // the time and gives false.
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            const Vec3 p = walker.transform().position();
            // Arrival is tested before moving. One move covers about 0.23 units, less than this
            // half unit, so the walker cannot step over the target and swing back and forth around
            // it.
            if (FlatDistance(p, target) < 0.5f) return true;
            walker.SimpleMove(platform::SafeNormalize(Flat(target - p)) * kWalkSpeed);
            const Vec3 q = walker.transform().position();
            EXPECT_TRUE(OnAFloor(q) || OnABridge(q))
                << "the walker left the floors and bridges at (" << q.x << ", " << q.z << ")";
            // The EXPECT above records the failure but does not stop the walk. Returning false
            // here lets the caller's ASSERT end the test instead of repeating the message for each
            // remaining frame.
            if (!(OnAFloor(q) || OnABridge(q))) return false;
        }
        return false;
    }

    CapturedLog log;
    // Filled by Build alone. A test that calls BuildWorld itself has to read `log` instead.
    std::vector<LoggedLine> built;
    // Row i of the table is room i + 1 in `world.rooms`, because home takes index 0 and has no
    // row.
    Rooms table;
    BuiltWorld world;
};

TEST_F(WorldLayoutTest, EveryRoomStandsAtItsTablePositionOnItsOwnGround) {
    Build();
    // The ring tests below rely on these sixteen rooms, with 1 to 6 as the inner ring and 7 to 16
    // as the outer one. A change to the table that breaks this shows up here first.
    ASSERT_EQ(table.roomMessages.size(), 16u);
    ASSERT_EQ(world.rooms.size(), table.roomMessages.size() + 1);
    ASSERT_NE(world.root, nullptr);
    EXPECT_EQ(world.rooms[0]->name(), "Home");
    EXPECT_LT(FlatDistance(world.rooms[0]->transform().position(), Vec3(0.0f)), 1e-4f);
    for (size_t i = 0; i < table.roomMessages.size(); ++i) {
        const RoomMessage& row = table.roomMessages[i];
        const GameObject* room = world.rooms[i + 1];
        EXPECT_EQ(room->name(), "Room_" + std::to_string(row.room_ID));
        // Unlike most distances here this one includes the height, so a room set at the wrong
        // level fails too.
        EXPECT_LT(platform::Distance(room->transform().position(), row.room_Pos.ToVec3()), 1e-3f)
            << room->name();
        // The template is chosen by build index, not by room_ID, so swapping two rows swaps their
        // grounds.
        const std::string ground = GroundTemplateOf(static_cast<int>(i) + 1);
        // The child carries the last part of the template's path. If the path has no slash, rfind
        // gives npos, adding one wraps to zero, and the whole path is used.
        EXPECT_NE(room->transform().Find(ground.substr(ground.rfind('/') + 1)), nullptr)
            << room->name() << " has no ground of its build index (" << ground << ")";
    }
    // Home is included here, which the loop over table rows passes by.
    for (GameObject* room : world.rooms) {
        bool hasGround = false;
        for (platform::Transform* child : room->transform().children())
            hasGround = hasGround || child->gameObject().tag() == "Ground";
        EXPECT_TRUE(hasGround) << room->name();
    }
    // The real content has to build without a single warning or error; a new warning in the
    // builder for content that is in order would fail this line.
    for (const LoggedLine& line : built) EXPECT_EQ(line.level, platform::LogLevel::Info) << line.text;
}

TEST_F(WorldLayoutTest, NoTwoFloorsOverlap) {
    Build();
    for (size_t i = 0; i < world.rooms.size(); ++i) {
        const float ri = FloorRadiusOf(*world.rooms[i]);
        // kWallRadius is the middle line of the wall, so half the thickness is added to reach its
        // outer face. The floor must carry the wall's full depth.
        EXPECT_GE(ri, G::kWallRadius + G::kWallThickness / 2)
            << world.rooms[i]->name() << ": walls off the floor";
        for (size_t j = i + 1; j < world.rooms.size(); ++j) {
            const float rj = FloorRadiusOf(*world.rooms[j]);
            // The sum of both radii is compared strictly, so floors that just touch fail as well.
            // The radii come from the drawn parts, which catches a ground template larger than the
            // plan assumes.
            EXPECT_GT(
                FlatDistance(world.rooms[i]->transform().position(), world.rooms[j]->transform().position()),
                ri + rj)
                << world.rooms[i]->name() << " and " << world.rooms[j]->name();
        }
    }
}

TEST_F(WorldLayoutTest, EachRoomIsReachedFromHomeAndOuterRoomsFromANearestInnerRoom) {
    Build();
    // Each door is entered under both of its rooms, so the lookups below do not depend on which
    // side holds the door.
    std::map<int, std::set<int>> joined;
    for (const WorldDoor& d : world.doors) {
        joined[d.mapA].insert(d.mapB);
        joined[d.mapB].insert(d.mapA);
    }
    for (int inner = 1; inner <= 6; ++inner) EXPECT_TRUE(joined[0].count(inner)) << "home to room " << inner;
    for (int outer = 7; outer <= 16; ++outer) {
        const Vec3 at = world.rooms[static_cast<size_t>(outer)]->transform().position();
        float nearest = 1e9f;
        for (int inner = 1; inner <= 6; ++inner)
            nearest = std::min(
                nearest, FlatDistance(at, world.rooms[static_cast<size_t>(inner)]->transform().position()));
        bool hasNearest = false;
        // A room with no door gets an empty set here and fails the check. Any inner room within
        // 0.01 of the shortest distance is accepted, because an outer room may lie equally far
        // from two of them.
        for (int other : joined[outer])
            if (other >= 1 && other <= 6 &&
                FlatDistance(at, world.rooms[static_cast<size_t>(other)]->transform().position()) <
                    nearest + 0.01f)
                hasNearest = true;
        EXPECT_TRUE(hasNearest) << "room " << outer << " is not joined to a nearest inner room";
    }
}

TEST_F(WorldLayoutTest, EveryBridgeHasOneDoorFacingOutOfTheRoomFartherFromHome) {
    Build();
    // Seventeen rooms joined by sixteen bridges form a tree if all can be reached, so each room
    // has exactly one way back to home.
    ASSERT_EQ(world.bridges.size(), 16u);
    ASSERT_EQ(world.doors.size(), world.bridges.size());
    std::set<std::pair<int, int>> pairs;
    for (const WorldDoor& d : world.doors) {
        ASSERT_NE(d.object, nullptr);
        // minmax puts the lower index first, so a door from 3 to 1 and one from 1 to 3 give the
        // same key and the second insert fails.
        EXPECT_TRUE(pairs.insert(std::minmax(d.mapA, d.mapB)).second)
            << "two doors between one pair of rooms";
        const Vec3 a = world.rooms[static_cast<size_t>(d.mapA)]->transform().position();
        const Vec3 b = world.rooms[static_cast<size_t>(d.mapB)]->transform().position();
        const float ra = FlatDistance(a, Vec3(0.0f));
        const float rb = FlatDistance(b, Vec3(0.0f));
        // Rooms whose distances from home differ by less than one unit count as equally far, and
        // then the higher room_ID must hold the door. Taking one off the map index gives the table
        // row; home has no row, so this branch needs both rooms to be away from home.
        if (std::fabs(ra - rb) < 1)
            EXPECT_GT(table.roomMessages[static_cast<size_t>(d.mapA - 1)].room_ID,
                      table.roomMessages[static_cast<size_t>(d.mapB - 1)].room_ID);
        else
            EXPECT_GT(ra, rb) << d.object->name() << " stands in the nearer room";
        const Vec3 at = d.object->transform().position();
        // mapA names the room that holds the door, and the door stands on the middle line of that
        // room's wall.
        EXPECT_NEAR(FlatDistance(at, a), G::kWallRadius, 0.01f) << d.object->name() << " is not in the wall";
        const Vec3 forward = d.object->transform().forward();
        const Vec3 out = platform::SafeNormalize(Flat(at - a));
        const Vec3 along = platform::SafeNormalize(Flat(b - a));
        // A dot product above 0.999 allows about 2.5 degrees of error. Facing out of the room and
        // facing along the bridge are checked separately, since a door set beside the bridge's
        // line could meet one and miss the other.
        EXPECT_GT(glm::dot(forward, out), 0.999f) << d.object->name() << " does not face out of its room";
        EXPECT_GT(glm::dot(forward, along), 0.999f) << d.object->name() << " does not face along its bridge";
        // The room the door's front faces is the other one: what the doors' sides are told apart by.
        EXPECT_GT(glm::dot(b - at, forward), 0);
        EXPECT_LT(glm::dot(a - at, forward), 0);
    }
}

TEST_F(WorldLayoutTest, WallsCloseEveryRoomExceptWhereABridgeArrives) {
    Build();
    for (size_t m = 0; m < world.rooms.size(); ++m) {
        const Vec3 centre = world.rooms[m]->transform().position();
        std::vector<Vec3> bridgeDirs;
        for (const WorldDoor& d : world.doors) {
            // A room needs an opening for each bridge that touches it, whichever end holds the
            // door, so both ends are considered.
            if (d.mapA != static_cast<int>(m) && d.mapB != static_cast<int>(m)) continue;
            const int other = d.mapA == static_cast<int>(m) ? d.mapB : d.mapA;
            bridgeDirs.push_back(platform::SafeNormalize(
                Flat(world.rooms[static_cast<size_t>(other)]->transform().position() - centre)));
        }
        // Walk the wall's middle line and note every stretch where nothing solid stands.
        int gaps = 0;
        bool wasOpen = false;
        bool firstOpen = false;
        // One degree at a time, a sphere of radius 0.3 is tried one unit above the room's origin.
        // Doors are not counted as solid, so an opening reads as open with its door in place.
        for (int step = 0; step < 360; ++step) {
            const Vec3 dir = DirectionOf(static_cast<float>(step));
            const Vec3 p = centre + dir * G::kWallRadius + Vec3(0, 1, 0);
            const bool open = SolidsAt(p, 0.3f).empty();
            if (open) {
                float best = -1;
                for (const Vec3& b : bridgeDirs) best = std::max(best, glm::dot(b, dir));
                // The dot product is the cosine of the angle to the nearest bridge, so this is the
                // sideways distance from that bridge's middle line. The inner max keeps rounding
                // from putting a negative number under the root.
                const float lateral = G::kWallRadius * std::sqrt(std::max(0.0f, 1 - best * best));
                // The sign has to be tested as well: straight opposite a bridge the cosine is -1
                // and the sideways distance is again 0, which would excuse a hole in the far wall.
                EXPECT_TRUE(best > 0 && lateral < G::kOpeningHalfWidth)
                    << world.rooms[m]->name() << " is open at " << step
                    << " degrees, where no bridge arrives";
                // A gap is counted where a closed step is followed by an open one, so a wide
                // opening counts once.
                if (!wasOpen) ++gaps;
                if (step == 0) firstOpen = true;
            }
            wasOpen = open;
        }
        // An opening over 358, 359, 0 and 1 degrees is counted at step 0 and again at step 358.
        // When both the first and last steps are open, the two counts are one gap.
        if (firstOpen && wasOpen) --gaps;  // one gap across 0 degrees
        EXPECT_EQ(gaps, static_cast<int>(bridgeDirs.size())) << world.rooms[m]->name();
    }
}

TEST_F(WorldLayoutTest, HeroStartsAtHomeInsideTheWallsAndOffTheHealZone) {
    Build();
    // The half unit kept from the walkable edge equals the walker's radius used in these tests.
    EXPECT_LT(FlatDistance(world.heroStart, Vec3(0.0f)), G::kWalkableRadius - 0.5f);
    ASSERT_NE(world.healZone, nullptr);
    EXPECT_TRUE(world.healZone->transform().IsChildOf(world.rooms[0]->transform()));
    EXPECT_LT(FlatDistance(world.healZone->transform().position(), Vec3(0.0f)), G::kWalkableRadius - 2);
    EXPECT_GT(FlatDistance(world.healZone->transform().position(), world.heroStart), G::kHomeSpotClearance);
    // Nothing solid where he appears.
    EXPECT_TRUE(SolidsAt(world.heroStart + Vec3(0, 1, 0), 0.6f).empty());
    const platform::Transform* villagers = world.rooms[0]->transform().Find("Villagers");
    ASSERT_NE(villagers, nullptr);
    EXPECT_EQ(villagers->childCount(), 5u);
}

// The doors of home's bridges stand in the inner rooms' walls, so home and its bridges are one closed
// space while they are shut.
TEST_F(WorldLayoutTest, ClosedDoorsKeepAWalkerAtHomeAndOnItsBridgesWhereverHeHeads) {
    Build();
    SetDoors(true);
    platform::CharacterController& walker = MakeWalker(world.heroStart);
    float farthest = 0;
    for (int k = 0; k < 24; ++k) {
        // The headings run from 5 to 350 degrees in steps of 15. The walker is not put back
        // between rounds, so each walk begins where the last one ended and meets the walls at
        // varied angles.
        Walk(walker, DirectionOf(k * 15.0f + 5), 2.5f, farthest);
        ASSERT_FALSE(HasFatalFailure());
        Walk(walker, DirectionOf(k * 15.0f + 185), 1, farthest);  // back across the floor
        ASSERT_FALSE(HasFatalFailure());
    }
    // Straight down each bridge from the middle, where only the door stops him.
    for (int k = 0; k < 6; ++k) {
        // Starting afresh keeps the drift of the earlier walks from deciding whether he gets into
        // a bridge's opening. The six headings are 60 degrees apart, and four seconds are enough
        // for up to 56 units.
        walker.transform().SetPosition(world.heroStart);
        Walk(walker, DirectionOf(k * 60.0f), 4, farthest);
        ASSERT_FALSE(HasFatalFailure());
    }
    float nearestDoor = 1e9f;
    for (const WorldDoor& d : world.doors)
        nearestDoor = std::min(nearestDoor, FlatDistance(d.object->transform().position(), Vec3(0.0f)));
    // The upper limit shows that no door was passed. The lower one shows that the test met a door
    // at all: the walker's radius of 0.5 and half the barrier's 0.4 stop his centre about 0.7
    // short of the door's middle.
    EXPECT_LT(farthest, nearestDoor) << "the walker got past a closed door";
    EXPECT_GT(farthest, nearestDoor - 1) << "the walker never reached a door";
}

TEST_F(WorldLayoutTest, OpenDoorsLetAWalkerReachEveryRoomAndNoWayOffTheWorld) {
    Build();
    SetDoors(false);
    platform::CharacterController& walker = MakeWalker(Vec3(0.0f));
    // Rooms in the order a walk from home reaches them, each entered from the room it was reached by.
    std::vector<int> order{0};
    // Holds the room each one was first reached from. Home keeps -1, so the tour below never
    // treats it as a room beyond another.
    std::vector<int> cameFrom(world.rooms.size(), -1);
    std::set<int> seen{0};
    // The list grows while it is read, so the loop goes by index and asks for the size each time.
    // Iterators could be invalidated by the push.
    for (size_t i = 0; i < order.size(); ++i)
        for (const WorldDoor& d : world.doors)
            for (auto [from, to] : {std::pair{d.mapA, d.mapB}, std::pair{d.mapB, d.mapA}})
                if (from == order[i] && seen.insert(to).second) {
                    // Reached only when the insert was new, so each room enters the list once and
                    // loops of bridges cannot make the search endless.
                    order.push_back(to);
                    cameFrom[static_cast<size_t>(to)] = from;
                }
    ASSERT_EQ(order.size(), world.rooms.size()) << "some room has no bridge leading to it";

    auto centre = [&](int m) { return world.rooms[static_cast<size_t>(m)]->transform().position(); };
    float farthest = 0;
    int reached = 1;
    // A tour over the bridges: into each room, at its walls all round from the middle, on to the
    // rooms beyond it and back.
    std::function<void(int)> visit = [&](int m) {
        for (int k = 0; k < 8; ++k) {
            // Eight headings, 45 degrees apart and turned by 7, press him against the walls for
            // 1.5 seconds each. He may slip out over a bridge, which is allowed, so he is set back
            // to the middle after each one.
            Walk(walker, DirectionOf(k * 45.0f + 7), 1.5f, farthest);
            if (HasFatalFailure()) return;
            walker.transform().SetPosition(centre(m));
        }
        for (size_t next = 0; next < cameFrom.size(); ++next) {
            if (cameFrom[next] != m) continue;
            // The doors are crossed on foot and not by setting a position, so a rail or leftover
            // collider in an opening makes this run out of time.
            ASSERT_TRUE(WalkTo(walker, centre(static_cast<int>(next)), 10))
                << "could not walk from " << world.rooms[static_cast<size_t>(m)]->name() << " to "
                << world.rooms[next]->name();
            ++reached;
            visit(static_cast<int>(next));
            // An ASSERT inside the nested call returns from that call alone. Without this check
            // the tour would go on after a failure.
            if (HasFatalFailure()) return;
            // The way back crosses the same bridge from its other end, which an obstacle solid
            // from one side could still block.
            ASSERT_TRUE(WalkTo(walker, centre(m), 10))
                << "could not walk back to " << world.rooms[static_cast<size_t>(m)]->name();
        }
    };
    visit(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(reached, static_cast<int>(world.rooms.size()));
    // Guards against a tour that counts rooms but stays close to home; the walks together must
    // have gone beyond 100 units.
    EXPECT_GT(farthest, 100.0f) << "the walker never reached the outer ring";
}

TEST(WorldPlan, BridgesThatCannotBeBuiltAreReportedAndLeftOut) {
    const Rooms table = RealRooms();
    struct Case {
        const char* what;
        LayoutBridge bridge;
        const char* reported;
    };
    // Index 0 is home and 99 is beyond the sixteen rows. Home to 7 has an inner room in its way,
    // and 1 to 4 has home itself in its way.
    const std::vector<Case> cases{
        {"an unknown room", {0, 99}, "not in the room table"},
        {"a room joined to itself", {3, 3}, "to itself"},
        {"a bridge across another room", {0, 7}, "would run across"},
        {"a bridge across home", {1, 4}, "would run across"},
    };
    for (const Case& c : cases) {
        WorldLayoutFile layout;
        // A good bridge comes first, so one bridge must remain in the plan: a bad entry costs
        // itself only and gives exactly one problem.
        layout.bridges = {{0, 1}, c.bridge};
        const WorldPlan plan = PlanWorld(table, layout);
        EXPECT_EQ(plan.bridges.size(), 1u) << c.what;
        ASSERT_EQ(plan.problems.size(), 1u) << c.what;
        EXPECT_NE(plan.problems[0].find(c.reported), std::string::npos) << c.what << ": " << plan.problems[0];
    }
    WorldLayoutFile twice;
    // The second entry is the first one reversed, so a bridge has to be recognised as a repeat
    // regardless of the order of its ends.
    twice.bridges = {{0, 1}, {1, 0}};
    const WorldPlan plan = PlanWorld(table, twice);
    EXPECT_EQ(plan.bridges.size(), 1u);
    ASSERT_EQ(plan.problems.size(), 1u);
    EXPECT_NE(plan.problems[0].find("second time"), std::string::npos);
    // Room 1 has one opening and home one, each exactly where the bridge arrives.
    ASSERT_EQ(plan.rooms[1].openings.size(), 1u);
    // Room 1 lies from home in the +z direction. Its bridge therefore arrives on its -z side, at
    // yaw 180, and leaves home at yaw 0.
    EXPECT_NEAR(plan.rooms[1].openings[0], 180, 1e-3f);
    EXPECT_NEAR(plan.rooms[0].openings[0], 0, 1e-3f);
}

TEST(WorldPlan, OverlappingRoomsAndBadSpotsAtHomeAreReported) {
    Rooms table;
    table.roomMessages.resize(2);
    table.roomMessages[0].room_ID = 1;
    // The two rooms are 10 apart in both x and z, about 14.1 in all, which is less than two floor
    // radii. Only the bridge from home to the first can be built.
    table.roomMessages[0].room_Pos = {0, 0, 50};
    table.roomMessages[1].room_ID = 2;
    table.roomMessages[1].room_Pos = {10, 0, 60};
    WorldLayoutFile layout;
    layout.bridges = {{0, 1}, {1, 2}};
    layout.heroStart = {0, 0, 40};  // outside home's walls
    // This spot is 40 units from the start the layout asks for but half a unit from home's centre.
    // It is reported only if the heal zone is compared with the start after the fallback, not
    // before it.
    layout.healZone = {0.5f, 0, 0};
    const WorldPlan plan = PlanWorld(table, layout);
    EXPECT_EQ(plan.bridges.size(), 1u) << "no bridge between overlapping floors";
    EXPECT_EQ(plan.heroStart, Vec3(0.0f)) << "a start outside the walls falls back to home's centre";
    auto reported = [&](const char* words) {
        return std::any_of(plan.problems.begin(), plan.problems.end(),
                           [&](const std::string& p) { return p.find(words) != std::string::npos; });
    };
    EXPECT_TRUE(reported("overlap"));
    EXPECT_TRUE(reported("hero's start"));
    EXPECT_TRUE(reported("stands on the hero's start"));
}

TEST(WorldPlan, TheRingRuleJoinsEachRoomToANearestRoomNearerHome) {
    const Rooms table = RealRooms();
    const std::vector<LayoutBridge> bridges = DefaultBridges(table);
    ASSERT_EQ(bridges.size(), table.roomMessages.size());
    WorldLayoutFile layout;
    layout.bridges = bridges;
    const WorldPlan plan = PlanWorld(table, layout);
    // The message is put together only on failure, when the list holds something, so front() is
    // not called on an empty list.
    EXPECT_TRUE(plan.problems.empty()) << plan.problems.front();
    EXPECT_EQ(plan.bridges.size(), bridges.size());
    for (const LayoutBridge& b : bridges) {
        // The ring follows from the index in the real table: home is 0, rooms 1 to 6 are 1, the
        // rest 2. Each default bridge must have the room nearer home as `a` and join neighbouring
        // rings.
        const int roomRing = b.b <= 6 ? 1 : 2;
        const int otherRing = b.a == 0 ? 0 : (b.a <= 6 ? 1 : 2);
        EXPECT_EQ(otherRing, roomRing - 1) << "room " << b.b << " joined to room " << b.a;
    }
}

TEST(WorldPlan, DecorationKeepsOffWalkwaysSpawnPointsAndTheSpotsAtHome) {
    const Rooms table = RealRooms();
    const WorldPlan plan = PlanWorld(table, RealLayout());
    // Without this the loop below would have nothing to check and its rules would seem to hold.
    ASSERT_FALSE(plan.decoration.empty());
    std::vector<int> perRoom(plan.rooms.size(), 0);
    for (const PlacementPlan& piece : plan.decoration) {
        const RoomPlan& room = plan.rooms[static_cast<size_t>(piece.mapIndex)];
        ++perRoom[static_cast<size_t>(piece.mapIndex)];
        EXPECT_LE(FlatDistance(piece.position, room.centre), G::kDecorationInside);
        for (const Vec3& s : room.spawnPoints)
            EXPECT_GE(FlatDistance(piece.position, s), G::kSpawnClearance) << room.name;
        // Off the straight way from each opening to the middle, where the hero walks in.
        for (float yaw : room.openings) {
            const Vec3 door = room.centre + DirectionOf(yaw) * G::kWallRadius;
            const Vec3 way = Flat(room.centre - door);
            const Vec3 rel = Flat(piece.position - door);
            // Finds the nearest point of the straight way, with 0 at the door and 1 at the middle.
            // For a door at z 10, a centre at 0 and a piece at x 3, z 4, t is 0.6, the nearest
            // point is z 4 and the distance is 3. The clamp measures pieces past either end to
            // that end.
            const float t = std::clamp(glm::dot(rel, way) / glm::dot(way, way), 0.0f, 1.0f);
            EXPECT_GE(glm::length(rel - way * t), G::kWalkwayHalfWidth)
                << room.name << " " << piece.templatePath;
        }
        // The hero's start, the heal zone and the npcs belong to home, so decoration in other
        // rooms need not be compared with them.
        if (piece.mapIndex == 0) {
            EXPECT_GE(FlatDistance(piece.position, plan.heroStart), G::kHomeSpotClearance);
            EXPECT_GE(FlatDistance(piece.position, plan.healZone), G::kHomeSpotClearance);
            for (const PlacementPlan& npc : plan.npcs)
                EXPECT_GE(FlatDistance(piece.position, npc.position), G::kHomeSpotClearance);
        }
    }
    // The distance rules alone could be met by placing almost nothing, so each room must also keep
    // at least five pieces.
    for (size_t m = 0; m < perRoom.size(); ++m) EXPECT_GE(perRoom[m], 5) << plan.rooms[m].name << " is bare";
    // The same tables give the same world.
    const WorldPlan again = PlanWorld(table, RealLayout());
    ASSERT_EQ(again.decoration.size(), plan.decoration.size());
    // Positions are compared exactly, so any choice PlanWorld makes has to follow from its input.
    // A clock or a shared random state would break this.
    for (size_t i = 0; i < plan.decoration.size(); ++i)
        EXPECT_EQ(again.decoration[i].position, plan.decoration[i].position);
}

// Copies of one record, each standing where the record says.
Rooms CopiesOf(const RoomMessage& row, int copies) {
    Rooms table;
    table.roomMessages.assign(static_cast<size_t>(copies), row);
    return table;
}

// Returns a count and not a yes or no, so tests can demand that a message appears exactly once or
// not at all.
size_t CountContaining(const std::vector<std::string>& problems, std::string_view words) {
    return static_cast<size_t>(std::count_if(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(words) != std::string::npos;
    }));
}

TEST(WorldPlan, CopiesOfOneRoomAreOneProblemAndTheirOverlapsAreCountedNotListed) {
    constexpr int kCopies = 400;
    const WorldPlan plan = PlanWorld(CopiesOf(RealRooms().roomMessages[0], kCopies), RealLayout());
    // The loose search comes first: one line in total may speak of a repeated id. The next line
    // then checks what it says.
    EXPECT_EQ(CountContaining(plan.problems, "appears"), 1u);
    EXPECT_EQ(CountContaining(plan.problems, "Room id 1 appears 400 times"), 1u);
    // Every pair of copies overlaps: the first few are named, the rest are one closing count.
    EXPECT_EQ(CountContaining(plan.problems, "The floors of room 1 and room 1 overlap"), 5u);
    // For 400 copies this is 400 * 399 / 2 = 79800 pairs. Five are named, so the closing line must
    // speak of 79795.
    const size_t pairs = kCopies * (kCopies - 1) / 2;
    EXPECT_EQ(CountContaining(plan.problems, fmt::format("... and {} more pairs of rooms", pairs - 5)), 1u);
    EXPECT_LE(plan.problems.size(), 20u) << "the problems grow with the table";
}

TEST(WorldPlan, ManyRepeatedIdsAreNamedFirstFewThenCounted) {
    // Twenty ids, each on two rows far apart, so only the ids repeat.
    Rooms table;
    // The copy is the outer loop, so the table runs through ids 1 to 20 and then starts again. Id
    // 1 is thus on rows 0 and 20, as the message below expects.
    for (int copy = 0; copy < 2; ++copy)
        for (int id = 1; id <= 20; ++id) {
            RoomMessage row;
            row.room_ID = id;
            // Neighbouring ids are 100 apart in x and the two copies 100 apart in z, well beyond
            // the overlap distance.
            row.room_Pos = {100.0f * static_cast<float>(id), 0, 1000.0f + 100.0f * static_cast<float>(copy)};
            table.roomMessages.push_back(row);
        }
    const WorldPlan plan = PlanWorld(table, WorldLayoutFile{});
    EXPECT_EQ(CountContaining(plan.problems, "appears 2 times"), 5u);
    EXPECT_EQ(CountContaining(plan.problems, "Room id 1 appears 2 times in the room table (rows 0, 20)"), 1u);
    // Twenty repeated ids less the five named leave 15. The closing line lists the next five of
    // them, 6 to 10, and marks the rest with dots.
    EXPECT_EQ(CountContaining(
                  plan.problems,
                  "... and 15 more room ids appear more than once in the room table (6, 7, 8, 9, 10, ...)"),
              1u);
    EXPECT_EQ(CountContaining(plan.problems, "overlap"), 0u);
}

TEST(WorldPlan, AnEmptyRoomTableSaysThatNoRoomCanBeOpened) {
    const WorldPlan plan = PlanWorld(Rooms{}, RealLayout());
    EXPECT_EQ(CountContaining(plan.problems, "holds no rooms"), 1u);
    // An empty table gives two separate messages: one about the table itself and one about its
    // consequence for play.
    EXPECT_EQ(CountContaining(plan.problems, "no room to open"), 1u);
    // The real layout's bridges all name rooms the table lacks: a few named, the rest counted.
    EXPECT_EQ(CountContaining(plan.problems, "not in the room table"), 5u);
    EXPECT_EQ(CountContaining(plan.problems, "more bridges of the map layout that are left out"), 1u);
}

TEST_F(WorldLayoutTest, RoomsBeyondTheGroundsAreReportedInAFewLines) {
    // More rooms than there are ground templates, in a line far from home and apart from each other.
    constexpr int kRooms = 60;
    for (int i = 0; i < kRooms; ++i) {
        RoomMessage row;
        row.room_ID = i + 1;
        row.room_Pos = {50.0f * static_cast<float>(i), 0, 1000};
        // The table is filled by hand and passed to BuildWorld directly, because Build would
        // replace it with the real one.
        table.roomMessages.push_back(row);
    }
    log.Clear();
    world = BuildWorld(engine.scene(), table);
    const std::vector<std::string> warnings = log.Texts(platform::LogLevel::Warning);
    EXPECT_EQ(world.rooms.size(), static_cast<size_t>(kRooms + 1));
    // Rooms 33 to 60 have no ground, which is 28 rooms: five lines name one each and the closing
    // line counts the other 23. The rooms are still built, as the size above shows.
    EXPECT_EQ(CountContaining(warnings, "The ground template"), 5u);
    // Grounds exist for home and the first 32 rooms.
    EXPECT_EQ(CountContaining(warnings, "... and 23 more rooms whose ground template is missing"), 1u);
}

// A content folder whose map layout replaces the real one.
class OverriddenLayoutTest : public WorldLayoutTest {
protected:
    // The base is constructed before folder_, and the rig needs the file to be there already, so
    // Folder is called for each of them. The same text gives the same path, and the second call
    // writes the same content again.
    explicit OverriddenLayoutTest(const std::string& text)
        : WorldLayoutTest(Folder(text)), folder_(Folder(text)) {}
    ~OverriddenLayoutTest() override { std::filesystem::remove_all(folder_); }

private:
    // Static because it runs while the base is still being prepared, before any member of this
    // class exists.
    static std::filesystem::path Folder(const std::string& text) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("kaltor_world_layout_" + std::to_string(std::hash<std::string>{}(text)));
        std::filesystem::create_directories(dir / "Data");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to the rig.
        std::ofstream(dir / "Data" / "MapLayout.json") << text;
        return dir;
    }
    std::filesystem::path folder_;
};

class BrokenLayoutTest : public OverriddenLayoutTest {
protected:
    // Rooms are named by number, so the text "home" cannot be read as one although the JSON itself
    // is well formed.
    BrokenLayoutTest() : OverriddenLayoutTest(R"({"bridges": [{"a": "home", "b": 1}]})") {}
};

TEST_F(BrokenLayoutTest, IsReportedAndTheRoomsAreJoinedByTheRingRule) {
    Build();
    const std::vector<std::string> errors = BuildReports(platform::LogLevel::Error);
    // One line has to carry both the cause and the remedy, so the two searches below look in the
    // same message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MapLayout"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ring rule"), std::string::npos) << errors[0];
    // The ring rule gives one bridge for each row of the table, so a broken file still leaves
    // every room joined. The heal zone must exist too, although the file supplied no place for it.
    EXPECT_EQ(world.bridges.size(), table.roomMessages.size());
    EXPECT_EQ(world.doors.size(), table.roomMessages.size());
    EXPECT_NE(world.healZone, nullptr);
}

// A misspelt "bridges" reads as none: the rooms must still be reachable.
class LayoutWithoutBridgesTest : public OverriddenLayoutTest {
protected:
    // The JSON is valid and its unknown key raises no error, so the layout is read with an empty
    // list of bridges and a usable start.
    LayoutWithoutBridgesTest()
        : OverriddenLayoutTest(R"({"bridge": [{"a": 0, "b": 1}], "heroStart": {"x": 2, "y": 0, "z": -3}})") {}
};

TEST_F(LayoutWithoutBridgesTest, IsReportedAndTheRestOfTheLayoutIsKept) {
    Build();
    const std::vector<std::string> warnings = BuildReports(platform::LogLevel::Warning);
    // Here the report is a warning and not the error of the broken file, since the layout itself
    // could be read.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no bridges"), std::string::npos) << warnings[0];
    EXPECT_EQ(world.doors.size(), table.roomMessages.size());
    // The start comes from the file, which shows that only the bridges were replaced. The numbers
    // are whole and small, so comparing them exactly is sound.
    EXPECT_EQ(world.heroStart, Vec3(2, 0, -3));
}

}  // namespace
}  // namespace kaltor
