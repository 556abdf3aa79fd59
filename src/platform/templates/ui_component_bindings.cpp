// The UI's components as template files name them. Property names are the C++ members'; node
// references (a scroll view's content, a toggle's checkmark) are node paths from the template root.

#include "platform/templates/component_factory.h"
#include "platform/templates/runtime_enum_names.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_canvas.h"

namespace platform {

namespace {

// Binds what every widget built on Selectable has in common. Button, Toggle, InputField and
// Dropdown call it first and then add their own properties, so a name added here becomes available
// to all four. T is the concrete widget while the members are named through Selectable, so T must
// derive from it.
template <class T>
void BindSelectable(PropertyBinder<T>& p) {
    p.Field("interactable", &Selectable::interactable);
    // The inner binder works on the ColorTint, not on the widget, so these three names belong
    // inside "colors" and cannot clash with the widget's own properties.
    p.Group("colors", &Selectable::colors, [](PropertyBinder<ColorTint>& c) {
        c.Field("normal", &ColorTint::normal);
        c.Field("pressed", &ColorTint::pressed);
        c.Field("disabled", &ColorTint::disabled);
    });
    p.Reference("targetGraphic", &Selectable::targetGraphic);
}

// The part that rows, columns and grids share. Spacing is left out because it is a separate member
// in HorizontalOrVerticalLayoutGroup and in GridLayoutGroup, so each side binds its own.
template <class T>
void BindLayoutGroup(PropertyBinder<T>& p) {
    p.Group("padding", &LayoutGroup::padding, [](PropertyBinder<RectOffset>& o) {
        o.Field("left", &RectOffset::left);
        o.Field("right", &RectOffset::right);
        o.Field("top", &RectOffset::top);
        o.Field("bottom", &RectOffset::bottom);
    });
    p.Field("childAlignment", &LayoutGroup::childAlignment);
}

// Adds to the common layout properties those of a single line of children. T must derive from
// HorizontalOrVerticalLayoutGroup; the grid does not go through here and calls BindLayoutGroup
// directly.
template <class T>
void BindRowOrColumn(PropertyBinder<T>& p) {
    BindLayoutGroup(p);
    p.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    p.Field("controlChildWidth", &HorizontalOrVerticalLayoutGroup::controlChildWidth);
    p.Field("controlChildHeight", &HorizontalOrVerticalLayoutGroup::controlChildHeight);
}

}  // namespace

// Sits outside the unnamed namespace, unlike the helpers above, so that other source files can
// call it for a node's "rect". Two names are shorter than their members: "pos" sets
// anchoredPosition and "size" sets sizeDelta. The failure message in RegisterUiComponents lists
// these five names, so a change here has to be made there too.
void BindRectTransform(PropertyBinder<RectTransform>& p) {
    p.Field("anchorMin", &RectTransform::anchorMin);
    p.Field("anchorMax", &RectTransform::anchorMax);
    p.Field("pivot", &RectTransform::pivot);
    p.Field("pos", &RectTransform::anchoredPosition);
    p.Field("size", &RectTransform::sizeDelta);
}

// Ties each template name to a C++ type and to the lambda that binds its properties. The strings
// are what template files contain: renaming a C++ member is harmless as long as its string stays,
// while changing a string breaks the files that use it.
void RegisterUiComponents(ComponentFactory& factory) {
    // A node's RectTransform comes from its "rect"; the name is known so that messages about
    // references can name the type, and a file listing it as a component is told where it goes.
    factory.RegisterCompiler(
        "RectTransform",
        [](const JsonIn& props, TemplateLoadContext&) -> ComponentRecipe {
            props.Fail(
                "a node's RectTransform is given by its \"rect\" (anchorMin, anchorMax, pivot, pos, size), "
                "not as a component");
            // The compiler lambda has to yield a ComponentRecipe, so it returns one that adds a
            // plain RectTransform. Nothing is read from the properties here; they serve only to
            // report the failure.
            return [](GameObject& object, TemplateContext&) -> Component& {
                return object.AddComponent<RectTransform>();
            };
        },
        typeid(RectTransform));
    factory.Register<UiCanvas>("UiCanvas", [](PropertyBinder<UiCanvas>& p) {
        p.Field("referenceResolution", &UiCanvas::referenceResolution);
        p.Field("sortOrder", &UiCanvas::sortOrder);
    });
    factory.Register<Image>("Image", [](PropertyBinder<Image>& p) {
        p.Field("sprite", &Image::sprite);
        p.Field("color", &Image::color);
        p.Group("fill", &Image::fill, [](PropertyBinder<ImageFill>& f) {
            f.Field("method", &ImageFill::method);
            f.Field("origin", &ImageFill::origin);
            // Goes through Apply rather than Field so that the number is limited on the way in:
            // 1.5 is stored as 1 and -0.2 as 0.
            f.Apply<float>("amount", [](ImageFill& fill, float amount) { fill.amount = Clamp01(amount); });
            f.Field("clockwise", &ImageFill::clockwise);
        });
        p.Field("raycastTarget", &Image::raycastTarget);
    });
    factory.Register<Text>("Text", [](PropertyBinder<Text>& p) {
        p.Field("text", &Text::text);
        p.Field("fontSize", &Text::fontSize);
        p.Field("color", &Text::color);
        p.Field("alignment", &Text::alignment);
        p.Field("richText", &Text::richText);
        p.Field("wrap", &Text::wrap);
        p.Field("bestFit", &Text::bestFit);
        p.Field("minSize", &Text::minSize);
        p.Field("maxSize", &Text::maxSize);
        p.Field("raycastTarget", &Text::raycastTarget);
    });
    // Nothing is bound beyond the shared part: onClick is an event, which code subscribes to, and
    // not a value a template could give.
    factory.Register<Button>("Button", [](PropertyBinder<Button>& p) { BindSelectable(p); });
    factory.Register<Toggle>("Toggle", [](PropertyBinder<Toggle>& p) {
        BindSelectable(p);
        // Uses the setter that does not notify, so that giving a toggle its initial state is not
        // reported as a change.
        p.Apply<bool>("isOn", [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); });
        // Setting the checkmark again shows or hides it to match the state the toggle is in.
        p.Reference<Image>("checkmark", [](Toggle& t, Image& mark) {
            t.checkmark = Ref<Image>(&mark);
            t.SetIsOnWithoutNotify(t.isOn());
        });
        // Joins through SetGroup instead of assigning a member, so the toggle's own code handles
        // the membership.
        p.Reference<ToggleGroup>("group", [](Toggle& t, ToggleGroup& group) { t.SetGroup(&group); });
    });
    factory.Register<ToggleGroup>("ToggleGroup", [](PropertyBinder<ToggleGroup>& p) {
        p.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    });
    factory.Register<ScrollRect>("ScrollRect", [](PropertyBinder<ScrollRect>& p) {
        p.Reference("content", &ScrollRect::content);
        p.Reference("viewport", &ScrollRect::viewport);
        p.Field("horizontal", &ScrollRect::horizontal);
        p.Field("vertical", &ScrollRect::vertical);
        p.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    });
    factory.Register<InputField>("InputField", [](PropertyBinder<InputField>& p) {
        BindSelectable(p);
        p.Field("characterLimit", &InputField::characterLimit);
        // Set through a method for the same reason as a toggle's "isOn": the initial text is not
        // an edit by the player.
        p.Apply<std::string>("text",
                             [](InputField& f, const std::string& text) { f.SetTextWithoutNotify(text); });
        p.Reference("textComponent", &InputField::textComponent);
        p.Reference("placeholder", &InputField::placeholder);
    });
    factory.Register<Dropdown>("Dropdown", [](PropertyBinder<Dropdown>& p) {
        BindSelectable(p);
        // Bound ahead of "value", and worth keeping there: the value is clamped to the options
        // present when it is set, so a value of 2 needs at least three options in place.
        p.Field("options", &Dropdown::options);
        // Calls Assign with notify off, so onValueChanged stays silent. The caption reference is
        // bound only after this, but Dropdown::Start refreshes the shown value again, so the
        // caption does not depend on that order.
        p.Apply<int>("value", [](Dropdown& d, int value) { d.SetValueWithoutNotify(value); });
        p.Reference("captionText", &Dropdown::captionText);
        p.Field("itemHeight", &Dropdown::itemHeight);
        p.Field("itemFontSize", &Dropdown::itemFontSize);
        p.Field("listColor", &Dropdown::listColor);
        p.Field("itemColor", &Dropdown::itemColor);
        p.Field("selectedItemColor", &Dropdown::selectedItemColor);
        p.Field("itemTextColor", &Dropdown::itemTextColor);
    });
    factory.Register<FocusScope>("FocusScope", [](PropertyBinder<FocusScope>& p) {
        p.Field("modal", &FocusScope::modal);
        // A plain string, not a Reference, and so is "backButton". FocusNavigator looks both up
        // when it needs them, starting from the scope's own node and not from the template root. A
        // path that leads nowhere is therefore no loading error here; the lookup just finds no
        // widget.
        p.Field("defaultFocus", &FocusScope::defaultFocus);
        p.Field("backButton", &FocusScope::backButton);
    });
    factory.Register<CanvasGroup>("CanvasGroup", [](PropertyBinder<CanvasGroup>& p) {
        // These flags act on the whole branch and are separate from a widget's own "interactable".
        // They also matter for focus: an enabled group with either flag false keeps a FocusScope
        // on or below its node from being chosen as the top one.
        p.Field("alpha", &CanvasGroup::alpha);
        p.Field("interactable", &CanvasGroup::interactable);
        p.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    });
    // Rows and columns take identical properties; only the registered type decides the direction.
    factory.Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", [](PropertyBinder<HorizontalLayoutGroup>& p) { BindRowOrColumn(p); });
    factory.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                          [](PropertyBinder<VerticalLayoutGroup>& p) { BindRowOrColumn(p); });
    factory.Register<GridLayoutGroup>("GridLayoutGroup", [](PropertyBinder<GridLayoutGroup>& p) {
        BindLayoutGroup(p);
        p.Field("cellSize", &GridLayoutGroup::cellSize);
        p.Field("spacing", &GridLayoutGroup::spacing);
        p.Field("constraint", &GridLayoutGroup::constraint);
        p.Field("constraintCount", &GridLayoutGroup::constraintCount);
    });
    factory.Register<LayoutElement>("LayoutElement", [](PropertyBinder<LayoutElement>& p) {
        p.Field("preferredWidth", &LayoutElement::preferredWidth);
        p.Field("preferredHeight", &LayoutElement::preferredHeight);
        p.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    });
    factory.Register<ContentSizeFitter>("ContentSizeFitter", [](PropertyBinder<ContentSizeFitter>& p) {
        p.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
        p.Field("verticalFit", &ContentSizeFitter::verticalFit);
    });
    // Registered without a binding lambda, as it offers templates no properties.
    factory.Register<RectMask>("RectMask");
}

}  // namespace platform
