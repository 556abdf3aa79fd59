// Broken template files: each problem is one line naming the file, the node path and the property, and
// the template is not registered; unknown component types are reported once and left out; templates
// that include themselves are refused.

#include "template_test_support.h"

#include "platform/physics/shape_colliders.h"
#include "platform/templates/template_builder.h"
#include "platform/ui/image.h"

namespace platform::template_test {
namespace {

struct BadFileCase {
    // Printed with a failure, to tell which row of the table it came from.
    const char* what;
    const char* text;
    const char* message;  // the whole problem line starts with "Templates/UI/Bad.json: " and holds this
};

const BadFileCase kBadFiles[] = {
    {"number given as text",
     R"({"children": [{"name": "Title", "components": [{"type": "Text", "fontSize": "big"}]}]})",
     R"(node "Bad/Title": Text: field "fontSize": expected a number, got a string)"},
    {"colour of the wrong length", R"({"components": [{"type": "Image", "color": "#12345"}]})",
     R"(node "Bad": Image: field "color": expected a colour as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a], got "#12345")"},
    {"colour array of two", R"({"components": [{"type": "Image", "color": [1, 0]}]})",
     R"(Image: field "color": expected a colour as [r, g, b] or [r, g, b, a], got 2 numbers)"},
    {"short vector in a rect", R"({"children": [{"name": "Title", "rect": {"pos": [1]}}]})",
     R"(node "Bad/Title": field "rect.pos": expected an array of 2 numbers, got 1)"},
    {"unknown enumerator", R"({"components": [{"type": "Text", "alignment": "Middle"}]})",
     R"(Text: field "alignment": "Middle" is not one of "UpperLeft", "UpperCenter")"},
    {"misspelt property", R"({"components": [{"type": "Text", "fontsize": 3}]})",
     R"(Text: field "fontsize": unknown property of Text; it takes "text", "fontSize")"},
    {"misspelt member of a group", R"({"components": [{"type": "Image", "fill": {"amout": 0.5}}]})",
     R"(Image: field "fill.amout": unknown property of Image.fill; it takes "method")"},
    {"property of a type that has none", R"({"components": [{"type": "RectMask", "clip": true}]})",
     R"(RectMask: field "clip": RectMask takes no properties)"},
    {"misspelt node key", R"({"children": [{"name": "A", "postion": [0, 0, 0]}]})",
     R"(node "Bad/A": field "postion": unknown property of a node)"},
    {"reference to a missing node",
     R"({"components": [{"type": "ScrollRect", "content": "Viewport/Nope"}], "children": [{"name": "Viewport"}]})",
     R"(node "Bad": ScrollRect: field "content": this template has no node "Viewport/Nope")"},
    {"malformed node path", R"({"components": [{"type": "ScrollRect", "content": "Viewport//Content"}]})",
     R"(ScrollRect: field "content": "Viewport//Content" is not a node path)"},
    {"child without a name", R"({"children": [{"components": []}]})",
     R"(node "Bad/#0": a node needs a "name")"},
    {"name with a slash", R"({"children": [{"name": "a/b"}]})",
     R"(field "name": a node name is not empty and has no '/')"},
    {"root given a position", R"({"position": [1, 0, 0]})",
     R"(node "Bad": field "position": the root is placed by Instantiate)"},
    {"unknown layer name", R"({"layer": "Ghosts"})",
     R"(node "Bad": field "layer": no layer is named "Ghosts")"},
    {"layer out of range", R"({"layer": 40})",
     R"(field "layer": expected a whole number from 0 to 31, got 40)"},
    {"components not a list", R"({"components": {"type": "Image"}})",
     R"(node "Bad": field "components": expected an array, got an object)"},
    {"component without a type", R"({"components": [{"color": "#FFFFFF"}]})",
     R"(node "Bad": field "components[0]": needs a "type")"},
    {"enabled not a flag", R"({"components": [{"type": "Image", "enabled": 1}]})",
     R"(node "Bad": Image: field "enabled": expected true or false, got a number)"},
    {"RectTransform listed as a component", R"({"components": [{"type": "RectTransform"}]})",
     R"(node "Bad": RectTransform: a node's RectTransform is given by its "rect")"},
    {"unknown animator controller", R"({"components": [{"type": "Animator", "controller": "Ghost"}]})",
     R"(Animator: field "controller": no animator controller is named "Ghost")"},
    {"material colour by a name",
     R"({"components": [{"type": "MeshRenderer", "material": {"colors": {"_Color": "red"}}}]})",
     R"(MeshRenderer: field "material.colors._Color": expected a colour as "#RRGGBB")"},
    {"not an object", R"([{"name": "Bad"}])", "a template is one JSON object, its root node; got an array"},
    {"not JSON", "{\n  \"name\": \"Bad\",\n}", "not valid JSON at line 3"},
};

using TemplateErrors = TemplateFixture;

TEST_F(TemplateErrors, ABadValueIsOneLineNamingFileNodeAndPropertyAndTheTemplateIsSkipped) {
    for (const BadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.what);
        // A new capture for each row keeps the line count below to this row alone. The template
        // library is shared by all rows, and the same path can be loaded again because no row gets
        // registered.
        testing::CapturedLog captured;
        ContentLoadReport report = Load({{"UI/Bad", c.text}});
        ASSERT_EQ(report.problems.size(), 1u) << report.problems.front();
        const std::string& problem = report.problems.front();
        // Checked apart from the message, since the table's texts start after the file name.
        EXPECT_TRUE(problem.starts_with("Templates/UI/Bad.json: ")) << problem;
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        EXPECT_TRUE(report.loaded.empty());
        // The scene is asked as well as the report, because it is the scene that Instantiate
        // builds from.
        EXPECT_FALSE(engine.scene().HasTemplate("UI/Bad"));

        std::vector<testing::LoggedLine> lines = captured.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        // The log repeats the problem word for word and adds only the consequence.
        EXPECT_EQ(lines[0].text, problem + "; template \"UI/Bad\" was not registered");
    }
}

// The file holds three mistakes: "fontSize" and "wrap" on the root's Text and "scale" on child A.
// Reading therefore goes on after the first one, and into the children. The log still gets a
// single line, which quotes one problem and counts the other 3 - 1 = 2.
TEST_F(TemplateErrors, EveryProblemOfAFileIsListedAndTheLogLineCountsThem) {
    ContentLoadReport report =
        Load({{"UI/Bad", R"({"components": [{"type": "Text", "fontSize": "big", "wrap": 1}],
                                                    "children": [{"name": "A", "scale": 2}]})"}});
    ASSERT_EQ(report.problems.size(), 3u);
    EXPECT_EQ(LinesWith(LogLevel::Error, "(and 2 more problems); template \"UI/Bad\" was not registered"), 1);
    EXPECT_TRUE(HasProblemWith(report, R"(node "Bad/A": field "scale": expected an array, got a number)"));
}

TEST_F(TemplateErrors, AGoodFileLoadsBesideABadOne) {
    ContentLoadReport report = Load({{"UI/Bad", R"({"layer": "Ghosts"})"}, {"UI/Good", R"({"layer": 3})"}});
    EXPECT_EQ(report.loaded, std::vector<std::string>{"UI/Good"});
    // The layer comes from the file, so this shows that the good template was really built from
    // its own text.
    EXPECT_EQ(Make("UI/Good").layer(), 3);
}

TEST_F(TemplateErrors, UnknownComponentTypeIsReportedOnceAndLeftOut) {
    ContentLoadReport report = Load({
        {"Enemy/Orc",
         R"({"components": [{"type": "Sparkles", "rate": 3}, {"type": "SphereCollider", "radius": 2}]})"},
        {"Enemy/Goblin", R"({"children": [{"name": "Body", "components": [{"type": "Sparkles"}]}]})"},
    });
    // Orc is given first but Goblin is listed first: the loaded paths come out sorted, while the
    // one problem names the file that was read first.
    EXPECT_EQ(report.loaded, (std::vector<std::string>{"Enemy/Goblin", "Enemy/Orc"}));
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(
        report.problems.front(),
        "Templates/Enemy/Orc.json: node \"Orc\": unknown component type \"Sparkles\"; it is left out of the "
        "template. Register it with ComponentFactory::Register before the templates are loaded");
    // A warning and not an error, because both templates are still registered.
    EXPECT_EQ(LinesWith(LogLevel::Warning, "Sparkles"), 1);

    GameObject& orc = Make("Enemy/Orc");
    // Only the collider counts: the unknown type leaves no empty place behind, and the node's
    // transform is not in this list.
    ASSERT_EQ(orc.components().size(), 1u) << "the rest of the node is built";
    EXPECT_EQ(orc.GetComponent<SphereCollider>()->radius, 2);

    // A later load with the same library does not say it again.
    EXPECT_TRUE(Load({{"Enemy/Bat", R"({"components": [{"type": "Sparkles"}]})"}}).ok());
    // The fixture's log covers the whole test, so a count that is still 1 means the third file
    // added no line. Its report is also free of problems.
    EXPECT_EQ(LinesWith(LogLevel::Warning, "Sparkles"), 1);
}

// One set of files loaded together, with the paths that must survive and the texts that must
// appear among the problems.
struct LoopCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> loaded;
    std::vector<std::string> messages;
};

TEST_F(TemplateErrors, ATemplateThatIncludesItselfIsRefused) {
    // A loop is spelled out from the file being reported, so the same circle reads B, C, B for one
    // file and C, B, C for the other. A variant that names itself as its base is a loop too. In
    // the last row D is not part of any loop, but it is refused because it includes E, which is.
    // An empty object is a valid template, so "UI/Fine" shows that files outside the loop are
    // kept.
    const LoopCase cases[] = {
        {"directly",
         {{"UI/A", R"({"children": [{"template": "UI/A"}]})"}, {"UI/Fine", "{}"}},
         {"UI/Fine"},
         {R"(Templates/UI/A.json: template "UI/A" includes itself (UI/A -> UI/A); it was not registered)"}},
        {"through another",
         {{"UI/B", R"({"children": [{"name": "x", "children": [{"template": "UI/C"}]}]})"},
          {"UI/C", R"({"children": [{"template": "UI/B", "name": "back"}]})"}},
         {},
         {"template \"UI/B\" includes itself (UI/B -> UI/C -> UI/B)",
          "template \"UI/C\" includes itself (UI/C -> UI/B -> UI/C)"}},
        {"as its own variant", {{"UI/V", R"({"template": "UI/V"})"}}, {}, {"(UI/V -> UI/V)"}},
        {"by including a template that loops",
         {{"UI/D", R"({"children": [{"template": "UI/E"}, {"template": "UI/Fine"}]})"},
          {"UI/E", R"({"children": [{"template": "UI/E"}]})"},
          {"UI/Fine", "{}"}},
         {"UI/Fine"},
         {R"(Templates/UI/D.json: template "UI/D" includes "UI/E", which was refused; it was not registered)"}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A library for each row, because "UI/Fine" occurs in two of them and one row should not
        // see what another has loaded.
        TemplateLibrary fresh(engine.scene(), factory, &animators);
        std::vector<TemplateSource> sources;
        for (const auto& [path, text] : c.files)
            sources.push_back({path, "Templates/" + path + ".json", text});
        ContentLoadReport report = fresh.LoadTexts(sources);
        EXPECT_EQ(report.loaded, c.loaded);
        for (const std::string& message : c.messages) EXPECT_TRUE(HasProblemWith(report, message)) << message;
        // Checks both directions: the library has a path exactly when the row lists it as loaded.
        for (const auto& [path, text] : c.files)
            EXPECT_EQ(fresh.Has(path), std::count(c.loaded.begin(), c.loaded.end(), path) == 1) << path;
    }
}

TEST_F(TemplateErrors, ALoopClosedByALaterLoadIsRefusedThere) {
    // Including a template that is not there yet is no problem at load time, since a later load
    // may supply it.
    ASSERT_TRUE(Load({{"UI/First", R"({"children": [{"template": "UI/Second"}]})"}}).ok());
    ContentLoadReport report = Load({{"UI/Second", R"({"children": [{"template": "UI/First"}]})"}});
    EXPECT_TRUE(report.loaded.empty());
    // The check has to follow includes into templates of earlier loads: the second file alone
    // shows only that Second includes First.
    EXPECT_TRUE(HasProblemWith(report, "(UI/Second -> UI/First -> UI/Second)"));
    EXPECT_FALSE(engine.scene().HasTemplate("UI/Second"));
}

TEST_F(TemplateErrors, ALoopThroughATemplateMadeByCodeStopsAtTheNestingLimit) {
    ASSERT_TRUE(Load({{"UI/Host", R"({"children": [{"template": "Code/Loop"}]})"}}).ok());
    // The library can read the includes of a file but not what a function will build, so this loop
    // passes the load and shows up only while objects are being made.
    engine.scene().RegisterTemplate(
        "Code/Loop", [this](GameObject& root) { engine.scene().Instantiate("UI/Host", &root.transform()); });
    GameObject& host = Make("UI/Host");
    EXPECT_EQ(LinesWith(LogLevel::Warning, "include each other more than 32 deep"), 1);
    int depth = 0;
    // Walks down the first child at each level and counts the steps. One round is host to code
    // template and code template to the next host, so a limit of 32 rounds gives 64 steps.
    for (Transform* t = &host.transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, 2 * kMaxTemplateNesting) << "each file level adds the host and the code template";
    Make("UI/Host");
    EXPECT_EQ(LinesWith(LogLevel::Warning, "include each other more than 32 deep"), 1) << "reported once";
}

TEST_F(TemplateErrors, AnIncludeOfAnUnregisteredTemplateLeavesTheNodeOutOnce) {
    // The missing include passes the load and is noticed only when the panel is built.
    ASSERT_TRUE(Load({{"UI/Panel", R"({"children": [{"template": "UI/Missing"}, {"name": "Kept"}]})"}}).ok());
    GameObject& panel = Make("UI/Panel");
    // The node is left out altogether, so "Kept" moves up to be child 0.
    ASSERT_EQ(panel.transform().childCount(), 1u);
    EXPECT_EQ(panel.transform().GetChild(0)->gameObject().name(), "Kept");
    Make("UI/Panel");
    // Two panels were built but one line is expected. The include has no name of its own, so the
    // message calls the node "Missing", after the last part of the template's path.
    EXPECT_EQ(LinesWith(LogLevel::Warning,
                        R"(Templates/UI/Panel.json: node "Panel/Missing": template "UI/Missing" is )"
                        "not registered"),
              1);
}

}  // namespace
}  // namespace platform::template_test
