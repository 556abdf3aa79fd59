#pragma once
// A fixed text label: shows the localised text of its key on the Text of its own object, and again
// whenever the language changes. A key the table has no text for leaves the label's own text.
//
// In a template: {"type": "Text", "text": "Bag"}, {"type": "SingleLabel", "key": 0}. A key that
// names no LanguageKey member refuses the template at load.

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/templates/component_factory.h"
#include "platform/ui/text.h"

namespace kaltor {

class SingleLabel : public platform::Component {
public:
    // The LanguageKey value to show. The default names no key, so a label nobody gave a key keeps
    // its own text and says so once.
    int key = -1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show();

    platform::Ref<platform::Text> label_;
    platform::Connection languageChanged_;
};

// Adds "SingleLabel" (property "key") to the component types templates may name.
void RegisterSingleLabel(platform::ComponentFactory& factory);

}  // namespace kaltor
