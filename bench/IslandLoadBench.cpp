// Loading the shipped starting island with its art attached: the first load
// of a run, which also brings in the object and body art, beside a load whose
// art an earlier load already brought in. The cold load reports the textures
// it brought in: the image files kept on the CPU side, the alpha planes read
// so far, and the texels the GL backend uploads once each has been drawn
// (4 bytes a texel; padded to powers of two where the driver needs it), and
// what the store holds after a game minute of the island's own life: the
// members' body art comes as they show it. Run from the build folder (data/
// beside it).
#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeImpl.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"
#include "world/CTerrainEntity.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>

using namespace OrbinFramework;

namespace {

const char* const kIsland = "data\\Map\\island_1.xml";
const char* const kScript = "data\\Resource\\main.res";
// The game's frame: 1/60 s times its time scale.
constexpr float kStep = 1.55f / 60.0f;

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The data folder sits beside the build folder's programs.
void FindData() {
    if (!Exists("data/Map/map_hut.xml")) PathResolver::SetDataRoot(PathResolver::ExeFolder() + "..");
}

struct TextureBytes {
    int count = 0;
    double file = 0, alpha = 0, texels = 0, padded = 0;
};

// Textures in the store that are not in `before`.
TextureBytes NewTextures(const std::set<HTEXTURE>& before) {
    TextureStore& store = HgeImpl::Instance().Textures();
    TextureBytes sum;
    for (HTEXTURE h : store.Handles()) {
        if (before.count(h)) continue;
        const TextureStore::Texture* t = store.Find(h);
        if (!t) continue;
        ++sum.count;
        sum.file += static_cast<double>(t->encoded.size());
        sum.alpha += static_cast<double>(t->alpha.size());
        const double mipmaps = t->mipmap ? 4.0 / 3.0 : 1.0;
        sum.texels += 4.0 * t->width * t->height * mipmaps;
        sum.padded += 4.0 * TextureStore::NextPowerOfTwo(t->width) * TextureStore::NextPowerOfTwo(t->height) * mipmaps;
    }
    return sum;
}

std::set<HTEXTURE> Textures() {
    const std::vector<HTEXTURE> handles = HgeImpl::Instance().Textures().Handles();
    return std::set<HTEXTURE>(handles.begin(), handles.end());
}

// A headless engine with the game's resource script, nothing of it loaded.
class Rig {
public:
    Rig() {
        hge_test::Reset();
        hge_test::UseNullBackend();
        FindData();
        if (GetGameData()->objectDescriptions.empty()) GetGameData()->LoadIslandCatalogues();
        engine = std::make_unique<CEngine>();
        engine->hge = hgeCreate(HGE_VERSION);
        engine->hge->System_Initiate();
        engine->entityManager = new CEntityManager;
        engine->resources = new hgeResourceManager(kScript);
        world = new CTerrainEntity;
        engine->entityManager->Add(world);
    }
    ~Rig() {
        engine.reset();
        hge_test::Reset();
    }

    bool Load() { return world->Load(kIsland); }

    // Game seconds of the island's own life, each frame drawn: members
    // load the art of what they show as they show it.
    void Play(float seconds) {
        HGE* hge = engine->hge;
        for (float t = 0; t < seconds; t += kStep) {
            engine->entityManager->Update(kStep);
            hge->Gfx_BeginScene();
            engine->entityManager->Render();
            hge->Gfx_EndScene();
            hge_test::ClearDraws();
        }
    }

    // Dead members and objects of the previous load leave the manager.
    void Purge() {
        engine->entityManager->Update(0.0f);
        engine->entityManager->Update(0.0f);
        hge_test::ClearLog();
    }

    std::unique_ptr<CEngine> engine;
    // Owned by the entity manager.
    CTerrainEntity* world = nullptr;
};

// Each iteration starts a new engine (outside the timing), so every timed
// load is the first of its run. The files themselves come from the page cache.
void BM_IslandLoadCold(benchmark::State& state) {
    TextureBytes brought, played;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>();
        const std::set<HTEXTURE> before = Textures();
        state.ResumeTiming();
        const bool loaded = rig->Load();
        state.PauseTiming();
        brought = NewTextures(before);
        if (loaded) {
            rig->Play(60.0f);
            played = NewTextures(before);
        }
        rig.reset();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the shipped island did not load (run from the build folder)");
            break;
        }
    }
    state.counters["textures"] = brought.count;
    state.counters["file_MB"] = brought.file / 1e6;
    state.counters["alpha_MB"] = brought.alpha / 1e6;
    state.counters["texels_MB"] = brought.texels / 1e6;
    state.counters["padded_MB"] = brought.padded / 1e6;
    state.counters["textures_1min"] = played.count;
    state.counters["texels_1min_MB"] = played.texels / 1e6;
}
BENCHMARK(BM_IslandLoadCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IslandLoadWarm(benchmark::State& state) {
    Rig rig;
    if (!rig.Load()) state.SkipWithError("the shipped island did not load (run from the build folder)");
    for (auto _ : state) {
        state.PauseTiming();
        rig.Purge();
        state.ResumeTiming();
        if (!rig.Load()) {
            state.SkipWithError("the shipped island did not load");
            break;
        }
    }
}
BENCHMARK(BM_IslandLoadWarm)->Unit(benchmark::kMillisecond);

}  // namespace
