#pragma once
// What the world's designer authors about the map beyond the room table (content/Data/MapLayout):
// which rooms a bridge joins, where the hero starts, where the heal zone and the villagers stand at
// home, and the decoration pattern every room's ground is dressed from. Positions of the rooms
// themselves come from the room table; every wall, bridge and door is computed from these two.

#include <string>
#include <string_view>
#include <vector>

#include "data/room_tables.h"
#include "platform/json/json_records.h"

namespace kaltor {

inline constexpr std::string_view kWorldLayoutPath = "Data/MapLayout";

// A bridge between two rooms, by room id (0 is home).
struct LayoutBridge {
    int a = 0;
    int b = 0;
};

template <class V>
void VisitFields(V& v, LayoutBridge& b) {
    v("a", b.a);
    v("b", b.b);
}

// One placed template: an absolute position at home, or a position relative to a room's centre in the
// decoration pattern. `yaw` turns it about the vertical axis, in degrees.
struct LayoutPlacement {
    std::string templatePath;
    Vec3Record position;
    float yaw = 0;
    Vec3Record scale{1, 1, 1};
};

template <class V>
void VisitFields(V& v, LayoutPlacement& p) {
    v("template", p.templatePath);
    v("position", p.position);
    v("yaw", p.yaw);
    v("scale", p.scale);
}

struct WorldLayoutFile {
    std::vector<LayoutBridge> bridges;
    Vec3Record heroStart;
    Vec3Record healZone{-11, 0, 0};
    std::vector<LayoutPlacement> npcs;
    // Room-relative; each room turns the whole pattern by its own angle so no two look the same, and
    // pieces that would stand on a walkway, a spawn point or outside the walls are left out.
    std::vector<LayoutPlacement> decoration;
    float decorationTurnPerRoom = 137.5f;  // degrees per map index
    // At home the middle stays open for the villagers and the hero: no decoration this close to it.
    float homeClearRadius = 8;
};

template <class V>
void VisitFields(V& v, WorldLayoutFile& f) {
    v("bridges", f.bridges);
    v("heroStart", f.heroStart);
    v("healZone", f.healZone);
    v("npcs", f.npcs);
    v("decoration", f.decoration);
    v("decorationTurnPerRoom", f.decorationTurnPerRoom);
    v("homeClearRadius", f.homeClearRadius);
}

platform::Parsed<WorldLayoutFile> ParseWorldLayout(std::string_view text,
                                                   std::string_view fileName = kWorldLayoutPath);

}  // namespace kaltor
