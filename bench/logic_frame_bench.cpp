// One logic frame of a crowded fight: the engine with the game's systems and the real content, the
// hero from its template wearing a weapon with the largest volleys, and N monsters of the catalogue
// standing around it (about a quarter of them shooting, 50 of 216). Each iteration is one engine
// frame of 1/60 s, timed on its own. Nothing is drawn, but the frame's last step still has the render
// world describe every renderer; that picture is timed again after each frame and taken off, so
// logic_mean_ms and logic_p99_ms are the fixed steps, updates, trigger reports, animators and UI,
// while frame_* are the whole engine frame. All in milliseconds.
//
//   taskset -c 0 build/kaltor_bench --benchmark_filter=LogicFrame
//
// Monsters are made tough and the hero is kept alive, so the crowd stays at N for the whole run and
// the figures are those of a steady fight rather than of a room being cleared.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "combat/player_controller.h"
#include "core/game_context.h"
#include "core/game_manager.h"
#include "core/game_object_pool.h"
#include "core/physics_layers.h"
#include "core/ui_manager.h"
#include "data/level_table.h"
#include "data/monster_table.h"
#include "data/room_tables.h"
#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "game/game_components.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_world.h"
#include "platform/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/templates/animator_controller_library.h"
#include "platform/templates/component_factory.h"
#include "platform/templates/template_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "progress/equipment_manager.h"
#include "progress/player_message.h"
#include "progress/set_info.h"
#include "progress/skill_message.h"

#if __has_include("combat/hero_weapon_wiring.h")
#include "combat/hero_weapon_wiring.h"
#define KALTOR_BENCH_HERO_WEAPON 1
#else
#define KALTOR_BENCH_HERO_WEAPON 0
#endif

namespace {

using namespace kaltor;
using platform::Vec3;

std::string Content(const std::string& path) {
    std::ifstream in(std::string(KALTOR_SOURCE_CONTENT_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Weapons of the three kinds at their best quality (family 2, variant = kind, last digit = quality).
constexpr int kWeaponOfKind[] = {20006, 20106, 20206};
constexpr const char* kKindName[] = {"light", "heavy", "circling"};

// Tough enough that no monster falls during a run, so the crowd stays whole.
constexpr int kMonsterLevel = 150;
constexpr int kWarmupFrames = 240;  // the crowd closes in, the volleys fill the air
constexpr int kMeasuredFrames = 600;

// KALTOR_BENCH_WARMUP_FRAMES and KALTOR_BENCH_FRAMES shorten a run under a profiler.
int FramesFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int frames = text ? std::atoi(text) : fallback;
    return frames > 0 ? frames : fallback;
}
int WarmupFrames() {
    return FramesFromEnvironment("KALTOR_BENCH_WARMUP_FRAMES", kWarmupFrames);
}
int MeasuredFrames() {
    return FramesFromEnvironment("KALTOR_BENCH_FRAMES", kMeasuredFrames);
}

// The largest volleys the sheet can be given: every shot count raised well past what a run gathers.
void GiveLargestVolleys() {
    SetInfo::Bullet_Size.Set(6);
    SetInfo::DoubleShoot.Set(4);
    SetInfo::AngleShoot.Set(4);
    EquipmentParts parts = PlayerMessage::EquipmentPartsNow();
    parts.Equi_SidesShoot = 4;
    parts.Equi_BackShoot = 4;
    parts.Equi_Bounce_Enemy = 4;
    parts.Equi_Kaltor_Size = 6;
    parts.Equi_Knife_Size = 6;
    parts.Equi_Impale = 3;
    PlayerMessage::SetEquipmentParts(parts);
}

struct CatalogueKinds {
    std::vector<int> melee;
    std::vector<int> ranged;
};

CatalogueKinds SplitCatalogue(const std::string& text) {
    CatalogueKinds kinds;
    EnemyIndex catalogue = LoadEnemyIndex(text);
    for (const auto& [id, m] : catalogue) {
        if (m.enemyType != EnemyType::def) continue;
        if (m.attackType == EnemyAttackType::range) kinds.ranged.push_back(id);
        if (m.attackType == EnemyAttackType::combat) kinds.melee.push_back(id);
    }
    return kinds;
}

// One room at the origin whose points stand on rings around the hero, 1.6 apart.
std::string CrowdRoom(int count, const CatalogueKinds& kinds) {
    const int ranged = static_cast<int>(std::lround(count * 50.0 / 216.0));
    std::string points;
    int ring = 1, onRing = 0, perRing = 6;
    for (int i = 0; i < count; ++i) {
        if (onRing == perRing) {
            ++ring;
            onRing = 0;
            perRing = 6 * ring;
        }
        const float radius = 2.0f + 1.6f * static_cast<float>(ring);
        const float angle =
            6.2831853f * static_cast<float>(onRing) / static_cast<float>(perRing) + 0.3f * ring;
        ++onRing;
        // Shooters spread evenly through the crowd.
        const bool shoots = (i * ranged) / count != ((i + 1) * ranged) / count;
        const std::vector<int>& pool = shoots ? kinds.ranged : kinds.melee;
        const int id = pool[static_cast<size_t>(i) % pool.size()];
        points += fmt::format(
            R"({}{{"monsterID": {}, "monsterLevel": {}, "monsterType": 0, "dropStone": false,
                "spwanPosition": {{"x": {}, "y": 0, "z": {}}}}})",
            i ? "," : "", id, kMonsterLevel, radius * std::cos(angle), radius * std::sin(angle));
    }
    return fmt::format(
        R"({{"roomMessages": [{{"room_ID": 1, "unlock_Level": 1, "room_Pos": {{"x": 0, "y": 0, "z": 0}},
        "points": [{}], "relife_def": 30, "relife_elite": 60, "relife_boss": 300}}]}})",
        points);
}

