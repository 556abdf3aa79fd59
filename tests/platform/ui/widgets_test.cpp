/*
 * Drives the input field, toggle and dropdown through clicks, injected text and key presses, and
 * checks their values, their visible parts and the notifications they send. Each fixture builds
 * its widget under the canvas and records notifications in a vector, so a test can check their
 * number and order as well as the final value. Handlers are attached in SetUp, after which each
 * test acts through the UI system or calls the widget directly.
 */
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace platform::ui_test {
namespace {

class UiInputField : public UiFixture {
protected:
    GameObject& fieldNode = ImageNode("NameField", nullptr, {100, 600, 500, 80});
    InputField& field = fieldNode.AddComponent<InputField>();
    GameObject& label = FullScreen("Text", &fieldNode.transform());
    Text& shown = label.AddComponent<Text>();
    std::vector<std::string> changes, ends;

    void SetUp() override {
        field.textComponent = &shown;
        field.onValueChanged.Add([this](const std::string& s) { changes.push_back(s); });
        field.onEndEdit.Add([this](const std::string& s) { ends.push_back(s); });
    }
    // The scene ends with the fixture's engine, after these members: a focused field ending its
    // edit then must not reach them.
    void TearDown() override {
        // Clearing both events cuts the link to the two vectors, which are destroyed before the
        // engine in the base class.
        field.onValueChanged.Clear();
        field.onEndEdit.Clear();
    }
    // The whole string arrives in one frame, and a call that alters the text adds one entry to
    // changes however many characters it holds.
    void Type(const std::string& s) {
        input.InjectText(s);
        engine.Frame();
    }
    // Key down and key up fall in separate frames, so one call is one complete key stroke.
    void Press(const std::string& key) {
        input.InjectKey(key, true);
        engine.Frame();
        input.InjectKey(key, false);
        engine.Frame();
    }
};

// The three Backspaces take "宝", the space and "ë" in turn. In UTF-8 these are 3, 1 and 2 bytes,
// so removing single bytes would leave broken text. Two typed strings and three deletions make the
// five entries in changes.
TEST_F(UiInputField, ClickFocusesThenTypingAndBackspaceEdit) {
    Type("ignored");
    EXPECT_EQ(field.text(), "") << "typing goes nowhere until the field is focused";
    ASSERT_TRUE(ui.ClickNode("NameField").reached());
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(ui.focusedField(), &field);
    Type("Zoë");
    Type(" 宝");
    EXPECT_EQ(field.text(), "Zoë 宝");
    EXPECT_EQ(shown.text, "Zoë 宝");
    Press("Backspace");
    EXPECT_EQ(field.text(), "Zoë ") << "a whole multi-byte character goes";
    Press("Backspace");
    Press("Backspace");
    EXPECT_EQ(field.text(), "Zo");
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoë 宝", "Zoë ", "Zoë", "Zo"}));
    EXPECT_TRUE(ends.empty());
}

// Newline and tab are dropped before they count towards the limit, and the limit counts
// characters, not bytes: "abcdé" is five characters but six bytes. Typing into a full field alters
// nothing and so sends no notification.
TEST_F(UiInputField, CharacterLimitAndControlCharacters) {
    field.characterLimit = 5;
    field.ActivateInputField();
    Type("ab\n\tcdéfgh");
    EXPECT_EQ(field.text(), "abcdé");
    Type("x");
    EXPECT_EQ(field.text(), "abcdé");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(UiInputField, ReturnOrAPressElsewhereEndsTheEdit) {
    field.ActivateInputField();
    Type("Kai");
    Press("Return");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Kai"});
    Type("more");
    EXPECT_EQ(field.text(), "Kai");

    ASSERT_TRUE(ui.ClickNode("NameField").reached());
    // The field spans x from 100 to 600 and y from 600 to 680, so this press misses it.
    Tap({50, 50});  // empty canvas
    EXPECT_FALSE(field.isFocused());
    // Leaving the field ends the edit and notifies even though nothing was typed since it regained
    // focus.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(UiInputField, FocusMovesBetweenFields) {
    GameObject& other = ImageNode("Other", nullptr, {100, 400, 500, 80});
    InputField& second = other.AddComponent<InputField>();
    field.ActivateInputField();
    // One click both takes focus from the first field and gives it to the second; no separate
    // press to leave the first is needed.
    ASSERT_TRUE(ui.ClickNode("Other").reached());
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(second.isFocused());
    Type("b");
    EXPECT_EQ(second.text(), "b");
    EXPECT_EQ(field.text(), "");
}

class UiToggle : public UiFixture {
protected:
    ToggleGroup& group = canvasObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            std::string name = "Tab" + std::to_string(i);
            // The tabs start at x = 100, 250 and 400 and are 140 wide, so 10 units separate them
            // and each click has one target.
            GameObject& o = ImageNode(name, nullptr, {100.0f + 150.0f * static_cast<float>(i), 100, 140, 80});
            Toggle& t = o.AddComponent<Toggle>();
            GameObject& mark = FullScreen("Check", &o.transform());
            t.checkmark = &mark.AddComponent<Image>();
            // The first tab is on before it joins the group, and the handler is attached last, so
            // the journal starts empty.
            t.SetIsOnWithoutNotify(i == 0);
            t.SetGroup(&group);
            t.onValueChanged.Add([this, name](bool on) { journal.push_back(name + (on ? " on" : " off")); });
            toggles.push_back(&t);
        }
    }
};

TEST_F(UiToggle, GroupKeepsExactlyOneOn) {
    ASSERT_TRUE(ui.ClickNode("Tab1").reached());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    // The toggle that gives way notifies before the one that was clicked.
    EXPECT_EQ(journal, (std::vector<std::string>{"Tab0 off", "Tab1 on"}));
    EXPECT_FALSE(toggles[0]->checkmark->enabled());
    EXPECT_TRUE(toggles[1]->checkmark->enabled());

    journal.clear();
    ASSERT_TRUE(ui.ClickNode("Tab1").reached());
    EXPECT_TRUE(toggles[1]->isOn()) << "the one that is on stays on";
    EXPECT_TRUE(journal.empty());

    // With switching off allowed, a click on the active toggle turns it off and the group may be
    // left with none on.
    group.allowSwitchOff = true;
    ASSERT_TRUE(ui.ClickNode("Tab1").reached());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(journal, std::vector<std::string>{"Tab1 off"});
}

TEST_F(UiToggle, SettingOneOnInCodeTurnsTheOthersOff) {
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn());
    // Leaving the group removes the toggle from its list, so two members remain and turning this
    // one on no longer affects them.
    toggles[1]->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->isOn()) << "a toggle out of the group does not touch it";
    EXPECT_EQ(group.toggles().size(), 2u);
}

