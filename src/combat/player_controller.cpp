/*
 * Drives the hero: picking a target, moving, taking damage, healing, dying and wearing a weapon.
 * Stick events arrive through Move and MoveEnd, while Update chooses targetEnemy, and LateUpdate
 * places the bar and ring from it. Swings come back as animation events and go to the weapon
 * through weaponSeam, or hit the target directly when he has none. Figures come from PlayerMessage
 * and are copied by ChangeProperty, so a change of equipment or skills must pass through it. Init
 * begins each life, the first as well as a revive, and undoes what a death left behind.
 */
#include "combat/player_controller.h"

#include "combat/camera_follow.h"
#include "combat/joystick.h"
#include "core/game_manager.h"
#include "core/i_take_damage.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/set_info.h"
#include "ui/bars/bar_manager.h"
#include "ui/bars/hero_bar.h"
#include "ui/bars/life_bar.h"

#include "platform/animation/animator.h"
#include "platform/numbers/saturating.h"
#include "platform/physics/character_controller.h"
#include "platform/random/random_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace kaltor {

using platform::Vec3;

namespace {

// The animator layers that hold weapon animations, one for each weapon type: ChangeWeapon uses the
// type's number plus one, so type 0 plays on layer 1.
constexpr int kWeaponLayers[] = {1, 2, 3};

float DrawUnit(platform::Engine& engine) {
    auto* random = engine.system<platform::RandomSystem>();
    return random ? random->source().Value() : 1.0f;  // no random source: never dodge
}

}  // namespace

int PlayerController::Coin_Count() const {
    return SetInfo::Coin_Count();
}

// Stored before the event is raised, so a listener that reads Coin_Count gets the new figure.
void PlayerController::SetCoin_Count(int count) {
    SetInfo::Coin_Count.Set(count);
    OnCoinChanged.Raise(count);
}

// The animator on the hero's own object wins over one on a child. Null is possible, so callers
// check for it.
platform::Animator* PlayerController::animator() const {
    auto* a = gameObject().GetComponent<platform::Animator>();
    return a ? a : gameObject().GetComponentInChildren<platform::Animator>();
}

platform::CharacterController* PlayerController::cc() const {
    return gameObject().GetComponent<platform::CharacterController>();
}

void PlayerController::Awake() {
    _instance = this;
    PlayerMessage::heroLife = [this] { return HeroLife{curryHp, maxHP}; };
}

void PlayerController::Start() {
    // The ring marks a monster in the world, so it must not turn and walk with the hero.
    if (targetRing) targetRing->transform().SetParent(nullptr, true);
    // The connections are kept in members and end with the hero, so these lambdas do not outlive
    // the `this` they capture.
    moving_ = Joystick::OnJoystickMoving.AddScoped([this](float dx, float dy) { Move(dx, dy); });
    moveEnd_ = Joystick::OnJoystickMoveEnd.AddScoped([this] { MoveEnd(); });
    equipItem_ = EquipmentManager::OnEquipItem.AddScoped([this](int id) { ChangeWeapon(id); });
    propertyChanged_ = EquipmentManager::OnPropertyChanged.AddScoped([this] { ChangeProperty(); });
    // Most of these hooks capture `this`, which is why OnDestroy must empty them again.
    if (GameManager* gm = GameManager::_instance) {
        gm->hooks.isHeroDead = [this] { return isdie; };
        gm->hooks.heroAttackDistance = [] { return PlayerMessage::Attack_Distance(); };
        gm->hooks.heroLevelUp = [this] { LevelUp(); };
        gm->hooks.heroInit = [this] { Init(); };
        gm->hooks.heroInvincible = [this] { Invincible(); };
    }
    Init();
    ChangeWeapon(0);
    skillChanged_ = SetInfo::OnSkillChanged.AddScoped([this] { ChangeSkill(); });
    if (invincibleGo) invincibleGo->SetActive(false);
}

void PlayerController::OnDestroy() {
    // Only the scene's hero took the hooks; a second one going must not unhook the first.
    if (_instance != this) return;
    _instance = nullptr;
    PlayerMessage::heroLife = nullptr;
    if (GameManager* gm = GameManager::_instance) {
        gm->hooks.isHeroDead = nullptr;
        gm->hooks.heroAttackDistance = nullptr;
        gm->hooks.heroLevelUp = nullptr;
        gm->hooks.heroInit = nullptr;
        gm->hooks.heroInvincible = nullptr;
    }
}

