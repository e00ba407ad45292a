// The world's hint driver, which runs in every frame of every game, on the
// shipped island with members added up to 60, in three states measured in
// the same program: a player without hints (only the frame's input event is
// taken); hints in use with a panel open (nothing can open); hints in use, no
// panel and every chain hint pending while no gate holds (every gate runs).
// Goal: at most 10 microseconds per call in each.
#include "IslandRig.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "hud/story/CHintGlobalScreen.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"
#include "world/FastHintChain.h"

#include <algorithm>

namespace {

using namespace OrbinFramework;
using namespace island_bench;

enum State { kNoHints, kPanelOpen, kAllPending };

class DriverRig {
public:
    DriverRig() {
        hge_test::Reset();
        hge_test::UseNullBackend();
        FindData();
        LoadCatalogues();
        engine_ = std::make_unique<CEngine>();
        engine_->hge = hgeCreate(HGE_VERSION);
        engine_->hge->System_Initiate();
        engine_->entityManager = new CEntityManager;
        if (HasData("data\\Resource\\main.res"))
            engine_->resources = new hgeResourceManager("data\\Resource\\main.res");
        player_ = new SPlayerProfile("BENCH", "bench_save.xml");
        player_->active = true;
        GetGameData()->profiles.push_back(player_);
        root_ = new CPlayScreen;
        engine_->entityManager->Add(root_);
        root_->CreateGameScreen();
        world_ = root_->gameScreen ? root_->gameScreen->world : nullptr;
        if (!world_) return;
        world_->newGame = false;
        int k = 0;
        while (world_->humans.size() < 60 && k < 400) {
            const hgeVector near(static_cast<float>(50 + (k * 7) % 50), static_cast<float>(30 + (k * 5) % 40));
            ++k;
            hgeVector cell;
            if (!world_->net->FindNearestFreeCell(near, cell)) continue;
            SAppearance look;
            look.sex = (k % 2) == 0;
            world_->RandomizeAppearance(look);
            world_->AddHuman(cell, world_->NextHumanId(), 30.0f, false, look, world_->RandomFreeName(look.sex), -1);
        }
        for (int i = 0; i < 3; ++i) engine_->entityManager->Update(0.016f);
    }

    ~DriverRig() {
        engine_.reset();
        auto& profiles = GetGameData()->profiles;
        profiles.erase(std::remove(profiles.begin(), profiles.end(), player_), profiles.end());
        delete player_;
        hge_test::Reset();
    }

    void Enter(State state) {
        world_->pendingHints.clear();
        player_->use_hint = state != kNoHints;
        if (state == kPanelOpen) {
            panel_ = new CHintGlobalScreen;
            engine_->entityManager->Add(panel_);
        }
        if (state == kAllPending) {
            // No gate may hold: nothing to build, no hint 34 (its gate is the
            // shaman alone) and not the eating-panel hint (it has no gate).
            for (int type : {HUT_1, HUT_DEPOT_EAT, HUT_DEPOT_WOOD, SWING}) player_->PermissionBuild[type] = false;
            for (const SFastHintStep& step : FastHintChain())
                if (step.hint != HINT_FAST_SELECT_HUMAN && step.hint != HINT_FAST_EAT_PANEL)
                    world_->pendingHints.push_back(step.hint);
        }
    }

    CTerrainEntity* world_ = nullptr;

private:
    std::unique_ptr<CEngine> engine_;
    SPlayerProfile* player_ = nullptr;
    CPlayScreen* root_ = nullptr;
    CHintGlobalScreen* panel_ = nullptr;
};

void BM_UpdateFastHints(benchmark::State& state) {
    DriverRig rig;
    if (!rig.world_) {
        state.SkipWithError("no island");
        return;
    }
    rig.Enter(static_cast<State>(state.range(0)));
    const int before = CHintGlobalScreen::OpenCount;
    for (auto _ : state) rig.world_->UpdateFastHints(0.016f);
    if (CHintGlobalScreen::OpenCount != before) state.SkipWithError("a panel opened: a gate held");
    state.counters["members"] = static_cast<double>(rig.world_->humans.size());
}
BENCHMARK(BM_UpdateFastHints)->Arg(kNoHints)->Arg(kPanelOpen)->Arg(kAllPending)->Unit(benchmark::kMicrosecond);

}  // namespace
