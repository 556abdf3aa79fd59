/*
 * Recycles scene objects by string key. CreateObject hands out an inactive object of the key's
 * list or builds one, gives it a rising number and resets it; CollectObject starts a routine that
 * deactivates it later if that number still stands. An object's active flag alone tells whether it
 * is in use, so the lists hold busy and idle objects alike. Component callbacks may re-enter the
 * pool or destroy the object, so the methods keep an ObjectRef across them and read it again
 * afterwards.
 */
#include "core/game_object_pool.h"

#include "platform/log.h"
#include "platform/scene/scene.h"

#include <string>

namespace kaltor::Common {

using platform::GameObject;
using platform::ObjectRef;

void GameObjectPool::Awake() {
    _instance = this;
}

void GameObjectPool::OnDestroy() {
    // A destroyed pool already reads as none; a newer pool of another scene stays.
    if (!_instance || _instance == platform::Ref<GameObjectPool>(this)) _instance = {};
}

// The pass does not stop at the first idle object, because it also removes dead entries and their
// numbers. A list of gone, active, idle A, idle B returns A and keeps three entries.
GameObject* GameObjectPool::TakeIdle(std::vector<ObjectRef>& list) {
    GameObject* found = nullptr;
    std::erase_if(list, [&](const ObjectRef& ref) {
        GameObject* go = ref.get();
        if (!go) {
            handOuts_.erase(ref.id());
            return true;
        }
        if (!found && !go->activeSelf()) found = go;
        return false;
    });
    return found;
}

GameObject* GameObjectPool::CreateObject(std::string_view key, std::string_view templatePath,
                                         const platform::Vec3& pos, const platform::Quat& rot) {
    auto it = cache.find(key);
    GameObject* go = it != cache.end() ? TakeIdle(it->second) : nullptr;
    if (go) {
        go->transform().SetPosition(pos);
        go->transform().SetRotation(rot);
        go->SetActive(true);
    } else {
        // Building wakes the new object's components, which may ask the pool for objects of their
        // own, so the key's list is looked up again afterwards.
        go = scene().Instantiate(templatePath, pos, rot, &transform());
        if (!go) return nullptr;
        cache[std::string(key)].push_back(go->ref());
        if (!go->activeSelf()) go->SetActive(true);
    }
    ObjectRef ref = go->ref();
    // Counting starts at 1, which leaves 0 free for HandOutOf to mean "never handed out". The
    // number is stored before OnReset runs, so a collect asked for inside OnReset already carries
    // the new one.
    handOuts_[ref.id()] = ++lastHandOut_;
    ForEachComponentOf<IResetable>(*go, [](IResetable& r) { r.OnReset(); });
    // Null if an OnReset destroyed the object, so callers must check even when the template
    // exists.
    return ref.get();
}

uint64_t GameObjectPool::HandOutOf(const GameObject& go) const {
    auto it = handOuts_.find(go.slot());
    return it != handOuts_.end() ? it->second : 0;
}

void GameObjectPool::CollectObject(GameObject* go, float delay) {
    if (go) CollectObject(*go, delay);
}

void GameObjectPool::CollectObject(GameObject& go, float delay) {
    // A delay that is not a number would never come due and keep the object out for good.
    if (!(delay > 0)) delay = 0;
    if (!gameObject().activeInHierarchy()) {
        platform::LogOnce(
            platform::LogLevel::Warning, "pool:inactive",
            fmt::format("the object pool '{}' is inactive, so '{}' cannot be put away; keep the "
                        "pool's object active",
                        gameObject().name(), go.name()));
        return;
    }
    // The number is read now, not when the wait ends. An object collected as hand-out 7 and since
    // handed out again as 9 no longer matches, and the routine leaves it alone.
    StartRoutine(PutAwayLater(go.ref(), HandOutOf(go), delay));
}

platform::Routine GameObjectPool::PutAwayLater(ObjectRef object, uint64_t handOut, float delay) {
    co_await platform::WaitRealSeconds(delay);
    GameObject* go = object.get();
    // Two collects of one hand-out carry the same number; the second is stopped by the active
    // check instead.
    if (!go || !go->activeSelf() || HandOutOf(*go) != handOut) co_return;
    PutAway(*go);
}

void GameObjectPool::PutAway(GameObject& go) {
    ObjectRef ref = go.ref();
    ForEachComponentOf<Common::IOnDestory>(go, [](IOnDestory& d) { d.OnDestorys(); });
    // Deactivating comes last because it is what offers the object to TakeIdle; until then a
    // callback asking for the same key gets another one.
    if (GameObject* still = ref.get()) still->SetActive(false);
}

void GameObjectPool::Clear(std::string_view key) {
    auto it = cache.find(key);
    if (it == cache.end()) return;
    // Taken out first: an OnDestorys may ask the pool for objects, even of this key.
    std::vector<ObjectRef> objects = std::move(it->second);
    cache.erase(it);
    for (const ObjectRef& ref : objects) {
        handOuts_.erase(ref.id());
        GameObject* go = ref.get();
        if (!go) continue;
        // Idle objects had this call when they were put away and get it again here, so an
        // OnDestorys must bear being repeated.
        ForEachComponentOf<IOnDestory>(*go, [](IOnDestory& d) { d.OnDestorys(); });
        if (GameObject* still = ref.get()) scene().Destroy(*still);
    }
}

bool GameObjectPool::Find(std::string_view key) const {
    auto it = cache.find(key);
    if (it == cache.end()) return false;
    for (const ObjectRef& ref : it->second)
        if (GameObject* go = ref.get(); go && !go->activeSelf()) return true;
    return false;
}

// Unlike Clear, this destroys without calling OnDestorys.
void GameObjectPool::ClearAll() {
    auto objects = std::move(cache);
    cache.clear();
    handOuts_.clear();
    for (auto& [key, list] : objects)
        for (const ObjectRef& ref : list)
            if (GameObject* go = ref.get()) scene().Destroy(*go);
    std::vector<ObjectRef> children;
    for (platform::Transform* child : transform().children()) children.push_back(child->gameObject().ref());
    for (const ObjectRef& ref : children)
        if (GameObject* go = ref.get()) scene().Destroy(*go);
}

void GameObjectPool::CleanEnemy() {
    for (int base : {10000, 20000})
        for (int id = base; id <= base + 10; ++id) Clear(std::to_string(id));
}

}  // namespace kaltor::Common
