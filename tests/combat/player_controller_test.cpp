/*
 * Drives a hero assembled in code through walking, targeting, damage, death, healing and stat
 * changes, one simulated frame at a time. A helper component raises the stick's event, monsters
 * record the hits they take, and callbacks put in the hero's feedback and weapon seams write what
 * he shows, builds and swings into lists that the tests read. The stat sheet, the equipment tables
 * and the event lists are static, so the fixture sets them before the hero wakes and cleans up
 * after him. A value put on the sheet reaches the hero's own copies only through ChangeProperty or
 * a change event. The last test builds the hero from the content templates instead.
 */
#include "combat/player_controller.h"
#include "combat/hero_components.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/joystick.h"
#include "core/game_manager_fixture.h"
#include "core/i_take_damage.h"
#include "progress/inventory_fixture.h"
#include "support/content_files.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"

namespace kaltor::testing {
namespace {

using platform::Vec3;

// The number decides the weapon kind: these three stand for light, weight and cycle, as the test
// of the worn id checks.
constexpr int kLightWeapon = 20001;
constexpr int kHeavyWeapon = 20101;
constexpr int kCirclingWeapon = 20201;

// A monster that only counts the hits it takes.
class HeroTestMonster : public platform::Component, public ITakeDamage {
public:
    // Read anew on each call, so a test can turn a boss into an elite while the hero is already
    // aiming at it.
    EnemyType type = EnemyType::def;
    std::vector<int> hits;
    EnemyType GetEnemyType() const override { return type; }
    EnemyAttackType GetAttackType() const override { return EnemyAttackType::combat; }
    EnemyMoveType GetMoveType() const override { return EnemyMoveType::ground; }
    void MinusSpeed(float, float) override {}
    void PoisonMinus(float, float, float) override {}
    void TakeDamage(int hit, bool) override { hits.push_back(hit); }
    void SecKill() override {}
    void HitBack(const Vec3&) override {}
};

// Holds the stick in one direction during every frame, as the joystick does after the updates.
class HeroTestStick : public platform::Component {
public:
    // Sent as they are, without scaling to unit length, so a test can send a weak push or a zero
    // one.
    float dx = 0, dy = 0;
    bool held = false;

protected:
    // The hero has already updated when this is raised, so a direction takes effect in the next
    // frame. Clearing held merely stops the events: a test that needs the end of a move raises it
    // itself.
    void LateUpdate() override {
        if (held) Joystick::OnJoystickMoving.Raise(dx, dy);
    }
};

// A small controller with the parameters the hero writes. Only Attack drives a transition here;
// Run, Speed, Hit and Die exist so that setting them has a target.
std::shared_ptr<const platform::AnimatorController> HeroAnimatorController() {
    using platform::AnimatorParameterType;
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = "HeroTest";
    c->parameters = {{"Attack", AnimatorParameterType::Bool}, {"Run", AnimatorParameterType::Bool},
                     {"Speed", AnimatorParameterType::Float}, {"AttackSpeed", AnimatorParameterType::Float},
                     {"Hit", AnimatorParameterType::Trigger}, {"Die", AnimatorParameterType::Trigger}};
    platform::AnimatorLayer base;
    base.name = "Base";
    base.states = {{"Idle", 1, true}};
    c->layers.push_back(base);
    // The order fixes the layer numbers: the base layer is 0, then Light is 1, Weight 2 and Cycle
    // 3. The tests check weights by these numbers.
    for (const char* kind : {"Light", "Weight", "Cycle"}) {
        platform::AnimatorLayer layer;
        layer.name = kind;
        // The weapon layers start without weight, so the one that shows is the one the hero raises
        // for his weapon.
        layer.defaultWeight = 0;
        platform::AnimatorState swing{"Swing", 0.5f, true};
        // The clip plays at the rate of this parameter, which the hero writes from the sheet's
        // attack speed.
        swing.speedParameter = "AttackSpeed";
        platform::AnimationEvent at{0.3f, "AttackAnim"};
        platform::AnimationEvent end{0.9f, "AttackAnim"};
        // The second event carries 1 while the first keeps the default, so the weapon receives 0
        // then 1 in each swing.
        end.intParameter = 1;
        swing.events = {at, end};
        layer.states = {{"Rest", 1, true}, swing};
        // The swing runs for as long as Attack stays true and goes back to rest when it turns
        // false.
        platform::AnimatorTransition go;
        go.from = "Rest";
        go.to = "Swing";
        go.conditions = {platform::AnimatorCondition::IsTrue("Attack")};
        platform::AnimatorTransition stop;
        stop.from = "Swing";
        stop.to = "Rest";
        stop.conditions = {platform::AnimatorCondition::IsFalse("Attack")};
        layer.transitions = {go, stop};
        c->layers.push_back(layer);
    }
    return c;
}

class PlayerControllerTest : public GameManagerTest {
protected:
    PlayerControllerTest() {
        PlayerMessage::SetEquipmentParts({});
        // The tables are in place before the hero is created, as his first refresh reads the worn
        // gear.
        EquipmentManager::Init(EquipmentTableText({MakeGear(kLightWeapon, EquipmentType::武器, 1, 0, {}),
                                                   MakeGear(kHeavyWeapon, EquipmentType::武器, 1, 0, {}),
                                                   MakeGear(kCirclingWeapon, EquipmentType::武器, 1, 0, {})}),
                               AttributeTableText({}));
        // Round numbers for the arithmetic of the tests: life is 100, and with no recovery it
        // changes only by what a test does.
        SetInfo::HP_Max.Set(100);
        SetInfo::HP_Recover.Set(0);
        hero->AddComponent<platform::CharacterController>();
        animator = &hero->AddComponent<platform::Animator>();
        animator->SetController(HeroAnimatorController());
        stick = &engine.scene().CreateObject("Stick").AddComponent<HeroTestStick>();
        // Installed before the hero wakes, so its first refresh already reports here.
        player = &hero->AddComponent<PlayerController>();
        // Hurt, texts and heals share one list and stay apart by their form: "30" is a hit, "Miss"
        // a text and "+30" a heal.
        player->feedback.showHurt = [this](int hurt) { shown.push_back(std::to_string(hurt)); };
        player->feedback.showText = [this](std::string_view text) { shown.emplace_back(text); };
        player->feedback.showHeal = [this](int add) { shown.push_back("+" + std::to_string(add)); };
        player->feedback.vibrate = [this] { ++buzzes; };
        // Records the request and builds nothing, so the hero swings without blades and no monster
        // is hurt by a weapon.
        player->weaponSeam.build = [this](PlayerController&, WeaponType kind, int quality) {
            built.push_back({kind, quality});
        };
        player->weaponSeam.startAttack = [this](int index) { swings.push_back(index); };
        // The hero wakes in this frame. Before it, his life and the game manager's hooks are not
        // yet set.
        Frames(1);
    }
    // These are static and would outlast the hero. The heroLife callback reads the player, so it
    // is emptied before the scene destroys him.
    ~PlayerControllerTest() override {
        EquipmentManager::OnEquipItem.Clear();
        EquipmentManager::OnPropertyChanged.Clear();
        EquipmentManager::Init(EquipmentTableText({}), AttributeTableText({}));
        PlayerMessage::SetEquipmentParts({});
        PlayerMessage::heroLife = nullptr;
    }

