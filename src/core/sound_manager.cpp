/*
 * Plays the scene's music and effects, each gated by its own settings switch. Music calls pass
 * through PlayMusic and SetMusicLevel, so the wanted level is remembered even while the source is
 * silent. Short effects go through PlaySound, which borrows a pooled source and starts a routine
 * that gives it back; bursts and ring sequences feed the same path at a fixed pace, while button,
 * roulette and skill sounds keep sources of their own outside the pool. The pool count, its idle
 * and busy lists and the burst states must change together, in the routines as well as in
 * OnDisable.
 */
#include "core/sound_manager.h"

#include "progress/set_info.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random/random_system.h"
#include "platform/resources/resource_registry.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kaltor {

using platform::AudioSource;
using platform::Ref;
using platform::Routine;

namespace {

constexpr float kCoinGapRealSeconds = 0.12f;
constexpr float kThinnedGapSeconds = 0.07f;
constexpr float kRingGapRealSeconds = 0.07f;
// With the 0.07 s gap the start sequence runs 38 x 0.07 = 2.66 s, and the 18 plays of the other
// one 1.26 s.
constexpr int kRingStartPlays = 38;
constexpr int kRingDownPlays = 18;
constexpr float kFadeFrom = 1.0f;
constexpr float kFadeTo = 0.2f;
// Progress gained per second: at 0.2 the fade goes from 0 to 1 in 5 s.
constexpr float kFadeRatePerSecond = 0.2f;

struct SingleClip {
    SoundClip SoundManager::*clip;
    std::string SoundClipNames::*name;
};

// Pairs each single clip field with its name field through member pointers, so one loop in
// ResolveClips fills them all. A new single clip needs a row here or it stays empty; the two clip
// lists are handled apart.
constexpr SingleClip kSingleClips[] = {
    {&SoundManager::idleBGM, &SoundClipNames::idleBGM},
    {&SoundManager::defaultBGM, &SoundClipNames::defaultBGM},
    {&SoundManager::bossBGM, &SoundClipNames::bossBGM},
    {&SoundManager::clip_Ready, &SoundClipNames::clip_Ready},
    {&SoundManager::clip_Coin, &SoundClipNames::clip_Coin},
    {&SoundManager::clip_ok, &SoundClipNames::clip_ok},
    {&SoundManager::clip_uplevel, &SoundClipNames::clip_uplevel},
    {&SoundManager::clip_compose, &SoundClipNames::clip_compose},
    {&SoundManager::player_Attack_0, &SoundClipNames::player_Attack_0},
    {&SoundManager::player_Attack_1, &SoundClipNames::player_Attack_1},
    {&SoundManager::magicClip, &SoundClipNames::magicClip},
    {&SoundManager::bossBoom, &SoundClipNames::bossBoom},
    {&SoundManager::clip_light, &SoundClipNames::clip_light},
    {&SoundManager::clip_weight, &SoundClipNames::clip_weight},
    {&SoundManager::clip_cycle, &SoundClipNames::clip_cycle},
    {&SoundManager::clip_Skill_0, &SoundClipNames::clip_Skill_0},
    {&SoundManager::clip_Skill_1, &SoundClipNames::clip_Skill_1},
    {&SoundManager::clip_Skill_2, &SoundClipNames::clip_Skill_2},
};

}  // namespace

void SoundManager::Awake() {
    // The manager that woke last is the one Instance returns.
    _instance = this;
    if (!mAudio) mAudio = gameObject().GetComponent<AudioSource>();
    if (!bgmPlayer) {
        AudioSource& music = MakeSource("bgmPlayer");
        music.SetLoop(true);
        bgmPlayer = &music;
    }
    ResolveClips();
    gameMusic_ = SetInfo::GameMusic();
    gameSound_ = SetInfo::GameSound();
    musicListener_ = SetInfo::OnMusicChanged.AddScoped([this](bool on) { OnMusicChanged(on); });
    soundListener_ = SetInfo::OnSoundChanged.AddScoped([this](bool on) { OnSoundChanged(on); });
}

