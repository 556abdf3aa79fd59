/*
 * Carries game objects and components from slot allocation to the release of their memory.
 * CreateObject and Attach fill reusable slots whose generation tells a stale handle from a current
 * one, and BringUp then takes a component through Awake, OnEnable and the queue for Start. Build
 * holds components back until the outermost builder has returned, and EndBuild wakes them. Destroy
 * only marks and queues, so pointers used by a running callback stay valid until ProcessDestroys
 * makes the teardown calls and frees the slots. ProcessDestroys also closes the null holes in the
 * component lists, so it must not run inside a hook pass.
 */
#include "platform/scene/scene.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene/scheduler.h"
#include "platform/time/time.h"

#include <algorithm>

namespace platform {

Component* ResolveComponent(Scene* scene, SlotId id) {
    return scene ? scene->ResolveComponentSlot(id) : nullptr;
}

Scene::Scene(Engine& engine, Scheduler& scheduler) : engine_(engine), scheduler_(scheduler) {}

Scene::~Scene() {
    // A closing scene ends its objects properly, OnDisable and OnDestroy included, so components
    // can unregister from the systems (which outlive the scene).
    delayedDestroy_.clear();
    // Walks a copy, so the loop does not depend on roots_ staying unchanged while Destroy stops
    // routines and their frames are destroyed.
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(*root);
    ProcessDestroys();
    // Releases what a teardown callback may have created meanwhile, components before the objects
    // they point to.
    for (ComponentSlot& slot : components_) slot.component.reset();
    for (ObjectSlot& slot : objects_) slot.object.reset();
}

// Gives null for an index past the end, for a slot reused since the handle was made, and for an
// object that is marked for destruction but still in memory.
GameObject* Scene::ResolveObject(SlotId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const ObjectSlot& slot = objects_[id.index];
    if (slot.generation != id.generation || !slot.object || slot.object->destroyRequested_) return nullptr;
    return slot.object.get();
}

// Follows the rules of ResolveObject. Code that must still match a marked component therefore has
// to compare slot ids, as the scheduler does.
Component* Scene::ResolveComponentSlot(SlotId id) const {
    if (id.index >= components_.size()) return nullptr;
    const ComponentSlot& slot = components_[id.index];
    if (slot.generation != id.generation || !slot.component || slot.component->destroyRequested_)
        return nullptr;
    return slot.component.get();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    uint32_t index;
    // A freed slot is reused before the table grows. Its generation was raised on freeing: if slot
    // 3 was used with generation 1, the next object there gets {3, 2}, and old handles {3, 1} no
    // longer match.
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    slot.object = std::make_unique<GameObject>(*this, SlotId{index, slot.generation}, std::move(name));
    GameObject& object = *slot.object;
    ++liveObjects_;
    IndexAdd(tags_[object.tag_].objects, object, &GameObject::tagPos_);
    IndexAdd(layers_[0], object, &GameObject::layerPos_);
    // A parent already marked for destruction is ignored and the object becomes an active root, so
    // it does not join a tree that is about to be freed.
    if (parent && parent->gameObject().alive()) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        IndexAdd(roots_, object, &GameObject::rootPos_);
        object.activeInHierarchy_ = true;
    }
    return object;
}

void Scene::IndexAdd(std::vector<GameObject*>& bucket, GameObject& o, IndexPos pos) {
    o.*pos = static_cast<uint32_t>(bucket.size());
    bucket.push_back(&o);
}

// The last element fills the gap and has its stored position updated: removing B from [A, B, C, D]
// gives [A, D, C], with D now at 1.
void Scene::IndexRemove(std::vector<GameObject*>& bucket, GameObject& o, IndexPos pos) {
    // Swap-remove keeps removal constant-time; the resulting order is still deterministic.
    uint32_t at = o.*pos;
    // The stored position may be stale or the object not in this bucket, so it counts only if the
    // bucket really holds the object there. Otherwise the call does nothing.
    if (at >= bucket.size() || bucket[at] != &o) return;
    GameObject* last = bucket.back();
    bucket[at] = last;
    last->*pos = at;
    bucket.pop_back();
}

void Scene::Retag(GameObject& object, std::string_view tag) {
    if (object.tag_ == tag) return;
    // The old bucket is found through tag_, so the object has to leave it before tag_ changes.
    IndexRemove(tags_[object.tag_].objects, object, &GameObject::tagPos_);
    object.tag_ = std::string(tag);
    IndexAdd(tags_[object.tag_].objects, object, &GameObject::tagPos_);
}

