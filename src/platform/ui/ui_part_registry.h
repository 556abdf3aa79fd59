#pragma once
// Every layout group, size fitter, scroll view and focus scope that exists, kept as they are made and freed.
// The UI checks them before every frame; a canvas holds hundreds of nodes (a bar and a label over
// each monster) and only a handful of these parts, so the check visits the parts instead of every
// node. A part found here is only a candidate: whether it counts (under which canvas, active,
// enabled) is read from the scene each time, as a walk over the tree would. Like the scene itself,
// it is used from the main thread only.

#include <vector>

namespace platform {

class ContentSizeFitter;
class FocusScope;
class GameObject;
class LayoutGroup;
class ScrollRect;

template <class T>
class UiPartRegistry {
public:
    static void Add(T* part) { List().push_back(part); }
    static void Remove(T* part) { std::erase(List(), part); }
    static const std::vector<T*>& All() { return List(); }

private:
    // Never destroyed: a part freed late in the program's exit must still find its list.
    static std::vector<T*>& List() {
        static auto* list = new std::vector<T*>;
        return *list;
    }
};

// Whether `object` is `root` or lies under it with it and every node between them active and not
// being destroyed: the nodes a walk from `root` that skips inactive subtrees reaches.
bool ReachedFrom(const GameObject& root, const GameObject& object);

}  // namespace platform
