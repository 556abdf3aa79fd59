#pragma once
// The blacksmith's unlock scene, in two stages around the boss of room 16.
//
// Stage one: the hero walks into the trigger beside the smith, who stands turned to stone. The
// hero runs up to him and they talk; at one line the dialogue holds while the camera shows the boss
// (when it is there to be shown) until a tap. The smith has then handed out his task, which is saved,
// so a restart between the stages finds the trigger gone.
//
// Stage two: the boss's kill brings the hero back to the smith, the curse breaks (the hero casts,
// the smith takes his own colours and moves again) and they talk; when that dialogue ends composing
// is unlocked and the smith goes home: the roster makes its home smith (NPCManager::kComposeIndex)
// at once and at every later start, and this scene, with the smith it held, goes.

#include "story/npc_unlock_scene.h"

#include "platform/event.h"
#include "platform/math.h"
#include "platform/scene/handle.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Animator;
class Material;
class MeshRenderer;
}  // namespace platform

namespace kaltor {

class EnemySpwaner;

class UnlockComposeNPC : public NpcUnlockScene {
public:
    static constexpr int kTriggerDropId = 1601029;  // monster 1029 in room 16
    static constexpr int kBossRoom = 16;
    static constexpr int kTaskDialogId = 5;
    static constexpr int kThanksDialogId = 6;
    static constexpr int kShowBossLine = 2;
    static constexpr float kTalkDistance = 3;
    static constexpr float kRunSeconds = 2;
    static constexpr float kStartPause = 1;
    static constexpr float kLookSeconds = 2;
    static constexpr float kBackSeconds = 1;
    static constexpr float kBeforeCast = 0.5f;
    static constexpr float kCastSeconds = 3;
    static constexpr float kEffectSeconds = 1;
    static constexpr const char* kUnlockEffect = "other/UnLock";
    platform::ObjectRef colliderGo;              // the trigger volume; the second child when not set
    platform::Ref<platform::Animator> animator;  // the model's; off while it is stone
    platform::Vec3 TalkPos{0.0f};
    // The two looks: [0] stone, [1] none (each part's own material). Stone is made when not set.
    std::vector<std::shared_ptr<platform::Material>> materials;
    platform::ObjectRef enemyTrans;  // the boss remembered at stage one
    platform::ObjectRef ps;          // played where the smith stands when the curse breaks
    platform::ObjectRef player;
    platform::Ref<EnemySpwaner> spwaner;
    platform::Vec3 enemyStartPos{0.0f};

    // The hero reached the trigger (also for a test of the scene).
    void HeroArrived();
    bool looking() const { return looking_; }
    bool stoneLook() const { return stone_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnMonsterDied(int dropId);
    platform::Routine StageOne();
    void OnTaskLine(int index);
    platform::Routine ShowTheBoss();
    void EndStageOne();
    platform::Routine StageTwo();
    void EndStageTwo();
    // The remembered boss, while it still stands in the world.
    platform::GameObject* RememberedBoss() const;
    void RememberBoss();
    platform::Routine RunHeroTo(platform::Vec3 point, float seconds);
    void ComputeTalkPos();
    void SetLook(bool stone);
    void Remove();

    platform::Connection deaths_;
    std::vector<std::pair<platform::Ref<platform::MeshRenderer>, std::shared_ptr<platform::Material>>>
        ownLooks_;
    bool stone_ = false;
    bool stageOne_ = false;
    bool stageTwo_ = false;
    bool looking_ = false;
};

}  // namespace kaltor
