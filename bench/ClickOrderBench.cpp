// Members taking and carrying out orders on the island, 60 of mixed looks:
// the frame of one click that sends every selected member to a far open cell
// (the dispatcher's orders and their first path searches), and members each
// walking to its own distant cell, one world update and render-list
// submission per step of 1/300 s. The island is the shipped one when the data
// folder has it. 0 members (or none selected) runs in the same program, so
// the cost shows as a ratio on any machine.
#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/SAppearance.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace OrbinFramework;

namespace {

constexpr float kStep = 1.0f / 300.0f;
const float kAges[] = {30.0f, 45.0f, 20.0f, 13.0f, 25.0f, 17.0f};

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

class WalkRig {
public:
    explicit WalkRig(int members) {
        hge_test::Reset();
        hge_test::UseNullBackend();
        if (!Exists("data/Map/map_hut.xml")) PathResolver::SetDataRoot(PathResolver::ExeFolder() + "..");
        if (GetGameData()->objectDescriptions.empty()) GetGameData()->LoadIslandCatalogues();
        engine_ = std::make_unique<CEngine>();
        engine_->hge = hgeCreate(HGE_VERSION);
        engine_->hge->System_Initiate();
        engine_->hge->Random_Seed(77);
        engine_->entityManager = new CEntityManager;
        if (Exists(PathResolver::Resolve("data\\Resource\\main.res")))
            engine_->resources = new hgeResourceManager("data\\Resource\\main.res");
        world_ = new CTerrainEntity;
        engine_->entityManager->Add(world_);
        const bool shipped = Exists(PathResolver::Resolve("data\\Map\\island_1.xml")) &&
                             world_->Load("data\\Map\\island_1.xml");
        if (!shipped) world_->SetSize(153 * 20, 102 * 20);
        shipped_ = shipped;
        while (!world_->humans.empty()) world_->RemoveHuman(world_->humans.back()->GetId());
        AddMembers(members);
        for (int i = 0; i < 3; ++i) Frame();
    }

    ~WalkRig() {
        engine_.reset();
        hge_test::Reset();
    }

    // Gives every idle member a walk to a far cell; counts the walks planned.
    void SendIdleMembers() {
        for (CHumanEntity* h : world_->humans) {
            if (!h->commands.empty()) continue;
            const hgeVector far(world_->GetColumns() - 1 - h->cell.x, world_->GetRows() - 1 - h->cell.y);
            hgeVector target;
            if (!world_->net->FindNearestFreeCell(far, target)) continue;
            auto walk = std::make_unique<SCommand>(1, WALK_STATE, target);
            h->GiveCommand(walk);
        }
    }

    void Frame() {
        CEntityManager& m = *engine_->entityManager;
        m.Update(kStep);
        HGE* hge = engine_->hge;
        hge->Gfx_BeginScene();
        m.Render();
        hge->Gfx_EndScene();
        hge_test::ClearDraws();
    }

    // Members whose front order turned to walking this frame: each planned a path.
    int CountNewWalks() {
        int planned = 0;
        walking_.resize(world_->humans.size(), false);
        for (size_t i = 0; i < world_->humans.size(); ++i) {
            const CHumanEntity* h = world_->humans[i];
            const bool now = !h->commands.empty() && h->commands.front()->walking;
            if (now && !walking_[i]) ++planned;
            walking_[i] = now;
        }
        return planned;
    }

    // Selects the first count members directly and puts the mouse over a far
    // open cell in view; false when the view cannot show one.
    bool AimAtFarCell(int count) {
        for (size_t i = 0; i < world_->humans.size(); ++i) world_->humans[i]->selected = static_cast<int>(i) < count;
        hgeVector cell;
        if (!world_->net->FindNearestFreeCell(hgeVector(world_->GetColumns() - 10.0f, 10.0f), cell)) return false;
        const hgeVector point = cell * 20.0f + hgeVector(10.0f, 10.0f);
        world_->CenterViewOn(point);
        engine_->mouseX = point.x + world_->x;
        engine_->mouseY = point.y + world_->y;
        return engine_->mouseY >= 0.0f && engine_->mouseY < CTerrainEntity::kHudTop && engine_->mouseX >= 0.0f &&
               engine_->mouseX < 800.0f;
    }

    void DropOrders() {
        for (CHumanEntity* h : world_->humans) h->ClearCommands();
    }

    // The click's frame: the dispatcher, then the members' update with their
    // first path searches, then drawing.
    void ClickFrame() {
        world_->OrderSelectedHumans(kStep);
        Frame();
    }

    int Queued() const {
        int n = 0;
        for (const CHumanEntity* h : world_->humans) n += h->commands.empty() ? 0 : 1;
        return n;
    }

    int Members() const { return static_cast<int>(world_->humans.size()); }
    bool shipped_ = false;

private:
    void AddMembers(int count) {
        int k = 0;
        while (Members() < count && k < count * 4) {
            const bool man = (k % 2) == 0;
            const float age = kAges[(k / 2) % 6];
            const hgeVector near(static_cast<float>(40 + (k * 7) % 70), static_cast<float>(25 + (k * 5) % 50));
            ++k;
            hgeVector cell;
            if (!world_->net->FindNearestFreeCell(near, cell)) continue;
            SAppearance look;
            look.sex = man;
            world_->RandomizeAppearance(look);
            world_->AddHuman(cell, world_->NextHumanId(), age, false, look, world_->RandomFreeName(man), -1);
        }
    }

    std::unique_ptr<CEngine> engine_;
    // Owned by the entity manager.
    CTerrainEntity* world_ = nullptr;
    std::vector<bool> walking_;
};

void BM_MembersWalking(benchmark::State& state) {
    WalkRig rig(static_cast<int>(state.range(0)));
    double worst = 0.0;
    long plans = 0;
    long frames = 0;
    for (auto _ : state) {
        rig.SendIdleMembers();
        const auto start = std::chrono::steady_clock::now();
        rig.Frame();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        plans += rig.CountNewWalks();
        ++frames;
    }
    state.counters["members"] = rig.Members();
    state.counters["shipped_island"] = rig.shipped_ ? 1 : 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["walks_planned"] = static_cast<double>(plans);
    state.counters["frames"] = static_cast<double>(frames);
}

void BM_ClickFrame(benchmark::State& state) {
    WalkRig rig(60);
    const int selected = static_cast<int>(state.range(0));
    if (!rig.AimAtFarCell(selected)) {
        state.SkipWithError("no far open cell in view");
        return;
    }
    int orders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.DropOrders();
        state.ResumeTiming();
        rig.ClickFrame();
        state.PauseTiming();
        orders = rig.Queued();
        state.ResumeTiming();
    }
    state.counters["selected"] = selected;
    state.counters["orders"] = orders;
    state.counters["shipped_island"] = rig.shipped_ ? 1 : 0;
}

}  // namespace

// None selected: the frame without the click's orders.
BENCHMARK(BM_ClickFrame)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);
// 0 members: the bare island's frame, the baseline of the ratio.
BENCHMARK(BM_MembersWalking)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);