void Scene::Relayer(GameObject& object, int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        LogWarning("layer {} of object '{}' is outside 0..{}; kept layer {}", layer, object.name_,
                   kLayerCount - 1, object.layer_);
        return;
    }
    if (object.layer_ == layer) return;
    IndexRemove(layers_[object.layer_], object, &GameObject::layerPos_);
    object.layer_ = layer;
    IndexAdd(layers_[layer], object, &GameObject::layerPos_);
}

// Gives the component its slot, its place in the creation order and its hook lists before any
// callback runs, so Awake already sees a fully registered component.
void Scene::Attach(GameObject& object, std::unique_ptr<Component> owned) {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<uint32_t>(components_.size());
        components_.emplace_back();
    }
    ComponentSlot& slot = components_[index];
    Component& c = *owned;
    c.object_ = &object;
    c.slot_ = SlotId{index, slot.generation};
    c.creationOrder_ = nextCreationOrder_++;
    slot.component = std::move(owned);
    ++liveComponents_;
    object.components_.push_back(&c);
    object.ComponentsChanged();
    c.orderPos_ = order_.size();
    order_.push_back(&c);
    // Positions are stored for each hook list so that FreeComponent can clear the entry without
    // searching for it.
    if (c.TicksEveryFrame())
        for (unsigned h = 0; h < Component::kFrameHookCount; ++h) {
            c.hookPos_[h] = hooked_[h].size();
            hooked_[h].push_back(&c);
        }
    // During a build the component is only noted; EndBuild wakes it when the tree is complete.
    if (buildDepth_ > 0) {
        builtComponents_.emplace_back(&c);
        return;
    }
    // This comes last because Awake may attach more components and reallocate components_, which
    // would invalidate the slot reference above.
    if (object.activeInHierarchy_) BringUp(c);
}