void SoundManager::OnDisable() {
    // Deactivation ends every routine of the manager, and its sources went silent with it, so the
    // sounding effect sources are idle again and no thinned effect is left marked as running.
    for (const Ref<AudioSource>& ref : busy_) {
        if (AudioSource* source = ref.get()) {
            source->gameObject().SetActive(false);
            soundPlayers_.push_back(ref);
        } else {
            // The source was destroyed while sounding, so its place in the count is freed;
            // otherwise the pool would shrink for good.
            --curryAudio_;
        }
    }
    busy_.clear();
    // AddThinned starts a sequence only when none is marked as playing, so a mark left behind by
    // an ended routine would keep that effect silent from then on. Pending plays are dropped too.
    for (Thinned* effect : {&coin_, &ready_, &shot_, &hit_}) *effect = {};
    fade_ = {};
}

void SoundManager::OnDestroy() {
    // Both handlers capture this manager, so they are cut before it goes.
    musicListener_.Disconnect();
    soundListener_.Disconnect();
    // A destroyed manager already reads as none; a newer manager of another scene stays.
    if (!_instance || _instance == Ref<SoundManager>(this)) _instance = {};
}

void SoundManager::ResolveClips() {
    auto* resources = engine().system<platform::ResourceRegistry>();
    if (!resources) return;
    for (const SingleClip& c : kSingleClips)
        if (!(this->*c.clip)) this->*c.clip = resources->LoadClip(clipNames.*c.name);
    for (auto [clips, names] :
         {std::pair{&clips_Build, &clipNames.clips_Build}, std::pair{&clips_Hit, &clipNames.clips_Hit}}) {
        if (!clips->empty()) continue;
        // Pushed whatever the lookup returns, so clip i always belongs to name i; the callers pick
        // by index.
        for (const std::string& name : *names) clips->push_back(resources->LoadClip(name));
    }
}

void SoundManager::OnMusicChanged(bool on) {
    // Stored before Idle, because SetMusicLevel reads it to choose between the level and 0. Either
    // way the idle track is started, replacing whatever track was set.
    gameMusic_ = on;
    Idle();
}

void SoundManager::OnSoundChanged(bool on) {
    // Effects already sounding end by themselves; only new ones are held back.
    gameSound_ = on;
}

void SoundManager::Idle() {
    PlayMusic(idleBGM);
}

void SoundManager::Boss(bool life) {
    PlayMusic(life ? bossBGM : defaultBGM);
}

void SoundManager::PlayMusic(const SoundClip& clip) {
    AudioSource* music = bgmPlayer.get();
    // A track without a clip leaves the current music running.
    if (!music || !clip) return;
    // Switched-off music still plays, at level 0 (SetMusicLevel), as the settings expect.
    music->SetLoop(true);
    music->SetClip(clip);
    SetMusicLevel(kMusicVolume);
    music->Play();
}

void SoundManager::SetMusicLevel(float level) {
    musicLevel_ = level;
    if (AudioSource* music = bgmPlayer.get()) music->SetVolume(gameMusic_ ? level : 0.0f);
}

void SoundManager::MinusBGM() {
    // Two fades at once would both write the level every frame, so the old one is stopped first.
    if (fade_) StopRoutine(fade_);
    fade_ = {};
    fade_ = StartRoutine(FadeMusic());
}

Routine SoundManager::FadeMusic() {
    float t = 0;
    for (;;) {
        t += kFadeRatePerSecond * time().deltaTime();
        // The level depends on progress alone, not on where the music stood: halfway, at t = 0.5
        // after 2.5 s, it is 1 - 0.8 x 0.5 = 0.6. Capping t at 1 makes the last step land on 0.2
        // even when a long frame overshoots.
        SetMusicLevel(kFadeFrom + (kFadeTo - kFadeFrom) * std::min(t, 1.0f));
        if (t >= 1.0f) break;
        co_await platform::NextFrame();
    }
    fade_ = {};
}

AudioSource& SoundManager::MakeSource(const char* name) {
    // A child of the manager, so it is deactivated and destroyed along with it.
    platform::GameObject& object = scene().CreateObject(name, &transform());
    auto& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(false);
    return source;
}

