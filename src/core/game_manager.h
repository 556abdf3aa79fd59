#pragma once
// The running game's centre, one per scene: the game status (playing, waiting for a revive, frozen
// for a scripted scene), the hero's level and experience, the queries that find monsters near a
// point, death and revive, the vibration call, the back key over the panel stack, the guide flags
// and the room the hero is in.
//
// Experience curve past level 181: the need of a level, 2 × lv⁴ + 100, no longer fits an int there;
// it stays at the int maximum (2,147,483,647), and so does the experience gathered. Each such level
// is therefore gained only with the full int maximum in hand, after which the experience starts again
// from 0: levels never come by themselves, however often experience is added.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {
class GameObject;
class Transform;
class VibrationService;
}  // namespace platform

namespace kaltor {

// The calls the game manager makes into parts of the game that come later. Each is filled by the part
// that answers it; an empty hook is skipped (the defaults say what happens then).
struct GameManagerHooks {
    // The hero.
    std::function<bool()> isHeroDead;           // empty: alive
    std::function<float()> heroAttackDistance;  // the sheet's attack range; empty: SetInfo::Attack_Distance()
    std::function<void()> heroLevelUp;          // the level-up effect, life refilled
    std::function<void()> heroInvincible;       // the short invincibility of a revive on the spot
    std::function<void()> heroInit;             // a new life: full hit points
    // Camera and joystick.
    std::function<void()> cameraToIdle;
    std::function<void()> cameraToPlay;
    std::function<void(bool active)> activeJoystick;
    // Screens.
    // Empty (no revive screen yet): the hero goes home by himself after kReviveCountdown seconds,
    // as the screen's own countdown would take him when nobody touches it.
    std::function<void()> pushRevivePanel;
    std::function<void()> showHomeCoinOffer;  // the home reward button's coin offer
    // Shows the compose guide page; the guide ends it. Empty: the guide does not start (play would
    // otherwise stay frozen with nothing on screen to end it).
    std::function<void()> showComposeGuide;
    // Services.
    std::function<void(std::string_view event, int number)> uploadEvent;  // "lv_up_", "death_gq_", ...
    // Subscribes to the rewarded-video-complete event (the reason is passed on); the game manager
    // keeps the connection for its own lifetime.
    std::function<platform::Connection(std::function<void(int reason)>)> subscribeRewardVideoComplete;
};

class GameManager : public platform::Component {
public:
    enum class GameStatus { playing = 0, relife = 1, loading = 2 };

    // The game manager of the scene, from its creation to its destruction.
    static inline GameManager* _instance = nullptr;

    static constexpr int kDeveloperExp = 190;     // the developer key I
    static constexpr float kPetSearchRange = 15;  // GetEnemy(point, false)
    static constexpr float kNearbyRange = 10;     // GetEnemys
    static constexpr int kVibrationMilliseconds = 80;
    static inline const platform::Vec3 kHomePosition{0.0f, 0.0f, 9.7f};
    static constexpr float kReviveCountdown = 8;

    GameManagerHooks hooks;

    // Scene values.
    bool isGM = false;  // developer build: the key I gives experience
    bool showEnemyID = false;
    bool moveAnywhere = false;
    std::vector<std::string> iconBks;  // item frame sprite per equipment quality
    std::optional<platform::Color> fogColor_Idle;
    std::optional<platform::Color> fogColor_Play;  // applied at start when set
    platform::ObjectRef player;                    // the hero
    platform::ObjectRef JoyStick;

    // Raised after every experience change, with the new experience; after each level gained; after
    // a revive, with the new status; when a door opens.
    platform::Event<int> OnExpChanged;
    platform::Event<> OnLevelChanged;
    platform::Event<GameStatus> OnStatusChanged;
    platform::Event<platform::Transform*> OnDoorUnlocked;

    GameStatus mStatus = GameStatus::playing;
    GameStatus lastStatus = GameStatus::playing;
    // Mirrors of the saved level (zero-based) and experience towards the next level.
    int PlayerLevel = 0;
    int Experience = 0;

