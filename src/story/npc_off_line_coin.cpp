/*
 * Runs a character that earns coins or experience over time and pays them out when the hero
 * touches it. A death with the matching drop id unlocks it and plays a reveal; that, or a start
 * with the flag already saved, leads through Open to Begin, which restores or starts the earning
 * period. Tick recomputes the amount and raises OnEarningsChanged, which updates the panel;
 * Collect pays and starts the next period. The period's start is saved, so earning carries over
 * between sessions.
 */
#include "story/npc_off_line_coin.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "combat/camera_follow.h"
#include "core/game_manager.h"
#include "core/hero_target.h"
#include "core/time_manager.h"
#include "core/ui_manager.h"
#include "loot/drop_manager.h"
#include "progress/save_keys.h"
#include "progress/set_info.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/life_bar.h"
#include "ui/bars/offline_bar.h"

#include "platform/animation/tween_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace kaltor {

namespace {

using platform::DateTime;
using platform::Vec3;

constexpr std::string_view kTickCall = "OfflineTick";

// A panel or a dialog over the main screen holds play frozen on its own account.
bool PlayCovered() {
    const UIManager& ui = UIManager::Instance();
    // The main screen itself is one entry on the stack, so only a second one counts as cover.
    return ui.StackCount() > 1 || !ui.OpenDialogs().empty();
}

}  // namespace

bool NPCOffLineCoin::unlocked() const {
    return SetInfo::Store().GetInt(UnlockKey(), 0) > 0;
}

std::string NPCOffLineCoin::UnlockKey() const {
    return save_keys::OfflineEarningUnlocked(OfflineKindName(mtype), bossID);
}

std::string NPCOffLineCoin::StartKey() const {
    return save_keys::OfflineEarningStart(OfflineKindName(mtype), bossID);
}

void NPCOffLineCoin::Awake() {
    all_.push_back(this);
}

void NPCOffLineCoin::OnDestroy() {
    std::erase(all_, this);
    if (LifeBar* panel = bar.get()) panel->Delete();
    bar = {};
    barTrans = {};
}

void NPCOffLineCoin::Start() {
    worldPosition = transform().position() + Vec3(0, namePoint, 0);
    if (!unlocked()) {
        deaths_ = DropManager::EnemyDieAction.AddScoped([this](int dropId) { OnMonsterDied(dropId); });
        // Hidden by scale alone: the object stays active, and Reveal grows it from here.
        transform().SetLocalScale(Vec3(0.0f));
        return;
    }
    transform().SetLocalScale(Vec3(kShownScale));
    Open();
}

void NPCOffLineCoin::OnMonsterDied(int dropId) {
    // The drop id has to equal bossID, and a second matching death during the reveal or after it
    // changes nothing.
    if (dropId != bossID || revealing_ || earning_) return;
    // Saved before the scene plays, so quitting halfway leaves it unlocked and the next Start
    // opens it without the reveal.
    SetInfo::Store().SetInt(UnlockKey(), 1);
    deaths_.Disconnect();
    StartRoutine(Reveal());
}

platform::Routine NPCOffLineCoin::Reveal() {
    revealing_ = true;
    // A kill that comes with the hero's own death (or under a panel) leaves the status to whoever set
    // it; the scene then only shows itself.
    const bool frozeHere = GameManager::_instance && GameManager::_instance->IsPlaying();
    if (frozeHere) GameManager::_instance->Loading(true);
    if (CameraFllow* camera = CameraFllow::_instance) camera->OpenDoor(true, &transform());
    co_await platform::WaitSeconds(kRevealHoldSeconds);

    auto* tweens = engine().system<platform::TweenSystem>();
    if (tweens) tweens->ScaleTo(transform(), Vec3(kShownScale), kGrowSeconds);
    co_await platform::WaitSeconds(kGrowSeconds);
    // Sets the final size outright, so it is right even without a tween system.
    transform().SetLocalScale(Vec3(kShownScale));
    Open();
    co_await platform::WaitSeconds(kRevealHoldSeconds);

    if (CameraFllow* camera = CameraFllow::_instance) camera->OpenDoor(true, nullptr);
    if (frozeHere) {
        // A panel opened meanwhile found play already frozen and will not thaw it when it closes.
        co_await platform::WaitUntil([] { return !PlayCovered(); });
        // Thaws only if the game still reports IsAniming, so a status set by something else
        // meanwhile is kept.
        if (GameManager* game = GameManager::_instance; game && game->IsAniming()) game->Loading(false);
    }
    revealing_ = false;
}

// The listener, the bar and the hourly rate must be in place before Begin, whose first Tick raises
// the event at once; otherwise the panel would stay unfilled until the next tick.
void NPCOffLineCoin::Open() {
    panelUpdate_ = OnEarningsChanged.AddScoped([this](int seconds, int amount) {
        if (LifeBar* panel = bar.get()) panel->UpdateBar(OfflineEarningsText(mtype, amount), seconds);
    });
    TakeBar();
    if (mtype == OfflieType::exp) {
        // The experience rate comes from a level's requirement; coins keep the earnings_Size they
        // were set up with. Without a game manager, an unlockLevel of zero or less means the saved
        // player level.
        const int requirement =
            GameManager::_instance
                ? GameManager::_instance->GetMaxExp(unlockLevel)
                : GameManager::MaxExpOfLevel(unlockLevel > 0 ? unlockLevel : SetInfo::PlayerLevel());
        earnings_Size = OfflineExpPerHour(requirement);
    }
    Begin();
}

