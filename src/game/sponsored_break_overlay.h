#pragma once
// The desktop's rewarded video, drawn: while a sponsored break runs, a dialog over everything shows
// one of the game's tips, the seconds until the reward and one close button, a skip before the reward
// and a claim after it. Play stands still under it, as under the exit question.
//
// The component lives on the canvas and asks the break each frame, so the dialog comes and goes with
// the break whoever started or ended it.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene.h"
#include "platform/services/sponsored_break_service.h"

#include <string_view>

namespace kaltor {

class TableText;

inline constexpr const char* kSponsoredBreakTemplate = "UI/SponsoredBreak";
// How `state` lists the break while it is up.
inline constexpr std::string_view kSponsoredBreakDialogName = "SponsoredBreak";
// How many tips the text table holds for the break.
inline constexpr int kSponsoredBreakTips = 5;

class SponsoredBreakOverlay : public platform::Component {
public:
    // `service` must outlive the overlay.
    explicit SponsoredBreakOverlay(platform::SponsoredBreakService& service) : service_(service) {}

    platform::GameObject* dialog() const { return dialog_.get(); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Open();
    void Refresh();
    void Close();

    platform::SponsoredBreakService& service_;
    platform::ObjectRef dialog_;
    platform::Ref<TableText> countdown_;
    platform::Ref<TableText> closeLabel_;
    int breaksShown_ = 0;
    bool open_ = false;  // listed as a dialog, even if someone else destroyed its object
};

// The dialog's look, on the template's root: the shade, the card with the title, the tip card
// ("card/tip/text"), the countdown ("card/countdown") and the close button ("button_Close").
void BuildSponsoredBreak(platform::GameObject& root);

// Registers the dialog's template and puts the overlay on the canvas.
void AttachSponsoredBreakOverlay(platform::Scene& scene, platform::SponsoredBreakService& service);

}  // namespace kaltor
