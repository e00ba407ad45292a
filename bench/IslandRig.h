// The island for benchmarks: the shipped one when the data folder has it,
// otherwise a 153 x 102 world built up through the world's own calls, with
// its own members removed; members of mixed sexes and ages with catalogue
// dress and hair are added through the world up to a count.
#pragma once

#include "app/CGameData.h"
#include "app/SAppearance.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace island_bench {

using namespace OrbinFramework;

constexpr int kColumns = 153;
constexpr int kRows = 102;

inline bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The data folder sits beside the build folder's programs.
inline void FindData() {
    if (!Exists("data/Map/map_hut.xml")) PathResolver::SetDataRoot(PathResolver::ExeFolder() + "..");
}

inline bool HasData(const char* gamePath) { return Exists(PathResolver::Resolve(gamePath)); }

// What the game reads at start that the world and the members look up.
inline void LoadCatalogues() {
    CGameData* data = GetGameData();
    if (!data->objectDescriptions.empty()) return;
    data->LoadIslandCatalogues();
}

// Adults, youths and children of both sexes.
constexpr float kAges[] = {30.0f, 45.0f, 20.0f, 13.0f, 7.0f, 2.0f};

class IslandRig {
public:
    // adultsOnly: every added member is a working adult (30 or 45 years).
    explicit IslandRig(int members, bool adultsOnly = false) : adultsOnly_(adultsOnly) {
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
        world_ = new CTerrainEntity;
        engine_->entityManager->Add(world_);
        shipped_ = HasData("data\\Map\\island_1.xml") && world_->Load("data\\Map\\island_1.xml");
        if (!shipped_) BuildWorld();
        // The bare island: the file's own members leave too.
        while (!world_->humans.empty()) world_->RemoveHuman(world_->humans.back()->GetId());
        // Removed entities leave the manager over the next frames.
        for (int i = 0; i < 3; ++i) Frame();
        bare_ = Entities();
        AddMembers(members);
        // Take everything in, load the art and sort once.
        for (int i = 0; i < 3; ++i) Frame();
        added_ = static_cast<int>(world_->humans.size());
        total_ = Entities();
    }

    ~IslandRig() {
        engine_.reset();
        hge_test::Reset();
    }

    void Frame(float dt = 0.016f) {
        CEntityManager& m = *engine_->entityManager;
        m.Update(dt);
        HGE* hge = engine_->hge;
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0);
        m.Render();
        hge->Gfx_EndScene();
        hge_test::ClearDraws();
    }

    int Entities() const { return static_cast<int>(engine_->entityManager->entities.size()); }

    bool shipped_ = false;
    int bare_ = 0;
    int total_ = 0;
    int added_ = 0;

private:
    // Stand-in island when the shipped file is absent: the full grid with
    // palms, stones and a nest in rows, made through the world's factory.
    void BuildWorld() {
        world_->SetSize(kColumns * 20, kRows * 20);
        const int palms[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        int k = 0;
        for (int j = 6; j < kRows - 4; j += 9)
            for (int i = 4; i < kColumns - 4; i += 11, ++k) {
                const int id = (k % 13 == 0) ? 56 : palms[k % 9];
                world_->CreateObject(id, hgeVector(static_cast<float>(i), static_cast<float>(j)), false);
            }
        world_->CreateObject(89, hgeVector(kColumns / 2.0f, kRows - 3.0f), false);
    }

    void AddMembers(int count) {
        int k = 0;
        while (static_cast<int>(world_->humans.size()) < count && k < count * 4) {
            const bool man = (k % 2) == 0;
            const float age = kAges[(k / 2) % (adultsOnly_ ? 2 : 6)];
            // Spread over the middle of the island, as a tribe stands.
            const hgeVector near(static_cast<float>(50 + (k * 7) % 50), static_cast<float>(30 + (k * 5) % 40));
            ++k;
            hgeVector cell;
            if (!world_->net->FindNearestFreeCell(near, cell)) continue;
            SAppearance look;
            look.sex = man;
            world_->RandomizeAppearance(look);
            world_->AddHuman(cell, world_->NextHumanId(), age, false, look, world_->RandomFreeName(man), -1);
        }
    }

public:
    CEngine* Engine() const { return engine_.get(); }
    CTerrainEntity* World() const { return world_; }

private:
    std::unique_ptr<CEngine> engine_;
    // Owned by the entity manager.
    CTerrainEntity* world_ = nullptr;
    bool adultsOnly_ = false;
};

}  // namespace island_bench

