#pragma once
// How a mesh is shaded: named colour properties ("_Color", "_RimColor") and float properties
// ("_Health") that the renderer's shaders read. A material may be shared by many renderers, so a
// change to it shows on all of them; MeshRenderer::material() gives a renderer its own copy first.

#include "platform/math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kMainColor = "_Color";

class Material {
public:
    // Every material has a main colour, white unless told otherwise.
    explicit Material(std::string name = "Default", Color mainColor = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetColor(std::string_view property, const Color& color);
    // A property the material does not have is reported once and reads as transparent black.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // A property the material does not have is reported once and reads as 0.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const { return HasColor(property) || HasFloat(property); }
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& color) { SetColor(kMainColor, color); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

inline std::shared_ptr<Material> MakeMaterial(std::string name, Color mainColor = {}) {
    return std::make_shared<Material>(std::move(name), mainColor);
}

}  // namespace platform