class CrowdFight {
public:
    CrowdFight(int monsters, int weaponKind) {
        platform::SetLogSink([](platform::LogLevel, std::string_view) {});
        SetInfo::Bind(store_.get());
        platform::RuntimeOptions options;
        options.content.base = KALTOR_SOURCE_CONTENT_DIR;
        options.seed = 20261223;
        systems_ = platform::InstallRuntimeSystems(engine_, std::move(options));
        systems_.physics->SetLayerName(kEnemyLayer, kEnemyLayerName);
        GameContext::Bind(&engine_);
        UIManager::Reset();

        MonsterInfo::Init(Content("Data/Monsters.json"));
        GameData::Init(Content("Data/Levels.json"));
        SkillMessage::Init(Content("Data/Skills.json"), Content("Data/SkillList.json"));
        EquipmentManager::Init(Content("Data/Equipment.json"), Content("Data/Attributes.json"));

        RegisterGameComponents(factory_);
        animators_.LoadFolder(*systems_.resources);
        templates_ = std::make_unique<platform::TemplateLibrary>(engine_.scene(), factory_, &animators_);
        templates_->LoadFolder(*systems_.resources);

        platform::Scene& scene = engine_.scene();
        platform::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::UiCanvas>();
        canvas.AddComponent<platform::RectTransform>().SetStretch();
        platform::GameObject& managerObject = scene.CreateObject("GameManager", &canvas.transform());
        gm_ = &managerObject.AddComponent<GameManager>();
        scene.CreateObject("GameObjectPool").AddComponent<GameObjectPool>();
        if (scene.HasTemplate("UI/Bars/BarManager"))
            scene.Instantiate("UI/Bars/BarManager", &canvas.transform());

        // A hero that neither dies nor stops: a long life that comes back at once.
        SetInfo::HP_Max.Set(2000000000);
        SetInfo::HP_Recover.Set(100000000);
        GiveLargestVolleys();
        hero_ = scene.Instantiate("Hero/Player", Vec3(0.0f), platform::kIdentityRotation);
        if (!hero_) {
            error_ = "the template Hero/Player did not build";
            return;
        }
        gm_->player = hero_;
        player_ = hero_->GetComponent<PlayerController>();
        if (!player_) {
            error_ = "Hero/Player has no PlayerController";
            return;
        }
#if KALTOR_BENCH_HERO_WEAPON
        WireHeroWeapons(*player_);
#endif
        engine_.Frame();
        // Worn the way the equipment screen wears it, so the equip event builds the weapon.
        if (!EquipmentManager::AddItem(kWeaponOfKind[weaponKind], 1) ||
            !EquipmentManager::EquipItem(static_cast<int>(EquipmentManager::equipmentInBag().size()) - 1,
                                         0)) {
            error_ = "the weapon could not be worn";
            return;
        }

        const std::string catalogue = Content("Data/Enemies.json");
        const CatalogueKinds kinds = SplitCatalogue(catalogue);
        if (kinds.melee.empty() || kinds.ranged.empty()) {
            error_ = "the catalogue has no normal melee or shooting monster";
            return;
        }
        platform::GameObject& enemies = scene.CreateObject("EnemyManager");
        manager_ = &enemies.AddComponent<EnemyManager>();
        manager_->Enemies = catalogue;
        manager_->RoomMessage = CrowdRoom(monsters, kinds);
        manager_->unlockData = R"({"roomDatas": [{"id": 1, "curry": 100, "need": 100}]})";
        manager_->Init();
        for (int i = 0; i < 20 && !manager_->placementDone(); ++i) engine_.Frame();
        if (!manager_->placementDone()) {
            error_ = "the enemy manager did not place the room";
            return;
        }
        // A hero under a crowd's blows flinches at every one and never finishes a swing; the figures
        // wanted are those of the largest volleys, so the blows do not land on it.
        player_->isInvincible = true;
        for (auto& room : manager_->placed)
            for (auto& point : room.points)
                if (EnemySpwaner* p = point.get()) p->SpwanEnemy();
        engine_.RunFrames(WarmupFrames());
    }

