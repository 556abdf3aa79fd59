#pragma once
// The room graph read from the running game: the map manager's rooms and their doors, open or
// locked as the unlock records say. The records (what a door has taken, whether it opened) are read
// every time, since paying and opening change them from frame to frame. The shape of the map
// (rooms, doors, where they stand) stays put once the map is built, so it is kept: it is checked
// against the scene whenever a record changes (a payment, a door opening) or the map manager, its
// room count or the record list is replaced, and otherwise once every kShapeCheckReads reads, and
// read anew when it no longer matches.

#include <cstdint>
#include <vector>

#include "progress/room_data.h"
#include "tools/autoplay/room_graph.h"

namespace kaltor::autoplay {

// The map's rooms and doors as they stand now; empty before the map manager exists.
RoomGraph ReadRoomGraph();

// Reads between two checks of a still map's shape (half a second of play, read each frame).
inline constexpr int kShapeCheckReads = 30;

class RoomGraphReader {
public:
    // The graph ReadRoomGraph() gives now (a room or door moved with no record changing shows
    // within kShapeCheckReads reads).
    const RoomGraph& Read();
    // How often the shape was read anew (for tests: a still map is read once).
    int shapeReads() const { return shapeReads_; }

private:
    // What the shape is made of: the map manager, each room (its object, the stamp of its place,
    // its record's index) and each of its doors (object and stamp). Equal signatures, equal shapes.
    void Sign(std::vector<uint64_t>& out) const;
    // Whether the map manager, the room count or any record differs from the last read.
    bool RecordsMoved() const;
    void ApplyRecords();

    std::vector<uint64_t> signature_, scratch_;
    std::vector<int> recordOf_;  // by map index: the unlock record's index, -1 none, -2 no room
    RoomGraph graph_;
    const void* map_ = nullptr;
    const void* manager_ = nullptr;
    size_t roomCount_ = 0;
    std::vector<RoomData> records_;  // the manager's list as last read
    int readsSinceCheck_ = 0;
    bool known_ = false;
    int shapeReads_ = 0;
};

}  // namespace kaltor::autoplay
