/*
 * Carries a pickup through one life. Init stores the load and schedules Ready, Ready starts the
 * Flight routine, and Flight moves the pickup frame by frame until Collect credits it and puts it
 * away. The pool's hand-out number and collected_ tie the delayed steps to the life that started
 * them. OnReset clears that life's state, and a new life needs an Init to get going.
 */
#include "loot/drop_item.h"

#include <string>

#include "core/game_manager.h"
#include "core/language_key.h"
#include "core/language_manager.h"
#include "data/equipment_ids.h"
#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"

namespace kaltor {

namespace {

constexpr std::string_view kHeroTag = "Player";
constexpr std::string_view kReadyCall = "Ready";

}  // namespace

void DropItem::Awake() {
    // Kept because Init(id, count) and Collect both overwrite equipmentID, and OnReset needs the
    // template's value back.
    templateId_ = equipmentID;
}

void DropItem::OnReset() {
    // Whatever the last life left behind goes; what the template set comes back.
    CancelInvoke(kReadyCall);
    StopAllRoutines();
    equipmentID = templateId_;
    size = 0;
    fly = false;
    NotEnough = false;
    autoFly = false;
    flyTimer = 0;
    collected_ = false;
    if (textMesh) textMesh->text.clear();
}

void DropItem::OnDestorys() {
    CancelInvoke(kReadyCall);
    StopAllRoutines();
}

uint64_t DropItem::HandOut() const {
    GameObjectPool* pool = GameObjectPool::Instance();
    // Outside the pool the number is 0 throughout, so there StillLife rests on collected_ alone.
    return pool ? pool->HandOutOf(gameObject()) : 0;
}

bool DropItem::StillLife(uint64_t handOut) const {
    return !collected_ && HandOut() == handOut;
}

void DropItem::Init(int id, int count) {
    equipmentID = id;
    if (textMesh) textMesh->text = std::to_string(count);
    if (sprite) {
        if (const Equipment* record = EquipmentManager::GetEquipmentDataByID(id))
            sprite->sprite = "Bag/" + record->icon_Name;
    }
    // The one-argument form leaves equipmentID alone, so the id set above stands while the flight
    // state and the timer start afresh.
    Init(count);
}

void DropItem::Init(int count) {
    autoFly = false;
    fly = false;
    size = count;
    target = scene().FindWithTag(kHeroTag);
    startDistance = 2.0f;
    flyTimer = 0;
    // A second Init in one life starts the wait again rather than adding a second flight.
    CancelInvoke(kReadyCall);
    // The number is taken now and compared when the call comes due: a call made in hand-out 7 does
    // nothing once the object is in hand-out 8.
    const uint64_t handOut = HandOut();
    Invoke(kReadyCall, kReadyDelay, [this, handOut] {
        if (StillLife(handOut)) Ready();
    });
}

void DropItem::Ready() {
    // autoFly stays set for the rest of the life, so a repeated call cannot start a second Flight.
    if (collected_ || autoFly) return;
    // A full bag does not keep the routine from starting. It only sets NotEnough, which Flight
    // polls, so the toast is shown once and not every frame.
    if (equipmentID >= kLowestBagEquipmentId && !EquipmentManager::CanAddItem()) {
        if (hooks.showToast) hooks.showToast(LanguageManager::GetTextByKey(LanguageKey::背包空间不足));
        NotEnough = true;
    }
    flyTimer = 0;
    autoFly = true;
    StartRoutine(Flight(HandOut()));
}

platform::Transform* DropItem::Hero() {
    if (platform::GameObject* hero = target.get(); hero && hero->activeInHierarchy())
        return &hero->transform();
    platform::GameObject* found = scene().FindWithTag(kHeroTag);
    target = found;
    return found ? &found->transform() : nullptr;
}

bool DropItem::GamePlaying() {
    return GameManager::_instance && GameManager::_instance->IsPlaying();
}

platform::Routine DropItem::Flight(uint64_t handOut) {
    while (StillLife(handOut)) {
        if (NotEnough) {
            if (EquipmentManager::CanAddItem()) NotEnough = false;
        } else if (!fly) {
            fly = true;
        } else if (GamePlaying()) {
            // Without a hero there is nobody to fly to; the pickup waits for one.
            if (platform::Transform* hero = Hero()) {
                // The timer is also the fraction of the remaining gap covered this frame: 0.5 s
                // in, it is 0.4 and the pickup moves 40% of the way left. Past 1, after about 1.25
                // s, it is collected at whatever distance, so a hero who keeps running cannot
                // outpace it. Time spent waiting does not count.
                flyTimer += time().deltaTime() * kFlightRate;
                const platform::Vec3 at = transform().position();
                const platform::Vec3 heroAt = hero->position();
                if (platform::Distance(at, heroAt) < kCollectDistance || flyTimer > 1.0f) {
                    Collect();
                    co_return;
                }
                transform().SetPosition(at + (heroAt - at) * platform::Clamp01(flyTimer));
            }
        }
        co_await platform::EndOfFrame();
    }
}

void DropItem::Collect() {
    if (collected_) return;
    // Set before crediting, so a call that leads back here during the credit returns at once.
    collected_ = true;
    // Copied first because the equipment case zeroes equipmentID, and listeners must still get the
    // id.
    const DropType kind = type;
    const int id = equipmentID;
    const int amount = size;
    switch (type) {
        case DropType::coin:
            if (hooks.addCoins)
                hooks.addCoins(size);
            else
                SetInfo::AddCoins(size);
            break;
        case DropType::equipment:
            if (equipmentID > 0) EquipmentManager::AddItem(equipmentID, size);
            equipmentID = 0;
            break;
        case DropType::other:
            if (equipmentID == kGemItemId) SetInfo::AddGems(size);
            break;
        case DropType::exp:
            if (GameManager::_instance) GameManager::_instance->AddExp(size);
            break;
        case DropType::buff:
            break;
    }
    OnCredited.Raise(kind, id, amount);
    PutAway();
}

void DropItem::PutAway() {
    GameObjectPool* pool = GameObjectPool::Instance();
    if (pool && pool->HandOutOf(gameObject()) != 0) {
        pool->CollectObject(gameObject(), 0);
        return;
    }
    // Made outside the pool: nobody would hand it out again.
    scene().Destroy(gameObject());
}

}  // namespace kaltor
