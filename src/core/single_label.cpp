/*
 * Keeps a Text in step with the language table. The template binder checks the key while the
 * template is read, Start finds the Text and subscribes to language changes, and Show does the
 * writing, both at the start and after each change.
 */
#include "core/single_label.h"

#include "core/language_key.h"
#include "core/language_manager.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <string>

namespace kaltor {

void SingleLabel::Start() {
    label_ = platform::Ref<platform::Text>(gameObject().GetComponent<platform::Text>());
    if (!label_) {
        platform::LogOnce(
            platform::LogLevel::Warning, fmt::format("single-label:no-text:{}", gameObject().name()),
            fmt::format("SingleLabel on \"{}\" has no Text beside it to write {} into; add a Text "
                        "to the same object",
                        gameObject().name(), key));
        return;
    }
    // A label made in code has not been through the binder's check, so the key is tested again
    // before anything subscribes.
    if (!IsLanguageKey(key)) {
        platform::LogOnce(
            platform::LogLevel::Warning, fmt::format("single-label:no-key:{}", gameObject().name()),
            fmt::format("SingleLabel on \"{}\" names no text key (key {}); it keeps its own text",
                        gameObject().name(), key));
        return;
    }
    languageChanged_ = LanguageManager::OnLanguageConfigFinish.AddScoped([this] { Show(); });
    // Shown once by hand as well, because the language may have finished loading before this label
    // started listening.
    Show();
}

void SingleLabel::OnDestroy() {
    // The handler captures this label, so it must not outlive it.
    languageChanged_.Disconnect();
}

void SingleLabel::Show() {
    platform::Text* label = label_.get();
    if (!label) return;
    std::string text = LanguageManager::GetTextByKey(key);
    if (!text.empty()) label->text = std::move(text);
}

void RegisterSingleLabel(platform::ComponentFactory& factory) {
    factory.Register<SingleLabel>("SingleLabel", [](platform::PropertyBinder<SingleLabel>& p) {
        platform::JsonIn in = p.Take("key");
        if (!in) return;
        std::int64_t key = 0;
        // Read as 64 bits with the limits of int, so the casts below lose nothing: 3000000000 is
        // turned down here instead of wrapping to some other key.
        if (!in.ReadInteger(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) return;
        if (!IsLanguageKey(static_cast<int>(key))) {
            in.Fail(fmt::format("{} names no text key of the table (LanguageKey)", key));
            return;
        }
        p.Always(
            [k = static_cast<int>(key)](SingleLabel& label, platform::TemplateContext&) { label.key = k; });
    });
}

}  // namespace kaltor