void PlayerController::Init() {
    // Both are set from the same figure first, so a new life starts full and the ChangeProperty
    // below finds no difference in the maximum to heal or clamp.
    maxHP = curryHp = PlayerMessage::HP_Max();
    moveSpeed = PlayerMessage::Move_Speed();
    if (BarManager::_instance) bar = BarManager::_instance->GetHeroBar();
    UpdateBar();
    ChangeProperty();
    if (platform::Animator* a = animator()) a->ResetToDefaults();
    // Has to be cleared before Recover starts, since its loop runs only while the hero lives.
    isdie = false;
    CancelInvoke("Die");  // a revive before the end of the run was announced
    // A revive during the last wait of the old routine must not leave two of them running.
    if (recovering_) StopRoutine(recover_);
    recover_ = StartRoutine(Recover());
    ChangeWeapon(0);
}

// Heals recoverHP once a second until the hero dies. The flag recovering_ tells Init whether an
// earlier run is still waiting and has to be stopped.
platform::Routine PlayerController::Recover() {
    recovering_ = true;
    while (!isdie) {
        co_await platform::WaitSeconds(1);
        // He may have died during the wait.
        if (isdie) break;
        AddHP(recoverHP);
    }
    recovering_ = false;
}

// Chooses the target anew each frame and switches the attack animation to match. The damage is not
// dealt here: it follows from the animation events that the "Attack" state sends to AttackAnim.
void PlayerController::Update() {
    if (isdie) {
        Attacking = false;
        return;
    }
    GameManager* gm = GameManager::_instance;
    if (gm && gm->IsAniming()) {
        SetAnimatorBool("Attack", false);
        ModelAttack(1);
        return;
    }
    platform::GameObject* target = gm ? gm->GetEnemy(transform().position(), true) : nullptr;
    // An enemy beyond the attack distance counts as none: with a distance of 5, one at 5 is still
    // attacked and one at 5.1 is not.
    if (target && platform::Distance(target->transform().position(), transform().position()) >
                      PlayerMessage::Attack_Distance()) {
        target = nullptr;
    }
    targetEnemy = target;
    // Without a weapon the target is still remembered, but Attacking stays off and the hero does
    // not turn to it.
    if (target && !noWeapon) {
        Attacking = true;
        platform::Animator* a = animator();
        if (a && !a->GetBool("Attack")) a->SetBool("Attack", true);
        FaceTarget(*target);
    } else {
        Attacking = false;
        SetAnimatorBool("Attack", false);
        ModelAttack(1);
    }
}

void PlayerController::FaceTarget(const platform::GameObject& target) {
    Vec3 dir = target.transform().position() - transform().position();
    // Flattened so that a target higher or lower does not tilt the hero.
    dir.y = 0;
    // A monster standing on the hero gives no direction: keep the facing instead of turning to NaN.
    platform::Quat current = transform().rotation();
    platform::Quat look = platform::LookRotation(dir, current);
    // Turns a fixed share of the remaining angle per call, so he swings round over several frames
    // instead of snapping.
    transform().SetRotation(platform::Slerp(current, look, kTurnFactor));
}

void PlayerController::LateUpdate() {
    // Done before the ring is considered, so the bar follows the hero even when there is no ring
    // or no target. LateUpdate runs after the frame's movement, which keeps both from trailing a
    // frame behind.
    if (LifeBar* b = bar.get()) b->FollowWorldPoint(transform().position() + Vec3(0, barPoint, 0));
    platform::GameObject* target = targetEnemy.get();
    if (!targetRing) return;
    if (!target) {
        targetRing->SetActive(false);
        return;
    }
    // Moved before it is shown, so it does not appear where the last target stood.
    targetRing->transform().SetPosition(target->transform().position());
    targetRing->SetActive(true);
    // A target without ITakeDamage gets the ordinary ring size.
    auto* td = target->GetComponent<ITakeDamage>();
    float scale = td && td->GetEnemyType() == EnemyType::boss ? kBossRingScale : kRingScale;
    targetRing->transform().SetLocalScale(Vec3(scale));
}

