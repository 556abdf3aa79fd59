/*
 * Runs one pool for each kind of overlay object. A getter takes the longest-waiting spare or
 * builds one from its template, activates it and then sets it up; the matching give-back puts it
 * in the same list and hides it. The hero's bar is the exception: it stands in the scene and is
 * only shown and hidden. Hit numbers of every sort pass through ShowNumber, which alone writes
 * their text, size and colour. Monster and boss bars are also tracked when built, so that the
 * end-of-frame routine can space their loot labels.
 */
#include "ui/bars/bar_manager.h"

#include "ui/bars/boss_bar.h"
#include "ui/bars/hero_bar.h"
#include "ui/bars/life_bar.h"
#include "ui/bars/offline_bar.h"
#include "ui/hit_number.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>

#include <fmt/format.h>

namespace kaltor {

namespace {

// The first spare when more than `keep` are left, taken off the list. Spares destroyed with the
// scene's other objects are dropped on the way.
template <class T>
T* TakeSpare(std::vector<platform::Ref<T>>& spares, std::size_t keep) {
    std::erase_if(spares, [](const platform::Ref<T>& spare) { return !spare; });
    // With `keep` at 2, two spares or fewer give null and the caller builds a new object; a third
    // spare releases the one at the front, leaving two. A `keep` of 0 reuses whatever is there.
    if (spares.size() <= keep) return nullptr;
    // Give-backs append at the back, so the front is the spare that has waited longest.
    T* taken = spares.front().get();
    spares.erase(spares.begin());
    return taken;
}

// Keeps `item` as a spare once, however often it is given back.
template <class T>
void AddSpare(std::vector<platform::Ref<T>>& spares, T& item) {
    platform::Ref<T> ref(&item);
    if (std::find(spares.begin(), spares.end(), ref) == spares.end()) spares.push_back(ref);
}

}  // namespace

void BarManager::Awake() {
    _instance = this;
    // The hero's bar stays hidden until GetHeroBar asks for it.
    if (HeroBar* hero = playerBar.get()) hero->gameObject().SetActive(false);
}

void BarManager::OnEnable() {
    StartRoutine(SpaceLabelsEachFrame());
}

platform::Routine BarManager::SpaceLabelsEachFrame() {
    for (;;) {
        co_await platform::EndOfFrame();
        // Spacing is worked out on the manager's own rect; without a RectTransform on this node
        // the labels stay where their bars put them.
        if (auto* node = gameObject().GetComponent<platform::RectTransform>()) labelSpacing_.Run(*node);
    }
}

void BarManager::KeepLabelsClearOf(platform::TextMesh& text) {
    labelSpacing_.KeepClearOf(text);
}

void BarManager::OnDestroy() {
    // A manager that woke later may already have taken the pointer, and destroying this one must
    // not clear it.
    if (_instance == this) _instance = nullptr;
}

// Relies on T sitting on the template's root object. Callers must handle null, which covers both a
// missing template and a missing component.
template <class T>
T* BarManager::Make(const std::string& path, const char* what) {
    platform::GameObject* object = scene().Instantiate(path, &transform());
    if (!object) return nullptr;  // the scene reports a missing template once
    T* component = object->GetComponent<T>();
    if (!component) {
        // Keyed by template path, so each faulty template is reported once rather than at every
        // spawn.
        platform::LogOnce(
            platform::LogLevel::Error, "bars:" + path,
            fmt::format("The template \"{}\" has no {} component, so no {} can be shown; add one "
                        "to its root",
                        path, what, what));
        // Without its component the object could never be handed out or given back, so it is not
        // left under the manager.
        scene().Destroy(*object);
    }
    return component;
}

HeroBar* BarManager::GetHeroBar() {
    HeroBar* hero = playerBar.get();
    if (!hero) {
        platform::LogOnce(platform::LogLevel::Error, "bars:hero",
                          "The bar manager has no hero bar (playerBar); the hero's life is not shown");
        return nullptr;
    }
    hero->gameObject().SetActive(true);
    hero->Init(1);
    return hero;
}

LifeBar* BarManager::GetEnemyBar(bool /*boss*/, int level) {
    LifeBar* bar = TakeSpare(oldBars, kKeptSpareBars);
    if (!bar) {
        // Asks for the base class, so the template decides which kind of monster bar is used.
        bar = Make<LifeBar>(enemyBar, "LifeBar");
        if (!bar) return nullptr;
        // ReBack recognises poolable bars by this name, so a different prefix would stop them from
        // being reused. The counter is shared with boss bars and hit numbers, so a run might give
        // Enemy_0, Boss_1, Hurt_2.
        bar->gameObject().SetName("Enemy_" + std::to_string(index++));
        // Only new bars are tracked: tracking records the label's resting place, and the entry
        // lasts as long as the bar does, through every reuse.
        labelSpacing_.Track(*bar);
    }
    // Shown here too, so that a monster bar template of a kind whose level set-up does not show it
    // still comes back from the spares visible.
    bar->gameObject().SetActive(true);
    bar->Init(level);
    return bar;
}

BossBar* BarManager::GetBossBar(bool boss, int level) {
    BossBar* bar = TakeSpare(oldBossBars, kKeptSpareBars);
    if (!bar) {
        bar = Make<BossBar>(bossBar, "BossBar");
        if (!bar) return nullptr;
        bar->gameObject().SetName("Boss_" + std::to_string(index++));
        labelSpacing_.Track(*bar);
    }
    // A spare was hidden when it came back; nothing else in its set-up shows it again.
    bar->gameObject().SetActive(true);
    // A spare may have served the other kind last time, so icons, scale, fill and percentage are
    // all set again here.
    bar->SetType(boss);
    // BossBar has no level set-up of its own, so this reaches the empty base version; the full bar
    // comes from SetType.
    bar->Init(level);
    return bar;
}

OfflineBar* BarManager::GetOffLineBar() {
    // Keeps no spares back, unlike the monster bars: a panel just returned can be handed out at
    // once.
    OfflineBar* bar = TakeSpare(offlines, 0);
    if (!bar) bar = Make<OfflineBar>(offlineBar, "OfflineBar");
    if (bar) bar->gameObject().SetActive(true);
    return bar;
}

platform::RectTransform* BarManager::getNpcName(std::string_view na) {
    platform::Text* label = TakeSpare(npcNames, 0);
    if (!label) label = Make<platform::Text>(namePrefab, "Text");
    if (!label) return nullptr;
    label->text = std::string(na);
    // The test finds "Lv" anywhere in the name and is case-sensitive. The colour is set both ways
    // because a reused label still has its last one.
    label->color = na.find("Lv") != std::string_view::npos ? kLockedNameColor : kNameColor;
    label->gameObject().SetActive(true);
    return label->gameObject().GetComponent<platform::RectTransform>();
}

// Shared by all the Show functions below. Text, size and colour are rewritten on every call, since
// a spare still carries those of its last hit; OnReset comes last, once the label is ready.
Crit* BarManager::ShowNumber(const platform::Vec3& point, std::string text, float fontSize,
                             const platform::Color& colour, bool crit, float add) {
    Crit* number = TakeSpare(hurtList, 0);
    if (!number) {
        number = Make<Crit>(hurtUIPrefab, "Crit");
        if (!number) return nullptr;
        number->gameObject().SetName("Hurt_" + std::to_string(index++));
    }
    number->gameObject().SetActive(true);
    // The newest number draws over the bars and the older numbers.
    number->transform().SetAsLastSibling();
    if (platform::Text* label = number->Label()) {
        label->text = std::move(text);
        label->fontSize = fontSize;
        label->color = colour;
    }
    number->OnReset(point, colour, crit, add);
    return number;
}

Crit* BarManager::ShowHurt(const platform::Vec3& point, int hurt, float add) {
    return ShowNumber(point, std::to_string(hurt), kNumberFontSize, def, false, add);
}

Crit* BarManager::ShowHurtCrit(const platform::Vec3& point, int hurt, float add) {
    // A hit of 120 reads "Crit 120" at size 28, where a normal one reads "120" at size 20.
    return ShowNumber(point, "Crit " + std::to_string(hurt), kCritNumberFontSize, cirt, true, add);
}

Crit* BarManager::ShowPlayerHurt(const platform::Transform& point, int hurt) {
    // The sign is added here, so `hurt` is passed as a positive amount: 35 at height 1.5 shows
    // "-35" at height 3.5.
    return ShowNumber(point.position() + platform::Vec3(0, kHeroNumberHeight, 0), "-" + std::to_string(hurt),
                      kNumberFontSize, kHeroHurtColor, false, 0);
}

Crit* BarManager::ShowPlayerHurt(const platform::Transform& point, std::string_view hurt) {
    // Words keep the normal font size, but the number is reset as a critical one.
    return ShowNumber(point.position() + platform::Vec3(0, kHeroNumberHeight, 0), std::string(hurt),
                      kNumberFontSize, kHeroWordColor, true, 0);
}

Crit* BarManager::ShowRelHP(const platform::Transform& point, int add) {
    return ShowNumber(point.position() + platform::Vec3(0, kHeroNumberHeight, 0), "+" + std::to_string(add),
                      kNumberFontSize, kHealColor, false, 0);
}

void BarManager::HurtBack(Crit& number) {
    AddSpare(hurtList, number);
    number.gameObject().SetActive(false);
}

void BarManager::ReBack(LifeBar& bar) {
    // The name given in GetEnemyBar decides this, so renaming a bar while it is in use would keep
    // it out of the spares.
    if (bar.gameObject().name().find("Enemy") != std::string::npos) AddSpare(oldBars, bar);
    bar.gameObject().SetActive(false);
}

void BarManager::BossReBack(BossBar& bar) {
    AddSpare(oldBossBars, bar);
    bar.gameObject().SetActive(false);
}

void BarManager::NPCNameReBack(platform::Text& name) {
    AddSpare(npcNames, name);
    name.gameObject().SetActive(false);
}

void BarManager::RebackName(platform::Text& name) {
    // Shares its list with NPCNameReBack, so a label may come back through either one.
    AddSpare(npcNames, name);
    name.gameObject().SetActive(false);
}

void BarManager::OfflineReBack(OfflineBar& bar) {
    AddSpare(offlines, bar);
    bar.gameObject().SetActive(false);
}

}  // namespace kaltor