    // Wearing raises the inventory's equip event, which rebuilds the weapon.
    void Wear(int id) { ASSERT_TRUE(EquipmentManager::EquipmentByData(id, 0)); }
    HeroTestMonster& Monster(Vec3 at, EnemyType type = EnemyType::def) {
        auto& m = Enemy(at).AddComponent<HeroTestMonster>();
        m.type = type;
        return m;
    }
    // In degrees: 0 looks along +z and 90 along +x.
    float Yaw() const { return platform::YawDegrees(hero->transform().rotation()); }

    struct Built {
        WeaponType kind;
        int quality;
    };
    platform::Animator* animator = nullptr;
    HeroTestStick* stick = nullptr;
    PlayerController* player = nullptr;
    std::vector<std::string> shown;
    std::vector<Built> built;
    // The number carried by each swing event, in the order the events arrived.
    std::vector<int> swings;
    int buzzes = 0;
};

// The life callback reads the player at the time of the call: after curryHp is set to 40 directly,
// it reports 40 with no refresh in between.
TEST_F(PlayerControllerTest, StartsWithTheSheetsLifeAndFillsTheGameManagersHooks) {
    EXPECT_EQ(PlayerController::_instance, player);
    EXPECT_EQ(player->maxHP, 100);
    EXPECT_EQ(player->curryHp, 100);
    ASSERT_TRUE(gm->hooks.isHeroDead);
    EXPECT_FALSE(gm->hooks.isHeroDead());
    ASSERT_TRUE(PlayerMessage::heroLife);
    player->curryHp = 40;
    EXPECT_EQ(PlayerMessage::heroLife().current, 40);
    EXPECT_EQ(PlayerMessage::heroLife().max, 100);
}

TEST_F(PlayerControllerTest, WalksAlongTheStickAtTheSheetsSpeedWhateverTheDeflection) {
    SetInfo::Move_Speed.Set(6);
    // The speed is copied from the sheet, so setting it there is not enough.
    player->ChangeProperty();
    stick->dx = 0.1f;  // barely pushed: the speed is the same
    stick->dy = 0;
    stick->held = true;
    Frames(61);  // the first frame turns the hero; sixty frames of walking follow
    stick->held = false;
    Joystick::OnJoystickMoveEnd.Raise();
    Vec3 at = hero->transform().position();
    // Sixty frames at 6 units a second cover 6 units, 0.1 in each frame, so the tolerance allows
    // for one frame more or less.
    EXPECT_NEAR(at.x, 6.0f, 0.15f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

// The distances are 9, 5 and 7 with a range of 8. The nearest monster is neither the first nor the
// last one created, so picking by order would fail.
TEST_F(PlayerControllerTest, FacesAndSwingsAtTheNearestMonsterInRange) {
    SetInfo::Attack_Distance.Set(8);
    Wear(kLightWeapon);
    Monster({0, 0, -9});  // out of range
    Monster({5, 0, 0});   // in range, nearest
    Monster({-7, 0, 0});  // in range, farther
    Frames(60);
    ASSERT_TRUE(player->targetEnemy);
    EXPECT_EQ(player->targetEnemy->transform().position().x, 5.0f);
    EXPECT_TRUE(player->Attacking);
    EXPECT_TRUE(animator->GetBool("Attack"));
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
    // Two events per swing, in order, reach the weapon.
    ASSERT_GE(swings.size(), 2u);
    // The list must read 0, 1, 0, 1 and so on. A lost or doubled event would shift the pattern.
    for (size_t i = 0; i < swings.size(); ++i) EXPECT_EQ(swings[i], static_cast<int>(i % 2)) << i;
}

// The monster is at +z and the stick pulls towards -z. The hero walks backwards and keeps facing
// his target, where without one he would turn to the stick.
TEST_F(PlayerControllerTest, StrafesAgainstItsFacingWhileAttacking) {
    Wear(kLightWeapon);
    Monster({0, 0, 5});
    Frames(30);
    stick->dx = 0;
    stick->dy = -1;
    stick->held = true;
    // Two frames are needed: the stick raises its event at the end of the first, and the hero
    // moves in the second.
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    EXPECT_LT(hero->transform().position().z, 0.0f);
    EXPECT_NEAR(Yaw(), 0.0f, 1.0f);  // still facing the monster
}

TEST_F(PlayerControllerTest, BareHandedHeroNeverAttacksButHitsOnAnEvent) {
    SetInfo::Attack.Set(30);
    player->ChangeProperty();
    auto& monster = Monster({3, 0, 0});
    Frames(30);
    EXPECT_TRUE(player->noWeapon);
    EXPECT_FALSE(player->Attacking);
    EXPECT_FALSE(animator->GetBool("Attack"));
    for (int layer = 1; layer <= 3; ++layer) EXPECT_EQ(animator->GetLayerWeight(layer), 0.0f) << layer;
    // Called by hand, as the animator's event would. With no weapon worn the hero strikes his
    // target himself, once, for the sheet's attack cut to a whole number.
    player->AttackAnim(0);
    ASSERT_EQ(monster.hits.size(), 1u);
    EXPECT_EQ(monster.hits[0], static_cast<int>(PlayerMessage::Attack()));
}

TEST_F(PlayerControllerTest, WeaponKindFollowsTheWornId) {
    struct Case {
        int id;
        WeaponType kind;
        int layer;
    };
    for (Case c : {Case{kLightWeapon, WeaponType::Light, 1}, Case{kHeavyWeapon, WeaponType::Weight, 2},
                   Case{kCirclingWeapon, WeaponType::Cycle, 3}}) {
        // Emptied each round so that the size check also proves one wear builds the weapon exactly
        // once.
        built.clear();
        Wear(c.id);
        ASSERT_EQ(built.size(), 1u) << c.id;
        EXPECT_EQ(built[0].kind, c.kind) << c.id;
        EXPECT_EQ(built[0].quality, 1) << c.id;
        // One weapon layer has full weight and the others none. For the heavy weapon the weights
        // of layers 1 to 3 are 0, 1, 0.
        for (int layer = 1; layer <= 3; ++layer)
            EXPECT_EQ(animator->GetLayerWeight(layer), layer == c.layer ? 1.0f : 0.0f)
                << c.id << " " << layer;
    }
    // A negative id means that nothing is worn, and it takes the weight off all the weapon layers.
    player->ChangeWeapon(-1);  // the slot emptied
    EXPECT_TRUE(player->noWeapon);
    for (int layer = 1; layer <= 3; ++layer) EXPECT_EQ(animator->GetLayerWeight(layer), 0.0f) << layer;
}

// The flat reduction comes first, then the dodge, then the loss. The third case proves the order:
// 30 - 30 leaves nothing, and "1" is shown although a roll of 0.0 against 0.9 would have been a
// dodge. The projectile case takes off both reductions, 30 - 5 - 10 = 15, and leaves 85.
TEST_F(PlayerControllerTest, DamageIsReducedAndMayBeDodged) {
    struct Case {
        const char* name;
        int missHurt;
        int bulletMinus;
        // The chance to dodge. A roll below it is a miss, so 0.2 against 0.5 dodges and 0.7 does
        // not.
        float elude;
        float roll;
        bool bullet;
        int damage;
        int lifeAfter;
        std::string shown;
        // The device buzzes only when life is really lost, so neither a dodge nor a hit reduced to
        // nothing counts.
        int buzzes;
    };
    const Case cases[] = {
        {"plain hit", 0, 0, 0, 0.5f, false, 30, 70, "30", 1},
        {"flat reduction", 10, 0, 0, 0.5f, false, 30, 80, "20", 1},
        {"reduced to nothing shows 1", 30, 0, 0.9f, 0.0f, false, 30, 100, "1", 0},
        {"dodged", 0, 0, 0.5f, 0.2f, false, 30, 100, "Miss", 0},
        {"dodge roll failed", 0, 0, 0.5f, 0.7f, false, 30, 70, "30", 1},
        {"projectile reduction", 5, 10, 0, 0.5f, true, 30, 85, "15", 1},
    };
    for (const Case& c : cases) {
        SetInfo::Miss_Hurt.Set(c.missHurt);
        SetInfo::Elude.Set(c.elude);
        PlayerMessage::Equi_Minus_BulletHurt = c.bulletMinus;
        player->curryHp = 100;
        shown.clear();
        buzzes = 0;
        // A case that returns before the dodge may leave its roll unused. Dropping it keeps it
        // from being read by the next case.
        random().ClearScript();
        random().Script({c.roll});
        if (c.bullet)
            player->BulletDamage(c.damage);
        else
            player->TakeDamage(c.damage);
        EXPECT_EQ(player->curryHp, c.lifeAfter) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0], c.shown) << c.name;
        EXPECT_EQ(buzzes, c.buzzes) << c.name;
    }
    // A plain static value that would otherwise weaken projectiles in later tests.
    PlayerMessage::Equi_Minus_BulletHurt = 0;
}

TEST_F(PlayerControllerTest, InvincibleOrFrozenHeroIgnoresDamageSilently) {
    player->Invincible();
    player->TakeDamage(50);
    EXPECT_EQ(player->curryHp, 100);
    // The protection runs out by itself within this time.
    engine.RunSeconds(3.1);
    EXPECT_FALSE(player->isInvincible);
    gm->Loading(true);
    player->TakeDamage(50);
    EXPECT_EQ(player->curryHp, 100);
    EXPECT_TRUE(shown.empty());
    // The same call that was ignored twice now takes 50, so both blocks really are gone, and no
    // damage was saved up while they lasted.
    gm->Loading(false);
    player->TakeDamage(50);
    EXPECT_EQ(player->curryHp, 50);
}

// Life is not stopped at zero: 100 - 150 leaves -50, and the later hit of 10 does not make it -60.
// The end of the game waits for the delay, so the state is still playing at 1.9 seconds and has
// changed by 2.2.
TEST_F(PlayerControllerTest, DiesEndsTheGameAfterTwoSecondsAndRevives) {
    player->TakeDamage(150);
    EXPECT_TRUE(player->isdie);
    EXPECT_TRUE(gm->hooks.isHeroDead());
    player->TakeDamage(10);  // ignored
    EXPECT_EQ(player->curryHp, -50);
    engine.RunSeconds(1.9);
    EXPECT_EQ(gm->mStatus, GameManager::GameStatus::playing);
    engine.RunSeconds(0.3);
    EXPECT_EQ(gm->mStatus, GameManager::GameStatus::relife);
    gm->ReLife(true);
    Frames(1);
    EXPECT_FALSE(player->isdie);
    EXPECT_EQ(player->curryHp, 100);
    EXPECT_TRUE(player->isInvincible);
}

// Two ticks of 7 take 80 to 94, and the third would give 101 but stops at 100. Three ticks after
// death would lift -100 to -79, so an unchanged value shows that the dead do not heal.
TEST_F(PlayerControllerTest, RegeneratesEverySecondUpToTheMaximumAndNotWhileDead) {
    SetInfo::HP_Recover.Set(7);
    player->ChangeProperty();
    player->curryHp = 80;
    engine.RunSeconds(2.05);
    EXPECT_EQ(player->curryHp, 94);
    engine.RunSeconds(1.0);
    EXPECT_EQ(player->curryHp, 100);
    player->TakeDamage(200);
    engine.RunSeconds(3.0);
    EXPECT_EQ(player->curryHp, -100);
}

TEST_F(PlayerControllerTest, KillAndLeechRecovery) {
    SetInfo::Attack.Set(100);
    SetInfo::Hp_Recover_byKill.Set(0.5f);
    SetInfo::Leech.Set(0.05f);
    // The expected heals below rest on an attack of exactly 100, so anything the sheet adds would
    // be reported here first.
    ASSERT_FLOAT_EQ(PlayerMessage::Attack(), 100.0f);
    player->curryHp = 10;
    player->ReHpByKill();
    EXPECT_EQ(player->curryHp, 40);
    player->ReHpByAttack();
    EXPECT_EQ(player->curryHp, 45);
    EXPECT_EQ(shown, (std::vector<std::string>{"+30", "+5"}));
}

TEST_F(PlayerControllerTest, LevelUpRefillsLife) {
    player->curryHp = 20;
    // Exactly the amount for the first level, so one level is gained and the refill happens once.
    gm->AddExp(gm->GetMaxExp(0));
    EXPECT_EQ(gm->PlayerLevel, 1);
    EXPECT_EQ(player->curryHp, 100);
}

// The rise from 100 to 150 adds its 50 to the current 60. The fall to 80 only cuts 110 down to 80;
// taking the difference of 70 off would leave 40.
TEST_F(PlayerControllerTest, MaximumLifeRiseHealsAndFallOnlyClamps) {
    player->curryHp = 60;
    SetInfo::HP_Max.Set(150);
    EquipmentManager::OnPropertyChanged.Raise();
    EXPECT_EQ(player->maxHP, 150);
    EXPECT_EQ(player->curryHp, 110);
    SetInfo::HP_Max.Set(80);
    EquipmentManager::OnPropertyChanged.Raise();
    EXPECT_EQ(player->maxHP, 80);
    EXPECT_EQ(player->curryHp, 80);
}

// No frame runs after the event, so the new speed must be written to the animator within the
// handler. Rage adds 1 on top of the sheet's value and leaves the sheet as it is.
TEST_F(PlayerControllerTest, BoughtAttackSpeedReachesTheSwingsAtOnce) {
    Wear(kLightWeapon);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), PlayerMessage::Attack_Speed());
    const float before = animator->GetFloat("AttackSpeed");
    SetInfo::Skill_Attack_Speed_percent.Set(0.5f);
    SetInfo::OnSkillChanged.Raise();
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), PlayerMessage::Attack_Speed());
    EXPECT_GT(animator->GetFloat("AttackSpeed"), before);
    player->RagePlayer(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), PlayerMessage::Attack_Speed() + 1);
}

