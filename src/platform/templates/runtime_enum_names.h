/*
 * Gives each runtime enumeration that template files may name a table of text and value pairs, as
 * a specialisation of TemplateEnumNames. Code that reads an enumeration picks its table by type at
 * compile time, as the animator controller reader does for parameter types and condition modes.
 * Each specialisation has to be declared before the first use that would instantiate the template
 * for that type, so code reading these enumerations includes this header first.
 */
#pragma once
// The names template files use for the runtime's enumerations: the enumerators as written in C++.

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/render_frame.h"
#include "platform/templates/template_values.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_geometry.h"

#include <string_view>
#include <utility>

namespace platform {

template <>
struct TemplateEnumNames<UiAlignment> {
    // A static constexpr member is implicitly inline, so the header can be included in many source
    // files without duplicate definitions. The views point at string literals, which live as long
    // as the program.
    static constexpr std::pair<std::string_view, UiAlignment> kNames[] = {
        {"UpperLeft", UiAlignment::UpperLeft},       {"UpperCenter", UiAlignment::UpperCenter},
        {"UpperRight", UiAlignment::UpperRight},     {"MiddleLeft", UiAlignment::MiddleLeft},
        {"MiddleCenter", UiAlignment::MiddleCenter}, {"MiddleRight", UiAlignment::MiddleRight},
        {"LowerLeft", UiAlignment::LowerLeft},       {"LowerCenter", UiAlignment::LowerCenter},
        {"LowerRight", UiAlignment::LowerRight},
    };
};

template <>
struct TemplateEnumNames<ImageFillMethod> {
    static constexpr std::pair<std::string_view, ImageFillMethod> kNames[] = {
        {"Horizontal", ImageFillMethod::Horizontal},
        {"Vertical", ImageFillMethod::Vertical},
        {"Radial360", ImageFillMethod::Radial360},
    };
};

// The table knows nothing of the fill method, so all four sides are accepted as names whichever
// method stands beside them.
template <>
struct TemplateEnumNames<ImageFillOrigin> {
    static constexpr std::pair<std::string_view, ImageFillOrigin> kNames[] = {
        {"Left", ImageFillOrigin::Left},
        {"Right", ImageFillOrigin::Right},
        {"Bottom", ImageFillOrigin::Bottom},
        {"Top", ImageFillOrigin::Top},
    };
};

// The enumeration is nested in GridLayoutGroup, but files write only the last part, such as
// "FixedRowCount".
template <>
struct TemplateEnumNames<GridLayoutGroup::Constraint> {
    static constexpr std::pair<std::string_view, GridLayoutGroup::Constraint> kNames[] = {
        {"Flexible", GridLayoutGroup::Constraint::Flexible},
        {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
        {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount},
    };
};

template <>
struct TemplateEnumNames<ContentSizeFitter::FitMode> {
    static constexpr std::pair<std::string_view, ContentSizeFitter::FitMode> kNames[] = {
        {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
        {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize},
    };
};

template <>
struct TemplateEnumNames<CameraClear> {
    static constexpr std::pair<std::string_view, CameraClear> kNames[] = {
        {"SolidColor", CameraClear::SolidColor},
        {"DepthOnly", CameraClear::DepthOnly},
        {"Nothing", CameraClear::Nothing},
    };
};

template <>
struct TemplateEnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<std::string_view, AnimatorUpdateMode> kNames[] = {
        {"Normal", AnimatorUpdateMode::Normal},
        {"UnscaledTime", AnimatorUpdateMode::UnscaledTime},
    };
};

// ReadParameter requires one of these names as "type" and then compares the value with the
// defaults that were given.
template <>
struct TemplateEnumNames<AnimatorParameterType> {
    static constexpr std::pair<std::string_view, AnimatorParameterType> kNames[] = {
        {"Bool", AnimatorParameterType::Bool},
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Trigger", AnimatorParameterType::Trigger},
    };
};

// "Trigger" is also a parameter type. The two do not clash, because the type being read selects
// the table: "type" looks in the one above and a condition's "mode" in this one.
template <>
struct TemplateEnumNames<AnimatorConditionMode> {
    static constexpr std::pair<std::string_view, AnimatorConditionMode> kNames[] = {
        {"If", AnimatorConditionMode::If},
        {"IfNot", AnimatorConditionMode::IfNot},
        {"Trigger", AnimatorConditionMode::Trigger},
        {"Greater", AnimatorConditionMode::Greater},
        {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},
        {"NotEqual", AnimatorConditionMode::NotEqual},
    };
};

}  // namespace platform