// Can be called repeatedly: the awoken_, enabledCalled_ and startQueued_ flags let each step
// through only when it is still owed. A disabled component still gets Awake, but neither OnEnable
// nor a place in the start queue.
void Scene::BringUp(Component& c) {
    if (c.destroyRequested_ || !c.object_->activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off, and then OnEnable
        // must not follow.
        if (c.destroyRequested_ || !c.object_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        // Set before the call, so that if OnEnable disables the component, SetComponentEnabled
        // sees the flag and answers with OnDisable.
        c.enabledCalled_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Scene::Activate(GameObject& root) {
    // Every object of the newly active subtree is active before any OnEnable runs, so a component
    // may look at its children from OnEnable.
    std::vector<GameObject*> woke;
    auto mark = [&](auto&& self, GameObject& o) -> void {
        // An object switched off by itself ends the descent, so its children stay inactive even
        // when their own activeSelf_ is true.
        if (!o.activeSelf_ || o.activeInHierarchy_ || o.destroyRequested_) return;
        o.activeInHierarchy_ = true;
        woke.push_back(&o);
        for (Transform* child : o.transform_.children_) self(self, child->gameObject());
    };
    mark(mark, root);
    for (GameObject* o : woke) {
        // A copy, because a callback may add components to the object and reallocate its list. A
        // component added to an active object is brought up by Attach itself.
        std::vector<Component*> list = o->components_;
        for (Component* c : list) {
            // An earlier callback may have switched the object off again; the remaining components
            // then stay down.
            if (!o->activeInHierarchy_) break;
            BringUp(*c);
        }
    }
}

// Clears the active flag on the whole subtree before the first OnDisable runs. Routines are
// stopped for disabled components too, since a routine needs only an active object to start.
void Scene::Deactivate(GameObject& root) {
    std::vector<GameObject*> slept;
    auto mark = [&](auto&& self, GameObject& o) -> void {
        if (!o.activeInHierarchy_) return;
        o.activeInHierarchy_ = false;
        slept.push_back(&o);
        for (Transform* child : o.transform_.children_) self(self, child->gameObject());
    };
    mark(mark, root);
    for (GameObject* o : slept) {
        std::vector<Component*> list = o->components_;
        for (Component* c : list) {
            // An OnDisable may have switched the object back on; it is then fully active again.
            if (o->activeInHierarchy_) break;
            scheduler_.StopAllOf(*c);
            if (c->enabledCalled_) {
                // Cleared before the call, so a nested deactivation or disabling from inside
                // OnDisable does not call it a second time.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Scene::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active || object.destroyRequested_) return;
    // Has to be set before Activate, whose walk skips objects with activeSelf_ false.
    object.activeSelf_ = active;
    Transform* parent = object.transform_.parent_;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    // Under an inactive parent only the object's own flag changes. Activate reads that flag when
    // the parent wakes.
    if (!parentActive) return;
    if (active)
        Activate(object);
    else
        Deactivate(object);
}

void Scene::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled || c.destroyRequested_) return;
    c.enabled_ = enabled;
    // On an inactive object only the flag is recorded, and BringUp reads it once the object
    // becomes active. Components still being built are likewise brought up by EndBuild with the
    // flag they have then.
    if (!c.object_->activeInHierarchy_ || buildDepth_ > 0) return;
    if (enabled) {
        BringUp(c);
    } else if (c.enabledCalled_) {
        // Unlike Deactivate, this path does not stop the component's routines.
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// Expects parent_ to hold the new parent already, and the caller to pass the active state from
// before the move.
void Scene::ReParented(GameObject& object, bool wasActiveInHierarchy) {
    Transform* parent = object.transform_.parent_;
    if (parent)
        IndexRemove(roots_, object, &GameObject::rootPos_);
    else if (object.rootPos_ >= roots_.size() || roots_[object.rootPos_] != &object)
        IndexAdd(roots_, object, &GameObject::rootPos_);
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    bool nowActive = parentActive && object.activeSelf_;
    if (nowActive == wasActiveInHierarchy) return;
    if (nowActive) {
        // The flag is put back to the old state first, because the walks in Activate and
        // Deactivate skip an object that already has the new one.
        object.activeInHierarchy_ = false;
        Activate(object);
    } else {
        object.activeInHierarchy_ = true;
        Deactivate(object);
    }
}

void Scene::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

bool Scene::HasTemplate(std::string_view path) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    return templates_.find(path) != templates_.end();
}

GameObject* Scene::BuildTemplate(std::string_view path, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        // The key contains the path, so each missing path gets its own single warning.
        LogOnce(LogLevel::Warning, std::string("template:") + std::string(path),
                fmt::format("no template is registered under '{}'; nothing was created", path));
        return nullptr;
    }
    // The object is named after the last segment: for "Enemies/Orc" the slash is at 7 and the name
    // starts at 8, giving "Orc". A path without a slash is used whole.
    std::string_view name =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    // Copy the builder: it may register further templates while it runs.
    TemplateBuilder builder = it->second;
    return &Build(std::string(name), builder, parent);
}

// The object exists and is linked to its parent before the builder runs. An empty builder gives a
// bare object.
GameObject& Scene::Build(std::string name, const TemplateBuilder& builder, Transform* parent) {
    ++buildDepth_;
    GameObject& root = CreateObject(std::move(name), parent);
    if (builder) builder(root);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    // Builds nest when a builder instantiates another template. The inner one lowers the depth
    // from 2 to 1 and returns; the outer one reaches 0 and wakes the components of both.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> built;
    // The list is taken out first, so a build started from an Awake collects into an empty list
    // and does not disturb this loop. References are kept because an Awake may destroy a component
    // further on.
    built.swap(builtComponents_);
    for (const Ref<Component>& ref : built)
        if (Component* c = ref.get()) BringUp(*c);
}

GameObject* Scene::Instantiate(std::string_view path, Transform* parent) {
    return BuildTemplate(path, parent);
}

GameObject* Scene::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    // Place the root before its components wake, so Awake and OnEnable see the final pose.
    auto it = templates_.find(path);
    // BuildTemplate handles a missing path, so the warning is the same for both overloads.
    if (it == templates_.end()) return BuildTemplate(path, parent);
    TemplateBuilder builder = it->second;
    std::string_view name =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    return &Build(
        std::string(name),
        [&](GameObject& root) {
            // The pose is set with the parent already linked. The builder runs afterwards and can
            // still change it.
            root.transform().SetPosition(position);
            root.transform().SetRotation(rotation);
            builder(root);
        },
        parent);
}

void Scene::Destroy(GameObject& object, float delay) {
    if (object.destroyRequested_) return;
    if (delay > 0) {
        // Until its moment comes the object stays alive and can be found. With a delay of 1.5 at
        // time 20 it is due at 21.5.
        delayedDestroy_.push_back({engine_.time().timeExact() + delay, ObjectRef(&object)});
        return;
    }
    MarkDestroyed(object);
    // Only the root of the marked subtree is queued, since TearDown collects the children itself.
    destroyedRoots_.push_back(&object);
}

void Scene::Destroy(Component& c) {
    if (c.destroyRequested_) return;
    // The mark comes before the routines are stopped, so code run by their ending already sees the
    // component as gone.
    c.destroyRequested_ = true;
    c.object_->ComponentsChanged();
    scheduler_.StopAllOf(c);
    scheduler_.CancelInvoke(c, "");
    destroyedComponents_.push_back(&c);
}

void Scene::MarkDestroyed(GameObject& root) {
    auto mark = [&](auto&& self, GameObject& o) -> void {
        // A child destroyed earlier has its own entry in destroyedRoots_, and its subtree is
        // already marked.
        if (o.destroyRequested_) return;
        o.destroyRequested_ = true;
        for (Component* c : o.components_) {
            if (c->destroyRequested_) continue;
            c->destroyRequested_ = true;
            scheduler_.StopAllOf(*c);
            scheduler_.CancelInvoke(*c, "");
        }
        // Only now: a routine ended above may have searched the object while later components
        // were not yet marked.
        o.ComponentsChanged();
        for (Transform* child : o.transform_.children_) self(self, child->gameObject());
    };
    mark(mark, root);
}

}  // namespace platform

namespace platform {

void Scene::ProcessDestroys() {
    // Scaled time plus a small margin: an object due at 6.0 ends in a frame whose time is 5.99995.
    const double now = engine_.time().timeExact() + 1e-4;  // the scheduler's tolerance
    if (!delayedDestroy_.empty()) {
        std::vector<GameObject*> due;
        std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) {
            GameObject* o = d.object.get();
            // An object destroyed by other means in the meantime only has its entry dropped.
            if (!o) return true;
            if (d.due > now) return false;
            due.push_back(o);
            return true;
        });
        // Destroy runs after the erase has finished, so code it triggers does not meet a
        // half-erased list.
        for (GameObject* o : due) Destroy(*o);
    }
    // Teardown callbacks may destroy more; go on until nothing is left.
    while (!destroyedComponents_.empty() || !destroyedRoots_.empty()) {
        std::vector<Component*> comps;
        // Swapped out because callbacks may queue further components; those wait for the next
        // round of the loop.
        comps.swap(destroyedComponents_);
        for (Component* c : comps) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // A component that never woke, such as one on an object that was never active, gets no
            // OnDestroy.
            if (c->awoken_) c->OnDestroy();
            // Leaving the object's list here keeps a later TearDown of that object from handling
            // the component again.
            std::erase(c->object_->components_, c);
            c->object_->ComponentsChanged();
            FreeComponent(*c);
        }
        std::vector<GameObject*> roots;
        roots.swap(destroyedRoots_);
        for (GameObject* root : roots) TearDown(*root);
    }
    // Holes are closed only after teardown. Erasing keeps the creation order, but elements shift,
    // so the stored positions are rewritten.
    if (orderHasHoles_) {
        std::erase(order_, nullptr);
        for (size_t i = 0; i < order_.size(); ++i) order_[i]->orderPos_ = i;
        orderHasHoles_ = false;
    }
    if (hooksHaveHoles_) {
        for (unsigned h = 0; h < Component::kFrameHookCount; ++h) {
            std::vector<Component*>& list = hooked_[h];
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i) list[i]->hookPos_[h] = i;
        }
        hooksHaveHoles_ = false;
    }
}

