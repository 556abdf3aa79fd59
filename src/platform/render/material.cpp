/*
 * Stores colours and floats by property name in two independent maps, so one name can hold a value
 * of each kind. Setting a property creates it on first use; reading an absent one logs a warning
 * and returns zeros without adding it.
 */
#include "platform/render/material.h"

#include "platform/log.h"

namespace platform {

Material::Material(std::string name, Color mainColor) : name_(std::move(name)) {
    colors_.emplace(kMainColor, mainColor);
}

void Material::SetColor(std::string_view property, const Color& color) {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string; only a new property pays for one.
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = color;
    else
        colors_.emplace(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    // The key holds only the two names, so materials with the same name share it, as do GetColor
    // and GetFloat.
    LogOnce(
        LogLevel::Warning, fmt::format("material:{}:{}", name_, property),
        fmt::format("the material '{}' has no colour property '{}'; it reads as transparent black. Set it "
                    "first or check the name",
                    name_, property));
    return {0, 0, 0, 0};
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    if (it != floats_.end()) return it->second;
    LogOnce(
        LogLevel::Warning, fmt::format("material:{}:{}", name_, property),
        fmt::format("the material '{}' has no float property '{}'; it reads as 0. Set it first or check the "
                    "name",
                    name_, property));
    return 0;
}

}  // namespace platform
