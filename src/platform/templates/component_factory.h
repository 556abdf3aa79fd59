#pragma once
// Component types by the names template files give them. A new factory knows the runtime's own
// components (docs/templates.md lists them with their properties); the game adds its own before the
// templates are loaded:
//
//   factory.Register<PrivacyPanel>("PrivacyPanel");                   // no properties
//   factory.Register<Spawner>("Spawner", [](PropertyBinder<Spawner>& p) {
//       p.Field("interval", &Spawner::interval);                      // read and checked at load
//   });
//   factory.Register<Shop>("Shop", [](Shop& shop, const JsonIn& props, TemplateContext& ctx) {
//       ReadTemplateField(props, "tab", shop.tab);                   // read on every instantiation
//   });
//
// A second registration of a name replaces the first.

#include "platform/json/json_in.h"
#include "platform/templates/property_binder.h"
#include "platform/templates/template_context.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class RectTransform;

// Turns the properties of one component entry into its recipe, once, at load. Problems are reported
// through `props` (they name the file, node, component and property); a template with any is refused.
using ComponentCompiler = std::function<ComponentRecipe(const JsonIn& props, TemplateLoadContext& load)>;

namespace template_detail {
// Runs a late applier on the kept properties and reports (once) what it found wrong.
void ApplyKeptProperties(JsonDocument& document, TemplateContext& context,
                         const std::function<void(const JsonIn&)>& apply);
}  // namespace template_detail

class ComponentFactory {
public:
    // With the runtime's components registered.
    ComponentFactory();

    // A component without properties; any property given is reported.
    template <class T>
    void Register(std::string type) {
        Register<T>(std::move(type), [](PropertyBinder<T>&) {});
    }

    // `properties` is either bind(PropertyBinder<T>&), run at load, or
    // apply(T&, const JsonIn& props, TemplateContext&), run on every instantiation after the component
    // was added (its problems are reported once, when first met; nothing checks unknown names).
    template <class T, class F>
    void Register(std::string type, F properties) {
        static_assert(std::is_base_of_v<Component, T>, "only components are added to template nodes");
        static_assert(std::is_default_constructible_v<T>,
                      "a template component is made with no arguments; use RegisterCompiler for others");
        if constexpr (std::is_invocable_v<F&, PropertyBinder<T>&>) {
            RegisterCompiler(
                type,
                [bind = std::move(properties), type](const JsonIn& props, TemplateLoadContext& load) {
                    PropertyBinder<T> binder(props, load, type);
                    bind(binder);
                    return binder.Recipe();
                },
                typeid(T));
        } else if constexpr (std::is_invocable_v<F&, T&, const JsonIn&, TemplateContext&>) {
            RegisterCompiler(
                type,
                [apply = std::move(properties)](const JsonIn&, TemplateLoadContext& load) -> ComponentRecipe {
                    return [apply, document = load.document()](GameObject& object,
                                                               TemplateContext& ctx) -> Component& {
                        T& component = object.AddComponent<T>();
                        template_detail::ApplyKeptProperties(
                            *document, ctx, [&](const JsonIn& props) { apply(component, props, ctx); });
                        return component;
                    };
                },
                typeid(T));
        } else {
            static_assert(std::is_invocable_v<F&, PropertyBinder<T>&>,
                          "properties take (PropertyBinder<T>&) or (T&, const JsonIn&, TemplateContext&)");
        }
    }

    // The general form, for components made with arguments or several components per entry. `type`
    // names the component type for messages about references to it.
    void RegisterCompiler(std::string name, ComponentCompiler compiler, std::type_index type = typeid(void));

    const ComponentCompiler* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    // The name a component type was registered under; "" when it was not.
    std::string_view NameOf(std::type_index type) const;

private:
    std::map<std::string, ComponentCompiler, std::less<>> compilers_;
    std::map<std::type_index, std::string> names_;
};

// The runtime's components, as a new factory has them.
void RegisterUiComponents(ComponentFactory& factory);
void RegisterSceneComponents(ComponentFactory& factory);
// A node's "rect": anchorMin, anchorMax, pivot, pos (anchoredPosition), size (sizeDelta).
void BindRectTransform(PropertyBinder<RectTransform>& rect);

}  // namespace platform
