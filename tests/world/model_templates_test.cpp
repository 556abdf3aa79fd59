// The look of the world is data: monsters, the hero, villagers, grounds and decoration are small trees
// of the renderer's primitive shapes. These checks keep them drawable (a mesh name the renderer does
// not know silently draws as a cube), cheap enough for a crowd of two hundred monsters on a software
// rasteriser, standing on the ground, and different enough from each other to be told apart.
#include "data/room_tables.h"
#include "support/captured_log.h"
#include "support/scene_rig.h"

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kaltor {
namespace {

using platform::Vec3;
using platform::testing::CapturedLog;

// The renderer's shapes by their exact mesh names, with their half extents at scale one.
struct Primitive {
    std::string_view mesh;
    float half[3];
    bool round;  // a hundred triangles or more, where a cube has twelve
};
constexpr std::array<Primitive, 6> kPrimitives{{{"cube", {0.5f, 0.5f, 0.5f}, false},
                                                {"sphere", {0.5f, 0.5f, 0.5f}, true},
                                                {"capsule", {0.5f, 1, 0.5f}, true},
                                                {"cylinder", {0.5f, 1, 0.5f}, true},
                                                {"plane", {5, 0, 5}, false},
                                                {"quad", {0.5f, 0.5f, 0}, false}}};

const Primitive* FindPrimitive(std::string_view mesh) {
    for (const Primitive& p : kPrimitives)
        if (p.mesh == mesh) return &p;
    return nullptr;
}

// Each monster is drawn by the hundred at once: a handful of parts, few of them round.
constexpr size_t kMaxMonsterParts = 8;
constexpr int kMaxMonsterRoundParts = 2;
constexpr float kFeetTolerance = 0.02f;
// A doubled room table reaches this many rooms; the map names a ground for each build index.
constexpr int kMapRoomsAtMost = 32;

struct Part {
    std::string name;
    std::string mesh;
    bool known = false;
    bool round = false;
    std::string colour;  // "#RRGGBBAA"
    Vec3 low{0}, high{0};
};

struct Model {
    std::string path;
    std::string tag;
    std::vector<Part> parts;
    Vec3 low{1e9f}, high{-1e9f};

    int RoundParts() const {
        return static_cast<int>(
            std::count_if(parts.begin(), parts.end(), [](const Part& p) { return p.round; }));
    }
    // What the renderer draws: each part's shape and colour, without names or places.
    std::multiset<std::pair<std::string, std::string>> Look() const {
        std::multiset<std::pair<std::string, std::string>> look;
        for (const Part& p : parts) look.insert({p.mesh, p.colour});
        return look;
    }
    // The colour covering the most ground as seen from above: what a glance at the crowd picks up.
    std::string TopColour() const {
        std::map<std::string, float> area;
        for (const Part& p : parts) area[p.colour] += (p.high.x - p.low.x) * (p.high.z - p.low.z);
        return std::max_element(area.begin(), area.end(),
                                [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    }
};

std::string Hex(const platform::Color& c) {
    auto channel = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b),
                  channel(c.a));
    return text;
}

std::string ModelPath(std::string_view name) {
    return std::string(kEnemyModelFolder) + std::string(name);
}

std::vector<std::string> GroundPaths() {
    std::vector<std::string> paths{"World/Ground/Ground_0"};
    for (int index = 0; index < kMapRoomsAtMost; ++index)
        paths.push_back("World/Ground_" + std::to_string(index / 6) + "/Ground_" + std::to_string(index % 6));
    return paths;
}

const std::vector<std::string> kPeople{"Hero/Hero", "Npc/Elder",   "Npc/Merchant",
                                       "Npc/Smith", "Npc/Florist", "Npc/Seer"};
const std::vector<std::string> kDecoration{"World/Tree",   "World/Tree_1", "World/Rock",
                                           "World/Rock_1", "World/Grass",  "World/Grass_1",
                                           "World/Wall",   "World/Door",   "World/HealZone"};

class ModelTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.LoadContentAnimators();
        report_ = rig_.LoadContentTemplates();
    }

    // Builds the template at the origin and measures every drawn part in the model's own space.
    Model Build(const std::string& path) {
        Model model;
        model.path = path;
        platform::GameObject* root = rig_.engine.scene().Instantiate(path);
        if (!root) return model;
        model.tag = root->tag();
        for (platform::MeshRenderer* r : root->GetComponentsInChildren<platform::MeshRenderer>(true)) {
            Part part;
            part.name = r->gameObject().name();
            part.mesh = r->mesh;
            if (r->sharedMaterial()) part.colour = Hex(r->sharedMaterial()->color());
            const Primitive* shape = FindPrimitive(r->mesh);
            part.known = shape != nullptr;
            part.round = shape && shape->round;
            const float* h = shape ? shape->half : kPrimitives[0].half;
            part.low = Vec3(1e9f);
            part.high = Vec3(-1e9f);
            for (int corner = 0; corner < 8; ++corner) {
                Vec3 local((corner & 1) ? h[0] : -h[0], (corner & 2) ? h[1] : -h[1],
                           (corner & 4) ? h[2] : -h[2]);
                Vec3 at = r->transform().TransformPoint(local);
                part.low = glm::min(part.low, at);
                part.high = glm::max(part.high, at);
            }
            model.low = glm::min(model.low, part.low);
            model.high = glm::max(model.high, part.high);
            model.parts.push_back(std::move(part));
        }
        return model;
    }

    static void ExpectKnownShapes(const Model& model) {
        for (const Part& p : model.parts)
            EXPECT_TRUE(p.known) << model.path << " part " << p.name << ": mesh \"" << p.mesh
                                 << "\" is none of the renderer's shapes and would draw as a cube";
    }

    static void ExpectFeetOnTheGround(const Model& model) {
        EXPECT_NEAR(model.low.y, 0, kFeetTolerance) << model.path << ": its lowest point should touch y = 0";
    }

    CapturedLog log_;  // other templates' reports are theirs to check
    testing::SceneRig rig_;
    platform::ContentLoadReport report_;
};

