/*
 * Turns the swing events of an attack clip into volleys of blades for the heavy and circling
 * kinds, and keeps their shot counts current. Init has to run first: it fixes the kind, the blade
 * template and the counts, and until then StartAttack launches nothing. StartAttack then leads
 * through FireVolley to RowShot or the CycleShot routine, both of which get blades from MakeBlade
 * and give them damage and a pose. Sheet and skill events re-enter through RefreshProperties,
 * which rewrites the same count fields the next volley reads.
 */
#include "combat/weapon.h"

#include "combat/blade.h"
#include "core/game_object_pool.h"
#include "core/sound_manager.h"
#include "progress/equipment_manager.h"
#include "progress/set_info.h"

#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

#include <algorithm>

namespace kaltor {

using platform::GameObject;
using platform::Vec3;

// Out-of-range qualities are clamped, so 9 gives a path ending in "_6" and -2 one ending in "_0".
std::string BladeTemplatePath(WeaponType type, int quality) {
    const int q = std::clamp(quality, 0, kBladeQualities - 1);
    return std::string(kBladeTemplatePrefix) + WeaponTypeName(type) + "_" + std::to_string(q);
}

// "Skill/Kaltor/Kaltor_Line" becomes "Kaltor_Line", and a path without a slash is its own key. The
// result is a view into the argument, so it must not outlive that string. Templates in different
// folders with the same last part would share one key.
std::string_view BladePoolKey(std::string_view templatePath) {
    const size_t slash = templatePath.rfind('/');
    return slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1);
}

void Weapon::Awake() {
    propertyChanged_ = EquipmentManager::OnPropertyChanged.AddScoped([this] { RefreshProperties(); });
    skillChanged_ = SetInfo::OnSkillChanged.AddScoped([this] { RefreshProperties(); });
}

// Both callbacks capture this, so neither may run once teardown begins.
void Weapon::OnDestroy() {
    propertyChanged_.Disconnect();
    skillChanged_.Disconnect();
}

HeroRef Weapon::Holder() const {
    return HeroOn(gameObject());
}

WeaponPose Weapon::Pose() const {
    return {transform().position(), transform().rotation()};
}

HeroCombatCopies Weapon::HeroCopies() const {
    const HeroRef hero = Holder();
    return hero ? hero.holder->CombatCopies() : HeroCombatCopies{};
}

float Weapon::HeroAttack() const {
    const HeroRef hero = Holder();
    return hero ? hero.holder->Attack() : 0.0f;
}

// The general counts come first because the switch then replaces size for the kind. A heavy weapon
// with Equi_Knife_Size 2 gets size 3, so it has one blade even with no bonus; the circling kind
// stays at 1 whatever the sheet says.
void Weapon::ApplyShotCounts(const HeroCombatCopies& c) {
    size = c.Bullet_Size;
    Fsize = c.DoubleShoot;
    Asize = c.AngleShoot;
    Side = c.Equi_SidesShoot;
    Backs = c.Equi_BackShoot;
    switch (kind()) {
        case WeaponType::Light:
            mAttack = 0.5f;
            heightAdd = 2;
            size = c.Equi_Kaltor_Size;
            break;
        case WeaponType::Weight:
            mAttack = 1;
            DistanceAdd = 0;
            heightAdd = 0;
            disang = 12;
            size = c.Equi_Knife_Size + 1;
            break;
        case WeaponType::Cycle:
            mAttack = 1;
            DistanceAdd = -0.5f;
            heightAdd = 2;
            size = 1;
            break;
    }
}

void Weapon::Init(int type, int quality) {
    DestroyHeldBlades();
    // Set before the next steps, since kind() reads mtype both for the template path and for the
    // kind's own values.
    mtype = std::clamp(type, static_cast<int>(WeaponType::Light), static_cast<int>(WeaponType::Cycle));
    kaltorTemplate = BladeTemplatePath(kind(), quality);
    const HeroRef hero = Holder();
    if (!hero)
        platform::LogOnce(platform::LogLevel::Warning, "weapon:no-holder",
                          fmt::format("the weapon on '{}' finds no WeaponHolder on its object, so it shoots "
                                      "nothing; add the weapon to the hero's own object",
                                      gameObject().name()));
    ApplyShotCounts(hero ? hero.holder->CombatCopies() : HeroCombatCopies{});
    isShttted = false;
    initialised_ = true;
}

