/*
 * Binds the stick and the two followers to the template keys that set them up. Only tuning values
 * and picture links are exposed; what the components find or measure for themselves at run time is
 * left out.
 */
#include "combat/joystick_components.h"

#include "combat/camera_follow.h"
#include "combat/joystick.h"

#include "platform/templates/property_binder.h"
#include "platform/ui/rect_transform.h"

namespace kaltor {

void RegisterJoystickComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    factory.Register<GUIJoyStick>("GUIJoyStick", [](PropertyBinder<GUIJoyStick>& p) {
        p.Reference("joystickRing", &GUIJoyStick::joystickRing);
        p.Reference("joystickPoint", &GUIJoyStick::joystickPoint);
        p.Field("range", &GUIJoyStick::range);
    });
    factory.Register<Joystick>("Joystick",
                               [](PropertyBinder<Joystick>& p) { p.Reference("stick", &Joystick::stick); });
    // `player` has no key, so a camera made from a template finds the hero by his tag.
    factory.Register<CameraFllow>("CameraFllow", [](PropertyBinder<CameraFllow>& p) {
        p.Field("speed", &CameraFllow::speed);
        p.Field("offsetIdle", &CameraFllow::offsetIdle);
        p.Field("lookAt", &CameraFllow::lookAt);
        p.Field("isSkill", &CameraFllow::isSkill);
        p.Field("lookAtAdd", &CameraFllow::lookAtAdd);
    });
    // `offset` is not bound because FllowPlayer overwrites it with the measured distance when it
    // first finds the hero.
    factory.Register<FllowPlayer>(
        "FllowPlayer", [](PropertyBinder<FllowPlayer>& p) { p.Field("speed", &FllowPlayer::speed); });
}

}  // namespace kaltor