// Called every frame of a move. Out of a fight the hero turns to the stick and walks forward; in a
// fight he keeps facing his target and moves along the stick, so he can back away while attacking.
void PlayerController::Move(float dx, float dy) {
    if (isdie) return;
    if (CameraFllow::_instance) CameraFllow::_instance->lookAt = false;
    // Normalised, so only the direction counts and not how far the stick is pushed. A centred
    // stick gives zero and must not turn him.
    Vec3 stick = platform::SafeNormalize(Vec3(dx, 0, dy));
    Vec3 along;
    if (!Attacking || noWeapon) {
        if (stick != Vec3(0.0f))
            transform().SetRotation(platform::LookRotation(stick, transform().rotation()));
        along = stick == Vec3(0.0f) ? Vec3(0.0f) : transform().forward();
    } else {
        along = stick;
    }
    // The product is a velocity; no frame time is multiplied in here.
    if (platform::CharacterController* c = cc()) c->SimpleMove(along * moveSpeed);
    // 1 when he moves against his facing: facing (0, 0, 1) with the stick at (0, 0, -1), the dot
    // product is -1. Out of a fight he has just turned to the stick, so it is 0.
    float against = glm::dot(stick, transform().forward()) < 0 ? 1.0f : 0.0f;
    SetAnimatorFloat("Speed", stick == Vec3(0.0f) ? 0.0f : against);
    SetAnimatorBool("Run", true);
}

void PlayerController::MoveEnd() {
    // The ring goes out until Update picks a target again.
    targetEnemy = platform::ObjectRef();
    SetAnimatorBool("Run", false);
}

void PlayerController::OnAnimationEvent(const platform::AnimationEvent& event) {
    if (event.functionName == "AttackAnim") AttackAnim(event.intParameter);
}

// The moment of a swing, sent by the animation with its index. With a weapon, the floating model
// and the weapon both get the index and the damage is left to them; without one, the target is hit
// here.
void PlayerController::AttackAnim(int index) {
    if (isdie) return;
    if (GameManager::_instance && GameManager::_instance->IsAniming()) return;
    if (!noWeapon) {
        ModelAttack(index);
        if (weaponSeam.startAttack) weaponSeam.startAttack(index);
        return;
    }
    if (platform::GameObject* target = targetEnemy.get()) {
        if (auto* td = target->GetComponent<ITakeDamage>())
            td->TakeDamage(static_cast<int>(PlayerMessage::Attack()), false);
    }
}

// Bullets and touches each take off their own reduction first, then TakeDamage takes off the
// general one: a bullet of 50 with reductions of 10 and 5 costs 35.
void PlayerController::BulletDamage(int damage) {
    TakeDamage(damage - PlayerMessage::Equi_Minus_BulletHurt);
}

void PlayerController::TrigerDamage(int damage) {
    TakeDamage(damage - PlayerMessage::Equi_Minus_TrggerHurt);
}

void PlayerController::TakeDamage(int damage) {
    GameManager* gm = GameManager::_instance;
    if (isdie || isInvincible || (gm && gm->IsAniming())) return;
    damage -= PlayerMessage::Miss_Hurt();
    // A blow that is fully absorbed shows a 1 but costs no life, and it ends here, before the
    // dodge is drawn.
    if (damage <= 0) {
        if (feedback.showHurt)
            feedback.showHurt(1);
        else if (BarManager::_instance)
            BarManager::_instance->ShowPlayerHurt(transform(), 1);
        return;
    }
    // Drawn only for hits that would hurt: with Elude at 0.2, a draw of 0.15 dodges and 0.2 does
    // not.
    if (DrawUnit(engine()) < PlayerMessage::Elude()) {
        if (feedback.showText)
            feedback.showText("Miss");
        else if (BarManager::_instance)
            BarManager::_instance->ShowPlayerHurt(transform(), "Miss");
        return;
    }
    // Each feedback function, when set, replaces the built-in effect rather than adding to it; the
    // same holds for the hurt number and the bar.
    if (feedback.vibrate)
        feedback.vibrate();
    else if (gm)
        gm->VibratorOnce();
    if (feedback.showHurt)
        feedback.showHurt(damage);
    else if (BarManager::_instance)
        BarManager::_instance->ShowPlayerHurt(transform(), damage);
    curryHp -= damage;
    UpdateBar();
    if (curryHp > 0) {
        SetAnimatorTrigger("Hit");
        return;
    }
    // Set before the rest, so that further hits, moves and healing are refused from here on.
    isdie = true;
    Attacking = false;
    SetAnimatorTrigger("Die");
    SetAnimatorBool("Attack", false);
    // Must come before the weapon is destroyed, while there is still a model to tell.
    ModelAttack(1);
    // His blades must not fly on around a fallen hero; the next life builds the weapon anew (Init).
    if (weaponSeam.destroy) weaponSeam.destroy();
    // Delayed by kDieDelay under the name "Die", which is how Init can call it off when he is
    // revived in time.
    Invoke("Die", kDieDelay, [this] { Die(); });
}

