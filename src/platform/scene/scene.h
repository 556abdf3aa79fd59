#pragma once
// The scene: owns every object and component, keeps the tag and layer indexes, builds objects from
// templates registered by resource path, and drives the component life cycle for the engine's frame.

#include "platform/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;
class Scheduler;

// Fills a freshly made root object (named after the last segment of its path) with its children
// and components.
using TemplateBuilder = std::function<void(GameObject& root)>;

inline constexpr int kLayerCount = 32;

class Scene {
public:
    Scene(Engine& engine, Scheduler& scheduler);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // A new active object at the origin, under `parent` when one is given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // Builds the template at `path`; Awake and OnEnable run once the whole tree is built. A missing
    // path is reported once and gives null.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // Builds an object tree from a builder directly, with the same life-cycle rules.
    GameObject& Build(std::string name, const TemplateBuilder& builder, Transform* parent = nullptr);

    // The object and its children read as none at once; they are torn down (OnDisable, OnDestroy)
    // at the end of the frame, or after `delay` scaled seconds.
    void Destroy(GameObject& object, float delay = 0);
    void Destroy(Component& component);

    // Active objects only, as the game's searches expect.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    size_t CountWithTag(std::string_view tag) const;
    std::vector<GameObject*> ObjectsInLayer(int layer) const;
    // An active object by name, or by a path from a root object ("Canvas/MainPanel").
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    // The same without the sorting and the copy, in no fixed order and with roots whose Destroy was
    // asked for: for a search made every frame that puts its finds in an order of its own.
    const std::vector<GameObject*>& UnorderedRoots() const { return roots_; }
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : order_)
            if (c && !c->destroyRequested_ && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    size_t ObjectCount() const { return liveObjects_; }
    size_t ComponentCount() const { return liveComponents_; }

    // Frame phases, called by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Ends objects whose Destroy is due: end of frame.
    void ProcessDestroys();

    GameObject* ResolveObject(SlotId id) const;
    Component* ResolveComponentSlot(SlotId id) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        uint32_t generation = 1;
    };
    struct TagBucket {
        std::vector<GameObject*> objects;
    };

    void Attach(GameObject& object, std::unique_ptr<Component> component);
    // Awake (first time) and OnEnable for a component whose object is active.
    void BringUp(Component& c);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void SetActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& c, bool enabled);
    void ReParented(GameObject& object, bool wasActiveInHierarchy);
    void Retag(GameObject& object, std::string_view tag);
    void Relayer(GameObject& object, int layer);
    using IndexPos = uint32_t GameObject::*;
    static void IndexAdd(std::vector<GameObject*>& bucket, GameObject& o, IndexPos pos);
    static void IndexRemove(std::vector<GameObject*>& bucket, GameObject& o, IndexPos pos);
    void MarkDestroyed(GameObject& root);
    void TearDown(GameObject& root);
    void FreeObject(GameObject& object);
    void FreeComponent(Component& c);
    void EndBuild();
    template <class F>
    void RunHook(Component::FrameHook hook, F&& call);
    GameObject* BuildTemplate(std::string_view path, Transform* parent);

    Engine& engine_;
    Scheduler& scheduler_;
    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> freeComponents_;
    std::vector<Component*> order_;  // creation order; null where a component was freed
    // The same for each per-frame hook, of the components that tick every frame; a component
    // leaves a list once it shows it does nothing at that hook.
    std::vector<Component*> hooked_[Component::kFrameHookCount];
    bool orderHasHoles_ = false;
    bool hooksHaveHoles_ = false;
    uint64_t nextCreationOrder_ = 1;
    size_t liveObjects_ = 0;
    size_t liveComponents_ = 0;

    std::unordered_map<std::string, TagBucket> tags_;
    std::vector<GameObject*> layers_[kLayerCount];
    std::vector<GameObject*> roots_;

    std::vector<Ref<Component>> startQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> builtComponents_;

    // Marked for destruction: their references already read as none, so they are kept by pointer
    // until the end of the frame frees them.
    std::vector<GameObject*> destroyedRoots_;
    std::vector<Component*> destroyedComponents_;
    struct DelayedDestroy {
        double due;
        ObjectRef object;
    };
    std::vector<DelayedDestroy> delayedDestroy_;

    std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

}  // namespace platform
