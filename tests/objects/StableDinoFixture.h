// An island game with dinosaurs of kind 1 that animate (11 frames each,
// played once), none but those a test makes, and the stable described in
// code.
#pragma once

#include "hud/IslandGameFixture.h"
#include "objects/StableFootprint.h"

#include "framework/hge/hgeResourceManager.h"

#include <string>

namespace objects_test {

class StableDinoFixture : public hud_test::IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        std::string script = ResourceScript();
        for (const char* a : {"WalkBody", "FeedTreeBody", "FeedGroundBody", "LayEggBody"})
            for (const char* d : {"Left", "Up", "Down", "LeftUp", "LeftDown"})
                script += std::string("Animation \"Dino1_") + a + d +
                          "\" { texture = \"sheet\" rect = 16, 0, 1, 1 frames = 11 fps = 10 mode = FORWARD,NOLOOP }\n";
        folder.Write("dino.res", script);
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("dino.res").c_str());
        world->KillWildlife();
        DescribeStable();
    }
};

}  // namespace objects_test