    // Experience. A level-up takes one level per call; what is left over stays and the next call,
    // even AddExp(0), takes the next. Ignored while the hero is dead. Sums stop at the int range.
    void AddExp(int add);
    // Experience needed to leave level `lv`; `lv` <= 0 means the current level.
    int GetMaxExp(int lv) const;
    // The curve itself: (int)(single-precision lv⁴) × 2 + 100, at most the int maximum.
    static int MaxExpOfLevel(int lv);
    // From this level on the curve's price is the int end (level 182, shown as 183).
    static int FirstLevelAtTheIntEnd();
    // A saved level above this (or below 0) is refused at load: past the curve's end every level
    // costs the int end, so a hundred thousand levels stand for over 2 × 10^14 experience, which no
    // play earns. The hero does not level past it either.
    static constexpr int kHighestLevel = 100'000;
    // The experience it takes to reach `level` from a fresh hero: the prices of levels 0 to level - 1,
    // summed in 64 bits (at most a few hundred steps, however large the level).
    static long long ExperienceToReach(int level);

    // Monster queries: objects tagged "Enemy" with a collider in play on the monsters' physics layer
    // (kEnemyLayer), found through the physics world and measured from their positions. Equal
    // distances keep the order the monsters' bodies were made in. The nearest within the hero's
    // attack range (isPlayer) or within 15 (a pet), at most that far; refills `enemis`, nearest first.
    platform::GameObject* GetEnemy(const platform::Vec3& point, bool isPlayer);
    // Those strictly closer than `range`, in the order their bodies were made; empty when there are none.
    // (Not const, like the overload above, so that a call picks its overload by the argument alone.)
    std::vector<platform::GameObject*> GetEnemy(const platform::Vec3& point, float range);
    std::vector<platform::GameObject*> GetEnemys(const platform::Vec3& point) const;
    // From the list of the last GetEnemy(point, isPlayer): none when empty; the nearest when size <= 2;
    // otherwise 7 times in 10 one of the nearest min(size, count), else the nearest.
    platform::GameObject* GetRandomEnemy(int size);
    const std::vector<platform::ObjectRef>& enemis() const { return enemis_; }
    // In front of the main camera and inside its view. False without a camera.
    bool IsInView(const platform::Vec3& worldPos) const;

    // Status.
    bool IsPlaying() const { return mStatus == GameStatus::playing; }
    bool IsAniming() const { return mStatus == GameStatus::loading; }
    // The seconds `delta` of this frame for what stands still while play is frozen (under a panel, a
    // dialog or a story scene): a monster's leap, knock-back or sinking, a monster's shot in flight.
    // Nothing then, so a frozen scene stays exactly as it was.
    static float PlayingDelta(float delta) { return _instance && _instance->IsAniming() ? 0.0f : delta; }
    void Loading(bool loading);
    // The hero died: the next frame opens the revive panel.
    void GameEnd();
    // Revive where the hero fell (`current`) or at home.
    void ReLife(bool current);
    // While the fallen hero waits to go home by himself (no revive screen): the game time
    // (Time::timeExact) at which he does. Empty otherwise.
    std::optional<double> homeReturnAt() const { return homeReturnAt_; }
    // The hero at the origin, shown.
    void StartGame();

    // One short vibration, unless the player switched vibration off.
    void VibratorOnce();
    // The vibration service, taken on first use; null until then.
    platform::VibrationService* javaObject() const { return vibrator_; }

    // The frame sprite of an equipment quality; empty for a quality without one.
    std::string GetBack(int qu) const;

    // The room the hero is in (0 = home). Entering home offers the home coin gift.
    int currentRoom() const { return mRoomID; }
    void SetCurrentRoom(int id);

    // Guides: clearing always works; requesting only while the saved flag still allows the guide.
    bool needGuide_Skill() const { return guidskill_; }
    void SetNeedGuide_Skill(bool need);
    bool needGuide_Compose() const { return guidcompose_; }
    void SetNeedGuide_Compose(bool need);

    // The analytics of a completed rewarded video (any reason).
    void OnRewardVideoComplete(int reason);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleStatus();
    void LoadLevelFromStore();
    bool absurdLevelTold_ = false;
    void Upload(std::string_view event, int number) const;
    float HeroAttackDistance() const;
    std::vector<platform::GameObject*> EnemiesCloserThan(const platform::Vec3& point, float range) const;

    int mRoomID = 0;
    std::optional<double> homeReturnAt_;
    bool guidskill_ = false;
    bool guidcompose_ = false;
    platform::VibrationService* vibrator_ = nullptr;
    std::vector<platform::ObjectRef> enemis_;
    platform::Connection videoComplete_;
};

}  // namespace kaltor
