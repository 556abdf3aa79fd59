#include "game/defeat_banner.h"

#include "core/game_manager.h"
#include "game/screen_parts.h"
#include "game/table_text.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace kaltor {

int SecondsShown(double left) {
    // A hair under a whole second still shows that second: frame steps of 1/60 s never add up exactly.
    return std::max(1, static_cast<int>(std::ceil(left - 1e-6)));
}

void DefeatBanner::LateUpdate() {
    GameManager* game = GameManager::_instance;
    const std::optional<double> homeAt = game ? game->homeReturnAt() : std::nullopt;
    if (!homeAt) {
        Close();
        return;
    }
    if (!banner_) {
        // As the canvas's last child it covers the bars and the screens open when the hero fell.
        banner_ = scene().Instantiate(kDefeatBannerTemplate, &transform());
        if (!banner_) return;  // reported by the scene
        platform::Transform* line = banner_->transform().Find("band/countdown");
        countdown_ = platform::Ref<TableText>(line ? line->gameObject().GetComponent<TableText>() : nullptr);
    }
    if (TableText* countdown = countdown_.get())
        countdown->SetValue(std::to_string(SecondsShown(*homeAt - time().timeExact())));
}

void DefeatBanner::Close() {
    if (platform::GameObject* shown = banner_.get()) scene().Destroy(*shown);
    banner_ = {};
    countdown_ = {};
}

void BuildDefeatBanner(platform::GameObject& root) {
    using screen::Node;
    root.AddComponent<platform::RectTransform>().SetStretch();
    platform::GameObject& band = Node(root, "band", {.anchor = {0.5f, 0.68f}, .size = {720, 220}});
    // Touches pass through to the world and the screens below: the banner only tells.
    band.AddComponent<platform::Image>(screen::kCard).raycastTarget = false;
    screen::Label(Node(band, "title", {.pos = {0, 40}, .size = {640, 90}}), LanguageKey::战败_0,
                  {.size = 56, .wrap = false, .color = screen::kGold});
    screen::Label(Node(band, "countdown", {.pos = {0, -55}, .size = {640, 60}}), LanguageKey::战败_1,
                  {.size = 34, .wrap = false});
}

}  // namespace kaltor
