#include "screens/screen_components.h"

#include "platform/templates/property_binder.h"
#include "screens/game_panel.h"
#include "screens/player_ui.h"

namespace kaltor {

void RegisterScreenComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    factory.Register<GamePanel>("GamePanel", [](PropertyBinder<GamePanel>& p) {
        p.Reference("exp", &GamePanel::exp);
        p.Reference("level", &GamePanel::level);
        p.Reference("game_Level", &GamePanel::game_Level);
        p.Reference("coinText", &GamePanel::coinText);
        p.Reference("gemText", &GamePanel::gemText);
        p.Reference("extBar", &GamePanel::extBar);
        p.Reference("button_Bag", &GamePanel::button_Bag);
        p.Reference("button_Skill", &GamePanel::button_Skill);
        p.Reference("button_Set", &GamePanel::button_Set);
        p.Reference("button_Shop", &GamePanel::button_Shop);
        p.Reference("CoinBar", &GamePanel::CoinBar);
        p.Reference("GemBar", &GamePanel::GemBar);
        p.Reference("ExpBar", &GamePanel::ExpBar);
        p.Reference("bag_Point", &GamePanel::bag_Point);
        p.Reference("skill_Point", &GamePanel::skill_Point);
        p.Reference("image_Bag_Add", &GamePanel::image_Bag_Add);
        p.Reference("image_Bag_Add_Bg", &GamePanel::image_Bag_Add_Bg);
        p.Reference("joystick", &GamePanel::joystick);
        p.Reference("dropAnim", &GamePanel::dropAnim);
    });
    factory.Register<PlayerUI>("PlayerUI", [](PropertyBinder<PlayerUI>& p) {
        p.Reference("content", &PlayerUI::content);
        p.Reference("g0", &PlayerUI::g0);
    });
}

}  // namespace kaltor
