// One frame of the overview map over the shipped island with the tribe grown
// to a count: the manager's update (the map's stages and hints; the island
// screen and its world paused under it) and the render submission of the
// window, the shrunk world and everything on it, to the headless backend.
// Beside it in the same program: the island frame with the map closed, and
// the map editor's frame on the shipped island, with the same counters.
#include "IslandRig.h"

#include "editor/CMapEditorScreen.h"
#include "hud/map/CMapScreen.h"
#include "hud/story/CHistoryScreen.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <typeinfo>
#include <filesystem>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

// Nobody old enough to die during the run (a death opens its window).
constexpr float kAges[] = {30.0f, 25.0f, 20.0f, 13.0f, 7.0f, 2.0f};

class GameRig {
public:
    GameRig() {
        hge_test::Reset();
        hge_test::UseNullBackend();
        island_bench::FindData();
        island_bench::LoadCatalogues();
        engine = std::make_unique<CEngine>();
        engine->hge = hgeCreate(HGE_VERSION);
        engine->hge->System_Initiate();
        engine->entityManager = new CEntityManager;
        if (island_bench::HasData("data\\Resource\\main.res"))
            engine->resources = new hgeResourceManager("data\\Resource\\main.res");
        storage = std::filesystem::temp_directory_path() / ("map_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(storage);
        GetGameData()->storageFolder = storage.string() + "/";
    }
    ~GameRig() {
        engine.reset();
        GetGameData()->ClearProfiles();
        hge_test::Reset();
        std::filesystem::remove_all(storage);
    }

    // A new game of a new player, its island grown to `members`.
    bool StartGame(int members) {
        CGameData* data = GetGameData();
        if (!data->CreateProfile("BENCH", SAppearance()) || !data->SelectProfile("BENCH")) return false;
        data->GetCurrentPlayer()->use_hint = false;
        auto* root = new CPlayScreen;
        root->name = "PlayScreen";
        engine->entityManager->Add(root);
        root->CreateGameScreen();
        screen = root->gameScreen;
        if (!screen) return false;
        world = screen->world;
        world->newGame = false;
        world->pendingHints.clear();
        AddMembers(members);
        Run(1.5f);
        // A new game opens with its story; its slides are continued away.
        for (int k = 0; k < 10; ++k) {
            CHistoryScreen* story = Find<CHistoryScreen>();
            if (!story) break;
            story->OnButtonPressed("Continue");
            Run(1.0f);
        }
        Run(1.5f);
        return world->GetAbsoluteAlpha() == 1.0f;
    }

    template <typename T>
    T* Find() const {
        for (CEntity* e : engine->entityManager->entities)
            if (auto* t = dynamic_cast<T*>(e); t && !e->dead) return t;
        return nullptr;
    }

    void AddMembers(int count) {
        for (int k = 0; static_cast<int>(world->humans.size()) < count && k < count * 4; ++k) {
            const bool man = (k % 2) == 0;
            const hgeVector near(static_cast<float>(50 + (k * 7) % 50), static_cast<float>(30 + (k * 5) % 40));
            hgeVector cell;
            if (!world->net->FindNearestFreeCell(near, cell)) continue;
            SAppearance look;
            look.sex = man;
            world->RandomizeAppearance(look);
            world->AddHuman(cell, world->NextHumanId(), kAges[(k / 2) % 6], false, look,
                            world->RandomFreeName(man), -1);
        }
    }

    // Update and render submission; the draws counted and dropped.
    int Frame(float dt = 0.016f) {
        CEntityManager& m = *engine->entityManager;
        m.Update(dt);
        HGE* hge = engine->hge;
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0);
        m.Render();
        hge->Gfx_EndScene();
        const int draws = static_cast<int>(hge_test::Draws().size());
        hge_test::ClearDraws();
        return draws;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
    }
    int Entities() const { return static_cast<int>(engine->entityManager->entities.size()); }

    std::unique_ptr<CEngine> engine;
    std::filesystem::path storage;
    CTerrainScreen* screen = nullptr;
    CTerrainEntity* world = nullptr;
};

void Report(benchmark::State& state, GameRig& rig, int draws) {
    state.counters["draw_calls"] = draws;
    state.counters["entities"] = rig.Entities();
    state.counters["members"] = rig.world ? static_cast<double>(rig.world->humans.size()) : 0;
}

// arg 1: the map open; 0: the island alone.
void BM_MapFrame(benchmark::State& state) {
    GameRig rig;
    if (!rig.StartGame(static_cast<int>(state.range(0)))) {
        const auto& screens = rig.engine->entityManager->screens;
        std::string top = "none";
        if (!screens.empty()) {
            const auto& back = *screens.back();
            top = typeid(back).name();
        }
        state.SkipWithError(("no game on the island (top screen " + top + ")").c_str());
        return;
    }
    if (state.range(1)) {
        rig.screen->OnButtonPressed("Map");
        rig.Run(1.5f);
        if (!rig.Find<CMapScreen>() || rig.world->GetScaleX() != 0.24f) {
            state.SkipWithError("the map did not open");
            return;
        }
    }
    int draws = 0;
    for (auto _ : state) draws = rig.Frame();
    Report(state, rig, draws);
}
BENCHMARK(BM_MapFrame)
    ->ArgNames({"members", "map"})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

// The editor with the shipped island open and nothing held.
void BM_EditorFrame(benchmark::State& state) {
    GameRig rig;
    auto* editor = new CMapEditorScreen("MapEditor");
    editor->SetLayer(1.0f);
    rig.engine->entityManager->Add(editor);
    if (!editor->OpenIsland("island_1.xml")) {
        state.SkipWithError("the shipped island did not open");
        return;
    }
    rig.world = editor->world;
    rig.Run(1.5f);
    int draws = 0;
    for (auto _ : state) draws = rig.Frame();
    Report(state, rig, draws);
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
