// Shared set-up of the island-world tests: the headless engine with an entity
// manager and an ini file, a small resource script (the six background
// tiles, an object sheet with a transparent left half) and object
// descriptions made in code, all in a scratch folder. Worlds are built
// through their own calls, without a play root.
#pragma once

#include "app/AppTestSupport.h"
#include "app/CGameData.h"
#include "app/SObjectDescription.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"
#include "support/HeadlessHge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace world_test {

// The build folder, where the tests run, and the island baked there.
inline const std::string kBuild = TARVELO_BUILD_DIR;
inline const std::string kIsland = kBuild + "/data/Map/island_1.xml";

using namespace OrbinFramework;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadlessEngine(engine, folder.Write("app.ini", "[DEBUG]\nDebugInfo=0\n")));
        engine->entityManager = new CEntityManager;
        folder.Write("tile.tga", TinyTga(16, 16));
        folder.Write("sheet.tga", SheetTga());
        folder.Write("main.res", ResourceScript());
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        apptest::ResetGameData(folder.Path());
        hge_test::ClearDraws();
    }

    void TearDown() override {
        engine.reset();
        apptest::ResetGameData(folder.Path());
    }

    // Tiles 1024 px square over a small picture; "Sheet" is 32 x 16 texels
    // whose left 16 columns are transparent and right 16 opaque (alpha 1 in
    // column 16, 255 beyond); "Half" is the sheet's right half.
    std::string ResourceScript() const {
        std::string script = "Texture \"tile\" { filename = \"" + folder.File("tile.tga") + "\" }\n"
                             "Texture \"sheet\" { filename = \"" + folder.File("sheet.tga") + "\" }\n";
        for (int n = 1; n <= 6; ++n)
            script += "Sprite \"BG_Island__" + std::to_string(n) + "\" { texture = \"tile\" rect = 0, 0, 1024, 1024 }\n";
        script += "Sprite \"Sheet\" { texture = \"sheet\" rect = 0, 0, 32, 16 hotspot = 2, 3 }\n";
        script += "Sprite \"Half\" { texture = \"sheet\" rect = 16, 0, 16, 16 }\n";
        return script;
    }

    static std::string SheetTga() {
        const int w = 32, h = 16;
        std::string tga = TinyTga(w, h);
        // Pixels follow the 18-byte header, four bytes each, alpha last.
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                tga[18 + (row * w + col) * 4 + 3] = col < 16 ? '\0' : (col == 16 ? '\1' : '\xFF');
        return tga;
    }

    // The object descriptions the game ships, for tests over the shipped island.
    static void LoadShippedDescriptions() {
        CGameData* data = GetGameData();
        for (const char* f : {"/data/Map/map_hut.xml", "/data/Map/map_tree.xml", "/data/Map/map_totem.xml"})
            data->LoadObjectDescriptions(std::string(TARVELO_BUILD_DIR) + f);
    }

    // An object description with the given footprint (entries along x, one
    // character per row along y) and sprite.
    static SObjectDescription* Describe(int id, int type, std::initializer_list<const char*> field,
                                        const std::string& texture = "Sheet") {
        auto* d = new SObjectDescription;
        d->id = id;
        d->type = type;
        d->texture = texture;
        unsigned length = 0;
        for (const char* entry : field) {
            d->field.push_back(entry);
            length = std::max<unsigned>(length, std::string(entry).size());
        }
        d->fieldRows = static_cast<unsigned>(d->field.size());
        d->fieldRowLength = length;
        GetGameData()->objectDescriptions.push_back(d);
        return d;
    }

    // A world of the given size in cells, owned by the entity manager.
    CTerrainEntity* MakeWorld(int columns = 40, int rows = 30) {
        auto* w = new CTerrainEntity;
        Manager()->Add(w);
        w->SetSize(columns * 20, rows * 20);
        return w;
    }

    CEntityManager* Manager() const { return engine->entityManager; }

    void Frame(float mx, float my, std::initializer_list<std::pair<int, bool>> keys = {}, float dt = 0.016f) {
        StepHeadlessFrame(*engine, mx, my, keys, dt);
    }

    void SetDebugInfo(int value) { engine->hge->Ini_SetInt("DEBUG", "DebugInfo", value); }

    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
};

}  // namespace world_test
