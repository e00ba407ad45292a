// The game's memory over a long session in the real window: a new game on
// the shipped island with its tribe grown and set to work (chopping,
// gathering, quarrying, building the first site, their needs on their own),
// and every twenty minutes from the fifth a match-3 level started from the
// island and left again. The frame clock is the benchmark's (every frame lasts the same game
// time and is drawn at once), so an hour of play takes minutes. Reports the
// resident set: at the start of play, its peak, at the end, and every ten
// minutes of game time; with the texels the texture store holds at the end.
// Needs a display (xvfb-run -a -s "-screen 0 1024x768x24" bench/...); build
// with -DCMAKE_BUILD_TYPE=Release for meaningful figures. Arguments: game
// minutes, game seconds a frame in thousandths.
#include "GameRig.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "platform/hge/HgeImpl.h"
#include "platform/hge/TextureStore.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/SCommand.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace OrbinFramework;

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atof(line.c_str() + n + 1) / 1024.0;
    return 0;
}

double StoreTexelsMB() {
    TextureStore& store = HgeImpl::Instance().Textures();
    double bytes = 0;
    for (HTEXTURE h : store.Handles())
        if (const TextureStore::Texture* t = store.Find(h))
            bytes += 4.0 * t->width * t->height * (t->mipmap ? 4.0 / 3.0 : 1.0);
    return bytes / 1e6;
}

bool IsBarePalm(int t) { return t == PALM_1_EMPTY || t == PALM_2_EMPTY || t == PALM_3_EMPTY; }
bool IsFruitPalm(int t) {
    return t == PALM_1_BANAN || t == PALM_2_BANAN || t == PALM_3_BANAN || t == PALM_1_COCO || t == PALM_2_COCO ||
           t == PALM_3_COCO;
}
bool IsRock(int t) { return t == STONE; }
bool IsSite(int t) { return t == HUT_SHAMAN_BASIS_2 || t == HUT_1_BASIS_2 || t == HUT_SHAMAN_BASIS_1; }
int WorkAt(int t) {
    if (IsBarePalm(t)) return CHOP_STATE;
    if (t == PALM_1_COCO || t == PALM_2_COCO || t == PALM_3_COCO) return GATHER_FRUITS_COCO;
    if (IsFruitPalm(t)) return GATHER_FRUITS_BANANAS;
    if (IsRock(t)) return QUARRY_STONE;
    return BUILD_STATE;
}

// The started game in the real window over a scratch storage folder.
class WindowGame {
public:
    explicit WindowGame(float frameSeconds) {
        ::unsetenv("TARVELO_VIDEO");
        rig = std::make_unique<game_bench::GameRig>(true);
        if (!rig->ok()) return;
        hge_test::SetFrameDelta(frameSeconds);
        HGE* hge = rig->App()->hge;
        hge->System_SetState(HGE_DONTSUSPEND, true);
        hge->Random_Seed(7);
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        player->SetSave(false);
        for (int tool : {TOOLS_AX, TOOLS_BASKET, TOOLS_PICK, TOOLS_MOLOT}) player->SetTool(tool, true);
        root = new CPlayScreen;
        root->name = "PlayScreen";
        root->CreateGameScreen();
        rig->Manager()->Add(root);
        for (int i = 0; i < 30; ++i) hge_test::StepFrame();
        world = root->gameScreen ? root->gameScreen->world : nullptr;
        if (world) Grow(12);
    }

    bool ok() const { return rig && rig->ok() && world; }

    // Adults of both sexes beside the island's own members, up to a count.
    void Grow(int members) {
        for (int k = 0; static_cast<int>(world->humans.size()) < members && k < members * 4; ++k) {
            const bool man = k % 2 == 0;
            const hgeVector near(static_cast<float>(60 + (k * 7) % 30), static_cast<float>(40 + (k * 5) % 20));
            hgeVector cell;
            if (!world->net->FindNearestFreeCell(near, cell)) continue;
            SAppearance look;
            look.sex = man;
            world->RandomizeAppearance(look);
            world->AddHuman(cell, world->NextHumanId(), 20.0f + static_cast<float>(k % 20), false, look,
                            world->RandomFreeName(man), -1);
        }
    }