void Weapon::RefreshProperties() {
    if (!initialised_ || !alive()) return;
    // The sheet, not the hero's copies: the hero may hear the same event after this weapon does.
    const HeroCombatCopies sheet = HeroCombatCopies::FromSheet();
    ApplyShotCounts(sheet);
    // Called after the counts are written, so an override sees the new values.
    ShotCountsChanged();
    const HeroRef hero = Holder();
    if (!hero) return;
    if (platform::Animator* animator = hero.holder->HeroAnimator())
        animator->SetFloat("AttackSpeed", sheet.mAttack_Speed + hero.holder->RageAttackSpeed());
}

// isShttted carries the swing's result to the end event. Events 0 then 1 fire once, at the swing;
// a lone 1 fires at the end instead. The end event clears the flag for the next cycle, and it
// alone plays the sound.
void Weapon::StartAttack(int status) {
    if (status <= 0) {
        FireVolley();
        isShttted = true;
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Shoot(mtype);
    if (!isShttted) FireVolley();
    isShttted = false;
}

void Weapon::FireVolley() {
    if (!initialised_) return;
    if (kind() == WeaponType::Weight) RowShot();
    // Runs as a routine because its blades are launched over several frames, one per frame.
    if (kind() == WeaponType::Cycle) StartRoutine(CycleShot());
}

Kaltor* Weapon::MakeBlade(const std::string& templatePath, bool parented) {
    GameObject* go = nullptr;
    if (GameObjectPool* pool = GameObjectPool::Instance()) {
        go = pool->CreateObject(BladePoolKey(templatePath), templatePath, Vec3(0.0f),
                                platform::kIdentityRotation);
    } else {
        go = scene().Instantiate(templatePath);
        // Only blades made without a pool are remembered here, for DestroyHeldBlades to remove;
        // pooled ones are left to the pool.
        if (go) kaltor.push_back(go->ref());
    }
    if (!go) return nullptr;
    Kaltor* blade = go->GetComponent<Kaltor>();
    if (!blade) {
        platform::LogOnce(
            platform::LogLevel::Error, "weapon:no-blade:" + templatePath,
            fmt::format("the template '{}' carries no blade component, so the weapon cannot launch "
                        "it; give it a KaltorLine, KaltorLight, KaltorWeight or KaltorCycle",
                        templatePath));
        scene().Destroy(*go);
        return nullptr;
    }
    if (parented) go->transform().SetParent(&transform(), true);
    // The blade learns its launcher before the caller's Init gives it damage and a pose.
    blade->LaunchedBy(gameObject());
    return blade;
}

void Weapon::RowShot() {
    const WeaponPose pose = Pose();
    // Read once, so all blades of a row carry the same damage and start from the same pose.
    const float attack = HeroAttack() * mAttack;
    for (const BladeLaunch& b : RowVolley(pose, size, heightAdd, RowAhead(DistanceAdd, Fsize), disang))
        if (Kaltor* blade = MakeBlade(kaltorTemplate, false)) blade->Init(attack, b.position, b.rotation);
}

platform::Routine Weapon::CycleShot() {
    // Heading and distances are fixed at launch, while position and attack are read again for each
    // blade. A hero who moves or starts raging between frames therefore affects the blades still
    // to come.
    const platform::Quat yaw = platform::YawRotation(platform::YawDegrees(transform().rotation()));
    const std::vector<float> distances = CycleLaunchDistances(size, DistanceAdd);
    for (size_t i = 0; i < distances.size(); ++i) {
        if (i > 0) co_await platform::NextFrame();
        const Vec3 at =
            transform().position() + transform().up() * heightAdd + transform().forward() * distances[i];
        if (Kaltor* blade = MakeBlade(kaltorTemplate, true)) blade->Init(HeroAttack() * mAttack, at, yaw);
    }
}

void Weapon::DestroyHeldBlades() {
    for (const platform::ObjectRef& ref : kaltor)
        if (GameObject* go = ref.get()) scene().Destroy(*go);
    kaltor.clear();
}

void Weapon::DestoryWeapon() {
    // Pooled blades of this weapon go with it, so a rebuild starts from none.
    if (GameObjectPool* pool = GameObjectPool::Instance();
        pool && !kaltorTemplate.empty() && kind() != WeaponType::Light)
        pool->Clear(BladePoolKey(kaltorTemplate));
    DestroyHeldBlades();
    // Cleared before the destroy call so that a late swing or sheet event finds the weapon unbuilt
    // and does nothing.
    initialised_ = false;
    scene().Destroy(*this);
}

}  // namespace kaltor
