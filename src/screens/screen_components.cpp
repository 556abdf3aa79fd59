/*
 * Registers the components of the screens with the factory, so that templates can name them and
 * set their members. Five types are bound here directly; the skill, talent, roulette and box
 * screens bring their own registration functions, called at the end with the same factory. Nothing
 * is created here: the functions passed in only describe which template name fills which member. A
 * member that is not listed keeps the value its class gives it unless code sets it.
 */
#include "screens/screen_components.h"

#include "platform/templates/property_binder.h"
#include "screens/box_screen_components.h"
#include "screens/chest_panel.h"
#include "screens/game_panel.h"
#include "screens/player_ui.h"
#include "screens/roulette_screen_components.h"
#include "screens/shop_panel.h"
#include "screens/skill_msg_ui.h"
#include "screens/skill_screen_components.h"
#include "screens/talent_screen_components.h"

namespace kaltor {

void RegisterScreenComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    // The strings repeat the member names letter for letter, including their mixed capitals. Near
    // twins such as extBar and ExpBar, or level and game_Level, are separate entries and must not
    // be swapped.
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
    // Both advertisement buttons have a text and a timer of their own, bound next to them: the
    // Coin set first, then the Exp set. Crossing a pair would compile all the same, because
    // members of the same type fit each other's names.
    factory.Register<ShopPanel>("ShopPanel", [](PropertyBinder<ShopPanel>& p) {
        p.Reference("button_Close", &ShopPanel::button_Close);
        p.Reference("button_Coin2000_Ad", &ShopPanel::button_Coin2000_Ad);
        p.Reference("text_FreeCoin", &ShopPanel::text_FreeCoin);
        p.Reference("text_TimerCoin", &ShopPanel::text_TimerCoin);
        p.Reference("button_Coin100000", &ShopPanel::button_Coin100000);
        p.Reference("button_Coin1000000", &ShopPanel::button_Coin1000000);
        p.Reference("button_Exp1_Ad", &ShopPanel::button_Exp1_Ad);
        p.Reference("text_FreeExp", &ShopPanel::text_FreeExp);
        p.Reference("text_TimerExp", &ShopPanel::text_TimerExp);
        p.Reference("button_Exp5", &ShopPanel::button_Exp5);
        p.Reference("button_Exp10", &ShopPanel::button_Exp10);
        p.Reference("text_Coin", &ShopPanel::text_Coin);
        p.Reference("text_Gem", &ShopPanel::text_Gem);
        p.Reference("dropAnim", &ShopPanel::dropAnim);
        p.Reference("video_0", &ShopPanel::video_0);
        p.Reference("video_1", &ShopPanel::video_1);
    });
    // The only type here that mixes both kinds of binding: the item parts and startRect are
    // references into the scene, while the A and B values and coinTemplate are fields.
    factory.Register<SkillMsgUI>("SkillMsgUI", [](PropertyBinder<SkillMsgUI>& p) {
        p.Reference("item_trans", &SkillMsgUI::item_trans);
        p.Reference("item", &SkillMsgUI::item);
        p.Reference("item_text", &SkillMsgUI::item_text);
        p.Field("itemA", &SkillMsgUI::itemA);
        p.Field("itemB", &SkillMsgUI::itemB);
        p.Field("textA", &SkillMsgUI::textA);
        p.Field("textB", &SkillMsgUI::textB);
        p.Field("coinTemplate", &SkillMsgUI::coinTemplate);
        p.Reference("startRect", &SkillMsgUI::startRect);
    });
    // The spelling in the string is what counts for a template: it has to say button_Clam,
    // button_Canel and button_Canel2 exactly as here.
    factory.Register<ChestPanel>("ChestPanel", [](PropertyBinder<ChestPanel>& p) {
        p.Reference("text_Title", &ChestPanel::text_Title);
        p.Reference("text_Msg", &ChestPanel::text_Msg);
        p.Reference("text_Coin", &ChestPanel::text_Coin);
        p.Reference("button_Video", &ChestPanel::button_Video);
        p.Reference("button_Clam", &ChestPanel::button_Clam);
        p.Reference("button_Canel", &ChestPanel::button_Canel);
        p.Reference("button_Canel2", &ChestPanel::button_Canel2);
    });
    // Place returns false while content is unset, so a template that leaves it out gets a marker
    // that never shows. The first delay is a constant of the class and cannot be set from a
    // template.
    factory.Register<PlayerUI>("PlayerUI", [](PropertyBinder<PlayerUI>& p) {
        p.Reference("content", &PlayerUI::content);
        p.Reference("g0", &PlayerUI::g0);
    });
    // A new component of one of these four screens belongs in that screen's own function; a new
    // screen needs its call added here, or its components are not registered by this function.
    RegisterSkillScreenComponents(factory);
    RegisterTalentScreenComponents(factory);
    RegisterRouletteScreenComponents(factory);
    RegisterBoxScreenComponents(factory);
}

}  // namespace kaltor
