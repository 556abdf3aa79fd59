/*
 * Turns the JSON text of an animator controller into an AnimatorController, with one reader
 * function per level of nesting: the controller, its layers, their states and transitions, then
 * events and conditions. Each reader first lists the keys it accepts, then fills a struct whose
 * initial values stand for whatever is not given. A problem does not stop the reading; it is noted
 * in the JsonDocument, so one pass can report several. ParseAnimatorController looks at them at
 * the end and hands back either a complete controller or an empty one with the messages.
 */
#include "platform/templates/animator_controller_file.h"

#include "platform/json/json_in.h"
#include "platform/templates/runtime_enum_names.h"
#include "platform/templates/template_values.h"

#include <fmt/format.h>

namespace platform {

namespace {

// A member that must be given.
template <class V>
void Required(const JsonIn& object, std::string_view key, V& out) {
    if (JsonIn member = object.Field(key)) {
        ReadTemplateValue(member, out);
    } else {
        // The failure is put on the enclosing object, because there is no member to point at.
        object.Fail(fmt::format("needs \"{}\"", key));
    }
}

// Calls read(element) for each element of the array `key`, when it is given.
template <class F>
void ForEachElement(const JsonIn& object, std::string_view key, F read) {
    JsonIn array = object.Field(key);
    std::size_t count = 0;
    // A list that is not given is fine and simply stays empty. A value of another kind ends here
    // too, before count is used.
    if (!array || !array.ExpectArray(count)) return;
    for (std::size_t i = 0; i < count; ++i) {
        JsonIn element = array.Element(i);
        if (element.ExpectObject()) read(element);
    }
}

// Reads all three defaults whatever the type is, then checks that the ones given belong to it.
AnimatorParameter ReadParameter(const JsonIn& in) {
    CheckTemplateFields(in, "a parameter", {"name", "type", "defaultBool", "defaultFloat", "defaultInt"});
    AnimatorParameter p;
    Required(in, "name", p.name);
    Required(in, "type", p.type);
    ReadTemplateField(in, "defaultBool", p.defaultBool);
    ReadTemplateField(in, "defaultFloat", p.defaultFloat);
    ReadTemplateField(in, "defaultInt", p.defaultInt);
    // A default for another type would be ignored without a word; say so instead.
    const std::pair<std::string_view, AnimatorParameterType> defaults[] = {
        {"defaultBool", AnimatorParameterType::Bool},
        {"defaultFloat", AnimatorParameterType::Float},
        {"defaultInt", AnimatorParameterType::Int},
    };
    // For example, {"name": "Speed", "type": "Float", "defaultInt": 3} fails at the Int row, since
    // Int is not Float. Trigger has no row, so a trigger that gives any default is refused.
    for (const auto& [key, type] : defaults)
        if (JsonIn member = in.Field(key); member && p.type != type)
            member.Fail(fmt::format("is the default of a parameter of another type; \"{}\" takes none of it",
                                    p.name));
    return p;
}

AnimationEvent ReadEvent(const JsonIn& in) {
    CheckTemplateFields(in, "an event",
                        {"time", "functionName", "stringParameter", "floatParameter", "intParameter"});
    AnimationEvent e;
    ReadTemplateField(in, "time", e.time);
    Required(in, "functionName", e.functionName);
    ReadTemplateField(in, "stringParameter", e.stringParameter);
    ReadTemplateField(in, "floatParameter", e.floatParameter);
    ReadTemplateField(in, "intParameter", e.intParameter);
    return e;
}

AnimatorState ReadState(const JsonIn& in) {
    CheckTemplateFields(in, "a state", {"name", "length", "loop", "speed", "speedParameter", "events"});
    AnimatorState s;
    Required(in, "name", s.name);
    ReadTemplateField(in, "length", s.length);
    ReadTemplateField(in, "loop", s.loop);
    ReadTemplateField(in, "speed", s.speed);
    ReadTemplateField(in, "speedParameter", s.speedParameter);
    ForEachElement(in, "events", [&](const JsonIn& e) { s.events.push_back(ReadEvent(e)); });
    return s;
}

AnimatorCondition ReadCondition(const JsonIn& in) {
    CheckTemplateFields(in, "a condition", {"parameter", "mode", "threshold"});
    AnimatorCondition c;
    Required(in, "parameter", c.parameter);
    Required(in, "mode", c.mode);
    ReadTemplateField(in, "threshold", c.threshold);
    return c;
}

AnimatorTransition ReadTransition(const JsonIn& in) {
    CheckTemplateFields(
        in, "a transition",
        {"fromAnyState", "from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    AnimatorTransition t;
    // Read before "from", because it decides whether that key is required or forbidden.
    ReadTemplateField(in, "fromAnyState", t.fromAnyState);
    if (t.fromAnyState) {
        if (JsonIn from = in.Field("from")) from.Fail("a transition from any state has no \"from\"");
    } else {
        Required(in, "from", t.from);
    }
    Required(in, "to", t.to);
    ForEachElement(in, "conditions", [&](const JsonIn& c) { t.conditions.push_back(ReadCondition(c)); });
    // Read through a local, so t.exitTime is assigned only when a value was given and could be
    // read; otherwise it keeps its initial state. A given 0 is assigned like any other number.
    if (JsonIn exit = in.Field("exitTime")) {
        float at = 0;
        if (ReadTemplateValue(exit, at)) t.exitTime = at;
    }
    ReadTemplateField(in, "duration", t.duration);
    ReadTemplateField(in, "canTransitionToSelf", t.canTransitionToSelf);
    return t;
}

// States are kept as plain names here, so a transition or "defaultState" may name a state that the
// file lists later, or not at all, without a problem at this stage.
AnimatorLayer ReadLayer(const JsonIn& in) {
    CheckTemplateFields(in, "a layer", {"name", "defaultWeight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    Required(in, "name", layer.name);
    ReadTemplateField(in, "defaultWeight", layer.defaultWeight);
    ReadTemplateField(in, "defaultState", layer.defaultState);
    ForEachElement(in, "states", [&](const JsonIn& s) { layer.states.push_back(ReadState(s)); });
    ForEachElement(in, "transitions",
                   [&](const JsonIn& t) { layer.transitions.push_back(ReadTransition(t)); });
    return layer;
}

}  // namespace

Parsed<AnimatorController> ParseAnimatorController(std::string_view text, std::string_view file,
                                                   std::string name) {
    Parsed<AnimatorController> result;
    JsonDocument document(text, file);
    if (JsonIn root = document.SingleRecord(); root && root.ExpectObject()) {
        CheckTemplateFields(root, "an animator controller", {"parameters", "layers"});
        // The name comes from the caller. "name" is not among the root's accepted keys, so a file
        // cannot set it.
        result.value.name = std::move(name);
        ForEachElement(root, "parameters",
                       [&](const JsonIn& p) { result.value.parameters.push_back(ReadParameter(p)); });
        ForEachElement(root, "layers", [&](const JsonIn& l) { result.value.layers.push_back(ReadLayer(l)); });
        // Catches a missing "layers" as well as an empty array, since both leave the vector empty.
        if (result.value.layers.empty())
            root.Fail("an animator controller needs at least one layer in \"layers\"");
    }
    // Stands outside the block above, so that problems met while opening the document count too.
    if (document.HasProblems()) {
        document.TakeProblems(result.error, result.problems);
        // Drops whatever was read, so that no caller can play a half-filled controller.
        result.value = AnimatorController{};
    }
    return result;
}

}  // namespace platform
