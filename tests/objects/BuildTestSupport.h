// The island game of the build tests: a hut, its two stages and the swing
// described with a 2 x 2 footprint on the world tests' sheet, the menu's art
// and the no-build sign, and an open, NONE island around the view.
#pragma once

#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "framework/hge/hgeResourceManager.h"

#include <string>

namespace objects_test {

using namespace OrbinFramework;

class BuildTest : public hud_test::IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        std::string script = ResourceScript();
        for (const char* name : {"ButtonBuildScreen", "CastleButtonBuild", "CastleNoBuild"})
            script += std::string("Sprite \"") + name + "\" { texture = \"sheet\" rect = 16, 0, 16, 16 hotspot = 8, 8 }\n";
        folder.Write("build.res", script);
        // The island screen's buttons keep textures of the first manager.
        firstResources = engine->resources;
        engine->resources = new hgeResourceManager(folder.File("build.res").c_str());
        const struct {
            int id, type;
        } described[] = {{9, HUT_1},           {10, HUT_1_BASIS_1},         {11, HUT_1_BASIS_2},
                         {12, HUT_2},          {13, HUT_2_BASIS_1},         {15, HUT_3},
                         {16, HUT_3_BASIS_1},  {21, HUT_DEPOT_EAT},         {22, HUT_DEPOT_EAT_BASIS_1},
                         {23, HUT_DEPOT_EAT_BASIS_2}, {24, HUT_DEPOT_WOOD}, {25, HUT_DEPOT_WOOD_BASIS_1},
                         {26, HUT_DEPOT_WOOD_BASIS_2}, {28, WELL},          {29, WELL_BASIS_1},
                         {49, SWING},          {50, SWING_BASIS_1},         {51, SWING_BASIS_2}};
        for (const auto& d : described) Describe(d.id, d.type, {"XX", "XX"});
        world->SetViewPosition(hgeVector(0.0f, 0.0f));
    }

    void TearDown() override {
        delete engine->resources;
        engine->resources = firstResources;
        IslandGameTest::TearDown();
    }

    // The screen point over the middle of the cell at the current view.
    hgeVector ScreenOf(const hgeVector& cell) const {
        return hgeVector(cell.x * 20.0f + world->x + 10.0f, cell.y * 20.0f + world->y + 10.0f);
    }

    hgeResourceManager* firstResources = nullptr;
};

}  // namespace objects_test