// Works in whole passes: OnDisable for the subtree, then OnDestroy, then freeing. Callbacks can
// therefore still reach other objects of the same tree.
void Scene::TearDown(GameObject& root) {
    std::vector<GameObject*> subtree;
    auto collect = [&](auto&& self, GameObject& o) -> void {
        subtree.push_back(&o);
        for (Transform* child : o.transform_.children_) self(self, child->gameObject());
    };
    collect(collect, root);
    for (GameObject* o : subtree) {
        std::vector<Component*> list = o->components_;
        for (Component* c : list)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
    }
    for (GameObject* o : subtree) {
        std::vector<Component*> list = o->components_;
        for (Component* c : list)
            if (c->awoken_) c->OnDestroy();
    }
    root.transform_.DetachFromParent();
    // Children first, so no freed object is left pointing at its parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) FreeObject(**it);
}

void Scene::FreeComponent(Component& c) {
    uint32_t index = c.slot_.index;
    ComponentSlot& slot = components_[index];
    // A null is left instead of erasing, so the positions stored in other components stay right
    // until ProcessDestroys compacts.
    if (c.orderPos_ < order_.size() && order_[c.orderPos_] == &c) {
        order_[c.orderPos_] = nullptr;
        orderHasHoles_ = true;
    }
    for (unsigned h = 0; h < Component::kFrameHookCount; ++h) {
        std::vector<Component*>& list = hooked_[h];
        // The entry is checked first because the component may not tick, or RunHook may already
        // have dropped it as idle; its stored position then says nothing.
        if (c.hookPos_[h] < list.size() && list[c.hookPos_[h]] == &c) {
            list[c.hookPos_[h]] = nullptr;
            hooksHaveHoles_ = true;
        }
    }
    slot.component.reset();
    // Raising the generation makes remaining handles to this slot fail before the slot is offered
    // for reuse.
    ++slot.generation;
    freeComponents_.push_back(index);
    --liveComponents_;
}

