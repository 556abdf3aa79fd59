#pragma once
// Hands out the overlay objects that float over the world (monster, elite and boss bars, the
// hero's bar, offline-earning panels, character name labels and hit numbers) and takes them back,
// keeping spare ones so that a crowded fight makes few new objects. Every object is a child of the
// manager's node; its owner keeps it placed and updated.
//
// A spare object belongs to nobody: giving one back twice keeps it in its list once, and handing one
// out takes it off the list, so no object ever has two owners.

#include "ui/bars/loot_label_spacing.h"

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RectTransform;
class Text;
class TextMesh;
class Transform;
}  // namespace platform

namespace kaltor {

class BossBar;
class Crit;
class HeroBar;
class LifeBar;
class OfflineBar;

// Monster bar lists keep this many spares back, so a bar just given back is not handed out again
// in the same moment it may still be fading from its old owner's place.
inline constexpr std::size_t kKeptSpareBars = 2;

inline constexpr float kNumberFontSize = 20;
inline constexpr float kCritNumberFontSize = 28;
inline constexpr float kHeroNumberHeight = 2;  // world units above the hero (or monster) shown at

inline constexpr platform::Color kHeroHurtColor{1, 0, 0, 1};
inline constexpr platform::Color kHeroWordColor{1, 0.9215686f, 0.0156863f, 1};
inline constexpr platform::Color kHealColor{0, 1, 0, 1};
inline constexpr platform::Color kLockedNameColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr platform::Color kNameColor{1, 1, 1, 1};

class BarManager : public platform::Component {
public:
    // The one manager of the scene, set when it wakes; null when there is none.
    static inline BarManager* _instance = nullptr;

    std::string enemyBar = "UI/Bars/EnemyBar";  // normal monster bar template
    std::vector<platform::Ref<LifeBar>> oldBars;
    std::vector<platform::Ref<BossBar>> oldBossBars;
    platform::Ref<HeroBar> playerBar;  // in the scene, not pooled
    std::string bossBar = "UI/Bars/BossBar";
    std::string hurtUIPrefab = "UI/Bars/HurtNumber";
    std::vector<platform::Ref<Crit>> hurtList;
    std::string namePrefab = "UI/Bars/NpcName";
    std::vector<platform::Ref<platform::Text>> npcNames;
    std::string offlineBar = "UI/Bars/OfflineBar";
    std::vector<platform::Ref<OfflineBar>> offlines;
    platform::Color def{1, 1, 1, 1};          // a normal hit
    platform::Color cirt{1, 0.55f, 0.1f, 1};  // a critical hit
    platform::Color ice{0.55f, 0.85f, 1, 1};
    platform::Color poison{0.45f, 0.9f, 0.3f, 1};
    int index = 0;  // numbers the objects made, for their names

    // The hero's bar, shown and set to one segment; null when the scene has none.
    HeroBar* GetHeroBar();
    // A normal monster's bar showing `level` (`boss` is not used). Null when the template is missing.
    LifeBar* GetEnemyBar(bool boss, int level);
    // An elite's (`boss` false) or a boss's bar, shown and full.
    BossBar* GetBossBar(bool boss, int level);
    OfflineBar* GetOffLineBar();
    // A name label showing `na`, grey for a locked character ("Lv." in it), white otherwise.
    platform::RectTransform* getNpcName(std::string_view na);

    // Hit numbers; each returns the number shown (null when its template is missing).
    Crit* ShowHurt(const platform::Vec3& point, int hurt, float add);
    Crit* ShowHurtCrit(const platform::Vec3& point, int hurt, float add);
    // Damage the hero took, 2 units above `point`.
    Crit* ShowPlayerHurt(const platform::Transform& point, int hurt);
    // A word ("Miss", "Seckill") 2 units above `point`.
    Crit* ShowPlayerHurt(const platform::Transform& point, std::string_view hurt);
    // Life the hero regained, 2 units above `point`.
    Crit* ShowRelHP(const platform::Transform& point, int add);

    // Give-backs: each hides the object and keeps it as a spare.
    void HurtBack(Crit& number);
    // Only monster bars (named "Enemy_...") become spares; any other bar, the hero's among them, is
    // only hidden.
    void ReBack(LifeBar& bar);
    void BossReBack(BossBar& bar);
    void NPCNameReBack(platform::Text& name);
    void RebackName(platform::Text& name);
    void OfflineReBack(OfflineBar& bar);

    // A world text the monsters' loot labels keep clear of while it is shown (a boss countdown).
    void KeepLabelsClearOf(platform::TextMesh& text);
    // The loot labels of every monster bar made here are spread apart at the end of each frame.
    const LootLabelSpacing& labelSpacing() const { return labelSpacing_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Builds `path` under the manager and returns its component T, or null (reported) when the
    // template is missing or lacks a T.
    template <class T>
    T* Make(const std::string& path, const char* what);
    Crit* ShowNumber(const platform::Vec3& point, std::string text, float fontSize,
                     const platform::Color& colour, bool crit, float add);
    // Once a frame after every LateUpdate, when the bars stand over their monsters.
    platform::Routine SpaceLabelsEachFrame();

    LootLabelSpacing labelSpacing_;
};

}  // namespace kaltor
