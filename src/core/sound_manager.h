#pragma once
// The scene's one sound component: background music on one music source, short effects on a small
// pool of effect sources, and a few dedicated sources (buttons, skills, the roulette). It follows
// the music and sound switches of the settings, and thins out bursts of the same effect (coins,
// shots, hits) into a quick sequence instead of a wall of noise.
//
// Music that is switched off stays silent whatever asks for a level: Idle, Boss and MinusBGM set
// the level the music is meant to have, and the source hears it only while music is on.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/event.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kaltor {

using SoundClip = std::shared_ptr<const platform::AudioClip>;

// The registered clip (by name) each clip field of the manager takes when it wakes; a field that
// already holds a clip by then keeps it. The defaults name the game's synthesised clips.
struct SoundClipNames {
    std::string idleBGM = "Idle";
    std::string defaultBGM = "Idle";
    std::string bossBGM = "Boss";
    std::string clip_Ready = "Pickup";
    std::vector<std::string> clips_Build = {"Shot", "Shot", "Shot"};  // by weapon kind
    // 0 and 1 for a monster struck, 2 and 3 for the hero.
    std::vector<std::string> clips_Hit = {"EnemyHit", "EnemyHit", "Hit", "Hit"};
    std::string clip_Coin = "Coin";
    std::string clip_ok = "Click";
    std::string clip_uplevel = "LevelUp";
    std::string clip_compose = "Compose";
    std::string player_Attack_0 = "Shot";
    std::string player_Attack_1 = "Shot";
    std::string magicClip = "EnemyHit";
    std::string bossBoom = "Boom";
    std::string clip_light = "EnemyHit";
    std::string clip_weight = "Hit";
    std::string clip_cycle = "EnemyHit";
    std::string clip_Skill_0 = "Skill";
    std::string clip_Skill_1 = "Skill";
    std::string clip_Skill_2 = "Skill";
};

class SoundManager : public platform::Component {
public:
    // The scene's manager, set when it wakes; none once it is destroyed.
    static inline platform::Ref<SoundManager> _instance;
    static SoundManager* Instance() { return _instance.get(); }

    static constexpr float kMusicVolume = 0.6f;
    static constexpr int maxAudio = 6;  // most effect sources ever made

    // Scene values. A music source left unset is made as the child "bgmPlayer" when the manager
    // wakes; `mAudio` is the source on the manager's own object, if it has one.
    platform::Ref<platform::AudioSource> mAudio;
    platform::Ref<platform::AudioSource> bgmPlayer;
    SoundClipNames clipNames;
    SoundClip idleBGM, defaultBGM, bossBGM;
    SoundClip clip_Ready;
    std::vector<SoundClip> clips_Build;
    std::vector<SoundClip> clips_Hit;
    SoundClip clip_Coin, clip_ok, clip_uplevel, clip_compose;
    SoundClip player_Attack_0, player_Attack_1;
    SoundClip magicClip, bossBoom, clip_light, clip_weight, clip_cycle;
    SoundClip clip_Skill_0, clip_Skill_1, clip_Skill_2;

    // Fills every clip field that is still empty from the resource registry by `clipNames`. Runs
    // when the manager wakes; call again after registering clips later.
    void ResolveClips();

    // Music: the idle track, or the boss track (`life` true) / the default track, at 0.6 while
    // music is on and 0 while it is off; the music source loops.
    void Idle();
    void Boss(bool life);
    // Fades the music's level from 1 to 0.2 over about 5 seconds of game time. While music is off
    // the source stays at 0 and only the intended level follows the fade. A new fade replaces a
    // running one.
    void MinusBGM();

