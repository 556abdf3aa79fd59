#pragma once
// The engine's one source of random numbers, seeded once per run (from `--seed`) and reached by
// every component through engine().system<RandomSystem>().

#include "platform/engine.h"
#include "platform/random/random_source.h"

namespace platform {

class RandomSystem final : public EngineSystem {
public:
    explicit RandomSystem(int seed) : source_(seed) {}
    RandomSource& source() { return source_; }

private:
    RandomSource source_;
};

}  // namespace platform
