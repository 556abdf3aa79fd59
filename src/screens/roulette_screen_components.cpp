/*
 * Tells the component factory how the two roulette components are filled from a template. Each
 * Register call pairs the name used in templates with a type and a function that lists its
 * bindable properties: Reference ties a name to a widget or another component, Field to a plain
 * value. The strings are the contract with the template files, so renaming a member is harmless
 * while its string stays, but changing a string needs the templates changed with it.
 */
#include "screens/roulette_screen_components.h"

#include <string>

#include "platform/templates/property_binder.h"
#include "screens/gift_panel.h"
#include "screens/lucky_roll.h"

namespace kaltor {

void RegisterRouletteScreenComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    factory.Register<GiftPanel>("GiftPanel", [](PropertyBinder<GiftPanel>& p) {
        p.Reference("button_Close", &GiftPanel::button_Close);
        p.Reference("button_Start", &GiftPanel::button_Start);
        p.Reference("button_Free", &GiftPanel::button_Free);
        p.Reference("luckyRoll", &GiftPanel::luckyRoll);
        p.Field("background", &GiftPanel::background);
        // The five item sectors, 1 to 5: their frames and their series' pictures.
        for (int i = 0; i < GiftPanel::kItemSectors; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            // An array element has no member pointer of its own, so a setter stores the reference
            // instead. It captures the position by value because i is gone once the loop ends.
            p.Reference<platform::Image>("images_Bg_" + std::to_string(i + 1),
                                         [at](GiftPanel& g, platform::Image& image) {
                                             g.images_Bg[at] = platform::Ref<platform::Image>(&image);
                                         });
            p.Reference<platform::Image>("images_Icon_" + std::to_string(i + 1),
                                         [at](GiftPanel& g, platform::Image& image) {
                                             g.images_Icon[at] = platform::Ref<platform::Image>(&image);
                                         });
        }
        p.Reference("images_Up", &GiftPanel::images_Up);
        p.Reference("showPanel", &GiftPanel::showPanel);
        p.Reference("image_ShowBack", &GiftPanel::image_ShowBack);
        p.Reference("image_ShowIcon", &GiftPanel::image_ShowIcon);
        p.Reference("text_ShowName", &GiftPanel::text_ShowName);
        p.Reference("text_ShowQuality", &GiftPanel::text_ShowQuality);
        p.Reference("button_CloseShowPanel", &GiftPanel::button_CloseShowPanel);
        p.Reference("text_Price", &GiftPanel::text_Price);
        p.Reference("text_Shop", &GiftPanel::text_Shop);
        p.Reference("text_Coin", &GiftPanel::text_Coin);
        p.Reference("text_Timer", &GiftPanel::text_Timer);
        p.Reference("text_FreeLeft", &GiftPanel::text_FreeLeft);
        p.Reference("icon_video", &GiftPanel::icon_video);
    });
    // The wheel's sounds and motion values are fields, so a template can tune them without a
    // change in code.
    factory.Register<LuckyRoll>("LuckyRoll", [](PropertyBinder<LuckyRoll>& p) {
        p.Reference("RollPanel", &LuckyRoll::RollPanel);
        p.Field("clip", &LuckyRoll::clip);
        p.Field("clip_end", &LuckyRoll::clip_end);
        p.Field("MaxSpeed", &LuckyRoll::MaxSpeed);
        p.Field("accelerateTime", &LuckyRoll::accelerateTime);
        p.Field("speedUpTime", &LuckyRoll::speedUpTime);
        p.Field("k", &LuckyRoll::k);
    });
}

}  // namespace kaltor