    // An effect on a pooled source; dropped while all six are sounding or sound is off.
    void PlaySound(const SoundClip& clip);
    // The roulette's ticks, on its own source.
    void PlaySound2(const SoundClip& clip);
    // On the button source; a new play cuts the one before.
    void ClickButton();
    void UpLevel();
    void Compose();
    // The active skill sounds 0, 1 and 2, each on its own source; other ids play nothing.
    void Skill(int id);
    void HitLight();
    void HitWeight();
    void HitCycle();
    void MagicHit();
    void Boom();
    void Attack(bool inde);
    // The shot of weapon kind `inde` (clips_Build[inde]).
    void Shoot(int inde);
    // A random one of hit clips 0 and 1, or of 2 and 3 when `inde` is not 0.
    void HitEnemy(int inde);

    // Thinned effects: each call adds a pending play (at most 5 wait); the plays follow one
    // another, coins 0.12 s of real time apart, the others 0.07 s of game time apart.
    void AddCoin();
    void Ready();
    void Shoot();
    void HitEnemy();

    // 38 random shot clips, or 18 random hit clips, one every 0.07 s of real time.
    void RingStart();
    void RingDown();

    // State, for the screens and tests.
    bool gameMusic() const { return gameMusic_; }
    bool gameSound() const { return gameSound_; }
    // The level the music is meant to have; what the source plays at while music is on.
    float musicLevel() const { return musicLevel_; }
    int curryAudio() const { return curryAudio_; }  // effect sources made so far
    size_t idleSourceCount() const { return soundPlayers_.size(); }
    platform::AudioSource* soundPlayer() const { return soundPlayer_.get(); }  // the effect source used last
    platform::AudioSource* buttonPlayer() const { return buttonPlayer_.get(); }
    platform::AudioSource* lightSource() const { return lightSource_.get(); }
    platform::AudioSource* weightSource() const { return weightSource_.get(); }
    platform::AudioSource* cycleSource() const { return cycleSource_.get(); }
    platform::AudioSource* roolScurce() const { return roolScurce_.get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Pending plays of one thinned effect and whether its sequence runs.
    struct Thinned {
        int count = 0;
        bool playing = false;
    };
    enum class Gap { Real, Scaled };
    static constexpr int kThinnedCap = 5;

    void OnMusicChanged(bool on);
    void OnSoundChanged(bool on);
    void PlayMusic(const SoundClip& clip);
    // Stores the intended level and gives the source that, or 0 while music is off.
    void SetMusicLevel(float level);
    void PlayDedicated(platform::Ref<platform::AudioSource>& slot, const char* name, const SoundClip& clip);
    platform::AudioSource& MakeSource(const char* name);
    platform::AudioSource* TakeEffectSource();
    SoundClip PickFrom(const std::vector<SoundClip>& clips, int from, int count, const char* field);
    int RandomRange(int min, int maxExclusive);
    void AddThinned(Thinned& effect, SoundClip (SoundManager::*pick)(), float gap, Gap kind);
    SoundClip CoinClip() { return clip_Coin; }
    SoundClip ReadyClip() { return clip_Ready; }
    SoundClip FirstShotClip();
    SoundClip EnemyHitClip();

    platform::Routine ReturnWhenDone(platform::Ref<platform::AudioSource> source, float seconds);
    platform::Routine PlayThinned(Thinned& effect, SoundClip (SoundManager::*pick)(), float gap, Gap kind);
    platform::Routine PlaySequence(const std::vector<SoundClip>* clips, const char* field, int plays);
    platform::Routine FadeMusic();

    bool gameMusic_ = true;
    bool gameSound_ = true;
    float musicLevel_ = kMusicVolume;
    std::deque<platform::Ref<platform::AudioSource>> soundPlayers_;  // idle effect sources
    std::vector<platform::Ref<platform::AudioSource>> busy_;         // effect sources sounding
    platform::Ref<platform::AudioSource> soundPlayer_;
    int curryAudio_ = 0;
    platform::Ref<platform::AudioSource> buttonPlayer_, lightSource_, weightSource_, cycleSource_,
        roolScurce_;
    Thinned coin_, ready_, shot_, hit_;
    platform::RoutineId fade_;
    platform::Connection musicListener_, soundListener_;
};

}  // namespace kaltor
