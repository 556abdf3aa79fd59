/*
 * Tells the component factory how to fill the box screen's two types from a template. Each
 * registration pairs a type name with a callback, and the callback pairs text keys with member
 * pointers. Nothing is stored here and no widget is touched.
 */
#include "screens/box_screen_components.h"

#include "platform/templates/property_binder.h"
#include "screens/box_equi_item.h"
#include "screens/box_panel.h"

namespace kaltor {

void RegisterBoxScreenComponents(platform::ComponentFactory& factory) {
    using platform::PropertyBinder;
    // Keys are spelled exactly like the members, odd spellings such as "image_Box_Opend" included.
    // They are plain strings, so renaming a member does not change its key, and a changed key has
    // to be changed in the templates too.
    factory.Register<BoxPanel>("BoxPanel", [](PropertyBinder<BoxPanel>& p) {
        p.Reference("button_Close", &BoxPanel::button_Close);
        p.Reference("button_BoxMin_Ad", &BoxPanel::button_BoxMin_Ad);
        p.Reference("button_BoxPlus_Ad", &BoxPanel::button_BoxPlus_Ad);
        p.Reference("button_BoxMin", &BoxPanel::button_BoxMin);
        p.Reference("button_BoxPlus", &BoxPanel::button_BoxPlus);
        p.Reference("button_BoxProMax", &BoxPanel::button_BoxProMax);
        p.Reference("button_BoxMin_Shop", &BoxPanel::button_BoxMin_Shop);
        p.Reference("button_BoxPlus_Shop", &BoxPanel::button_BoxPlus_Shop);
        p.Reference("button_BoxProMax_Shop", &BoxPanel::button_BoxProMax_Shop);
        p.Reference("button_BoxMin_Key", &BoxPanel::button_BoxMin_Key);
        p.Reference("button_BoxPlus_Key", &BoxPanel::button_BoxPlus_Key);
        p.Reference("text_Min_Key", &BoxPanel::text_Min_Key);
        p.Reference("text_Plus_Key", &BoxPanel::text_Plus_Key);
        p.Reference("text_Plus_Time", &BoxPanel::text_Plus_Time);
        p.Reference("text_Gem", &BoxPanel::text_Gem);
        p.Reference("text_Min_Price", &BoxPanel::text_Min_Price);
        p.Reference("text_Plus_Price", &BoxPanel::text_Plus_Price);
        p.Reference("text_ProMax_Price", &BoxPanel::text_ProMax_Price);
        p.Reference("showPanel", &BoxPanel::showPanel);
        p.Reference("singlePanel", &BoxPanel::singlePanel);
        p.Reference("multiplePanel", &BoxPanel::multiplePanel);
        p.Reference("button_CloseShowPanel", &BoxPanel::button_CloseShowPanel);
        p.Reference("text_ShowTitle", &BoxPanel::text_ShowTitle);
        // This one refers to a BoxEquiItem component, the type registered below, not to a platform
        // widget. The cells of the ten-item view have no key here, as the panel keeps them in a
        // private list.
        p.Reference("singleItem", &BoxPanel::singleItem);
        p.Reference("box", &BoxPanel::box);
        p.Reference("image_Box_Closed", &BoxPanel::image_Box_Closed);
        p.Reference("image_Box_Opend", &BoxPanel::image_Box_Opend);
        p.Reference("image_Box_Up", &BoxPanel::image_Box_Up);
        p.Reference("image_Light", &BoxPanel::image_Light);
        // Field takes plain values where Reference takes Ref members. Position carries the meaning
        // in these lists: quality for bg and colors, box kind for the three color_Box lists, so a
        // template must keep their order.
        p.Field("bg", &BoxPanel::bg);
        p.Field("colors", &BoxPanel::colors);
        p.Field("color_Box_Closed", &BoxPanel::color_Box_Closed);
        p.Field("color_Box_Opend", &BoxPanel::color_Box_Opend);
        p.Field("color_Box_Up", &BoxPanel::color_Box_Up);
        p.Field("clip_Open", &BoxPanel::clip_Open);
        p.Field("clip_Get", &BoxPanel::clip_Get);
    });
    factory.Register<BoxEquiItem>("BoxEquiItem", [](PropertyBinder<BoxEquiItem>& p) {
        p.Reference("image_Bg", &BoxEquiItem::image_Bg);
        p.Reference("image_Icon", &BoxEquiItem::image_Icon);
    });
}

}  // namespace kaltor