void PlayerController::Die() {
    if (GameManager::_instance) GameManager::_instance->GameEnd();
}

void PlayerController::AddHP(int add) {
    // Nothing is shown at full life, so the steady recovery does not keep raising numbers over an
    // unhurt hero.
    if (add <= 0 || isdie || curryHp == maxHP) return;
    // The number shown is the full amount offered, even if less fits: at 95 of 100, healing 20
    // shows 20 and leaves 100.
    if (feedback.showHeal)
        feedback.showHeal(add);
    else if (BarManager::_instance)
        BarManager::_instance->ShowRelHP(transform(), add);
    // Both are at most the int maximum, so the sum is taken wide before the clamp.
    curryHp = static_cast<int>(std::min<long long>(maxHP, static_cast<long long>(curryHp) + add));
    UpdateBar();
}

void PlayerController::ReHpByKill() {
    // The product is cut to a whole number: attack 100 with a recovery of 0.1 heals 6, and a
    // result below 1 heals nothing because AddHP refuses zero.
    AddHP(static_cast<int>(PlayerMessage::Attack() * 0.6f * PlayerMessage::Hp_Recover_byKill()));
}

void PlayerController::ReHpByAttack() {
    AddHP(static_cast<int>(PlayerMessage::Leech() * PlayerMessage::Attack()));
}

void PlayerController::LevelUp() {
    if (level) {
        level->SetActive(false);  // restart the effect when levels follow each other
        level->SetActive(true);
    }
    // Set directly instead of through AddHP, so no healing number appears.
    curryHp = maxHP;
    UpdateBar();
}

void PlayerController::RagePlayer(bool israge) {
    Rageing = israge;
    OnRageChanged.Raise(israge);
    if (israge) {
        tempAttackSpeed = 1;
        // Starting from a tempAttack of 0, an mAttack of 100 gives 200.
        tempAttack = 2 * (copies.mAttack + tempAttack);
    } else {
        tempAttackSpeed = 0;
        tempAttack = 0;
    }
    if (RagePs) RagePs->SetActive(israge);
    // Sent last, after tempAttackSpeed has been changed.
    SetAnimatorFloat("AttackSpeed", Attack_Speed());
}

void PlayerController::Invincible() {
    isInvincible = true;
    if (invincibleGo) invincibleGo->SetActive(true);
    // Being made invincible again restarts the full time; otherwise the earlier call would end the
    // new protection early.
    CancelInvoke("InvincibleEnd");
    Invoke("InvincibleEnd", kInvincibleSeconds, [this] { InvincibleEnd(); });
}

void PlayerController::InvincibleEnd() {
    isInvincible = false;
    if (invincibleGo) invincibleGo->SetActive(false);
}

// A higher maximum gives the same amount of life on top, a lower one only caps it: 80 of 100
// becomes 100 of 120, or 70 of 70.
void PlayerController::RefreshMaxHp() {
    int fresh = PlayerMessage::HP_Max();
    if (fresh == maxHP) return;
    // Taken wide because life plus the gain may pass the int range before it is capped.
    long long healed = static_cast<long long>(curryHp) + std::max(0LL, static_cast<long long>(fresh) - maxHP);
    maxHP = fresh;
    curryHp = static_cast<int>(std::min<long long>(healed, fresh));
    UpdateBar();
}

