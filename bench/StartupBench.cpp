// Start-up to the main menu with the project's full data, without the timed
// logo screens: the application object's construction and Init (engine
// shell, data files, fonts, music, the sound list), the loading screen's 32
// resource groups one frame each, and the main menu's construction.
#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "framework/entity/CEntityManager.h"
#include "frontend/CCorvaneScreen.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuScreen.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/MessageBox.h"
#include "platform/os/PathResolver.h"
#include "tests/support/ClearCatalogues.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

void Prepare()
{
    struct stat st;
    // The build folder holds data/ and app.ini beside the game.
    if (::stat("data/Map/map_hut.xml", &st) != 0 && ::chdir((PathResolver::ExeFolder() + "..").c_str()) != 0)
        std::abort();
    static std::string store;
    if (store.empty()) {
        char name[] = "/tmp/tarvelo_bench_XXXXXX";
        store = ::mkdtemp(name);
        ::setenv("XDG_DATA_HOME", store.c_str(), 1);
    }
    MessageBox::SetRecording(true);
}

void ClearGameData()
{
    CGameData* d = GetGameData();
    d->ClearProfiles();
    ClearCatalogues(*d);
    GetTaskManager()->taskPaths.clear();
}

template <class T>
bool Exists(CEntityManager* m)
{
    for (auto* list : {&m->entities, &m->pending})
        for (CEntity* e : *list)
            if (dynamic_cast<T*>(e) && !e->dead)
                return true;
    return false;
}

void BM_StartupToMainMenu(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        ClearGameData();
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge_test::SetFrameDelta(0.02f);
        audio_test::UseNullDevice();
        state.ResumeTiming();

        CGameApp* app = new CGameApp();
        if (!app->Init())
            state.SkipWithError("start-up failed");
        CEntityManager* entities = app->entityManager;
        // Straight to the loading screen, as if both logos were clicked away.
        for (CEntity* e : entities->pending)
            if (dynamic_cast<CCorvaneScreen*>(e))
                e->Kill();
        CLoadScreen* load = new CLoadScreen();
        entities->Add(load);
        load->SetAlpha(1.0f);
        load->fadingIn = false;
        while (!load->dead && load->phase == CLoadScreen::PHASE_LOADING)
            hge_test::StepFrame();
        load->OpenMainMenu();
        hge_test::StepFrame();
        if (!Exists<CMenuScreen>(entities))
            state.SkipWithError("no main menu");

        state.PauseTiming();
        delete app;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