    ~CrowdFight() {
        templates_.reset();
        EquipmentManager::OnEquipItem.Clear();
        EquipmentManager::OnPropertyChanged.Clear();
        PlayerMessage::SetEquipmentParts({});
        PlayerMessage::heroLife = nullptr;
        MonsterInfo::MonsterDic.clear();
        UIManager::Reset();
        GameContext::Bind(nullptr);
        SetInfo::Bind(nullptr);
        platform::SetLogSink({});
    }

    const std::string& error() const {
        return error_;
    }
    platform::Engine& engine() {
        return engine_;
    }

    int LiveMonsters() {
        return static_cast<int>(engine_.scene().CountWithTag("Enemy"));
    }
    bool HeroHasTarget() const {
        return player_->AttackTarget() != nullptr;
    }
    size_t Colliders() const {
        return systems_.physics->colliderCount();
    }
    // What the frame's last step spent building the picture a backend would draw: taken again on the
    // same scene, which costs what it cost inside the frame, so it can be told apart from the logic.
    double RenderSnapshotSeconds() {
        const auto start = std::chrono::steady_clock::now();
        systems_.render->Snapshot(engine_.time().frameCount(), picture_);
        benchmark::DoNotOptimize(picture_);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::unique_ptr<platform::PrefStore> store_ = platform::MakeMemoryPrefStore();
    platform::Engine engine_;
    platform::RuntimeSystems systems_;
    platform::ComponentFactory factory_;
    platform::AnimatorControllerLibrary animators_;
    std::unique_ptr<platform::TemplateLibrary> templates_;
    GameManager* gm_ = nullptr;
    platform::GameObject* hero_ = nullptr;
    PlayerController* player_ = nullptr;
    EnemyManager* manager_ = nullptr;
    platform::RenderFrame picture_;
    std::string error_;
};

void BM_LogicFrame(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    CrowdFight fight(monsters, kind);
    if (!fight.error().empty()) {
        state.SkipWithError(fight.error().c_str());
        return;
    }
    std::vector<double> frames, logic;
    frames.reserve(static_cast<size_t>(MeasuredFrames()));
    logic.reserve(static_cast<size_t>(MeasuredFrames()));
    double render = 0;
    int fewest = fight.LiveMonsters();
    size_t mostColliders = 0;
    int framesWithTarget = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fight.engine().Frame();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        state.PauseTiming();
        const double picture = fight.RenderSnapshotSeconds();
        frames.push_back(seconds);
        logic.push_back(std::max(0.0, seconds - picture));
        render += picture;
        fewest = std::min(fewest, fight.LiveMonsters());
        mostColliders = std::max(mostColliders, fight.Colliders());
        framesWithTarget += fight.HeroHasTarget() ? 1 : 0;
        state.ResumeTiming();
    }
    auto mean = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    auto p99 = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1,
                          static_cast<size_t>(std::ceil(static_cast<double>(v.size()) * 0.99)) - 1)];
    };
    // The logic frame: the engine frame without the picture of its last step (nothing is drawn, but
    // the render world still describes every renderer).
    state.counters["logic_mean_ms"] = mean(logic) * 1e3;
    state.counters["logic_p99_ms"] = p99(logic) * 1e3;
    state.counters["frame_mean_ms"] = mean(frames) * 1e3;
    state.counters["frame_p99_ms"] = p99(frames) * 1e3;
    state.counters["render_mean_ms"] = render / static_cast<double>(frames.size()) * 1e3;
    state.counters["monsters_min"] = fewest;
    state.counters["colliders_max"] = static_cast<double>(mostColliders);
    state.counters["frames_with_target"] = framesWithTarget;
    state.counters["hero_weapon"] = KALTOR_BENCH_HERO_WEAPON;
    state.SetLabel(kKindName[kind]);
}

BENCHMARK(BM_LogicFrame)
    ->ArgNames({"monsters", "weapon"})
    ->ArgsProduct({{100, 216, 1000}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(MeasuredFrames())
    ->Unit(benchmark::kMillisecond);

}  // namespace
