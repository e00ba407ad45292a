// The puzzle field on the real application's data with the null backends:
// one frame (update and draw) of a 10 x 10 field of separate pieces, every
// one testing its neighbours each frame; and the same field joined into one
// group and dragged, every frame moving the whole group.
#include "app/CGameApp.h"
#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/kit/CFieldListener.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace OrbinFramework;

namespace {

constexpr float kGameStep = 1.55f / 60.0f;
constexpr int kSide = 10;

class PuzzleRig : public CFieldListener {
public:
    PuzzleRig() {
        struct stat st;
        // Benchmarks live one folder below the data.
        if (::stat("data/Location/puzzle.xml", &st) != 0) {
            const std::string up = PathResolver::ExeFolder() + "..";
            if (::chdir(up.c_str()) != 0) return;
        }
        char pattern[] = "/tmp/puzzle_bench_XXXXXX";
        if (!::mkdtemp(pattern)) return;
        home_ = pattern;
        hge_test::Reset();
        hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
        app_ = std::make_unique<CGameApp>();
        ok_ = app_->Init();
        if (!ok_) return;
        for (int pass = 0; pass < 3; ++pass) {
            for (CEntity* e : Manager()->entities) e->Kill();
            Manager()->screens.clear();
            Step(0.0f);
        }
        GetGameData()->CreateProfile("BENCH", SAppearance());
        GetGameData()->SelectProfile("BENCH");
    }
    ~PuzzleRig() override {
        app_.reset();
        audio_test::UseEnvironment();
        ::unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        if (!home_.empty()) std::filesystem::remove_all(home_, ignored);
    }

    bool ok() const { return ok_; }
    CEntityManager* Manager() const { return app_->entityManager; }

    // 10 x 10 pieces of 80 x 80, upright, 60 px apart: none at its home
    // distance from a neighbour, so none joins.
    CPuzzleField* Field() {
        auto* field = new CPuzzleField(this);
        Manager()->Add(field);
        for (int ky = 0; ky < kSide; ++ky)
            for (int kx = 0; kx < kSide; ++kx) {
                CPuzzleEntity* p = field->AddPiece("PuzzlePiece_0_0", kx, ky);
                p->SetHome(40.0f + 80.0f * kx, 40.0f + 80.0f * ky);
            }
        field->Shuffle();
        for (int i = 0; i < kSide * kSide; ++i) {
            CPuzzleEntity* p = field->pieces[i];
            p->SetAngle(0.0f);
            p->SetAbsolutePosition(100.0f + 60.0f * (i % kSide), 40.0f + 55.0f * (i / kSide));
        }
        Step(0.0f);
        return field;
    }

    // One frame: update and draw to the null backend.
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

private:
    std::string home_;
    std::unique_ptr<CGameApp> app_;
    bool ok_ = false;
};

void BM_PuzzleFrame_HundredSeparatePieces(benchmark::State& state) {
    PuzzleRig rig;
    CPuzzleField* field = rig.ok() ? rig.Field() : nullptr;
    if (!field) {
        state.SkipWithError("no engine");
        return;
    }
    for (auto _ : state) rig.Step(kGameStep);
    size_t joined = 0;
    for (CPuzzleEntity* p : field->pieces) joined += p->joined.size();
    state.counters["joined"] = static_cast<double>(joined);
}
BENCHMARK(BM_PuzzleFrame_HundredSeparatePieces)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrame_OneGroupOfHundredDragged(benchmark::State& state) {
    PuzzleRig rig;
    CPuzzleField* field = rig.ok() ? rig.Field() : nullptr;
    if (!field) {
        state.SkipWithError("no engine");
        return;
    }
    // Every grid pair joined both ways, as the game joins them.
    for (CPuzzleEntity* p : field->pieces)
        while (!p->neighbours.empty()) {
            CPuzzleEntity* n = p->neighbours.front();
            n->Join(p);
            p->Join(n);
        }
    field->pieces[0]->SetGrabbed(true);
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        rig.Step(kGameStep, 300.0f + static_cast<float>(static_cast<int>(t) % 50), 200.0f);
    }
}
BENCHMARK(BM_PuzzleFrame_OneGroupOfHundredDragged)->Unit(benchmark::kMicrosecond);

}  // namespace