    // Idle adults are sent to the nearest work of the kind their turn gives.
    void OrderIdle() {
        bool (*kinds[])(int) = {IsBarePalm, IsFruitPalm, IsRock, IsSite};
        for (CHumanEntity* h : world->humans) {
            if (!h->commands.empty() || h->GetAge() < 14.0f) continue;
            bool (*take)(int) = kinds[turn++ % 4];
            CObject* best = nullptr;
            float bestDistance = 1e9f;
            for (CObject* o : world->objects) {
                if (!take(o->GetType())) continue;
                const float d = std::fabs(o->GetCell().x - h->GetCell().x) + std::fabs(o->GetCell().y - h->GetCell().y);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = o;
                }
            }
            if (!best) continue;
            auto order = std::make_unique<SCommand>(1, WorkAt(best->GetType()), best->GetCell());
            orders += h->GiveCommand(order) ? 1 : 0;
        }
    }

    // A match-3 level from the island, as the totem starts one: the island
    // saved and closed, the level played idle for a while, then the island
    // opened again from its save.
    void Match3(int frames) {
        CEntityManager* m = rig->Manager();
        root->StartMiniGame(MAGIC_PLACE_REPLACE);
        root->StartMiniGameLevel(MAGIC_PLACE_REPLACE, levels++ % 3);
        for (int i = 0; i < frames; ++i) hge_test::StepFrame();
        // Every screen of the mini-game goes; the play root stays.
        for (CEntity* e : m->screens)
            if (e != root) e->Kill();
        m->screens.remove_if([this](CEntity* e) { return e != root; });
        root->match3Screen = nullptr;
        for (int i = 0; i < 10; ++i) hge_test::StepFrame();
        root->CreateGameScreen();
        for (int i = 0; i < 30; ++i) hge_test::StepFrame();
        world = root->gameScreen ? root->gameScreen->world : nullptr;
        ++matches;
    }

    std::unique_ptr<game_bench::GameRig> rig;
    // Owned by the entity manager.
    CPlayScreen* root = nullptr;
    CTerrainEntity* world = nullptr;
    int turn = 0, orders = 0, levels = 0, matches = 0;
};

void BM_WindowPlayMemory(benchmark::State& state) {
    const double minutes = static_cast<double>(state.range(0));
    const float frameSeconds = static_cast<float>(state.range(1)) / 1000.0f;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        WindowGame game(frameSeconds);
        if (!game.ok()) {
            state.SkipWithError("the game did not start on the shipped island in a window");
            return;
        }
        state.counters["rss_start_MB"] = StatusMB("VmRSS");
        double t = 0;
        int nextMark = 10, nextMatch = 5;
        long frames = 0;
        while (t < minutes * 60.0) {
            if (frames % 200 == 0) game.OrderIdle();
            if (!hge_test::StepFrame()) {
                state.SkipWithError("the game loop ended");
                return;
            }
            ++frames;
            t += frameSeconds;
            if (t >= nextMatch * 60.0) {
                game.Match3(static_cast<int>(60.0f / frameSeconds));
                nextMatch += 20;
                if (!game.world) {
                    state.SkipWithError("the island did not open again after the match-3 level");
                    return;
                }
            }
            if (t >= nextMark * 60.0) {
                state.counters["rss_at_" + std::to_string(nextMark) + "min_MB"] = StatusMB("VmRSS");
                nextMark += 10;
            }
        }
        state.counters["rss_end_MB"] = StatusMB("VmRSS");
        state.counters["rss_peak_MB"] = StatusMB("VmHWM");
        state.counters["texels_end_MB"] = StoreTexelsMB();
        state.counters["members"] = static_cast<double>(game.world->humans.size());
        state.counters["orders"] = game.orders;
        state.counters["match3_levels"] = game.matches;
        state.counters["game_minutes"] = t / 60.0;
        state.counters["frames"] = static_cast<double>(frames);
    }
}
// An hour of play at four game frames in one (0.1 s a frame); a short run
// with one match-3 level to try the rig.
BENCHMARK(BM_WindowPlayMemory)->Args({60, 103})->Args({6, 103})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
