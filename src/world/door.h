#pragma once
// A door between two rooms. Side 1 is the room in front of the door (along its local +z), side 0
// the room behind it. A side that leads into a locked room keeps its barrier up and shows the price
// left and the share paid; while the hero stands in the door he pays into the room on the far side
// from him, one slice (a twelfth of the price) every 0.1 s, until it opens, he walks out or his
// coins run out. The door's own box collider spans the opening: solid while either side is locked,
// a pass-through trigger once both are open.
//
// Children found by name when the door wakes (fields set beforehand are kept): "Barrier_0/1",
// "Price_0/1" and "Percent_0/1" (TextMesh), "Coin_0/1" (ParticleSystem), "DoorCollider" (the
// BoxCollider of the opening) and "NpcPoint" (where the decoration stands). The entry volume is a
// trigger collider on the door's own object. The price and share are turned to the camera and
// stand out from the barrier on the face the hero reads them from.

#include <array>
#include <string>

#include "progress/room_data.h"

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class BoxCollider;
class ParticleSystem;
class TextMesh;
}  // namespace platform

namespace kaltor {

class RoomModel;

inline constexpr int kDoorSlices = 12;          // a price is paid in twelfths
inline constexpr float kDoorSlicePause = 0.1f;  // scaled seconds between two slices

struct DoorSide {
    platform::ObjectRef rootCollider;  // the barrier; shown while this side is locked
    platform::Ref<platform::TextMesh> text_price;
    platform::Ref<platform::TextMesh> text_percent;
    platform::Ref<platform::ParticleSystem> particle;
    RoomData room;
    int recordIndex = -1;  // position of `room` in the unlock list (the room's newID)
    bool unlocked = false;
    bool initialised = false;  // a room has claimed this side
    platform::Ref<RoomModel> roomModel;
    bool paying = false;  // its payment routine is running
    int textFace = -1;    // the face of the door its texts stand on: 1 the front, 0 the back
};

class Door : public platform::Component {
public:
    std::array<DoorSide, 2> sides;
    platform::Ref<platform::BoxCollider> doorCollider;
    std::string npcTemplate;  // a decoration placed at the door once; empty for none
    platform::ObjectRef npcPoint;
    bool unlocking = false;  // the hero stands in the door and payment may go on

    // Called by each of the door's two rooms: claims the side the room lies on.
    void Init(const platform::Vec3& roomPosition, const RoomData& data, RoomModel& room);
    // The hero came in from behind (`back`) or from the front.
    void OpenDoor(bool back);
    // The side whose room has this id: reload its record and refresh its texts.
    void UpdateCoin(int id);
    // The side whose room has this id is open.
    void Unlock(int id);

    // Which side a point lies on: 1 in front of the door, else 0.
    int SideOf(const platform::Vec3& point) const;
    bool solid() const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    platform::Routine Pay(int side);
    void Shortage(DoorSide& side, int paidBefore);
    void ShowProgress(DoorSide& side, int paid);
    void ShowBarrier(DoorSide& side);
    void UpdateCollider();
    void StandTexts(DoorSide& side, int face);
    void ResolveChildren();
    void PlaceDecoration();

    bool decorationPlaced_ = false;
};

// The price left ("1.2K") and the share paid ("25.00%") as the door shows them.
std::string DoorPriceText(int need, int paid);
std::string DoorPercentText(int need, int paid);

}  // namespace kaltor
