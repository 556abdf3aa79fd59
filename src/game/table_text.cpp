#include "game/table_text.h"

#include "core/language_manager.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace kaltor {

std::string FillIn(std::string text, std::string_view value) {
    if (std::size_t at = text.find('&'); at != std::string::npos) text.replace(at, 1, value);
    return text;
}

void TableText::Show(LanguageKey key) {
    key_ = key;
    if (!languageChanged_.connected())
        languageChanged_ = LanguageManager::OnLanguageConfigFinish.AddScoped([this] { Write(); });
    Write();
}

void TableText::SetValue(std::string value) {
    if (value == value_) return;
    value_ = std::move(value);
    Write();
}

void TableText::Write() {
    // Before the table is loaded there is nothing to show yet, and asking would be reported as a
    // label started too early; its loading raises the change that brings the text.
    if (key_ == LanguageKey::end || LanguageManager::LanguageDic().empty()) return;
    auto* label = gameObject().GetComponent<platform::Text>();
    if (!label) return;
    std::string text = LanguageManager::GetTextByKey(key_);
    if (!text.empty()) label->text = FillIn(std::move(text), value_);
}

}  // namespace kaltor
