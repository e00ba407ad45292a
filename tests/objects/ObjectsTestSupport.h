// The world tests' headless set-up plus the art the island's small entities
// look up (palm crowns and fruit, tools, the wave), all cut from the world
// tests' sheet.
#pragma once

#include "world/WorldTestSupport.h"

#include <string>

namespace objects_test {

using namespace OrbinFramework;

class ObjectsTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::string script = ResourceScript();
        // Each crown its own rows, so a test can tell them apart.
        for (int n = 1; n <= 3; ++n)
            script += "Animation \"TwigAnim_" + std::to_string(n) + "\" { texture = \"sheet\" rect = 0, " +
                      std::to_string(4 * (n - 1)) + ", 8, 4 frames = 2 fps = 10 mode = FORWARD,LOOP }\n";
        script += "Sprite \"Banan\" { texture = \"sheet\" rect = 16, 0, 8, 8 }\n";
        script += "Sprite \"Coco\" { texture = \"sheet\" rect = 24, 0, 8, 8 }\n";
        // The tools differ only in their hot spot's y: 10 + the tool number.
        const char* tools[] = {"Ax", "Basket", "Pick", "Lance", "Bag", "Molot", "Lasso"};
        for (int n = 0; n < 7; ++n)
            script += std::string("Sprite \"Tools") + tools[n] + "Mini\" { texture = \"sheet\" rect = 16, 0, 16, 16 " +
                      "hotspot = 8, " + std::to_string(10 + n) + " }\n";
        script += "Sprite \"PartCreateTools\" { texture = \"sheet\" rect = 16, 0, 4, 4 }\n";
        script += "Animation \"WaveAnim\" { texture = \"sheet\" rect = 16, 0, 16, 16 frames = 2 fps = 10 "
                  "mode = FORWARD,NOLOOP hotspot = 8, 8 }\n";
        folder.Write("objects.res", script);
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("objects.res").c_str());
    }

    // Steps the entity manager; returns the seconds stepped.
    float Run(float seconds, float dt = 0.25f) {
        float total = 0.0f;
        while (total + dt / 2 < seconds) {
            Frame(-50, -50, {}, dt);
            total += dt;
        }
        return total;
    }
};

}  // namespace objects_test
