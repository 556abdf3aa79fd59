#pragma once
// A template file as it is kept after loading: the node tree with every value already read and every
// component entry turned into its recipe, so building an instance reads no text.

#include "platform/math.h"
#include "platform/templates/property_binder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class RectTransform;

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    ComponentRecipe recipe;
};

struct TemplateNode {
    // Empty: the object keeps the name it was made with (the root's comes from the template path, an
    // included template's from its own).
    std::string name;
    // Another template built as this node; the rest of this node changes it.
    std::string include;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
    // Present when the node has a "rect": the members it sets, on a RectTransform made for the node
    // (or the one an included template has).
    std::optional<std::vector<std::function<void(RectTransform&, TemplateContext&)>>> rect;
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

struct TemplateDefinition {
    std::string path;  // "UI/PrivacyPanel"
    std::string file;  // "Templates/UI/PrivacyPanel.json", for messages
    TemplateNode root;
    std::vector<std::string> includes;  // every template it names, sorted, once each
};

}  // namespace platform