TEST_F(PlayerControllerTest, TheCombatCopyIsTakenAgainOnEitherChangeEvent) {
    struct Case {
        const char* what;
        // Plain function pointers: the lambdas capture nothing and work on static state only.
        void (*change)();
        void (*raise)();
    } cases[] = {
        {"a base stat, then the skill event", [] { SetInfo::Attack.Set(250); },
         [] { SetInfo::OnSkillChanged.Raise(); }},
        {"a talent, then the skill event", [] { SetInfo::Skill_Crit.Set(0.4f); },
         [] { SetInfo::OnSkillChanged.Raise(); }},
        {"a kill chance, then the equipment event", [] { SetInfo::Seckill.Set(0.3f); },
         [] { EquipmentManager::OnPropertyChanged.Raise(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Each case changes one of the three numbers, so comparing the sums finds the stale one
        // without naming it per case.
        EXPECT_NE(
            player->CombatCopies().mAttack + player->CombatCopies().Crit + player->CombatCopies().Seckill,
            PlayerMessage::Attack() + PlayerMessage::Crit() + PlayerMessage::Seckill())
            << "the copy waits for the event";
        c.raise();
        const HeroCombatCopies copy = player->CombatCopies();
        EXPECT_FLOAT_EQ(copy.mAttack, PlayerMessage::Attack());
        EXPECT_FLOAT_EQ(copy.Crit, PlayerMessage::Crit());
        EXPECT_FLOAT_EQ(copy.Seckill, PlayerMessage::Seckill());
    }
}

// With the monster at the hero's own position the direction to it has zero length, and so has the
// stick's. Scaling either to unit length would divide by zero and spread NaN into rotation and
// position.
TEST_F(PlayerControllerTest, MonsterOnTopOfTheHeroGivesNoNaN) {
    Wear(kLightWeapon);
    Monster(hero->transform().position());
    stick->held = true;  // a zero stick as well
    Frames(10);
    platform::Quat q = hero->transform().rotation();
    Vec3 at = hero->transform().position();
    for (float v : {q.w, q.x, q.y, q.z, at.x, at.y, at.z}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(player->Attacking);
}

TEST_F(PlayerControllerTest, TargetRingIsBiggerUnderABoss) {
    platform::GameObject& ring = engine.scene().CreateObject("Ring");
    // The hero is given an ordinary object to place and scale, so the test needs no ring from the
    // content.
    player->targetRing = &ring;
    auto& boss = Monster({2, 0, 0}, EnemyType::boss);
    Frames(2);
    EXPECT_TRUE(ring.activeSelf());
    EXPECT_FLOAT_EQ(ring.transform().localScale().x, 5.0f);
    // The same target changes its type, so the scale has to be worked out again in each frame and
    // not only when a target is picked.
    boss.type = EnemyType::elite;
    Frames(1);
    EXPECT_FLOAT_EQ(ring.transform().localScale().x, 2.0f);
    // Switching the monster off leaves no target, and the ring goes away in the next frame.
    boss.gameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(ring.activeSelf());
}

// This hero is a second one beside the fixture's, and the local names built and animator hide the
// members. The component factory and the animator controllers are filled before the templates are
// loaded, because the templates refer to both.
TEST_F(PlayerControllerTest, HeroTemplateBuildsAWalkingTaggedHeroWithItsModel) {
    platform::ComponentFactory factory;
    RegisterHeroComponents(factory);
    platform::AnimatorControllerLibrary animators;
    platform::ContentLoadReport animatorReport;
    ASSERT_TRUE(animators.LoadText("Hero", ReadContentFile("Animators/Hero.json"), "Animators/Hero.json",
                                   animatorReport))
        << animatorReport.problems.front();
    platform::TemplateLibrary templates(engine.scene(), factory, &animators);
    platform::ContentLoadReport report =
        templates.LoadTexts({ContentTemplate("Hero/Hero"), ContentTemplate("Hero/Player")});
    ASSERT_TRUE(report.ok()) << report.problems.front();
    platform::GameObject* built = engine.scene().Instantiate("Hero/Player");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->tag(), "Player");
    EXPECT_NE(built->GetComponent<platform::CharacterController>(), nullptr);
    EXPECT_NE(built->GetComponent<PlayerController>(), nullptr);
    EXPECT_NE(built->transform().Find("Model"), nullptr);
    auto* animator = built->GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    // The same six names as in the controller written in code above, so the two cannot drift apart
    // unnoticed.
    for (const char* parameter : {"Attack", "Run", "Speed", "AttackSpeed", "Hit", "Die"})
        EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
    EXPECT_EQ(animator->layerCount(), 4) << "the base layer and one layer per weapon kind";
}

}  // namespace
}  // namespace kaltor::testing
