#pragma once
// Keeps scene objects that appear and vanish many times a second (monsters, blades, projectiles, hit
// effects, damage numbers, loot) for reuse: an object that is done is deactivated instead of
// destroyed, and the next request for the same key wakes it again.
//
// Every hand-out gets a number. A collect remembers the number the object had when it was asked
// for, so a put-away that comes due after the object was put away and handed out again leaves the
// new user's object alone, and collecting the same object twice puts it away once.

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kaltor::Common {

// On a pooled object's components: called each time the object is handed out, the first time too,
// so a pooled object's set-up belongs here rather than in Awake.
class IResetable {
public:
    virtual ~IResetable() = default;
    virtual void OnReset() = 0;
};

// On a pooled object's components: called when the object is put away or its key is cleared.
class IOnDestory {
public:
    virtual ~IOnDestory() = default;
    virtual void OnDestorys() = 0;
};

// A knock-back hook some objects declare; nothing calls it.
class IHitBack {
public:
    virtual ~IHitBack() = default;
    virtual void OnHit() = 0;
};

class GameObjectPool : public platform::Component {
public:
    // The scene's pool, set when it wakes; none once it is destroyed.
    static inline platform::Ref<GameObjectPool> _instance;
    static GameObjectPool* Instance() { return _instance.get(); }

    // Every object made for a key (by convention the template's name), handed out or not. Objects
    // destroyed by someone else drop out of their list when the key is next searched.
    std::map<std::string, std::vector<platform::ObjectRef>, std::less<>> cache;

    // A put-away object of `key`, or else a new instance of the template at `templatePath` made a
    // child of the pool; placed at `pos`/`rot` (world), activated, and OnReset on each IResetable
    // component. Null when the template is not registered (reported once by the scene).
    platform::GameObject* CreateObject(std::string_view key, std::string_view templatePath,
                                       const platform::Vec3& pos, const platform::Quat& rot);

    // Puts `go` away after `delay` seconds of real time (a delay of 0 still waits for a later
    // frame): OnDestorys on each IOnDestory component, then the object is deactivated and stays
    // in its list. Nothing happens when by then the object is gone, already put away, or was handed
    // out again since this call.
    void CollectObject(platform::GameObject& go, float delay);
    void CollectObject(platform::GameObject* go, float delay);

    // OnDestorys on each IOnDestory component of each object of the key, then destroys the
    // objects and forgets the key. An unknown key does nothing.
    void Clear(std::string_view key);
    // Whether a put-away object of the key is ready for reuse.
    bool Find(std::string_view key) const;
    // Forgets every key and destroys every child of the pool (and any pooled object moved
    // elsewhere).
    void ClearAll();
    // Clear for the monster keys "10000".."10010" and "20000".."20010".
    void CleanEnemy();

    // The number of the latest hand-out of `go`; 0 for an object the pool never handed out.
    uint64_t HandOutOf(const platform::GameObject& go) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine PutAwayLater(platform::ObjectRef object, uint64_t handOut, float delay);
    void PutAway(platform::GameObject& go);
    // The first put-away object of the list; drops entries whose object is gone on the way.
    platform::GameObject* TakeIdle(std::vector<platform::ObjectRef>& list);

    uint64_t lastHandOut_ = 0;
    std::map<platform::SlotId, uint64_t> handOuts_;  // by object, its latest hand-out
};

// Calls `call` on every live component of `go` that implements `Interface`.
template <class Interface, class Call>
void ForEachComponentOf(platform::GameObject& go, Call&& call) {
    for (platform::Component* c : go.GetComponents<platform::Component>()) {
        if (!c->alive()) continue;
        if (auto* target = dynamic_cast<Interface*>(c)) call(*target);
    }
}

}  // namespace kaltor::Common

namespace kaltor {
using Common::GameObjectPool;
}  // namespace kaltor
