#pragma once
// A piece of loot lying in the world: coins, gems, experience or a bag item (equipment, a pet, a
// material, a talent stone, a key). It lies where it fell for two seconds, then flies into the hero
// by itself, wherever he is, and credits what it carries when it arrives: once, and then it goes
// back to the object pool.
//
// A pickup lives many lives through the pool. Everything it schedules remembers the hand-out it was
// made for, so a timer that comes due after the pickup was put away and handed out again does
// nothing to its new life, and each life credits at most once.
//
// Equipment waits for bag space: a pickup that finds the bag full when it gets ready says so and
// hovers until a place is free. Materials, stones and keys go to their stacks, which are never
// full; coins, gems and experience are never refused. While the game is not playing (a revive, a
// scripted scene) pickups stop where they are and go on afterwards.

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/game_object_pool.h"
#include "platform/event.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kaltor {

// What a pickup credits; set in its template.
enum class DropType : int {
    coin = 0,       // coins
    buff = 1,       // nothing
    equipment = 2,  // a bag item: equipment, a material or a key
    other = 3,      // gems when its item id is the gem id, else nothing
    exp = 4,        // experience
};

// The calls pickups make into parts of the game that come later. An empty hook is skipped; the
// defaults say what happens then.
struct DropItemHooks {
    // Coins arrived; empty: straight into the saved count (SetInfo::AddCoins). The hero fills it
    // so that its own coin event follows the saved one.
    std::function<void(int coins)> addCoins;
    // The one-line toast (the bag-full message); empty: nothing is shown.
    std::function<void(std::string_view text)> showToast;
};

class DropItem : public platform::Component, public Common::IResetable, public Common::IOnDestory {
public:
    static inline DropItemHooks hooks;
    // Raised once per pickup as it credits: its kind, item id and amount. Counters and tests add
    // these up to check that nothing is credited twice or lost.
    static inline platform::Event<DropType, int, int> OnCredited;

    static constexpr float kReadyDelay = 2.0f;           // scaled seconds lying before the flight
    static constexpr float kCollectDistance = 1.0f;      // this close to the hero it is collected
    static constexpr float kFlightRate = 0.8f;           // flight timer growth per second
    static constexpr int kLowestBagEquipmentId = 20000;  // ids from here on need a bag place

    // Set in the template, kept for every life.
    DropType type = DropType::coin;
    float startDistance = 2.0f;
    platform::Ref<platform::SpriteRenderer> sprite;  // the item's icon; optional
    platform::Ref<platform::TextMesh> textMesh;      // the count; optional

    // This life.
    int size = 0;                // amount or count
    platform::ObjectRef target;  // the hero
    int equipmentID = 0;         // the item id; the template's (a gem's 10001) until Init(id, count)
    bool fly = false;            // the flight has begun
    bool NotEnough = false;      // waiting for bag space
    bool autoFly = false;        // ready: flying or waiting to
    float flyTimer = 0;

    // Called right after the pickup is taken from the pool: `count` of what the template gives
    // (coins, experience), or `count` of item `id` (gems, bag items).
    void Init(int count);
    void Init(int id, int count);
    // The end of the two seconds lying; starts the flight.
    void Ready();

    // This life's credit has been given.
    bool collected() const { return collected_; }

    void OnReset() override;
    void OnDestorys() override;

protected:
    void Awake() override;

private:
    platform::Routine Flight(uint64_t handOut);
    // Credits what the pickup carries, then gives the pickup back.
    void Collect();
    void PutAway();
    // The pool's number for this life; 0 outside the pool.
    uint64_t HandOut() const;
    bool StillLife(uint64_t handOut) const;
    platform::Transform* Hero();
    static bool GamePlaying();

    int templateId_ = 0;
    bool collected_ = false;
};

}  // namespace kaltor
