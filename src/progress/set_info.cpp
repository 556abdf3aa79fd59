/*
 * Routes reads and writes of saved values to the bound store, or to an in-memory one while none is
 * bound. A Set that has an event writes first, then passes the event to Announce, which raises it
 * at once or queues it while a Together group is open. The group depth and the queue are shared by
 * the whole process, so nested groups fill one queue.
 */
#include "progress/set_info.h"

#include <memory>

#include "platform/log.h"
#include "platform/numbers/saturating.h"
#include "platform/prefs/memory_pref_store.h"

namespace kaltor {

namespace {

// Stands in for the store until one is bound, so that an early read gets its default and an early
// write is dropped instead of crashing the boot.
platform::PrefStore& ScratchStore() {
    static const std::unique_ptr<platform::PrefStore> scratch = platform::MakeMemoryPrefStore();
    return *scratch;
}

bool unboundUseReported = false;

// The open Together groups, and the events their changes raised meanwhile.
int togetherDepth = 0;
std::vector<std::function<void()>> heldEvents;

}  // namespace

void SetInfo::Together(const std::function<void()>& changes) {
    struct Close {
        // Runs on a throw as well, and before the events are raised, so a Set made by a listener
        // is not queued behind a group that has ended.
        ~Close() { --togetherDepth; }
    };
    // Marks where this group's events begin. If 2 are held and a nested group adds 3 and then
    // throws, the queue shrinks back to 2 and the outer group's events survive.
    const std::size_t heldBefore = heldEvents.size();
    ++togetherDepth;
    {
        Close close;
        try {
            Store().Transaction(changes);
        } catch (...) {
            // Undone, nested or not: what this group announced never happened.
            heldEvents.resize(heldBefore);
            throw;
        }
    }
    if (togetherDepth > 0) return;
    std::vector<std::function<void()>> events;
    // Emptying the shared queue first lets a listener open a group of its own without touching the
    // list being walked.
    events.swap(heldEvents);
    for (const std::function<void()>& raise : events) raise();
}

void SetInfo::Announce(std::function<void()> raise) {
    if (togetherDepth > 0)
        heldEvents.push_back(std::move(raise));
    else
        raise();
}

void SetInfo::Bind(platform::PrefStore* store) {
    store_ = store;
    roomList_.reset();
    language = 0;
    Guide_Count = 18;
    // Drops what was written while unbound, so a later unbind starts from the defaults again.
    ScratchStore().DeleteAll();
    unboundUseReported = false;
}

platform::PrefStore& SetInfo::Store() {
    if (store_) return *store_;
    if (!unboundUseReported) {
        unboundUseReported = true;
        platform::LogError(
            "the saved progress was used before a preference store was bound; call SetInfo::Bind at "
            "boot before anything reads or writes progress; until then nothing is saved");
    }
    return ScratchStore();
}

int SavedInt::operator()() const {
    return SetInfo::Store().GetInt(key_, def_);
}

void SavedInt::Set(int value) const {
    // Wraps on writing only: with a modulo of 10, 9 is stored as 9 and 10 as 0.
    SetInfo::Store().SetInt(key_, modulo_ > 0 ? value % modulo_ : value);
}

float SavedFloat::operator()() const {
    return SetInfo::Store().GetFloat(key_, def_);
}

void SavedFloat::Set(float value) const {
    SetInfo::Store().SetFloat(key_, value);
}

bool SavedBool::operator()() const {
    return SetInfo::Store().GetInt(key_, def_ ? 1 : 0) > 0;
}

void SavedBool::Set(bool value) const {
    SetInfo::Store().SetInt(key_, value ? 1 : 0);
    if (changed_) SetInfo::Announce([changed = changed_, value] { changed->Raise(value); });
}

int SavedCurrency::operator()() const {
    return SetInfo::Store().GetInt(key_, 0);
}

void SavedCurrency::Set(int value) const {
    SetInfo::Store().SetInt(key_, value);
    // The count is read when the event is raised, not when it is queued: after Set(120) and
    // Set(100) in one group, the first event carries (100, 120).
    if (changed_) SetInfo::Announce([self = *this, value] { self.changed_->Raise(self(), value); });
}

void SetInfo::AddCoins(int delta) {
    // Goes through Set, so even a delta of 0 writes and raises the event.
    Coin_Count.Set(platform::SaturatingAdd(Coin_Count(), delta));
}

void SetInfo::AddGems(int delta) {
    Gem_Count.Set(platform::SaturatingAdd(Gem_Count(), delta));
}

int SetInfo::GetBossDropCount(int id) {
    return Store().GetInt(save_keys::BossDropCount(id), 0);
}

void SetInfo::SetBossDropCount(int id, int count) {
    Store().SetInt(save_keys::BossDropCount(id), count);
}

int SetInfo::GetBossKillTime(int id) {
    return Store().GetInt(save_keys::BossKillTime(id), 0);
}

void SetInfo::SetBossKillTime(int id, int count) {
    Store().SetInt(save_keys::BossKillTime(id), count);
}

int SetInfo::GetSkillsLevel(Skilltype type) {
    return Store().GetInt(save_keys::SkillLevel(type), 0);
}

void SetInfo::SetSkillsLevel(Skilltype type, int level) {
    // Raises no event, unlike the currency Sets; OnSkillChanged has to be raised separately.
    Store().SetInt(save_keys::SkillLevel(type), level);
}

int SetInfo::GetRandomSkill_Level(Skilltype type) {
    return Store().GetInt(save_keys::RandomSkillLevel(type), 0);
}

void SetInfo::SetRandomSkill_Level(Skilltype type, int level) {
    Store().SetInt(save_keys::RandomSkillLevel(type), level);
}

}  // namespace kaltor
