// The main menu with its animated backdrop over the project's full data on
// the null backends: a frame of the idle menu (update, render-list sort and
// the render submission) beside an empty frame of the same engine, and the
// menu's construction, warm (art loaded, as "Exit" of the pause menu builds
// it) and cold (the first build of a run, pictures decoded on first use).
#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/entity/CEntityManager.h"
#include "frontend/CCorvaneScreen.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuBGScreen.h"
#include "frontend/CMenuScreen.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/MessageBox.h"
#include "platform/os/PathResolver.h"
#include "tests/support/ClearCatalogues.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

void Prepare() {
    struct stat st;
    // The build folder holds data/ and app.ini beside the game.
    if (::stat("data/Map/map_hut.xml", &st) != 0 && ::chdir((PathResolver::ExeFolder() + "..").c_str()) != 0)
        std::abort();
    static std::string store;
    if (store.empty()) {
        char name[] = "/tmp/tarvelo_menubench_XXXXXX";
        store = ::mkdtemp(name);
        ::setenv("XDG_DATA_HOME", store.c_str(), 1);
    }
    MessageBox::SetRecording(true);
}

// The application started through the loading screen, a new profile chosen
// (three empty totem places, so 45 sparkles respawn), no menu yet.
CGameApp* StartApp() {
    CGameData* d = GetGameData();
    d->ClearProfiles();
    ClearCatalogues(*d);
    GetTaskManager()->taskPaths.clear();
    hge_test::Reset();
    hge_test::UseNullBackend();
    hge_test::SetFrameDelta(1.0f / 60.0f);
    audio_test::UseNullDevice();
    auto* app = new CGameApp();
    if (!app->Init()) return app;
    CEntityManager* entities = app->entityManager;
    for (CEntity* e : entities->pending)
        if (dynamic_cast<CCorvaneScreen*>(e)) e->Kill();
    auto* load = new CLoadScreen();
    entities->Add(load);
    load->SetAlpha(1.0f);
    load->fadingIn = false;
    while (!load->dead && load->phase == CLoadScreen::PHASE_LOADING) hge_test::StepFrame();
    load->Kill();
    hge_test::StepFrame();
    // A store left by an earlier run of this program may hold the player.
    if (!d->SelectProfile("ANNA") && !(d->CreateProfile("ANNA", SAppearance()) && d->SelectProfile("ANNA"))) {
        std::fprintf(stderr, "no player: %zu profiles\n", d->profiles.size());
        std::abort();
    }
    return app;
}

CMenuScreen* OpenMenu(CGameApp* app) {
    auto* menu = new CMenuScreen("MenuScreen");
    menu->SetLayer(1.2f);
    app->entityManager->Add(menu);
    return menu;
}

int CountEntities(CEntityManager* m) {
    int n = 0;
    for (auto* list : {&m->entities, &m->pending})
        for (CEntity* e : *list) n += !e->dead;
    return n;
}

void CloseMenu(CMenuScreen* menu) {
    menu->Kill();
    for (int i = 0; i < 3; ++i) hge_test::StepFrame();
}

// Arg 1: the faded-in menu; arg 0: the same engine with nothing on screen.
void BM_MenuFrame(benchmark::State& state) {
    Prepare();
    CGameApp* app = StartApp();
    CMenuScreen* menu = OpenMenu(app);
    // Faded in, sparkles well into their cycles.
    for (int i = 0; i < 600; ++i) hge_test::StepFrame();
    if (!menu->background) state.SkipWithError("no backdrop");
    if (state.range(0) == 0) CloseMenu(menu);
    const int entities = CountEntities(app->entityManager);
    hge_test::ClearDraws();
    int frames = 0;
    long batches = 0;
    for (auto _ : state) {
        hge_test::StepFrame();
        batches += hge_test::LastSceneBatchCount();
        // The null backend records every quad: keep the record short.
        if (++frames % 256 == 0) hge_test::ClearDraws();
    }
    // One more frame outside the timing: the quads it submits.
    hge_test::ClearDraws();
    hge_test::StepFrame();
    const auto& draws = hge_test::Draws();
    const auto quads = std::count_if(draws.begin(), draws.end(), [](const hge_test::DrawRecord& d) {
        return d.kind == hge_test::DrawRecord::Quad;
    });
    state.counters["entities"] = entities;
    state.counters["batches_per_frame"] = frames ? static_cast<double>(batches) / frames : 0.0;
    state.counters["quads_per_frame"] = static_cast<double>(quads);
    delete app;
}
BENCHMARK(BM_MenuFrame)->ArgName("menu")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The menu built once its art is loaded, as the pause menu's "Exit" builds it.
void BM_MenuBuildWarm(benchmark::State& state) {
    Prepare();
    CGameApp* app = StartApp();
    CloseMenu(OpenMenu(app));
    int entities = 0;
    for (auto _ : state) {
        CMenuScreen* menu = OpenMenu(app);
        state.PauseTiming();
        entities = CountEntities(app->entityManager);
        CloseMenu(menu);
        state.ResumeTiming();
    }
    state.counters["entities"] = entities;
    delete app;
}
BENCHMARK(BM_MenuBuildWarm)->Unit(benchmark::kMillisecond);

// The first menu of a freshly started application.
void BM_MenuBuildCold(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        CGameApp* app = StartApp();
        state.ResumeTiming();
        OpenMenu(app);
        state.PauseTiming();
        delete app;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuBuildCold)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
