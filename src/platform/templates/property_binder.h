#pragma once
// Binds the properties of one component entry in a template file to a component type, at load:
// every value is read and checked once, when the file is loaded, and kept as a step that sets it on
// each instance. A property the binder was not told about is reported (a typo must not pass
// silently).
//
//   factory.Register<HealthBar>("HealthBar", [](PropertyBinder<HealthBar>& p) {
//       p.Field("maxHealth", &HealthBar::maxHealth);
//       p.Apply<Color>("tint", [](HealthBar& bar, const Color& c) { bar.SetTint(c); });
//       p.Reference<Text>("label", &HealthBar::label);  // a node path, resolved after the tree is built
//   });

#include "platform/json/json_in.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"
#include "platform/templates/template_context.h"
#include "platform/templates/template_values.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// Adds a component to an object of an instance and sets its properties; made once per component entry
// at load.
using ComponentRecipe = std::function<Component&(GameObject& object, TemplateContext& context)>;

template <class T>
class PropertyBinder {
public:
    using Step = std::function<void(T&, TemplateContext&)>;

    // `owner` names the component (or "Image.fill" for a group) in messages.
    PropertyBinder(const JsonIn& props, TemplateLoadContext& load, std::string owner)
        : props_(props), load_(load), owner_(std::move(owner)) {}
    PropertyBinder(const PropertyBinder&) = delete;
    PropertyBinder& operator=(const PropertyBinder&) = delete;

    // The property `name` is stored into `member` (of T or of a base of it).
    template <class V, class C>
    requires std::is_base_of_v<C, T>
    void Field(std::string_view name, V C::*member) {
        Apply<V>(name, [member](T& t, const V& value) { t.*member = value; });
    }

    // The property `name` is read as a V and handed to apply(T&, const V&), for setters.
    template <class V, class F>
    void Apply(std::string_view name, F apply) {
        JsonIn in = Take(name);
        if (!in) return;
        V value{};
        if (!ReadTemplateValue(in, value)) return;
        steps_.push_back([apply = std::move(apply), value = std::move(value)](T& t, TemplateContext&) {
            apply(t, value);
        });
    }

    // The property `name` is an object whose members bind to the struct `member` (only the ones given
    // change it).
    template <class S, class C, class F>
    requires std::is_base_of_v<C, T>
    void Group(std::string_view name, S C::*member, F bind) {
        JsonIn in = Take(name);
        if (!in || !in.ExpectObject()) return;
        PropertyBinder<S> nested(in, load_, owner_ + "." + std::string(name));
        bind(nested);
        for (auto& step : nested.TakeSteps())
            steps_.push_back(
                [member, step = std::move(step)](T& t, TemplateContext& ctx) { step(t.*member, ctx); });
    }

    // The property `name` is a node path (from the template root) to a node with a U, stored into
    // `member` once the tree is built.
    template <class U, class C>
    requires std::is_base_of_v<C, T>
    void Reference(std::string_view name, Ref<U> C::*member) {
        Reference<U>(name, [member](T& t, U& target) { t.*member = Ref<U>(&target); });
    }

    // As above, handing the U to assign(T&, U&).
    template <class U, class F>
    void Reference(std::string_view name, F assign) {
        static_assert(std::is_base_of_v<Component, T>, "node references are properties of components");
        static_assert(std::is_base_of_v<Component, U>, "a node reference points at a component of that node");
        JsonIn in = Take(name);
        if (!in) return;
        auto target = std::make_shared<ReferenceTarget>();
        if (!ReadTemplateValue(in, target->path) || !load_.NoteNodePath(in, name, target->path)) return;
        target->where = load_.WhereProperty(name);
        target->typeName = load_.TypeName(typeid(U));
        steps_.push_back([assign = std::move(assign), target](T& t, TemplateContext& ctx) {
            ctx.AfterBuild([&ctx, self = Ref<T>(&t), &assign, target] {
                T* owner = self.get();
                GameObject* node = owner ? ctx.FindNode(target->path, target->where) : nullptr;
                if (!node) return;
                if (U* found = node->GetComponent<U>()) return assign(*owner, *found);
                ctx.Report(
                    fmt::format("{}: node \"{}\" of template \"{}\" has no {}; the reference stays empty",
                                target->where, target->path, ctx.templatePath(), target->typeName));
            });
        });
    }

    // Marks `name` as known and gives its value (an absent handle when it is not given), for custom
    // reading at load. The handle is valid while the binder is.
    JsonIn Take(std::string_view name) {
        known_.emplace_back(name);
        return props_.Field(name);
    }
    // A step for every instance, whatever the properties.
    void Always(Step step) { steps_.push_back(std::move(step)); }

    TemplateLoadContext& load() { return load_; }
    const std::string& owner() const { return owner_; }

    // Reports the properties nobody asked for, then hands over the steps.
    std::vector<Step> TakeSteps() {
        CheckTemplateFields(props_, owner_, known_);
        return std::move(steps_);
    }

    // A recipe that adds a T and runs the steps on it.
    ComponentRecipe Recipe() {
        static_assert(std::is_base_of_v<Component, T>, "only components are added to template nodes");
        return [steps = TakeSteps()](GameObject& object, TemplateContext& ctx) -> Component& {
            T& component = object.AddComponent<T>();
            for (const Step& step : steps) step(component, ctx);
            return component;
        };
    }

private:
    struct ReferenceTarget {
        std::string path;
        std::string where;
        std::string typeName;
    };

    const JsonIn& props_;
    TemplateLoadContext& load_;
    std::string owner_;
    std::vector<std::string> known_;
    std::vector<Step> steps_;
};

}  // namespace platform
