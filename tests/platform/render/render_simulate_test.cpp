// The world asks only renderers that change over time to simulate, in the order it lists them.

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"

#include "render_test_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::RenderRig;

// Writes its name each time it is simulated.
class AgingRenderer : public Renderer {
public:
    AgingRenderer(std::string name, std::vector<std::string>& log)
        : Renderer(RenderKind::Mesh), name_(std::move(name)), log_(log) {}

protected:
    bool Describe(RenderItem&) const override { return false; }
    void Simulate(const Time&) override { log_.push_back(name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The order the world lists the aging renderers in, by name.
std::vector<std::string> ListedOrder(const RenderWorld& world) {
    std::vector<std::string> out;
    for (const Renderer* r : world.renderers())
        if (dynamic_cast<const AgingRenderer*>(r)) out.push_back(r->gameObject().name());
    return out;
}

TEST(RendererSimulation, OnlyRenderersThatAgeAreAskedInListedOrderThroughComingsAndGoings) {
    RenderRig rig;
    std::vector<std::string> log;
    std::vector<GameObject*> walls, agers;
    for (int i = 0; i < 6; ++i) {
        GameObject& wall = rig.Object("wall" + std::to_string(i));
        wall.AddComponent<MeshRenderer>("wall");
        walls.push_back(&wall);
        GameObject& ager = rig.Object("ager" + std::to_string(i));
        ager.AddComponent<AgingRenderer>(ager.name(), log);
        agers.push_back(&ager);
    }
    // Walls and agers leave and come back in an order that shuffles the world's list.
    const std::vector<std::pair<GameObject*, bool>> steps = {
        {walls[0], false}, {agers[4], false}, {walls[3], false}, {agers[1], false}, {walls[0], true},
        {agers[4], true},  {walls[5], false}, {agers[0], false}, {agers[1], true},  {walls[3], true},
    };
    for (size_t frame = 0; frame <= steps.size(); ++frame) {
        SCOPED_TRACE(frame);
        if (frame > 0) steps[frame - 1].first->SetActive(steps[frame - 1].second);
        log.clear();
        rig.Frame();
        EXPECT_EQ(log, ListedOrder(*rig.world)) << "each active ager once, in the list's order";
    }
    rig.engine.scene().Destroy(*agers[2]);
    log.clear();
    rig.Frame();
    EXPECT_EQ(log, ListedOrder(*rig.world));
    EXPECT_EQ(std::count(log.begin(), log.end(), "ager2"), 0);
}

TEST(RendererSimulation, AParticleSystemAgesWhileStillRenderersAroundItComeAndGo) {
    RenderRig rig;
    GameObject& wall = rig.Object("wall");
    wall.AddComponent<MeshRenderer>("wall");
    GameObject& spray = rig.Object("spray");
    ParticleSystem& ps = spray.AddComponent<ParticleSystem>();
    ps.settings.duration = 10;
    ps.settings.startLifetime = 5;
    ps.settings.emissionRate = 60;
    rig.Frame();
    int before = ps.particleCount();
    wall.SetActive(false);  // the world's list moves the spray into the wall's place
    rig.Frame();
    wall.SetActive(true);
    rig.Frame();
    EXPECT_GT(ps.particleCount(), before) << "it was simulated through the reshuffles";
    spray.SetActive(false);
    spray.SetActive(true);
    int after = ps.particleCount();
    rig.Frame();
    EXPECT_GT(ps.particleCount(), after) << "and again once it came back";
}

}  // namespace
}  // namespace platform