// Takes the source that has been idle longest, or makes one while fewer than maxAudio exist; null
// means the effect is dropped. curryAudio_ counts idle and sounding sources together, so each
// source found destroyed must lower it exactly once.
AudioSource* SoundManager::TakeEffectSource() {
    while (!soundPlayers_.empty()) {
        Ref<AudioSource> ref = soundPlayers_.front();
        soundPlayers_.pop_front();
        if (AudioSource* source = ref.get()) {
            source->gameObject().SetActive(true);
            return source;
        }
        --curryAudio_;  // destroyed by someone else: its place may be made again
    }
    if (curryAudio_ >= maxAudio) return nullptr;
    ++curryAudio_;
    return &MakeSource("soundSource");
}

void SoundManager::PlaySound(const SoundClip& clip) {
    if (!gameSound_ || !clip) return;
    // An inactive manager could neither play nor take its source back.
    if (!gameObject().activeInHierarchy()) return;
    AudioSource* source = TakeEffectSource();
    if (!source) return;  // all six are sounding
    source->SetClip(clip);
    source->Play();
    soundPlayer_ = source;
    busy_.push_back(source);
    // Pitch changes how long a clip sounds: 1 s at pitch 2 is over after 0.5 s, and the source is
    // taken back then.
    StartRoutine(ReturnWhenDone(source, clip->length / source->pitch()));
}

Routine SoundManager::ReturnWhenDone(Ref<AudioSource> ref, float seconds) {
    // Real time, so sources come back to the pool even while game time stands still.
    co_await platform::WaitRealSeconds(seconds);
    // Off the busy list before it joins the idle one, so OnDisable cannot put the same source back
    // twice.
    std::erase(busy_, ref);
    if (AudioSource* source = ref.get()) {
        soundPlayers_.push_back(ref);
        source->gameObject().SetActive(false);
    } else {
        --curryAudio_;
    }
}

void SoundManager::PlayDedicated(Ref<AudioSource>& slot, const char* name, const SoundClip& clip) {
    if (!gameSound_ || !clip) return;
    AudioSource* source = slot.get();
    // Made at first use and again if the old source was destroyed. The slot tells the sources
    // apart, not the name, since several share "soundSource" with the pool. These do not count
    // towards maxAudio.
    if (!source) {
        source = &MakeSource(name);
        slot = source;
    }
    source->SetClip(clip);
    source->Play();
}

void SoundManager::PlaySound2(const SoundClip& clip) {
    PlayDedicated(roolScurce_, "soundSource", clip);
}

void SoundManager::ClickButton() {
    PlayDedicated(buttonPlayer_, "buttonPlayer", clip_ok);
}

void SoundManager::UpLevel() {
    PlayDedicated(buttonPlayer_, "buttonPlayer", clip_uplevel);
}

void SoundManager::Compose() {
    PlayDedicated(buttonPlayer_, "buttonPlayer", clip_compose);
}

void SoundManager::Skill(int id) {
    switch (id) {
        case 0:
            PlayDedicated(lightSource_, "soundSource", clip_Skill_0);
            break;
        case 1:
            PlayDedicated(weightSource_, "soundSource", clip_Skill_1);
            break;
        case 2:
            PlayDedicated(cycleSource_, "soundSource", clip_Skill_2);
            break;
        default:
            platform::LogOnce(platform::LogLevel::Warning, "sound:skill:" + std::to_string(id),
                              fmt::format("no skill sound for skill id {}; only 0, 1 and 2 have one", id));
    }
}

void SoundManager::HitLight() {
    PlaySound(clip_light);
}
void SoundManager::HitWeight() {
    PlaySound(clip_weight);
}
void SoundManager::HitCycle() {
    PlaySound(clip_cycle);
}
void SoundManager::MagicHit() {
    PlaySound(magicClip);
}
void SoundManager::Boom() {
    PlaySound(bossBoom);
}

void SoundManager::Attack(bool inde) {
    PlaySound(inde ? player_Attack_1 : player_Attack_0);
}

void SoundManager::Shoot(int inde) {
    PlaySound(PickFrom(clips_Build, inde, 1, "clips_Build"));
}

void SoundManager::HitEnemy(int inde) {
    // Any value but 0 means the second pair: start at clip 2 and choose between 2 clips.
    PlaySound(PickFrom(clips_Hit, inde != 0 ? 2 : 0, 2, "clips_Hit"));
}

int SoundManager::RandomRange(int min, int maxExclusive) {
    auto* random = engine().system<platform::RandomSystem>();
    // Without a random system the lowest value is returned, so PickFrom falls back to the first
    // clip of its range.
    return random ? random->source().Range(min, maxExclusive) : min;
}

