// Animator controllers as content files, and templates that play them; loading both from the content
// folders the way the game starts.

#include "template_test_support.h"

#include "platform/animation/animator.h"
#include "platform/resources/resource_registry.h"
#include "platform/services/scratch_folder.h"
#include "platform/templates/animator_controller_file.h"

#include <filesystem>
#include <fstream>

namespace platform::template_test {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, because an ofstream does not create directories. Binary
// mode writes the text byte for byte, and the temporary stream is closed at the end of the
// statement, so the file is complete before a loader reads it.
void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Shared by the folder test and the parse test. The parse test reads parameters, states and
// transitions by index, so reordering entries here breaks it, and the timings of the folder test
// rest on the attack's length, event time and "Haste" default. "Attack" leaves out "loop" and
// three transitions leave out "exitTime" so that the parse test can check what an omitted value
// becomes.
constexpr const char* kOrcController = R"({
  "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
                 {"name": "Haste", "type": "Float", "defaultFloat": 2}],
  "layers": [{
    "name": "Base", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Run", "length": 0.8, "loop": true},
      {"name": "Attack", "length": 0.5, "speedParameter": "Haste",
       "events": [{"time": 0.5, "functionName": "Hit", "intParameter": 7}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "If"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]},
      {"fromAnyState": true, "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "Trigger"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

// Counts the "Hit" events its animator raises.
class HitCounter : public Component, public AnimationEventReceiver {
public:
    int hits = 0;
    // Holds the intParameter of the latest counted event, so the 7 in the controller file can be
    // followed from the JSON to the receiver.
    int lastArgument = 0;
    // The name is compared exactly, and an event with another name changes neither field.
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "Hit") return;
        ++hits;
        lastArgument = e.intParameter;
    }
};

class TemplateAnimator : public TemplateFixture {
protected:
    // Built from the scratch folder on each call. The Animators, Templates and Data folders of the
    // test lie below it.
    fs::path content() const { return scratch.path() / "content"; }
    testing::ScratchFolder scratch;
};

// Follows one controller from disk to a running instance: write the files, load the controllers,
// load the templates, build the orc, then step frames and watch its states and events.
TEST_F(TemplateAnimator, ControllerFileLoadsAndDrivesTheStatesOfATemplatesAnimator) {
    Write(content() / "Animators/Orc.json", kOrcController);
    // A file with another extension must be passed over without a problem; otherwise ok() below
    // would fail.
    Write(content() / "Animators/notes.txt", "not a controller");
    // Neither file names itself. The template becomes "Enemy/Orc" from its path below Templates
    // without the extension, and "Orc" in the "controller" property refers to the file name under
    // Animators.
    Write(
        content() / "Templates/Enemy/Orc.json",
        R"({"components": [{"type": "Animator", "controller": "Orc", "speed": 1}, {"type": "HitCounter"}]})");
    Write(content() / "Templates/Enemy/readme.txt", "not a template");
    // Valid JSON outside Templates, so the extension alone must not make a file a template. The
    // HasTemplate check further down relies on it.
    Write(content() / "Data/Monsters.json", R"([{"id": 1}])");
    ResourceRegistry resources(engine.scene(), ContentFolders{content(), {}});
    // Must come before the templates are loaded: a component type unknown at that time is reported
    // as a problem and left out of the node.
    factory.Register<HitCounter>("HitCounter");

    // Controllers are loaded before templates, because a template's "controller" name is checked
    // at load and an unknown name makes the whole template refused.
    ContentLoadReport controllers = animators.LoadFolder(resources);
    // The text after << is evaluated only when the assertion fails, so a clean load does not read
    // the front of an empty list.
    ASSERT_TRUE(controllers.ok()) << controllers.problems.front();
    EXPECT_EQ(controllers.loaded, std::vector<std::string>{"Orc"});
    ContentLoadReport templates = library.LoadFolder(resources);
    ASSERT_TRUE(templates.ok()) << templates.problems.front();
    EXPECT_EQ(templates.loaded, std::vector<std::string>{"Enemy/Orc"}) << "only .json files under Templates/";
    EXPECT_FALSE(engine.scene().HasTemplate("Data/Monsters"));

    GameObject& orc = Make("Enemy/Orc");
    Animator& animator = *orc.GetComponent<Animator>();
    ASSERT_NE(animator.controller(), nullptr);
    EXPECT_EQ(animator.controller()->name, "Orc");
    EXPECT_EQ(animator.controller(), animators.Find("Orc").get()) << "instances share the loaded controller";
    // The instance starts with the parameter's defaultFloat. "Attack" takes its speed from this
    // value, so the timing checks below depend on it being 2.
    EXPECT_EQ(animator.GetFloat("Haste"), 2);

    // The controller needs a frame to act: the first one shows the default state, and each
    // parameter change below is seen in the state after one further frame.
    engine.Frame();
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
    animator.SetBool("Run", true);
    engine.Frame();
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Run"));
    // Both Run to Idle ("Run" is false) and the any-state transition (trigger set) now have their
    // conditions met. Expecting "Attack" shows that the any-state transition wins, although the
    // file lists it later.
    animator.SetBool("Run", false);
    animator.SetTrigger("Attack");
    engine.Frame();
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Attack"));

    // At haste 2 the attack's 0.5 s pass takes 0.25 s: its hit comes halfway, then it returns to Idle.
    engine.RunSeconds(0.1);
    // 0.1 s at speed 2 plays 0.2 s of the 0.5 s state, or 0.4 of a pass, which is short of the
    // event at 0.5.
    EXPECT_EQ(orc.GetComponent<HitCounter>()->hits, 0);
    engine.RunSeconds(0.1);
    // 0.2 s in total is 0.8 of a pass: the event has been crossed, but the state has not yet
    // ended.
    EXPECT_EQ(orc.GetComponent<HitCounter>()->hits, 1);
    EXPECT_EQ(orc.GetComponent<HitCounter>()->lastArgument, 7);
    engine.RunSeconds(0.1);
    // 0.3 s in total would be 1.2 passes, beyond the exitTime of 1, so the transition without
    // conditions has led back to "Idle".
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
    // Still one hit, since leaving the state must not raise the event again.
    EXPECT_EQ(orc.GetComponent<HitCounter>()->hits, 1);
}

TEST_F(TemplateAnimator, AControllerFileIsReadAsWritten) {
    // The parser is called directly, without files or a library. The second argument is the file
    // named in messages, the third becomes the controller's name, which the JSON text itself does
    // not hold.
    Parsed<AnimatorController> parsed = ParseAnimatorController(kOrcController, "Animators/Orc.json", "Orc");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const AnimatorController& c = parsed.value;
    EXPECT_EQ(c.name, "Orc");
    // Sizes are asserted, not expected, before elements are read by index: a wrong size ends the
    // test instead of reading past the end.
    ASSERT_EQ(c.parameters.size(), 3u);
    EXPECT_EQ(c.parameters[1].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(c.parameters[2].defaultFloat, 2);
    ASSERT_EQ(c.layers.size(), 1u);
    const AnimatorLayer& base = c.layers[0];
    EXPECT_EQ(base.defaultState, "Idle");
    ASSERT_EQ(base.states.size(), 3u);
    EXPECT_EQ(base.states[2].speedParameter, "Haste");
    // An omitted "loop" reads as false.
    EXPECT_FALSE(base.states[2].loop);
    ASSERT_EQ(base.states[2].events.size(), 1u);
    EXPECT_EQ(base.states[2].events[0].time, 0.5f);
    ASSERT_EQ(base.transitions.size(), 4u);
    EXPECT_TRUE(base.transitions[2].fromAnyState);
    EXPECT_EQ(base.transitions[2].conditions[0].mode, AnimatorConditionMode::Trigger);
    // An omitted exitTime stays an empty optional, which can be told apart from an exit time of 0.
    // The comparison on the next line would also fail on an empty optional.
    EXPECT_FALSE(base.transitions[0].exitTime.has_value());
    EXPECT_EQ(base.transitions[3].exitTime, 1.0f);
}

TEST_F(TemplateAnimator, ABadControllerFileIsRefusedWithThePlaceOfTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a part of the expected problem, holding the property's path with array
    // indices counted from 0. For a misspelt property the text also begins the list of names that
    // would be accepted.
    const Case cases[] = {
        {R"({"layers": [{"name": "Base", "states": [{"length": 1}]}]})",
         R"(Animators/Bad.json: field "layers[0].states[0]": needs "name")"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "lenght": 1}]}]})",
         R"(field "layers[0].states[0].lenght": unknown property of a state; it takes "name", "length")"},
        {R"({"layers": [{"name": "Base", "transitions": [{"from": "A", "to": "B",
             "conditions": [{"parameter": "Run", "mode": "Bigger"}]}]}]})",
         R"(field "layers[0].transitions[0].conditions[0].mode": "Bigger" is not one of "If", "IfNot")"},
        {R"({"layers": [{"name": "Base", "transitions": [{"fromAnyState": true, "from": "A", "to": "B"}]}]})",
         R"(field "layers[0].transitions[0].from": a transition from any state has no "from")"},
        {R"({"parameters": [{"name": "Run", "type": "Bool", "defaultFloat": 1}], "layers": [{"name": "Base"}]})",
         R"(field "parameters[0].defaultFloat": is the default of a parameter of another type)"},
        {R"({"parameters": []})", "Animators/Bad.json: an animator controller needs at least one layer"},
        {R"({"layers": [{"name": "Base"}], "name": "Bad"})",
         R"(field "name": unknown property of an animator controller)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ContentLoadReport report;
        // The refusal shows in two ways: the false return and the one entry in the report. A new
        // report per case keeps that count separate.
        EXPECT_FALSE(animators.LoadText("Bad", c.text, "Animators/Bad.json", report));
        ASSERT_EQ(report.problems.size(), 1u) << report.problems.front();
        EXPECT_NE(report.problems.front().find(c.message), std::string::npos) << report.problems.front();
        // Nothing may be kept under the name after a refusal, which also lets each case start from
        // the same state with the same name.
        EXPECT_FALSE(animators.Has("Bad"));
    }
    // Checked after the loop because the log gathers lines from all the cases: seven refused texts
    // must give seven error lines, one for each.
    EXPECT_EQ(LinesWith(LogLevel::Error, "the animator controller \"Bad\" was not loaded"), std::size(cases));
}

}  // namespace
}  // namespace platform::template_test
