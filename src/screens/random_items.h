#pragma once
// One talent of the talent screen: its stat, what a level adds and the skill record that names and
// describes it are set on the slot in the screen's template. It shows its saved level ("Max" at the
// top) and writes the texts of its tip bubble and of the result of a draw that raised it.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/skilltype.h"
#include "progress/talent_rules.h"

namespace kaltor {

class RandomItems : public platform::Component {
public:
    Skilltype skilltype = Skilltype::攻击力;
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Text> text_Level;
    platform::Ref<platform::Text> text_Name;
    platform::Ref<platform::Image> image;
    float addtion = 0;   // what one level adds to the stat
    std::string sprite;  // the talent's picture; empty keeps the image's own
    int msgID = 0;       // the skill record whose name and description the slot shows

    int level() const { return level_; }
    TalentSlot slot() const { return {skilltype, addtion}; }

    // Reads the saved level again and writes it.
    void Init();
    bool CanUpdate() const { return level_ < TalentRules::kTopLevel; }
    // The tip: the description with the talent's whole bonus at its '&'.
    std::string GetMsg() const;
    // The three result texts of a draw that has raised this talent to `levelReached`: its name, its
    // description, and the bonus before and after.
    void AddLevel(platform::Text* title, platform::Text* msg0, platform::Text* msg1, int levelReached) const;

protected:
    void Awake() override;

private:
    std::string name_;
    std::vector<std::string> msgs_;  // the record's description split at '&'
    int level_ = 0;
};

}  // namespace kaltor
