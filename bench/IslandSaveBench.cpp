// The island file: loading the shipped starting island into a world, building
// its save document with the checksum, and the full save with its flushed
// write. Run from the build folder (the island and the object descriptions
// are read from data/), or name the build folder in TARVELO_BUILD_FOLDER.
#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

std::string BuildFolder() {
    const char* folder = std::getenv("TARVELO_BUILD_FOLDER");
    return folder && *folder ? std::string(folder) + "/" : std::string("./");
}

class Island : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        engine = std::make_unique<CEngine>();
        engine->hge = hgeCreate(HGE_VERSION);
        engine->hge->System_Initiate();
        engine->entityManager = new CEntityManager;
        CGameData* data = GetGameData();
        if (data->objectDescriptions.empty())
            for (const char* f : {"data/Map/map_hut.xml", "data/Map/map_tree.xml", "data/Map/map_totem.xml"})
                data->LoadObjectDescriptions(BuildFolder() + f);
        island = BuildFolder() + "data/Map/island_1.xml";
        world = new CTerrainEntity;
        engine->entityManager->Add(world);
    }

    void TearDown(const benchmark::State&) override {
        engine.reset();
        hge_test::Reset();
    }

    // Dead members and objects of the previous load leave the manager.
    void Purge() {
        engine->entityManager->Update(0.0f);
        engine->entityManager->Update(0.0f);
        hge_test::ClearLog();
    }

    std::unique_ptr<CEngine> engine;
    CTerrainEntity* world = nullptr;
    std::string island;
};

BENCHMARK_F(Island, Load)(benchmark::State& state) {
    for (auto _ : state) {
        if (!world->Load(island)) {
            state.SkipWithError("the shipped island did not load (run from the build folder)");
            break;
        }
        state.PauseTiming();
        Purge();
        state.ResumeTiming();
    }
}

BENCHMARK_F(Island, BuildSaveDocument)(benchmark::State& state) {
    if (!world->Load(island)) state.SkipWithError("the shipped island did not load (run from the build folder)");
    for (auto _ : state) {
        TiXmlDocument document;
        world->BuildSaveDocument(document);
        benchmark::DoNotOptimize(document.FirstChild());
    }
}

BENCHMARK_F(Island, FullSave)(benchmark::State& state) {
    if (!world->Load(island)) state.SkipWithError("the shipped island did not load (run from the build folder)");
    const std::string out = "/tmp/tarvelo-bench-island.xml";
    for (auto _ : state) benchmark::DoNotOptimize(world->Save(out));
    std::remove(out.c_str());
}

}  // namespace
