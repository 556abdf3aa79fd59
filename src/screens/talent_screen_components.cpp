/*
 * Registers the talent screen's three component kinds with the template factory, giving each a
 * function that pairs property names with members. Widgets are bound as references to other nodes,
 * while a slot's own data is written as plain values.
 */
#include "screens/talent_screen_components.h"

#include "platform/templates/property_binder.h"
#include "screens/random_items.h"
#include "screens/random_panel.h"
#include "screens/random_skill_msg.h"

namespace kaltor {

void RegisterTalentScreenComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    // Every property of the panel is a reference and none is a plain value. The quoted names are
    // the contract with the template, so a renamed member can keep its old key.
    factory.Register<RandomPanel>("RandomPanel", [](PropertyBinder<RandomPanel>& p) {
        p.Reference("button_Start", &RandomPanel::button_Start);
        p.Reference("button_Close", &RandomPanel::button_Close);
        p.Reference("text_Size", &RandomPanel::text_Size);
        p.Reference("text_Price", &RandomPanel::text_Price);
        p.Reference("text_AllMax", &RandomPanel::text_AllMax);
        p.Reference("point", &RandomPanel::point);
        p.Reference("buttonPoint", &RandomPanel::buttonPoint);
        p.Reference("showPanel", &RandomPanel::showPanel);
        p.Reference("button_Show", &RandomPanel::button_Show);
        p.Reference("icon", &RandomPanel::icon);
        p.Reference("title", &RandomPanel::title);
        p.Reference("msg_0", &RandomPanel::msg_0);
        p.Reference("msg_1", &RandomPanel::msg_1);
        p.Reference("msgbox", &RandomPanel::msgbox);
        p.Reference("guidePanel", &RandomPanel::guidePanel);
        p.Reference("text_Help_0", &RandomPanel::text_Help_0);
        p.Reference("text_Help_1", &RandomPanel::text_Help_1);
        p.Reference("text_Help_2", &RandomPanel::text_Help_2);
    });
    // A slot mixes three kinds of binding. Apply reads skilltype as an int and casts it, so the
    // numbers in a template must match the enumerators' values, and reordering Skilltype would
    // change what existing templates mean. Reference links the widgets, and Field stores addtion,
    // sprite and msgID on the slot itself.
    factory.Register<RandomItems>("RandomItems", [](PropertyBinder<RandomItems>& p) {
        // The stat kind by its number, as the skill tables write it.
        p.Apply<int>("skilltype",
                     [](RandomItems& slot, int type) { slot.skilltype = static_cast<Skilltype>(type); });
        p.Reference("button", &RandomItems::button);
        p.Reference("text_Level", &RandomItems::text_Level);
        p.Reference("text_Name", &RandomItems::text_Name);
        p.Reference("image", &RandomItems::image);
        p.Field("addtion", &RandomItems::addtion);
        p.Field("sprite", &RandomItems::sprite);
        p.Field("msgID", &RandomItems::msgID);
    });
    // The bubble exposes just its text widget to the template.
    factory.Register<RandomSkillMsg>("RandomSkillMsg", [](PropertyBinder<RandomSkillMsg>& p) {
        p.Reference("text", &RandomSkillMsg::text);
    });
}

}  // namespace kaltor
