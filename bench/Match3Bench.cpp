// The match-3 board's per-frame work on a full 9 x 9 board of idle pieces
// with 7 unit types: the possible-move search (no move at all, and many),
// the line search with every piece in a line, one frame of the entity
// manager over a settled board (also on the shipped tiger_3 level, tiger,
// path and chest included), and a whole cascade from the all-lines
// board until it is full and idle again (frames, total, slowest frame).
#include "GameRig.h"

#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/kit/CFieldListener.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CReplaceField.h"
#include "minigames/match3/Match3LevelReading.h"
#include "platform/hge/HgeTest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace OrbinFramework;

namespace {

constexpr int kSide = 9;
constexpr int kUnits = 7;
// The game's frame step: 1/60 s times the time scale.
constexpr float kGameStep = 1.55f / 60.0f;

// Never completes (the board has no stone), but pays for the goal test.
class BenchField : public CReplaceField {
public:
    using CReplaceField::CReplaceField;
    bool IsLevelComplete() override {
        benchmark::DoNotOptimize(CReplaceField::IsLevelComplete());
        return false;
    }
};

class Match3Rig {
public:
    Match3Rig() {
        hge_test::Reset();
        hge_test::UseNullBackend();
        engine_ = std::make_unique<CEngine>();
        engine_->hge = hgeCreate(HGE_VERSION);
        engine_->hge->System_Initiate();
        engine_->entityManager = new CEntityManager;
    }

    ~Match3Rig() {
        delete engine_->entityManager;
        engine_->entityManager = nullptr;
        engine_->hge->System_Shutdown();
        engine_->hge->Release();
        engine_->hge = nullptr;
    }

    // A full board of idle pieces whose unit at (x, y) is pick(x, y).
    BenchField* Build(const std::function<int(int, int)>& pick) {
        if (field_) field_->Kill();
        field_ = new BenchField("ReplaceField", &listener_);
        engine_->entityManager->Add(field_);
        for (int u = 0; u < kUnits; ++u) {
            auto type = std::make_unique<SUnitType>();
            type->unitChar = static_cast<char>('a' + u);
            type->texture = "unit";
            field_->unitTypes.push_back(std::move(type));
        }
        field_->SetSize(kSide, kSide);
        field_->SetPosition(200.0f, 100.0f);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                field_->CreateCell(x, y);
                // Where the fly-in leaves it.
                field_->GetCell(x, y)->SetPosition(x * 50.0f, y * 50.0f);
                field_->CreatePiece(x, y, *field_->unitTypes[pick(x, y)])->Show();
            }
        field_->cellsAppearing = -1;
        field_->playing = true;
        Step(0.0f);
        return field_;
    }