void PlayerController::ChangeProperty() {
    RefreshMaxHp();
    // Read before the copies are replaced, to see below whether the bullet count changed.
    const int oldBullets = copies.Bullet_Size;
    copies = HeroCombatCopies::FromSheet();
    moveSpeed = PlayerMessage::Move_Speed();
    recoverHP = PlayerMessage::HP_Recover();
    // A bought attack speed must reach the swings at once, not only on the next weapon change.
    SetAnimatorFloat("AttackSpeed", Attack_Speed());
    // Only a new bullet count needs the weapon rebuilt. ChangeWeapon refreshes the maximum but
    // does not call ChangeProperty, so the two cannot loop.
    if (copies.Bullet_Size != oldBullets) ChangeWeapon(0);
}

void PlayerController::ChangeSkill() {
    // Skills change more than the life maximum (attack speed, shots): take every copy again.
    int fresh = PlayerMessage::HP_Max();
    // The rise is applied here first, so ChangeProperty then finds the maximum already equal and
    // does not heal for it twice.
    if (fresh > maxHP) {
        curryHp = static_cast<int>(std::min<long long>(
            static_cast<long long>(curryHp) + (fresh - static_cast<long long>(maxHP)), fresh));
        maxHP = fresh;
    }
    curryHp = std::min(curryHp, maxHP);
    UpdateBar();
    // Remembered because ChangeProperty would lower both: 100 of 100 with a new maximum of 90
    // would come back as 90 of 90.
    int keepMax = maxHP;
    int keepHp = curryHp;
    ChangeProperty();
    // A lower maximum is left for the next equipment change, as before.
    if (maxHP < keepMax) {
        maxHP = keepMax;
        curryHp = keepHp;
        UpdateBar();
    }
}

void PlayerController::ChangeWeapon(int id) {
    // The old weapon goes first on every path, including the one that ends with no weapon.
    if (weaponSeam.destroy) weaponSeam.destroy();
    const auto& worn = EquipmentManager::equipmentInClothing()[0];
    // Only the sign of `id` matters: a negative one takes the weapon off, and any other builds
    // what is worn in slot 0, whatever its number. That is why other methods pass 0 to mean "build
    // again".
    if (id >= 0 && worn && worn->id >= 0) {
        int quality = worn->qualityValue();
        weaponType = WeaponTypeOfId(worn->id);
        animLayer = static_cast<int>(weaponType) + 1;
        // Cleared before the build, since ModelAttack stays silent while noWeapon is set.
        noWeapon = false;
        if (weaponSeam.build) weaponSeam.build(*this, weaponType, quality);
        SetWeaponLayers(animLayer);
        SetAnimatorFloat("AttackSpeed", Attack_Speed());
        RefreshMaxHp();
        return;
    }
    noWeapon = true;
    // 0 is not among kWeaponLayers, so all of them are switched off and the base layer is left to
    // play.
    SetWeaponLayers(0);
}

void PlayerController::SetWeaponLayers(int on) {
    platform::Animator* a = animator();
    if (!a) return;
    for (int layer : kWeaponLayers) {
        // An animator with fewer layers is accepted; the ones it lacks are skipped.
        if (layer < a->layerCount()) a->SetLayerWeight(layer, layer == on ? 1.0f : 0.0f);
    }
}

void PlayerController::ModelAttack(int index) {
    if (weaponSeam.modelAttack && !noWeapon) weaponSeam.modelAttack(index);
}

void PlayerController::UpdateBar() {
    if (feedback.updateBar) {
        feedback.updateBar(curryHp, maxHP);
        return;
    }
    if (LifeBar* b = bar.get()) b->UpdateBar(curryHp, maxHP);
}

void PlayerController::SetAnimatorBool(std::string_view name, bool value) {
    // Parameters the animator does not have are skipped, so a simpler animator can be used; the
    // float and trigger setters follow the same rule.
    platform::Animator* a = animator();
    if (a && a->HasParameter(name)) a->SetBool(name, value);
}

void PlayerController::SetAnimatorFloat(std::string_view name, float value) {
    platform::Animator* a = animator();
    if (a && a->HasParameter(name)) a->SetFloat(name, value);
}

void PlayerController::SetAnimatorTrigger(std::string_view name) {
    platform::Animator* a = animator();
    if (a && a->HasParameter(name)) a->SetTrigger(name);
}

}  // namespace kaltor