TEST_F(ModelTemplates, LoadWithoutAProblem) {
    std::vector<std::string> paths = GroundPaths();
    for (std::string_view name : kEnemyModelNames) paths.push_back(ModelPath(name));
    paths.insert(paths.end(), kPeople.begin(), kPeople.end());
    paths.insert(paths.end(), kDecoration.begin(), kDecoration.end());
    paths.push_back("World/Bridge");
    for (const std::string& path : paths) {
        EXPECT_TRUE(rig_.engine.scene().HasTemplate(path)) << path;
        const std::string file = "Templates/" + path + ".json:";
        for (const std::string& problem : report_.problems)
            EXPECT_EQ(problem.find(file), std::string::npos) << problem;
    }
}

TEST_F(ModelTemplates, EveryModelNameOfTheCatalogueHasOne) {
    for (std::string_view name : kEnemyModelNames) {
        Model model = Build(ModelPath(name));
        EXPECT_GE(model.parts.size(), 3u) << model.path << " is missing or nearly empty";
    }
}

TEST_F(ModelTemplates, MonstersAreCheapStandOnTheGroundAndKeepToTheirBody) {
    for (std::string_view name : kEnemyModelNames) {
        Model model = Build(ModelPath(name));
        ASSERT_FALSE(model.parts.empty()) << model.path;
        ExpectKnownShapes(model);
        ExpectFeetOnTheGround(model);
        EXPECT_LE(model.parts.size(), kMaxMonsterParts) << model.path;
        EXPECT_LE(model.RoundParts(), kMaxMonsterRoundParts) << model.path;
        const float height = model.high.y - model.low.y;
        EXPECT_GE(height, 0.6f) << model.path;
        EXPECT_LE(height, 2.6f) << model.path;
        // The collider, the life bar and the hit numbers sit over the origin, so the model must too.
        EXPECT_NEAR((model.low.x + model.high.x) / 2, 0, 0.3f) << model.path << " is off its origin sideways";
        EXPECT_NEAR((model.low.z + model.high.z) / 2, 0, 0.5f)
            << model.path << " is off its origin lengthways";
    }
}

TEST_F(ModelTemplates, MonstersCanBeToldApart) {
    std::vector<Model> models;
    for (std::string_view name : kEnemyModelNames) models.push_back(Build(ModelPath(name)));
    for (size_t a = 0; a < models.size(); ++a)
        for (size_t b = a + 1; b < models.size(); ++b) {
            EXPECT_NE(models[a].Look(), models[b].Look())
                << models[a].path << " and " << models[b].path << " draw the same shapes in the same colours";
        }
}

TEST_F(ModelTemplates, HeroAndVillagersStandOnTheGround) {
    std::set<std::string> topColours;
    for (const std::string& path : kPeople) {
        Model model = Build(path);
        ASSERT_FALSE(model.parts.empty()) << path;
        ExpectKnownShapes(model);
        ExpectFeetOnTheGround(model);
        EXPECT_GE(model.high.y, 1.5f) << path;
        EXPECT_LE(model.high.y, 2.2f) << path;
        topColours.insert(model.TopColour());
    }
    EXPECT_EQ(topColours.size(), kPeople.size()) << "two of them look alike from above";
}

TEST_F(ModelTemplates, EveryGroundOfTheMapIsAFloorAtZeroOverTheRoom) {
    std::set<std::string> floorTints;
    for (const std::string& path : GroundPaths()) {
        Model model = Build(path);
        ASSERT_FALSE(model.parts.empty()) << path;
        ExpectKnownShapes(model);
        EXPECT_EQ(model.tag, "Ground") << path;
        // Flat layers may rise a little above the floor; nothing stands on it.
        EXPECT_GE(model.high.y, 0) << path;
        EXPECT_LE(model.high.y, 0.1f) << path;
        // Spawn points lie up to 20 from a room's centre.
        EXPECT_LE(model.low.x, -20) << path;
        EXPECT_GE(model.high.x, 20) << path;
        EXPECT_LE(model.low.z, -20) << path;
        EXPECT_GE(model.high.z, 20) << path;
        floorTints.insert(model.TopColour());
    }
    EXPECT_GE(floorTints.size(), 5u) << "the rooms should not all share one floor";
}

TEST_F(ModelTemplates, DecorationStandsOnTheGround) {
    for (const std::string& path : kDecoration) {
        Model model = Build(path);
        ASSERT_FALSE(model.parts.empty()) << path;
        ExpectKnownShapes(model);
        ExpectFeetOnTheGround(model);
    }
}

TEST_F(ModelTemplates, BridgeDeckIsLevelWithTheFloors) {
    Model bridge = Build("World/Bridge");
    ASSERT_FALSE(bridge.parts.empty());
    ExpectKnownShapes(bridge);
    auto deck = std::find_if(bridge.parts.begin(), bridge.parts.end(),
                             [](const Part& p) { return p.name == "Deck"; });
    ASSERT_NE(deck, bridge.parts.end());
    EXPECT_NEAR(deck->high.y, 0, kFeetTolerance);
}

}  // namespace
}  // namespace kaltor
