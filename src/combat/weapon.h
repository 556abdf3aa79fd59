#pragma once
// The worn weapon, a component the hero adds to itself for the kind of the weapon it wears: it turns
// the two events of each attack swing into a volley of blades shaped by the hero's shot counts.
//
//   Weapon& w = hero.AddComponent<Weapon>();   // WeaponLight for the light kind
//   w.Init(static_cast<int>(WeaponType::Weight), quality);
//   w.StartAttack(0);   // the swing
//   w.StartAttack(1);   // the end of the swing
//   w.DestoryWeapon();  // before the next one is built
//
// The component must sit on the hero's own object, beside the hero's WeaponHolder. Weapon itself
// serves the heavy and the circling kinds; the light kind is WeaponLight.
//
// Bought shot counts and attack speed reach a built weapon at once: it refreshes itself from the
// attribute sheet whenever the inventory recomputes the sheet or a skill level changes, and then
// sets the hero animator's "AttackSpeed" (the sheet's attack speed plus the rage bonus).

#include "combat/weapon_holder.h"
#include "combat/weapon_volley.h"
#include "data/equipment_ids.h"

#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace kaltor {

class Kaltor;

inline constexpr std::string_view kBladeTemplatePrefix = "Skill/Kaltor/Kaltor_";
inline constexpr int kBladeQualities = 7;  // 0 white .. 6 black

// "Skill/Kaltor/Kaltor_" + kind + "_" + quality; a quality outside 0..6 takes the nearest one.
std::string BladeTemplatePath(WeaponType type, int quality);
// The last part of a template path: the name its objects are pooled under.
std::string_view BladePoolKey(std::string_view templatePath);

class Weapon : public platform::Component {
public:
    // Scene values: the straight blade of side and back shots, and the homing one used instead
    // while homing equipment is worn.
    std::string kaltorTemplate;  // the main volley's blade, set by Init
    std::string kaltorTemplate_Back = "Skill/Kaltor/Kaltor_Line";
    std::string kaltorTemplate_Trace = "Skill/Kaltor/Kaltor_Trace";

    float mAttack = 1;  // damage factor of the kind
    float DistanceAdd = 0;
    int size = 0;            // blades per volley (orbiting blades per row for the light kind)
    int Fsize = 0;           // double shots
    int Asize = 0;           // angle shots
    int Side = 0;            // pairs of side shots
    int Backs = 0;           // back shots
    bool isShttted = false;  // the swing of this attack cycle already fired
    int mtype = 0;           // WeaponType
    float heightAdd = 0;
    float disang = 0;                         // degrees between neighbouring blades of a fan
    std::vector<platform::ObjectRef> kaltor;  // blades launched and not pooled

    // Builds the weapon for kind `type` (a WeaponType) and blade quality `quality`, taking the shot
    // counts from the hero's copies.
    virtual void Init(int type, int quality);
    // Removes the weapon's blades and the component itself.
    virtual void DestoryWeapon();
    // An event of the attack swing: 0 (or less) at the swing, 1 (or more) at its end. One volley per
    // attack cycle, even when the swing event was missed.
    virtual void StartAttack(int status);

    // Takes the shot counts from the attribute sheet again and sets the hero's "AttackSpeed". Runs on
    // the sheet's change events; a built weapon only.
    void RefreshProperties();

    WeaponType kind() const { return static_cast<WeaponType>(mtype); }
    bool initialised() const { return initialised_; }

protected:
    void Awake() override;
    void OnDestroy() override;

    // The shot counts of `copies` and then the kind's own values (which replace `size`).
    void ApplyShotCounts(const HeroCombatCopies& copies);
    // After a refresh changed the counts.
    virtual void ShotCountsChanged() {}

    HeroRef Holder() const;
    WeaponPose Pose() const;
    // The hero's attack, rage included, or 0 without a hero.
    float HeroAttack() const;
    // The hero's copy of the sheet's combat stats, or an empty one without a hero.
    HeroCombatCopies HeroCopies() const;
    // A blade of `templatePath`: from the pool when there is one (else instantiated and kept in
    // `kaltor`), a child of the weapon when `parented`. Null when the template is missing or has no
    // blade on it.
    Kaltor* MakeBlade(const std::string& templatePath, bool parented);
    void DestroyHeldBlades();

private:
    void FireVolley();
    void RowShot();
    platform::Routine CycleShot();

    bool initialised_ = false;
    platform::Connection propertyChanged_;
    platform::Connection skillChanged_;
};

}  // namespace kaltor
