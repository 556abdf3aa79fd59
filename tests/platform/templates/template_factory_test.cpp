// The game's own component types in templates, through each way of registering them.

#include "template_test_support.h"

#include "platform/ui/text.h"

namespace platform::template_test {
namespace {

// Registered without any property list, so a property given to it in a template is a load problem.
class Marker : public Component {};

class Spawner : public Component {
public:
    float interval = 1;
    // Not bound under its own name: the template gives "waves" and the registered function stores
    // ten times that value.
    int count = 0;
    std::string prefab;
    Color tint;
    // Given in the template as a node path and filled with that node's Text. It stays empty if the
    // node has none.
    Ref<Text> label;
};

// Reads its own properties while an instance is being built, unlike Spawner, whose properties are
// declared at registration. Its fields record what that reading did.
class Shop : public Component {
public:
    // The starting value differs from the values used in the templates, so a test can tell a
    // property that was left out from one that was read.
    std::string tab = "none";
    int applied = 0;
    GameObject* root = nullptr;
};

class TemplateFactory : public TemplateFixture {
protected:
    // Registering in the constructor puts the three types in place before a test body loads a
    // template, since types are looked up at load.
    TemplateFactory() {
        factory.Register<Marker>("Marker");
        // Declaring names and types up front lets the loader find a wrong type, a misspelt name or
        // a missing node before an instance exists. The order of these calls is also the order in
        // which an error message lists the properties.
        factory.Register<Spawner>("Spawner", [](PropertyBinder<Spawner>& p) {
            p.Field("interval", &Spawner::interval);
            p.Apply<int>("waves", [](Spawner& s, int waves) { s.count = waves * 10; });
            p.Field("prefab", &Spawner::prefab);
            p.Field("tint", &Spawner::tint);
            p.Reference("label", &Spawner::label);
        });
        // This form receives the raw properties and the build context. The loader cannot know
        // which properties the function will read, so mistakes in them come to light only when an
        // instance is built.
        factory.Register<Shop>("Shop", [](Shop& shop, const JsonIn& props, TemplateContext& ctx) {
            // A missing or unsuitable value leaves shop.tab as it was.
            ReadTemplateField(props, "tab", shop.tab);
            ++shop.applied;
            shop.root = &ctx.root();
        });
    }
};

TEST_F(TemplateFactory, EachFormOfRegistrationBuildsItsComponent) {
    ContentLoadReport report = Load({{"Enemy/Nest", R"({
        "components": [{"type": "Marker"},
                       {"type": "Spawner", "interval": 2.5, "waves": 3, "prefab": "Enemy/Orc", "tint": "#00FF00",
                        "label": "Sign"},
                       {"type": "Shop", "tab": "Potions"}],
        "children": [{"name": "Sign", "components": [{"type": "Text", "text": "Nest"}]}]})"}});
    ASSERT_TRUE(report.ok()) << report.problems.front();

    GameObject& nest = Make("Enemy/Nest");
    EXPECT_NE(nest.GetComponent<Marker>(), nullptr);
    const Spawner& spawner = *nest.GetComponent<Spawner>();
    EXPECT_EQ(spawner.interval, 2.5f);
    EXPECT_EQ(spawner.count, 30) << "Apply hands the value to the game's code";
    EXPECT_EQ(spawner.prefab, "Enemy/Orc");
    // Six hex digits give no alpha, so it becomes 1: "#00FF00" is read as 0, 1, 0, 1.
    EXPECT_EQ(spawner.tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(spawner.label.get(), Node(nest, "Sign").GetComponent<Text>());
    const Shop& shop = *nest.GetComponent<Shop>();
    EXPECT_EQ(shop.tab, "Potions");
    // The registered function runs once for this instance. Loading does not run it on the
    // component beforehand.
    EXPECT_EQ(shop.applied, 1);
    EXPECT_EQ(shop.root, &nest);
    EXPECT_EQ(Make("Enemy/Nest").GetComponent<Shop>()->tab, "Potions") << "read again for each instance";
}

TEST_F(TemplateFactory, BoundPropertiesAreCheckedAtLoad) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Spawner", "interval": "soon"}]})",
         R"(Templates/UI/Bad.json: node "Bad": Spawner: field "interval": expected a number, got a string)"},
        {R"({"components": [{"type": "Spawner", "intervall": 2}]})",
         R"(Spawner: field "intervall": unknown property of Spawner; it takes "interval", "waves", "prefab", "tint", )"
         R"("label")"},
        {R"({"components": [{"type": "Spawner", "label": "Nowhere"}]})",
         R"(Spawner: field "label": this template has no node "Nowhere")"},
        {R"({"components": [{"type": "Marker", "size": 2}]})",
         R"(Marker: field "size": Marker takes no properties)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ContentLoadReport report = Load({{"UI/Bad", c.text}});
        // One problem per case. The misspelt "intervall" also brings the list of accepted names,
        // with "waves" in it and not the field name "count".
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_NE(report.problems.front().find(c.message), std::string::npos) << report.problems.front();
        EXPECT_FALSE(library.Has("UI/Bad"));
    }
}

TEST_F(TemplateFactory, PropertiesReadWhileBuildingReportTheirProblemsOnce) {
    ASSERT_TRUE(Load({{"UI/Late", R"({"components": [{"type": "Shop", "tab": 7}]})"}}).ok())
        << "nothing checks what the game's code reads later";
    GameObject& first = Make("UI/Late");
    EXPECT_EQ(first.GetComponent<Shop>()->tab, "none") << "the bad value is left out";
    // The second build reads the bad value again, but the warning is not repeated.
    Make("UI/Late");
    EXPECT_EQ(
        LinesWith(
            LogLevel::Warning,
            R"(Templates/UI/Late.json: node "Late": Shop: field "tab": expected a string, got a number)"),
        1);
}

// The node "Plain" exists, so the path passes the check at load; a path to no node would have
// refused the template. That the node has no Text is found when building, and costs a warning and
// an empty reference, not the instance.
TEST_F(TemplateFactory, AReferenceToANodeWithoutTheComponentStaysEmpty) {
    ASSERT_TRUE(Load({{"UI/Sign", R"({"components": [{"type": "Spawner", "label": "Plain"}],
                                      "children": [{"name": "Plain"}]})"}})
                    .ok());
    EXPECT_FALSE(Make("UI/Sign").GetComponent<Spawner>()->label);
    EXPECT_EQ(LinesWith(LogLevel::Warning,
                        R"(Spawner: field "label": node "Plain" of template "UI/Sign" has no Text)"),
              1);
}

// The constructor already registered "Spawner" with its properties. The name now builds a Marker,
// and the template gives no properties because Marker accepts none.
TEST_F(TemplateFactory, ALaterRegistrationReplacesTheEarlier) {
    factory.Register<Marker>("Spawner");
    ASSERT_TRUE(Load({{"UI/Swap", R"({"components": [{"type": "Spawner"}]})"}}).ok());
    GameObject& made = Make("UI/Swap");
    EXPECT_NE(made.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(made.GetComponent<Spawner>(), nullptr);
}

}  // namespace
}  // namespace platform::template_test
