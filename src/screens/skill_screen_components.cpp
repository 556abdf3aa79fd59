/*
 * Tells the template factory how to fill the skill screen's panel and its rows, pairing each
 * property name with the member it sets.
 */
#include "screens/skill_screen_components.h"

#include "platform/templates/property_binder.h"
#include "screens/skill_list_item.h"
#include "screens/skill_panel.h"

namespace kaltor {

void RegisterSkillScreenComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    // The quoted names are the keys templates use, so changing one means changing the templates
    // too. curry and itemLists are not bound, because SkillPanel fills them itself in Awake.
    factory.Register<SkillPanel>("SkillPanel", [](PropertyBinder<SkillPanel>& p) {
        p.Reference("Content", &SkillPanel::Content);
        p.Reference("scroll", &SkillPanel::scroll);
        p.Reference("upLevel", &SkillPanel::upLevel);
        p.Reference("text_Coin", &SkillPanel::text_Coin);
        p.Reference("text_Gem", &SkillPanel::text_Gem);
        p.Reference("closeBt", &SkillPanel::closeBt);
    });
    // One of these is expected on each row SkillPanel instantiates. The shared upLevel picture has
    // no key here, as the panel hands it over through Show.
    factory.Register<SkillListItem>("SkillListItem", [](PropertyBinder<SkillListItem>& p) {
        p.Reference("text_Title", &SkillListItem::text_Title);
        p.Reference("text_Msg", &SkillListItem::text_Msg);
        p.Reference("text_Describe", &SkillListItem::text_Describe);
        p.Reference("text_Level", &SkillListItem::text_Level);
        p.Reference("icon", &SkillListItem::icon);
        p.Reference("text_Price", &SkillListItem::text_Price);
        p.Reference("button_Coin", &SkillListItem::button_Coin);
        p.Reference("button_Shop", &SkillListItem::button_Shop);
        p.Reference("point", &SkillListItem::point);
        p.Reference("UnlockBt", &SkillListItem::UnlockBt);
        p.Reference("Unlocktext", &SkillListItem::Unlocktext);
    });
}

}  // namespace kaltor
