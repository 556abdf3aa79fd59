#pragma once
// The weapon a monster carries: a child object whose component turns the monster's attack cycle into
// a concrete attack (a lunge, a strike, a volley, lasers, falling strikes). The monster knows only
// these three calls; each kind of weapon derives from this and answers the ones it needs. The base
// does nothing, so a weapon template without a kind of its own is a harmless stand-in.

#include "platform/scene/component.h"

#include <string>

namespace kaltor {

class EnemyAttack : public platform::Component {
public:
    // Once, when the weapon is attached: the monster's projectile resource path, its height and range.
    virtual void Init(const std::string& /*path*/, float /*h*/, float /*d*/) {}
    // One attack dealing `dam`, landing `waitTime` seconds from now.
    virtual void Fire(int /*dam*/, float /*waitTime*/) {}
    // The monster died: attacks still pending end here.
    virtual void Stop() {}
};

}  // namespace kaltor
