#include "tools/autoplay/room_graph_reader.h"

#include <algorithm>
#include <map>

#include "enemies/enemy_manager.h"
#include "world/door.h"
#include "world/map_manager.h"
#include "world/room_model.h"

#include "platform/scene/transform.h"

namespace kaltor::autoplay {

using platform::Vec3;

namespace {

constexpr int kNoRecord = -1;
constexpr int kNoRoom = -2;

float Flat2(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

uint64_t Bits(const void* p) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
}

// The record's price and payments. The manager's list is what the doors pay into; the room's own
// copy is only read at Init.
void ApplyRecord(GraphRoom& r, int record, const EnemyManager* manager) {
    r.need = 0;
    r.paid = 0;
    r.open = true;
    if (record >= 0 && manager && static_cast<size_t>(record) < manager->unlockMsg.size()) {
        const RoomData& data = manager->unlockMsg[static_cast<size_t>(record)];
        r.need = data.need;
        r.paid = data.curry;
        r.open = data.isunlocked();
    }
}

// The shape: rooms where they stand, closed where the map lacks one, and the doors that join two
// rooms. `recordOf` gets each room's record index.
RoomGraph ReadShape(std::vector<int>* recordOf) {
    RoomGraph g;
    MapManager* map = MapManager::Instance();
    if (recordOf) recordOf->clear();
    if (!map) return g;
    g.rooms.resize(map->rooms.size());
    // A door is listed by both of its rooms.
    std::map<const Door*, std::vector<int>> roomsOfDoor;
    for (size_t i = 0; i < map->rooms.size(); ++i) {
        const RoomModel* model = map->rooms[i].get();
        if (!model) {
            // A room the map lacks: far away and closed, so no route goes through it.
            g.rooms[i].centre = Vec3(1e6f, 0, 1e6f);
            g.rooms[i].open = false;
            if (recordOf) recordOf->push_back(kNoRoom);
            continue;
        }
        g.rooms[i].centre = model->transform().position();
        if (recordOf) recordOf->push_back(model->newID >= 0 ? model->newID : kNoRecord);
        for (const platform::Ref<Door>& door : model->doors)
            if (const Door* d = door.get()) roomsOfDoor[d].push_back(static_cast<int>(i));
    }
    for (const auto& [door, rooms] : roomsOfDoor) {
        if (rooms.size() != 2) continue;
        GraphDoor link;
        link.position = door->transform().position();
        // The door stands in the wall of the nearer room.
        const bool firstNearer = Flat2(link.position, g.rooms[static_cast<size_t>(rooms[0])].centre) <=
                                 Flat2(link.position, g.rooms[static_cast<size_t>(rooms[1])].centre);
        link.mapA = firstNearer ? rooms[0] : rooms[1];
        link.mapB = firstNearer ? rooms[1] : rooms[0];
        g.doors.push_back(link);
    }
    // Pointer order is not stable between runs; the choices must be.
    std::sort(g.doors.begin(), g.doors.end(), [](const GraphDoor& a, const GraphDoor& b) {
        return a.mapA != b.mapA ? a.mapA < b.mapA : a.mapB < b.mapB;
    });
    return g;
}

}  // namespace

RoomGraph ReadRoomGraph() {
    std::vector<int> recordOf;
    RoomGraph g = ReadShape(&recordOf);
    const EnemyManager* manager = EnemyManager::Instance();
    for (size_t i = 0; i < g.rooms.size(); ++i)
        if (recordOf[i] != kNoRoom) ApplyRecord(g.rooms[i], recordOf[i], manager);
    return g;
}

void RoomGraphReader::Sign(std::vector<uint64_t>& out) const {
    out.clear();
    MapManager* map = MapManager::Instance();
    out.push_back(Bits(map));
    if (!map) return;
    out.push_back(map->rooms.size());
    for (const platform::Ref<RoomModel>& room : map->rooms) {
        const RoomModel* model = room.get();
        out.push_back(Bits(model));
        if (!model) continue;
        out.push_back(model->transform().worldVersion());
        out.push_back(static_cast<uint64_t>(static_cast<int64_t>(model->newID)));
        out.push_back(model->doors.size());
        for (const platform::Ref<Door>& door : model->doors) {
            const Door* d = door.get();
            out.push_back(Bits(d));
            if (d) out.push_back(d->transform().worldVersion());
        }
    }
}

bool RoomGraphReader::RecordsMoved() const {
    const MapManager* map = MapManager::Instance();
    const EnemyManager* manager = EnemyManager::Instance();
    if (map != map_ || manager != manager_ || (map ? map->rooms.size() : 0) != roomCount_) return true;
    return manager && manager->unlockMsg != records_;
}

void RoomGraphReader::ApplyRecords() {
    const MapManager* map = MapManager::Instance();
    const EnemyManager* manager = EnemyManager::Instance();
    map_ = map;
    manager_ = manager;
    roomCount_ = map ? map->rooms.size() : 0;
    if (manager)
        records_ = manager->unlockMsg;
    else
        records_.clear();
    for (size_t i = 0; i < graph_.rooms.size(); ++i)
        if (recordOf_[i] != kNoRoom) ApplyRecord(graph_.rooms[i], recordOf_[i], manager);
}

const RoomGraph& RoomGraphReader::Read() {
    if (!known_ || RecordsMoved() || ++readsSinceCheck_ >= kShapeCheckReads) {
        readsSinceCheck_ = 0;
        // Transforms are stamped on every move and every re-parenting, and a new object or one
        // destroyed changes the pointers, so an equal signature means the same rooms, doors and
        // places.
        Sign(scratch_);
        if (!known_ || scratch_ != signature_) {
            graph_ = ReadShape(&recordOf_);
            signature_.swap(scratch_);
            known_ = true;
            ++shapeReads_;
        }
    }
    ApplyRecords();
    return graph_;
}

}  // namespace kaltor::autoplay
