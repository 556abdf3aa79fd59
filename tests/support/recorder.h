#pragma once
// A small component that writes its life-cycle calls into a shared journal.

#include "platform/engine.h"

#include <string>
#include <vector>

namespace platform::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    Journal& journal_;
    std::string label_;
};

// The journal entries of one hook ("Update" keeps "a.Update", not "a.LateUpdate"), in order.
inline Journal Only(const Journal& j, const std::string& hook) {
    Journal out;
    for (const auto& e : j)
        if (e.substr(e.find('.') + 1) == hook) out.push_back(e);
    return out;
}

}  // namespace platform::testing