void Scene::FreeObject(GameObject& object) {
    // FreeComponent leaves the object's own list alone, so that list is cleared after the loop.
    std::vector<Component*> list = object.components_;
    for (Component* c : list) FreeComponent(*c);
    object.components_.clear();
    object.ComponentsChanged();
    IndexRemove(tags_[object.tag_].objects, object, &GameObject::tagPos_);
    IndexRemove(layers_[object.layer_], object, &GameObject::layerPos_);
    if (!object.transform_.parent_) IndexRemove(roots_, object, &GameObject::rootPos_);
    uint32_t index = object.slot_.index;
    ObjectSlot& slot = objects_[index];
    slot.object.reset();
    ++slot.generation;
    freeObjects_.push_back(index);
    --liveObjects_;
}

// With several matches the first in the bucket wins. That order changes when objects leave the
// tag, so it is not creation order.
GameObject* Scene::FindWithTag(std::string_view tag) const {
    auto it = tags_.find(std::string(tag));
    if (it == tags_.end()) return nullptr;
    for (GameObject* o : it->second.objects)
        if (o->activeInHierarchy_ && !o->destroyRequested_) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tags_.find(std::string(tag));
    if (it == tags_.end()) return out;
    for (GameObject* o : it->second.objects)
        if (o->activeInHierarchy_ && !o->destroyRequested_) out.push_back(o);
    return out;
}

size_t Scene::CountWithTag(std::string_view tag) const {
    auto it = tags_.find(std::string(tag));
    if (it == tags_.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.objects.begin(), it->second.objects.end(),
                      [](GameObject* o) { return o->activeInHierarchy_ && !o->destroyRequested_; }));
}

std::vector<GameObject*> Scene::ObjectsInLayer(int layer) const {
    std::vector<GameObject*> out;
    if (layer < 0 || layer >= kLayerCount) return out;
    for (GameObject* o : layers_[layer])
        if (o->activeInHierarchy_ && !o->destroyRequested_) out.push_back(o);
    return out;
}

// "Canvas/MainPanel" is split at the first slash: "Canvas" must match a root, and Transform::Find
// gets "MainPanel". A plain name is searched among objects at any depth.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        // Roots may share a name, so the search goes on to the next one when the rest of the path
        // is not found.
        for (GameObject* r : roots_) {
            if (r->name_ != rootName || !r->activeInHierarchy_ || r->destroyRequested_) continue;
            Transform* t = r->transform_.Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy_ && t->gameObject().alive()) return &t->gameObject();
        }
        return nullptr;
    }
    // Goes by slot index. Slots are reused, so among equal names a newer object may come first.
    for (const ObjectSlot& slot : objects_) {
        GameObject* o = slot.object.get();
        if (o && o->name_ == nameOrPath && o->activeInHierarchy_ && !o->destroyRequested_) return o;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_)
        if (!r->destroyRequested_) out.push_back(r);
    // roots_ is shuffled by swap-remove; sorting by slot index gives a stable order. Inactive
    // roots are included, unlike in the searches above.
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->slot_.index < b->slot_.index; });
    return out;
}

void Scene::RunStarts() {
    // Starts queued by a Start run in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared before the check below, so a component that is switched off now is queued again
        // when BringUp next enables it.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

// Positions in the list must not shift during the pass, so finished entries become null and are
// closed up later. Indexing is needed because a call may attach components and reallocate the
// list.
template <class F>
void Scene::RunHook(Component::FrameHook hook, F&& call) {
    std::vector<Component*>& list = hooked_[hook];
    const unsigned idle = 1u << hook;
    // Components made during the pass run from the next frame, after their Start.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Checked right before the call, because an earlier component in this pass may have
        // disabled or destroyed this one.
        if (!c || !c->alive() || !c->started_ || !c->isActiveAndEnabled()) continue;
        call(*c);
        // The hook is the do-nothing default: calling it again would change nothing.
        if (c->idleHooks_ & idle) {
            list[i] = nullptr;
            hooksHaveHoles_ = true;
        }
    }
}

void Scene::RunFixedUpdate() {
    RunHook(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdate() {
    RunHook(Component::kUpdateHook, [](Component& c) { c.Update(); });
}

// Idle components are dropped per hook, so one that left the Update list can still be called here.
void Scene::RunLateUpdate() {
    RunHook(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
}

}  // namespace platform
