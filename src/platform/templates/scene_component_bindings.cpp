// Renderers, colliders, sounds and animators as template files name them. Property names are the C++
// members' (setters where the component has them).

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/resources/resource_registry.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/runtime_enum_names.h"

#include <fmt/format.h>

namespace platform {

namespace {

// Adds the property the renderer components share. T must derive from Renderer, since the applier
// takes a Renderer&. Camera's registration does not call this, so "visible" is not bound for it.
template <class T>
void BindRenderer(PropertyBinder<T>& p) {
    p.template Apply<bool>("visible", [](Renderer& r, bool visible) { r.SetVisible(visible); });
}

// A collider's sizes and role tell it when set, so they are written through their own assignment.
template <class T, class C, class V>
void ShapeField(PropertyBinder<T>& p, std::string_view name, ShapeInput<V> C::*member) {
    // V is deduced from the member, so a ShapeInput<float> is read from the file as a float. The
    // pointer to member is captured by value because the applier may run long after this call has
    // returned. The write has to stay an assignment to the ShapeInput itself, or the collider
    // would not be told.
    p.template Apply<V>(name, [member](T& t, const V& value) { t.*member = value; });
}

// Binds what the sphere, box and capsule colliders have in common. CharacterController binds its
// center by itself, so a property added here does not reach it.
template <class T>
void BindCollider(PropertyBinder<T>& p) {
    ShapeField(p, "isTrigger", &Collider::isTrigger);
    ShapeField(p, "center", &Collider::center);
}

// {"name": "OrcSkin", "colors": {"_Color": "#A03030"}, "floats": {"_Health": 1}}: one material made at
// load and shared by every instance, as a material asset would be.
std::shared_ptr<Material> ReadMaterial(const JsonIn& in) {
    // Null means the value was not an object, and the caller then adds no step. Unreadable values
    // further in do not give null: the material comes back with whatever could be read.
    if (!in.ExpectObject()) return nullptr;
    auto material = MakeMaterial("Default");
    CheckTemplateFields(in, "material", {"name", "colors", "floats"});
    std::string name;
    // The second test matters when "name" is absent: the local string is then still empty, and a
    // read that counts as successful could otherwise pass that empty name to SetName.
    if (ReadTemplateField(in, "name", name) && in.Field("name")) material->SetName(name);
    if (JsonIn colors = in.Field("colors"); colors && colors.ExpectObject()) {
        // Property names are not checked here: each one goes to SetColor as written, so "_Color"
        // sets the property "_Color".
        colors.ForEachMember([&](std::string_view property, const JsonIn& value) {
            Color c;
            // A color that cannot be read is skipped by itself, and that property keeps what the
            // starting material gave it.
            if (ReadTemplateValue(value, c)) material->SetColor(property, c);
        });
    }
    if (JsonIn floats = in.Field("floats"); floats && floats.ExpectObject()) {
        floats.ForEachMember([&](std::string_view property, const JsonIn& value) {
            float f = 0;
            if (ReadTemplateValue(value, f)) material->SetFloat(property, f);
        });
    }
    return material;
}

}  // namespace

// Ties each type name used in template files to the function that describes its properties. What
// such a function does directly, such as reading a material or finding a controller, happens while
// the entry is read; the steps it hands to the binder act on a component when an instance is
// built. Use Apply for a property whose setter has to run.
void RegisterSceneComponents(ComponentFactory& factory) {
    factory.Register<MeshRenderer>("MeshRenderer", [](PropertyBinder<MeshRenderer>& p) {
        BindRenderer(p);
        p.Field("mesh", &MeshRenderer::mesh);
        // The material is read once and the step keeps it by shared pointer, so ten instances of
        // the template are given one Material. The step is added only when the read gave a
        // material.
        if (JsonIn in = p.Take("material"))
            if (std::shared_ptr<Material> material = ReadMaterial(in))
                p.Always([material](MeshRenderer& r, TemplateContext&) { r.SetSharedMaterial(material); });
    });
    factory.Register<SpriteRenderer>("SpriteRenderer", [](PropertyBinder<SpriteRenderer>& p) {
        BindRenderer(p);
        p.Field("sprite", &SpriteRenderer::sprite);
        p.Field("color", &SpriteRenderer::color);
        p.Field("flipX", &SpriteRenderer::flipX);
        p.Field("flipY", &SpriteRenderer::flipY);
        p.Field("sortingOrder", &SpriteRenderer::sortingOrder);
        p.Field("faceCamera", &SpriteRenderer::faceCamera);
    });
    factory.Register<TextMesh>("TextMesh", [](PropertyBinder<TextMesh>& p) {
        BindRenderer(p);
        p.Field("text", &TextMesh::text);
        p.Field("color", &TextMesh::color);
        p.Field("characterSize", &TextMesh::characterSize);
        p.Field("faceCamera", &TextMesh::faceCamera);
    });
    factory.Register<ParticleSystem>("ParticleSystem", [](PropertyBinder<ParticleSystem>& p) {
        BindRenderer(p);
        // The particle values sit in a nested struct, so the file nests them too: {"settings":
        // {"duration": 2, "loop": false}}. The inner binder writes members of ParticleSettings,
        // while "visible" stays beside "settings".
        p.Group("settings", &ParticleSystem::settings, [](PropertyBinder<ParticleSettings>& s) {
            s.Field("duration", &ParticleSettings::duration);
            s.Field("loop", &ParticleSettings::loop);
            s.Field("startLifetime", &ParticleSettings::startLifetime);
            s.Field("startSpeed", &ParticleSettings::startSpeed);
            s.Field("startSize", &ParticleSettings::startSize);
            s.Field("startColor", &ParticleSettings::startColor);
            s.Field("emissionRate", &ParticleSettings::emissionRate);
            s.Field("burstCount", &ParticleSettings::burstCount);
            s.Field("maxParticles", &ParticleSettings::maxParticles);
            s.Field("gravityModifier", &ParticleSettings::gravityModifier);
            s.Field("shapeRadius", &ParticleSettings::shapeRadius);
            s.Field("playOnAwake", &ParticleSettings::playOnAwake);
        });
    });
    factory.Register<TrailRenderer>("TrailRenderer", [](PropertyBinder<TrailRenderer>& p) {
        BindRenderer(p);
        p.Field("lifetime", &TrailRenderer::lifetime);
        p.Field("width", &TrailRenderer::width);
        p.Field("color", &TrailRenderer::color);
        p.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
        p.Field("emitting", &TrailRenderer::emitting);
    });
    factory.Register<LineRenderer>("LineRenderer", [](PropertyBinder<LineRenderer>& p) {
        BindRenderer(p);
        p.Field("positions", &LineRenderer::positions);
        p.Field("width", &LineRenderer::width);
        p.Field("color", &LineRenderer::color);
        p.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    });
    factory.Register<Camera>("Camera", [](PropertyBinder<Camera>& p) {
        p.Field("fieldOfView", &Camera::fieldOfView);
        p.Field("nearClip", &Camera::nearClip);
        p.Field("farClip", &Camera::farClip);
        p.Field("clear", &Camera::clear);
        p.Field("backgroundColor", &Camera::backgroundColor);
    });

    factory.Register<SphereCollider>("SphereCollider", [](PropertyBinder<SphereCollider>& p) {
        BindCollider(p);
        ShapeField(p, "radius", &SphereCollider::radius);
    });
    factory.Register<BoxCollider>("BoxCollider", [](PropertyBinder<BoxCollider>& p) {
        BindCollider(p);
        ShapeField(p, "size", &BoxCollider::size);
    });
    factory.Register<CapsuleCollider>("CapsuleCollider", [](PropertyBinder<CapsuleCollider>& p) {
        BindCollider(p);
        ShapeField(p, "radius", &CapsuleCollider::radius);
        ShapeField(p, "height", &CapsuleCollider::height);
    });
    // Always solid, so it takes no isTrigger.
    factory.Register<CharacterController>("CharacterController", [](PropertyBinder<CharacterController>& p) {
        // The center is inherited from Collider and bound directly, because BindCollider would
        // bring isTrigger along.
        ShapeField(p, "center", &Collider::center);
        ShapeField(p, "radius", &CharacterController::radius);
        ShapeField(p, "height", &CharacterController::height);
        p.Field("skinWidth", &CharacterController::skinWidth);
    });

    factory.Register<AudioSource>("AudioSource", [](PropertyBinder<AudioSource>& p) {
        // Clips are registered by code at start, possibly after the templates are read, so the name is
        // looked up on every instantiation (a missing one is reported once by the registry).
        p.Apply<std::string>("clip", [](AudioSource& source, const std::string& name) {
            // In an engine without a resource registry the source keeps the clip it had, and
            // nothing is reported here.
            ResourceRegistry* resources = source.engine().system<ResourceRegistry>();
            if (resources) source.SetClip(resources->LoadClip(name));
        });
        p.Apply<float>("volume", [](AudioSource& s, float v) { s.SetVolume(v); });
        p.Apply<bool>("mute", [](AudioSource& s, bool v) { s.SetMute(v); });
        p.Apply<bool>("loop", [](AudioSource& s, bool v) { s.SetLoop(v); });
        p.Apply<float>("pitch", [](AudioSource& s, float v) { s.SetPitch(v); });
        p.Apply<bool>("playOnAwake", [](AudioSource& s, bool v) { s.SetPlayOnAwake(v); });
    });

    factory.Register<Animator>("Animator", [](PropertyBinder<Animator>& p) {
        // The controller is looked up while the template is read, not at each instantiation as a
        // clip is. Controllers therefore have to be in their library before the templates that
        // name them are loaded.
        if (JsonIn in = p.Take("controller")) {
            std::string name;
            if (ReadTemplateValue(in, name)) {
                // Null when the template library was made without one. That case gets its own
                // message below, as no other spelling of the name could help.
                const AnimatorControllerLibrary* library = p.load().animators();
                std::shared_ptr<const AnimatorController> controller =
                    library ? library->Find(name) : nullptr;
                // The step keeps the controller by shared pointer, so it lives as long as the step
                // does. In both other cases no step is added and the problem is reported at the
                // value read.
                if (controller)
                    p.Always([controller](Animator& a, TemplateContext&) { a.SetController(controller); });
                else if (!library)
                    in.Fail(
                        fmt::format("no animator controllers were given to the template library, so \"{}\" "
                                    "cannot be found; make the library with an AnimatorControllerLibrary",
                                    name));
                else
                    in.Fail(fmt::format("no animator controller is named \"{}\"; known are {}", name,
                                        library->DescribeNames()));
            }
        }
        p.Apply<float>("speed", [](Animator& a, float v) { a.SetSpeed(v); });
        p.Apply<AnimatorUpdateMode>("updateMode",
                                    [](Animator& a, AnimatorUpdateMode m) { a.SetUpdateMode(m); });
        p.Apply<bool>("keepStateOnDisable", [](Animator& a, bool v) { a.SetKeepStateOnDisable(v); });
    });
}

}  // namespace platform
