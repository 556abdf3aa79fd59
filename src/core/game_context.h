#pragma once
// The engine the game runs on. The game's static managers reach the scene and the systems through
// it; the boot binds it once, tests bind their own.

#include "platform/engine.h"

namespace kaltor {

class GameContext {
public:
    static void Bind(platform::Engine* engine) { engine_ = engine; }
    static platform::Engine& engine() { return *engine_; }
    static bool bound() { return engine_ != nullptr; }
    template <class T>
    static T* system() {
        return engine_ ? engine_->system<T>() : nullptr;
    }

private:
    static inline platform::Engine* engine_ = nullptr;
};

}  // namespace kaltor
