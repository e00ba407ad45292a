// The application for mini-game benchmarks: started on the build folder's
// data with the null backends and a scratch storage folder, its start-up
// screens gone, one profile selected. Step runs one frame: update and draw.
#pragma once

#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace game_bench {

using namespace OrbinFramework;

// The game's frame step: 1/60 s times the time scale.
constexpr float kGameStep = 1.55f / 60.0f;

class GameRig {
public:
    // realWindow: the video backend the environment picks (a window when
    // there is a display) instead of the null one.
    explicit GameRig(bool realWindow = false) {
        struct stat st;
        // Benchmarks live one folder below the data.
        if (::stat("data/Location/puzzle.xml", &st) != 0) {
            const std::string up = PathResolver::ExeFolder() + "..";
            if (::chdir(up.c_str()) != 0) return;
        }
        char pattern[] = "/tmp/game_bench_XXXXXX";
        if (!::mkdtemp(pattern)) return;
        home_ = pattern;
        hge_test::Reset();
        if (!realWindow) hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
        app_ = std::make_unique<CGameApp>();
        ok_ = app_->Init();
        if (!ok_) return;
        Clear();
        GetGameData()->CreateProfile("BENCH", SAppearance());
        GetGameData()->SelectProfile("BENCH");
    }
    ~GameRig() {
        app_.reset();
        audio_test::UseEnvironment();
        ::unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        if (!home_.empty()) std::filesystem::remove_all(home_, ignored);
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    bool ok() const { return ok_; }
    CEntityManager* Manager() const { return app_->entityManager; }
    CGameApp* App() const { return app_.get(); }

    // Every entity and screen gone.
    void Clear() {
        for (int pass = 0; pass < 3; ++pass) {
            for (CEntity* e : Manager()->entities) e->Kill();
            Manager()->screens.clear();
            Step(0.0f);
        }
    }

    // One frame with the mouse at (mx, y): update and draw to the null backend.
    void Step(float dt, float mx = 790.0f, float my = 590.0f) {
        hge_test::SetMouse(mx, my);
        app_->mouseX = mx;
        app_->mouseY = my;
        Manager()->Update(dt);
        HGE* hge = app_->hge;
        hge->Gfx_BeginScene();
        Manager()->Render();
        hge->Gfx_EndScene();
        hge_test::ClearDraws();
        hge_test::EndFrame();
    }
    void Settle(int frames = 80) {
        for (int i = 0; i < frames; ++i) Step(kGameStep);
    }

private:
    std::string home_;
    std::unique_ptr<CGameApp> app_;
    bool ok_ = false;
};

}  // namespace game_bench
