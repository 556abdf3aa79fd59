#pragma once
// A decorative blade that circles an object and darts at a monster that comes near it, then flies
// back and circles again. It deals no damage.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kaltor {

class parabola : public platform::Component {
public:
    enum State { Circling = 0, Striking = 1, Returning = 2 };

    platform::ObjectRef target;  // what it circles
    platform::ObjectRef enemy;   // what it darts at
    float attackdistance = 5;    // the enemy this near the target draws a strike (a scene value)
    float backSpeed = 2;
    float attackSpeed = 3;  // units per second, out and back
    float attackCoolTimer = 0.5f;
    float r = 2;       // distance from the target, drawn at start
    float step = 200;  // degrees per second around the target
    float timer = 3;
    int state = Circling;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kaltor