TEST_F(UiToggle, ToggleOutsideAGroupFlips) {
    GameObject& o = ImageNode("Sound", nullptr, {100, 600, 100, 100});
    Toggle& t = o.AddComponent<Toggle>();
    ASSERT_TRUE(ui.ClickNode("Sound").reached());
    EXPECT_TRUE(t.isOn());
    ASSERT_TRUE(ui.ClickNode("Sound").reached());
    EXPECT_FALSE(t.isOn());
}

class UiDropdown : public UiFixture {
protected:
    GameObject& node = ImageNode("Quality", nullptr, {200, 800, 300, 60});
    Dropdown& dropdown = node.AddComponent<Dropdown>();
    Text& caption = FullScreen("Caption", &node.transform()).AddComponent<Text>();
    std::vector<int> changes;

    void SetUp() override {
        dropdown.options = {"Low", "Medium", "High"};
        dropdown.captionText = &caption;
        dropdown.onValueChanged.Add([this](int v) { changes.push_back(v); });
        // Tests start after one frame, with the caption showing the first option and no change
        // recorded.
        engine.Frame();
    }
};

TEST_F(UiDropdown, ClickOpensTheListAndAnItemSetsTheValue) {
    EXPECT_EQ(caption.text, "Low");
    ASSERT_TRUE(ui.ClickNode("Quality").reached());
    ASSERT_TRUE(dropdown.isExpanded());
    EXPECT_EQ(ui.TextOf("DropdownList/Item_1"), "Medium");
    // The list opens below the dropdown, one dropdown-height per item.
    ExpectRectNear(ui.FindNode("DropdownList/Item_2")->GetComponent<RectTransform>()->Rect(),
                   {200, 800 - 180, 300, 60});

    UiClickResult r = ui.ClickNode("DropdownList/Item_2");
    EXPECT_TRUE(r.reached()) << r.Describe();
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text, "High");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown.isExpanded());
    // The closed list has left the scene: FindNode also returns inactive nodes, so a merely hidden
    // list would still be found.
    EXPECT_EQ(ui.FindNode("DropdownList"), nullptr);

    ASSERT_TRUE(ui.ClickNode("Quality").reached());
    ASSERT_TRUE(ui.ClickNode("DropdownList/Item_2").reached());
    EXPECT_EQ(changes, std::vector<int>{2}) << "choosing the same value again changes nothing";
}

TEST_F(UiDropdown, OpenListCoversWhatIsBelowAndAPressOutsideClosesIt) {
    int clicks = 0;
    // The button's centre is (350, 690), and Item_1 of the open list covers y from 680 to 740, so
    // that item is the blocker.
    ButtonNode("Play", nullptr, {200, 650, 300, 80}, clicks);
    ASSERT_TRUE(ui.ClickNode("Quality").reached());
    UiClickResult r = ui.ClickNode("Play");
    EXPECT_EQ(r.status, UiClickResult::Status::Blocked);
    EXPECT_EQ(r.blocker, "Canvas/DropdownList/Item_1");
    EXPECT_EQ(clicks, 0);

    Tap({600, 200});  // on the blocker
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(ui.ClickNode("Play").reached());
    EXPECT_EQ(clicks, 1);
}

// Three options give a range of 0 to 2, so 7 becomes 2 and -1 becomes 0. The second call is the
// one without notification, which leaves a single entry in changes.
TEST_F(UiDropdown, ValueIsClampedToTheOptions) {
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.value(), 2);
    dropdown.SetValueWithoutNotify(-1);
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(changes, std::vector<int>{2});
}

}  // namespace
}  // namespace platform::ui_test