// Returns one of `count` clips starting at `from`. For 2 and 2 in a list of four, the draw gives 0
// or 1 and so clip 2 or 3; in a list of three, 2 + 2 exceeds 3 and the result is null, which
// PlaySound ignores. The warning is keyed by the list's name, so each list complains once.
SoundClip SoundManager::PickFrom(const std::vector<SoundClip>& clips, int from, int count,
                                 const char* field) {
    const int size = static_cast<int>(clips.size());
    if (from < 0 || count < 1 || from + count > size) {
        platform::LogOnce(
            platform::LogLevel::Warning, std::string("sound:range:") + field,
            fmt::format("the sound manager has {} {} clips but was asked for clip {} to {}; set "
                        "enough clips on the manager",
                        size, field, from, from + count - 1));
        return nullptr;
    }
    return clips[static_cast<size_t>(from + (count > 1 ? RandomRange(0, count) : 0))];
}

SoundClip SoundManager::FirstShotClip() {
    return PickFrom(clips_Build, 0, 1, "clips_Build");
}

SoundClip SoundManager::EnemyHitClip() {
    return PickFrom(clips_Hit, 0, 2, "clips_Hit");
}

// The count goes up before the sequence starts, so its loop finds a play waiting. While a sequence
// runs, a call only adds to the count, and calls beyond the cap are dropped. The routine keeps a
// reference to `effect`, so it has to be a member of the manager and not a local.
void SoundManager::AddThinned(Thinned& effect, SoundClip (SoundManager::*pick)(), float gap, Gap kind) {
    if (effect.count < kThinnedCap) ++effect.count;
    if (!effect.playing) StartRoutine(PlayThinned(effect, pick, gap, kind));
}

Routine SoundManager::PlayThinned(Thinned& effect, SoundClip (SoundManager::*pick)(), float gap, Gap kind) {
    effect.playing = true;
    while (effect.count > 0) {
        // The clip is picked anew for each play, so hits in one burst can differ. The count drops
        // even if PlaySound finds no free source, so a burst still drains.
        PlaySound((this->*pick)());
        --effect.count;
        if (kind == Gap::Real)
            co_await platform::WaitRealSeconds(gap);
        else
            co_await platform::WaitSeconds(gap);
    }
    // Reached only after the gap that follows the last play. Three coins sound at about 0, 0.12
    // and 0.24 s and the mark clears at 0.36 s; a coin added in that last gap is taken by the loop
    // and keeps the spacing.
    effect.playing = false;
}

void SoundManager::AddCoin() {
    // Coins use real time, so they go on ringing while game time is stopped; the three effects
    // below wait with the game.
    AddThinned(coin_, &SoundManager::CoinClip, kCoinGapRealSeconds, Gap::Real);
}

void SoundManager::Ready() {
    AddThinned(ready_, &SoundManager::ReadyClip, kThinnedGapSeconds, Gap::Scaled);
}

void SoundManager::Shoot() {
    AddThinned(shot_, &SoundManager::FirstShotClip, kThinnedGapSeconds, Gap::Scaled);
}

void SoundManager::HitEnemy() {
    AddThinned(hit_, &SoundManager::EnemyHitClip, kThinnedGapSeconds, Gap::Scaled);
}

Routine SoundManager::PlaySequence(const std::vector<SoundClip>* clips, const char* field, int plays) {
    for (int i = 0; i < plays; ++i) {
        // The size is read at each tick, and an empty list asks for 0 clips, which PickFrom turns
        // into null. Ticks share the effect pool: clips longer than 6 x 0.07 = 0.42 s can fill it,
        // and then a tick is skipped while the rhythm goes on.
        PlaySound(PickFrom(*clips, 0, static_cast<int>(clips->size()), field));
        co_await platform::WaitRealSeconds(kRingGapRealSeconds);
    }
}

void SoundManager::RingStart() {
    // The pointer goes to a member list, which outlives the call that starts the routine.
    StartRoutine(PlaySequence(&clips_Build, "clips_Build", kRingStartPlays));
}

void SoundManager::RingDown() {
    StartRoutine(PlaySequence(&clips_Hit, "clips_Hit", kRingDownPlays));
}

}  // namespace kaltor
