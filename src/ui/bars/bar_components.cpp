/*
 * Tells the component factory how to fill the bar components and the hit number from template
 * data. Each registration pairs a type name with a callback that binds property names to members
 * of that type. Two properties need more than a plain binding: the hero bar's rows, which are
 * expanded into lists of their children, and the Crit curve, which is parsed and checked before it
 * is bound.
 */
#include "ui/bars/bar_components.h"

#include "ui/bars/bar_manager.h"
#include "ui/bars/boss_bar.h"
#include "ui/bars/enemy_bar.h"
#include "ui/bars/enemy_bar_three_d.h"
#include "ui/bars/hero_bar.h"
#include "ui/bars/offline_bar.h"
#include "ui/hit_number.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <vector>

namespace kaltor {

namespace {

using platform::PropertyBinder;

// The children of a row node, in order: the hero bar's segments and their backs.
std::vector<platform::ObjectRef> ChildrenOf(platform::RectTransform& row) {
    // Only direct children are taken, in the order the transform holds them, so reordering the
    // nodes under a row reorders the hero bar's list.
    std::vector<platform::ObjectRef> children;
    for (platform::Transform* child : row.transform().children())
        children.push_back(child->gameObject().ref());
    return children;
}

// The scale curve as keys [time, value] or [time, value, inTangent, outTangent], read once at load.
void BindCurve(PropertyBinder<Crit>& p) {
    // Without a curve to read, or when it is not an array, nothing is bound and crit.curve keeps
    // the value it was constructed with.
    platform::JsonIn in = p.Take("curve");
    if (!in) return;
    std::size_t count = 0;
    if (!in.ExpectArray(count)) return;
    std::vector<platform::Keyframe> keys;
    // A bad key clears this flag but does not end the loop, so the remaining keys are still
    // checked in the same pass.
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        platform::JsonIn key = in.Element(i);
        std::vector<float> numbers;
        if (!platform::ReadTemplateValue(key, numbers)) {
            ok = false;
            continue;
        }
        // Three numbers are refused as well: tangents come as a pair or not at all.
        if (numbers.size() != 2 && numbers.size() != 4) {
            key.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
            ok = false;
            continue;
        }
        // For [0, 1, 0, 2] this gives time 0 and value 1, then in-tangent 0 and out-tangent 2
        // below. A two-number key leaves both tangents as Keyframe sets them.
        platform::Keyframe k{numbers[0], numbers[1]};
        if (numbers.size() == 4) {
            k.inTangent = numbers[2];
            k.outTangent = numbers[3];
        }
        keys.push_back(k);
    }
    // One bad key drops the whole curve, since the keys that remain would describe a different
    // shape.
    if (!ok) return;
    // The keys are moved into a curve owned by the callback, and each Crit it is called with gets
    // a copy, so the JSON is not parsed again.
    p.Always([curve = platform::AnimationCurve(std::move(keys))](Crit& crit, platform::TemplateContext&) {
        crit.curve = curve;
    });
}

}  // namespace

// The quoted names are the keys looked up in the template data, so renaming one here also means
// changing the templates that use it.
void RegisterBarComponents(platform::ComponentFactory& factory) {
    factory.Register<EnemyBar>("EnemyBar", [](PropertyBinder<EnemyBar>& p) {
        p.Reference("image", &EnemyBar::image);
        p.Reference("level", &EnemyBar::level);
        p.Reference("coinText", &EnemyBar::coinText);
        p.Reference("icon", &EnemyBar::icon);
        p.Reference("text_ID", &EnemyBar::text_ID);
    });
    factory.Register<EnemyBarThreeD>("EnemyBarThreeD", [](PropertyBinder<EnemyBarThreeD>& p) {
        p.Reference("level", &EnemyBarThreeD::level);
        p.Reference("coinText", &EnemyBarThreeD::coinText);
        p.Reference("mesh", &EnemyBarThreeD::mesh);
    });
    factory.Register<BossBar>("BossBar", [](PropertyBinder<BossBar>& p) {
        p.Reference("image", &BossBar::image);
        p.Reference("text", &BossBar::text);
        p.Reference("coinText", &BossBar::coinText);
        p.Reference("iconBoss", &BossBar::iconBoss);
        p.Reference("iconElite", &BossBar::iconElite);
        p.Reference("icon", &BossBar::icon);
        p.Reference("text_ID", &BossBar::text_ID);
    });
    factory.Register<HeroBar>("HeroBar", [](PropertyBinder<HeroBar>& p) {
        p.Field("isLong", &HeroBar::isLong);
        // The property refers to the row node, while the bar stores the row's children; the
        // conversion happens when the reference is set.
        p.Reference<platform::RectTransform>(
            "points", [](HeroBar& h, platform::RectTransform& row) { h.points = ChildrenOf(row); });
        p.Reference<platform::RectTransform>(
            "backs", [](HeroBar& h, platform::RectTransform& row) { h.backs = ChildrenOf(row); });
        p.Reference("longBar", &HeroBar::longBar);
        p.Reference("longBack", &HeroBar::longBack);
        p.Reference("text", &HeroBar::text);
    });
    factory.Register<OfflineBar>("OfflineBar", [](PropertyBinder<OfflineBar>& p) {
        p.Reference("text_Earnings", &OfflineBar::text_Earnings);
        p.Reference("text_Timer", &OfflineBar::text_Timer);
    });
    factory.Register<BarManager>("BarManager", [](PropertyBinder<BarManager>& p) {
        p.Field("enemyBar", &BarManager::enemyBar);
        p.Reference("playerBar", &BarManager::playerBar);
        p.Field("bossBar", &BarManager::bossBar);
        p.Field("hurtUIPrefab", &BarManager::hurtUIPrefab);
        p.Field("namePrefab", &BarManager::namePrefab);
        p.Field("offlineBar", &BarManager::offlineBar);
        p.Field("def", &BarManager::def);
        p.Field("cirt", &BarManager::cirt);
        p.Field("ice", &BarManager::ice);
        p.Field("poison", &BarManager::poison);
    });
    factory.Register<Crit>("Crit", [](PropertyBinder<Crit>& p) {
        p.Reference("text", &Crit::text);
        p.Field("add1", &Crit::add1);
        p.Field("add2", &Crit::add2);
        // The curve goes through its own function because its keys vary in length and have to be
        // checked before use.
        BindCurve(p);
    });
}

}  // namespace kaltor