void NPCOffLineCoin::TakeBar() {
    if (bar) return;
    BarManager* bars = BarManager::_instance;
    OfflineBar* panel = bars ? bars->GetOffLineBar() : nullptr;
    if (!panel) {
        platform::LogOnce(platform::LogLevel::Error, "offline-earner:bar",
                          "An offline-earning character found no bar manager or no offline bar "
                          "template, so its earnings are not shown; check UI/Bars/OfflineBar");
        return;
    }
    // Named for the console's `text` (OfflineBar_coin_301032/Earnings).
    panel->gameObject().SetName(fmt::format("OfflineBar_{}_{}", OfflineKindName(mtype), bossID));
    // OnEnable may have run before the bar existed, so its visibility is matched here.
    panel->gameObject().SetActive(isActiveAndEnabled());
    bar = panel;
    barTrans = panel->gameObject().GetComponent<platform::RectTransform>();
}

void NPCOffLineCoin::Begin() {
    const DateTime now = TimeManager::Now();
    platform::PrefStore& store = SetInfo::Store();
    const std::string key = StartKey();
    const bool isText = store.KindOf(key) == platform::PrefKind::String;
    const std::string text = isText ? store.GetString(key) : std::string();
    const std::optional<DateTime> start = ParseOfflinePeriodStart(text, now.offsetSeconds);
    if (start) {
        lastTime = *start;
        lastLongTime = start->ToBinary();
    } else {
        // An absent key or an empty string starts a period without a warning; a value of another
        // kind or unreadable text is logged once per key.
        if (store.HasKey(key) && !(isText && text.empty()))
            platform::LogOnce(platform::LogLevel::Warning, "offline-earner:start:" + key,
                              fmt::format("The saved start of the offline earnings under \"{}\" (\"{}\") is "
                                          "not a moment; its period starts again now",
                                          key, text));
        StartPeriod(now);
    }
    earning_ = true;
    CancelInvoke(kTickCall);
    Tick();
    InvokeRepeating(kTickCall, kTickSeconds, kTickSeconds, [this] { Tick(); });
}

void NPCOffLineCoin::StartPeriod(const DateTime& now) {
    SetInfo::Store().SetString(StartKey(), TimeManager::MomentText(now));
    lastTime = now;
    lastLongTime = now.ToBinary();
}

void NPCOffLineCoin::Tick() {
    if (!earning_) return;
    // Counted from the period's start each time, not added up, so late or skipped ticks lose
    // nothing.
    timeSpan = CountedOfflineSeconds(lastTime, TimeManager::Now(), maxTimeLength);
    earnings_Curry = OfflineEarnings(earnings_Size, timeSpan);
    OnEarningsChanged.Raise(timeSpan, earnings_Curry);
}

int NPCOffLineCoin::Collect() {
    if (!earning_) return 0;
    Tick();  // what has come in since the last tick counts too
    // An amount equal to the least payout is refused too. The period keeps running, so touching
    // early loses nothing.
    if (earnings_Curry <= kLeastOfflinePayout) return 0;
    const int paid = earnings_Curry;
    // The new period and the credit land together: a crash between them must neither pay twice nor
    // lose the amount.
    SetInfo::Store().Transaction([&] {
        StartPeriod(TimeManager::Now());
        if (mtype == OfflieType::coin)
            SetInfo::AddCoins(paid);
        else if (GameManager* game = GameManager::_instance)
            game->AddExp(paid);
    });
    PlayPayout();
    // Resets the counters by hand so the panel drops to zero now, not at the next tick.
    timeSpan = 0;
    earnings_Curry = 0;
    OnEarningsChanged.Raise(timeSpan, earnings_Curry);
    return paid;
}

void NPCOffLineCoin::PlayPayout() {
    if (platform::RectTransform* panel = barTrans.get()) {
        const platform::UiCanvas* canvas = panel->canvas();
        const float width = canvas ? canvas->referenceResolution.x : platform::kUiReferenceResolution.x;
        // Middle of the canvas across, the panel's own height: a width of 1000 gives x = 500.
        // Without a panel tempPos keeps its earlier value.
        tempPos = {width / 2, CanvasCentre(*panel).y};
    }
    if (hooks.playPayout)
        hooks.playPayout(mtype == OfflieType::coin ? RewardIcon::coin : RewardIcon::exp, tempPos,
                         kOfflinePayoutIcons);
}

void NPCOffLineCoin::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag(kPlayerTag)) Collect();
}

void NPCOffLineCoin::LateUpdate() {
    // worldPosition is taken once in Start, so the bar stays over that point.
    if (LifeBar* panel = bar.get()) panel->FollowWorldPoint(worldPosition);
}

void NPCOffLineCoin::OnEnable() {
    if (LifeBar* panel = bar.get()) panel->gameObject().SetActive(true);
}

void NPCOffLineCoin::OnDisable() {
    if (LifeBar* panel = bar.get()) panel->gameObject().SetActive(false);
}

}  // namespace kaltor
