#include "world/door.h"

#include "core/game_manager.h"
#include "core/language_key.h"
#include "core/language_manager.h"
#include "core/number2string_utils.h"
#include "progress/set_info.h"
#include "world/room_hooks.h"
#include "world/room_model.h"
#include "world/room_records.h"

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/physics/collider.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>
#include <algorithm>
#include <string_view>

namespace kaltor {

namespace {

// Searches depth first and returns the first match, so a deep descendant of an earlier child wins
// over a later direct child. The starting transform itself is not tested.
platform::Transform* FindDescendant(const platform::Transform& from, std::string_view name) {
    for (platform::Transform* child : from.children()) {
        if (child->gameObject().name() == name) return child;
        if (platform::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

void ShowToast(LanguageKey key) {
    if (const auto& toast = roomHooks().showToast) toast(LanguageManager::GetTextByKey(key));
}

// The coin flight is aimed at the side's barrier; the caller's transform stands in when the side
// has none.
void ShowCoinFlight(const DoorSide& side, platform::Transform& fallback) {
    const auto& flight = roomHooks().showCoin;
    if (!flight) return;
    platform::GameObject* barrier = side.rootCollider.get();
    flight(barrier ? barrier->transform() : fallback);
}

void PlayParticle(const DoorSide& side) {
    if (platform::ParticleSystem* p = side.particle.get()) p->Play();
}

// The texts stand that far out from the door's plane so that, turned up to a camera looking down on
// the hero, their upper edge does not sink into the barrier, nor their ends when the door is seen at
// a slant.
constexpr float kTextStandOff = 0.6f;

// Puts a text on the front (`face` 1, along the door's +z) or the back of the door.
void StandText(platform::TextMesh* text, const platform::GameObject* barrier, int face) {
    if (!text) return;
    text->faceCamera = true;
    platform::Transform& t = text->transform();
    const float barrierZ =
        barrier && t.parent() == &barrier->transform() ? barrier->transform().localPosition().z : 0.0f;
    platform::Vec3 at = t.localPosition();
    at.z = (face == 1 ? kTextStandOff : -kTextStandOff) - barrierZ;
    t.SetLocalPosition(at);
}

// Side 1 lies in front of the door, so the hero who pays into it stands behind it, and the other way
// round.
int PayerFace(int side) {
    return 1 - side;
}

}  // namespace

// Widened before the subtraction so the difference cannot overflow an int.
std::string DoorPriceText(int need, int paid) {
    return Number2StringUtils::FormatCurrency(static_cast<std::int64_t>(need) - paid, 1);
}

std::string DoorPercentText(int need, int paid) {
    // The casts keep the fraction that integer division would drop: 100 paid of 1200 gives "8.33%"
    // instead of zero. A price of zero or less counts as fully paid and avoids dividing by zero.
    const float share = need > 0 ? static_cast<float>(paid) / static_cast<float>(need) * 100.0f : 100.0f;
    return fmt::format("{:.2f}%", share);
}

void Door::Awake() {
    ResolveChildren();
}

void Door::ResolveChildren() {
    const platform::Transform& root = transform();
    auto object = [&](std::string_view name) -> platform::GameObject* {
        platform::Transform* t = FindDescendant(root, name);
        return t ? &t->gameObject() : nullptr;
    };
    for (int s = 0; s < 2; ++s) {
        DoorSide& side = sides[static_cast<size_t>(s)];
        if (!side.rootCollider.get())
            if (platform::GameObject* go = object(fmt::format("Barrier_{}", s))) side.rootCollider = go;
        if (!side.text_price.get())
            if (platform::GameObject* go = object(fmt::format("Price_{}", s)))
                side.text_price = go->GetComponent<platform::TextMesh>();
        if (!side.text_percent.get())
            if (platform::GameObject* go = object(fmt::format("Percent_{}", s)))
                side.text_percent = go->GetComponent<platform::TextMesh>();
        if (!side.particle.get())
            if (platform::GameObject* go = object(fmt::format("Coin_{}", s)))
                side.particle = go->GetComponent<platform::ParticleSystem>();
    }
    if (!doorCollider.get())
        if (platform::GameObject* go = object("DoorCollider"))
            doorCollider = go->GetComponent<platform::BoxCollider>();
    if (!npcPoint.get())
        if (platform::GameObject* go = object("NpcPoint")) npcPoint = go;
    for (int s = 0; s < 2; ++s) StandTexts(sides[static_cast<size_t>(s)], PayerFace(s));
    if (!doorCollider.get() || !sides[0].rootCollider.get() || !sides[1].rootCollider.get())
        platform::LogOnce(platform::LogLevel::Warning, "door:parts-missing",
                          fmt::format("The door \"{}\" lacks its \"DoorCollider\" box collider or a "
                                      "\"Barrier_0\"/\"Barrier_1\" child, so it cannot hold the hero "
                                      "out of a locked room; check the template World/Door",
                                      gameObject().name()));
}

int Door::SideOf(const platform::Vec3& point) const {
    // Only the sign of the offset along the door's forward axis counts. With the door at z = 5
    // facing +z, a point at z = 8 gives 3 and side 1, and z = 2 gives -3 and side 0. A point
    // exactly in the door's plane falls to side 0.
    return glm::dot(point - transform().position(), transform().forward()) > 0.0f ? 1 : 0;
}

bool Door::solid() const {
    const platform::BoxCollider* box = doorCollider.get();
    return box && !box->isTrigger;
}

void Door::Init(const platform::Vec3& roomPosition, const RoomData& data, RoomModel& room) {
    const int s = SideOf(roomPosition);
    DoorSide& side = sides[static_cast<size_t>(s)];
    // A repeated Init by the same room passes quietly. A different room still alive on this side
    // is reported, and the newcomer then takes the side over.
    if (side.initialised && side.roomModel.get() && side.roomModel.get() != &room)
        platform::LogWarning(
            "The door \"{}\" has rooms {} and {} on the same side; the room behind it can never be "
            "reached through it; place the door between its two rooms",
            gameObject().name(), side.room.id, data.id);
    side.room = data;
    side.recordIndex = room.newID;
    side.roomModel = &room;
    side.initialised = true;
    // Has to be set before the three calls below, which read it to choose the barrier, the texts
    // and the collider state.
    side.unlocked = data.isunlocked();
    ShowBarrier(side);
    if (!side.unlocked) ShowProgress(side, data.curry);
    UpdateCollider();
    PlaceDecoration();
}

void Door::PlaceDecoration() {
    // Both rooms initialise the door; one decoration is enough.
    if (decorationPlaced_ || npcTemplate.empty()) return;
    // Set before the template is checked, so an unknown template is reported once by this door and
    // not again when the second room initialises it.
    decorationPlaced_ = true;
    platform::Scene& s = scene();
    if (!s.HasTemplate(npcTemplate)) {
        platform::LogWarning(
            "The door \"{}\" names the decoration \"{}\", which is no template; add it or "
            "clear npcTemplate",
            gameObject().name(), npcTemplate);
        return;
    }
    const platform::GameObject* point = npcPoint.get();
    s.Instantiate(npcTemplate, point ? point->transform().position() : transform().position(),
                  platform::kIdentityRotation);
}

void Door::ShowBarrier(DoorSide& side) {
    if (platform::GameObject* barrier = side.rootCollider.get()) barrier->SetActive(!side.unlocked);
}

void Door::ShowProgress(DoorSide& side, int paid) {
    // Without a price there is nothing to count down, so the texts keep what they show.
    if (side.room.need <= 0) return;
    if (platform::TextMesh* price = side.text_price.get()) price->text = DoorPriceText(side.room.need, paid);
    if (platform::TextMesh* percent = side.text_percent.get())
        percent->text = DoorPercentText(side.room.need, paid);
}

void Door::StandTexts(DoorSide& side, int face) {
    if (side.textFace == face) return;
    side.textFace = face;
    const platform::GameObject* barrier = side.rootCollider.get();
    StandText(side.text_price.get(), barrier, face);
    StandText(side.text_percent.get(), barrier, face);
}

void Door::LateUpdate() {
    // With one room open, its price is read through the camera, which follows the hero from one
    // side and may look at the door's other face (a door he approaches from its far side): the
    // texts go to the face the camera sees. With both rooms locked, each room's price stays on the
    // face its payer will come from, so the two never cover each other.
    const auto* render = engine().system<platform::RenderWorld>();
    const platform::Camera* camera = render ? render->mainCamera() : nullptr;
    const bool bothLocked = !sides[0].unlocked && !sides[1].unlocked;
    for (int s = 0; s < 2; ++s) {
        DoorSide& side = sides[static_cast<size_t>(s)];
        if (side.unlocked) continue;
        StandTexts(side, camera && !bothLocked ? SideOf(camera->transform().position()) : PayerFace(s));
    }
}

void Door::UpdateCollider() {
    // A side that no room has claimed starts with `unlocked` false, so a door with a single room
    // stays solid even after that room opens.
    if (platform::BoxCollider* box = doorCollider.get())
        box->isTrigger = sides[0].unlocked && sides[1].unlocked;
}

void Door::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag(kHeroTag)) return;
    // Behind the door is side 0; a hero there pays into side 1, the room he faces.
    OpenDoor(SideOf(other.transform().position()) == 0);
}

void Door::OnTriggerExit(platform::Collider& other) {
    // The running payment is not stopped here. Pay notices the flag after its current pause, and
    // the slices already paid stay paid.
    if (other.gameObject().CompareTag(kHeroTag)) unlocking = false;
}

void Door::OnDisable() {
    // Routines end when the object goes inactive, so no side is paying any more.
    if (!gameObject().activeInHierarchy()) {
        // Pay clears `paying` on its last line, which a routine cut off midway does not reach.
        // Left set, the flag would make OpenDoor turn the hero away after the door is active
        // again.
        for (DoorSide& side : sides) side.paying = false;
        unlocking = false;
    }
}

void Door::OpenDoor(bool back) {
    // Raised before the early returns, because the return for a running payment relies on it: that
    // routine goes on only if it finds the flag set again after its pause.
    unlocking = true;
    const int s = back ? 1 : 0;
    DoorSide& side = sides[static_cast<size_t>(s)];
    if (!side.initialised) return;  // no room on that side: an open end of the map
    if (side.unlocked) {
        if (GameManager* gm = GameManager::_instance) gm->SetCurrentRoom(side.room.id);
        return;
    }
    // A hero who steps out and back in during a slice's pause resumes the running payment.
    if (side.paying) return;
    side.paying = true;
    // If the routine cannot start, nothing else would clear the flag and this side could not be
    // paid for again.
    if (!StartRoutine(Pay(s))) side.paying = false;
}

platform::Routine Door::Pay(int s) {
    DoorSide& side = sides[static_cast<size_t>(s)];
    side.paying = true;
    const int need = side.room.need;
    // A price below 12 would give slices of nothing and a door that never opens.
    const int step = std::max(1, need / kDoorSlices);
    long long paid = side.room.curry;  // wide: a sum past the int end must not wrap
    while (unlocking && !side.unlocked) {
        const int before = static_cast<int>(paid);
        paid += step;
        const int coins = std::max(0, SetInfo::Coin_Count());
        const int due = paid < need ? step : need - before;
        if (coins < due) {
            Shortage(side, before);
            co_await platform::WaitSeconds(kDoorSlicePause);
            break;
        }
        // The slice paid in, the coins it took and, with the last slice, the newest room land together:
        // a crash between them would make or lose coins.
        bool paidIn = false;
        SetInfo::Together([&] {
            paidIn = PayIntoRoom(side.recordIndex, due);
            if (!paidIn) return;
            SetInfo::AddCoins(-due);
            if (paid >= need) SetInfo::NewRoomID.Set(platform::SaturatingAdd(SetInfo::NewRoomID(), 1));
        });
        if (!paidIn) {
            unlocking = false;  // the coins stay with the hero
            break;
        }
        if (paid < need) {
            side.room.curry = static_cast<int>(paid);
            ShowProgress(side, static_cast<int>(paid));
            PlayParticle(side);
            ShowCoinFlight(side, transform());
            if (RoomModel* room = side.roomModel.get()) room->UpdateCoin();
        } else {
            side.room.curry = need;
            unlocking = false;
            ShowToast(LanguageKey::解锁成功);
            // The room opens its side on every one of its doors; this one in any case.
            if (RoomModel* room = side.roomModel.get()) room->Unlock();
            if (!side.unlocked) Unlock(side.room.id);
            // Scripted scenes wait for a paid door to open; a door opened by loading does not raise.
            if (GameManager* gm = GameManager::_instance) gm->OnDoorUnlocked.Raise(&transform());
        }
        co_await platform::WaitSeconds(kDoorSlicePause);
    }
    side.paying = false;
}

void Door::Shortage(DoorSide& side, int paidBefore) {
    const int coins = std::max(0, SetInfo::Coin_Count());
    int stored = paidBefore;
    if (coins > 0) {
        bool paidIn = false;
        SetInfo::Together([&] {
            paidIn = PayIntoRoom(side.recordIndex, coins);
            if (paidIn) SetInfo::Coin_Count.Set(0);
        });
        if (!paidIn) {
            unlocking = false;  // the coins stay with the hero
            return;
        }
        stored =
            static_cast<int>(std::min<long long>(static_cast<long long>(paidBefore) + coins, side.room.need));
        ShowCoinFlight(side, transform());
    } else if (SetInfo::Coin_Count() != 0) {
        SetInfo::Coin_Count.Set(0);  // a count below zero reads as none and is put right
    }
    side.room.curry = stored;
    ShowProgress(side, stored);
    PlayParticle(side);
    ShowToast(LanguageKey::金币不足);
    unlocking = false;
    if (const auto& offer = roomHooks().offerFreeCoins) offer();
    if (RoomModel* room = side.roomModel.get()) room->UpdateCoin();
}

// Both sides are checked without stopping at the first match. A side whose record cannot be read
// keeps its present copy and is still redrawn from it.
void Door::UpdateCoin(int id) {
    for (DoorSide& side : sides) {
        if (!side.initialised || side.room.id != id) continue;
        if (std::optional<RoomData> record = RoomRecordAt(side.recordIndex)) side.room = *record;
        if (!side.unlocked) ShowProgress(side, side.room.curry);
    }
}

void Door::Unlock(int id) {
    for (DoorSide& side : sides) {
        if (!side.initialised || side.room.id != id) continue;
        if (std::optional<RoomData> record = RoomRecordAt(side.recordIndex)) side.room = *record;
        // Set whatever the reloaded record says: the call itself decides that the side is open.
        side.unlocked = true;
        ShowBarrier(side);
    }
    // Runs after the loop because the collider depends on both sides; opening one of two locked
    // sides leaves the box solid.
    UpdateCollider();
}

}  // namespace kaltor