    // One frame: update and draw to the null backend; seconds it took.
    double Step(float dt) {
        const auto start = std::chrono::steady_clock::now();
        // The cursor rests on one cell of the board.
        engine_->mouseX = 410.0f;
        engine_->mouseY = 310.0f;
        CEntityManager& m = *engine_->entityManager;
        m.Update(dt);
        HGE* hge = engine_->hge;
        hge->Gfx_BeginScene();
        m.Render();
        hge->Gfx_EndScene();
        hge_test::ClearDraws();
        hge_test::EndFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool SettledAndFull() const {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (!field_->GetItem(x, y)) return false;
        return field_->AreAllPiecesIdle();
    }

    BenchField* field() const { return field_; }

private:
    std::unique_ptr<CEngine> engine_;
    CFieldListener listener_;
    BenchField* field_ = nullptr;
};

// A repeating pattern on which no swap makes a line (checked at set-up).
std::function<int(int, int)> NoMovePattern(Match3Rig& rig) {
    for (int a = 1; a < kUnits; ++a)
        for (int b = 1; b < kUnits; ++b) {
            auto pick = [a, b](int x, int y) { return (a * x + b * y) % kUnits; };
            int ax, ay, bx, by;
            if (!rig.Build(pick)->FindPossibleMove(ax, ay, bx, by)) return pick;
        }
    return nullptr;
}

// Every row one unit: all 81 pieces lie in lines.
int AllLines(int, int y) { return y % kUnits; }

void BM_FindPossibleMove_None(benchmark::State& state) {
    Match3Rig rig;
    auto pattern = NoMovePattern(rig);
    if (!pattern) {
        state.SkipWithError("no pattern without moves");
        return;
    }
    BenchField* field = rig.Build(pattern);
    int ax, ay, bx, by;
    for (auto _ : state) benchmark::DoNotOptimize(field->FindPossibleMove(ax, ay, bx, by));
}
BENCHMARK(BM_FindPossibleMove_None);

void BM_FindPossibleMove_Many(benchmark::State& state) {
    Match3Rig rig;
    // Columns of two units alternating in pairs: many swaps line up three.
    BenchField* field = rig.Build([](int x, int y) { return ((x / 2) + (y % 2) * 3) % kUnits; });
    int ax, ay, bx, by;
    int found = 0;
    for (auto _ : state) found += field->FindPossibleMove(ax, ay, bx, by) ? 1 : 0;
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_FindPossibleMove_Many);

void BM_DestroyMatches_AllLines(benchmark::State& state) {
    Match3Rig rig;
    for (auto _ : state) {
        state.PauseTiming();
        BenchField* field = rig.Build(AllLines);
        state.ResumeTiming();
        field->DestroyMatches();
    }
}
BENCHMARK(BM_DestroyMatches_AllLines);

void BM_SettledFrame(benchmark::State& state) {
    Match3Rig rig;
    auto pattern = NoMovePattern(rig);
    rig.Build([](int x, int y) { return (x + 2 * y + (x * y) % 3) % kUnits; });
    // Let any lines of the start go and the board settle first.
    for (int i = 0; i < 2000 && !rig.SettledAndFull(); ++i) rig.Step(kGameStep);
    for (auto _ : state) rig.Step(kGameStep);
    benchmark::DoNotOptimize(pattern);
}
BENCHMARK(BM_SettledFrame);

// The last tiger level of the shipped list, its tiger waiting in front of a
// piece; the path's trail runs every 20 s as in the game.
void BM_SettledFrame_Tiger3(benchmark::State& state) {
    game_bench::GameRig rig;
    if (!rig.ok()) {
        state.SkipWithError("no application");
        return;
    }
    GetGameData()->GetCurrentPlayer()->use_hint = false;
    constexpr int kTiger3 = 10;
    CMatch3Screen* screen = ReadMatch3Level(kTiger3);
    auto* field = dynamic_cast<CReplaceField*>(screen->field);
    if (!field || field->tigerX < 0) {
        state.SkipWithError("tiger_3 is not a tiger level at its place in the list");
        return;
    }
    auto settled = [field] {
        for (int y = 0; y < field->height; ++y)
            for (int x = 0; x < field->width; ++x)
                if (field->GetCell(x, y) && !field->GetItem(x, y)) return false;
        return field->playing && field->AreAllPiecesIdle();
    };
    for (int i = 0; i < 3000 && !settled(); ++i) rig.Step(kGameStep);
    if (!settled()) {
        state.SkipWithError("the board did not settle");
        return;
    }
    for (auto _ : state) rig.Step(kGameStep, 410.0f, 310.0f);
    state.counters["settled"] = settled();
}
BENCHMARK(BM_SettledFrame_Tiger3)->Unit(benchmark::kMicrosecond);

void BM_WholeCascade(benchmark::State& state) {
    Match3Rig rig;
    double frames = 0, total = 0, slowest = 0;
    auto cascade = [&rig](double& n, double& sum, double& worst) {
        n = sum = worst = 0;
        do {
            const double t = rig.Step(kGameStep);
            sum += t;
            worst = std::max(worst, t);
            ++n;
        } while (n < 5000 && !rig.SettledAndFull());
    };
    // One cascade first: the first use of the image and sound layers loads
    // libraries, which is start-up cost, not frame cost.
    rig.Build(AllLines);
    cascade(frames, total, slowest);
    std::vector<double> worsts;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Build(AllLines);
        state.ResumeTiming();
        double worst = 0;
        cascade(frames, total, worst);
        worsts.push_back(worst);
    }
    // The median run's slowest frame; the worst run's shows the machine's
    // hiccups as well (the machine is shared).
    std::sort(worsts.begin(), worsts.end());
    state.counters["frames"] = frames;
    state.counters["total_ms"] = total * 1e3;
    state.counters["slowest_frame_ms"] = worsts.empty() ? 0 : worsts[worsts.size() / 2] * 1e3;
    state.counters["slowest_any_run_ms"] = worsts.empty() ? 0 : worsts.back() * 1e3;
}
BENCHMARK(BM_WholeCascade)->Iterations(20);

}  // namespace
