/*
 * Turns one talent's type, gain per level and saved level into the texts of its slot, its tip and
 * a draw's result. Init fills name_, msgs_ and level_; GetMsg builds the tip from the last two, so
 * Init has to run before it. AddLevel reads none of the three and works from skilltype, addtion
 * and the level handed in.
 */
#include "screens/random_items.h"

#include <string_view>

#include "core/language_key.h"
#include "core/language_manager.h"
#include "progress/skill_data.h"
#include "progress/skill_message.h"

namespace kaltor {

namespace {

// Gives at least one part: "a&b" becomes "a" and "b", text without '&' comes back whole, and empty
// text gives one empty part.
std::vector<std::string> SplitAtAmpersand(std::string_view text) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find('&', from);
        parts.emplace_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

// Whichever side has the picture hands it to the other, so RandomPanel::Land can copy sprite to
// the result icon even when the template left it empty.
void RandomItems::Awake() {
    if (image && !sprite.empty()) image->sprite = sprite;
    if (image && sprite.empty()) sprite = image->sprite;
}

void RandomItems::Init() {
    // Read again on every visit, so a language chosen meanwhile shows.
    if (const SkillData* record = SkillMessage::GetSkillByID(msgID)) {
        name_ = LanguageManager::TextInCurrentColumn(record->skillNames);
        msgs_ = SplitAtAmpersand(LanguageManager::TextInCurrentColumn(record->describe));
    } else {
        name_ = LanguageManager::GetTextByKey(300 + static_cast<int>(skilltype));
        // A single part, so GetMsg puts the bonus after the name and nothing behind it.
        msgs_ = {name_ + " "};
    }
    if (text_Name) text_Name->text = name_;
    level_ = TalentRules::Level(skilltype);
    // For whole levels this is level_ >= kTopLevel, the exact opposite of CanUpdate.
    if (text_Level)
        text_Level->text = level_ > TalentRules::kTopLevel - 1
                               ? LanguageManager::GetTextByKey(LanguageKey::天赋_4)
                               : "Lv." + std::to_string(level_);
}

std::string RandomItems::GetMsg() const {
    const std::string first = msgs_.empty() ? std::string() : msgs_[0];
    const std::string second = msgs_.size() > 1 ? msgs_[1] : std::string();
    const float total = addtion * static_cast<float>(level_);
    return first + TalentRules::FormatBonus(skilltype, total) +
           std::string(TalentRules::BonusForm(skilltype).tipUnit) + second;
}

void RandomItems::AddLevel(platform::Text* title, platform::Text* msg0, platform::Text* msg1,
                           int levelReached) const {
    const int type = static_cast<int>(skilltype);
    if (title) title->text = LanguageManager::GetTextByKey(300 + type);
    if (msg0) msg0->text = LanguageManager::GetTextByKey(400 + type);
    if (!msg1) return;
    // Uses levelReached because level_ keeps the old value until the next Init. With addtion 2 and
    // levelReached 4 the bonus goes from 6 to 8.
    const std::string before =
        TalentRules::FormatBonus(skilltype, addtion * static_cast<float>(levelReached - 1));
    const std::string after = TalentRules::FormatBonus(skilltype, addtion * static_cast<float>(levelReached));
    if (TalentRules::BonusForm(skilltype).percent)
        msg1->text = before + "% -> <color=#29AE22>" + after + "%</color>";
    else
        msg1->text = before + " -> <color=#29AE22>" + after + "</color>";
}

}  // namespace kaltor
