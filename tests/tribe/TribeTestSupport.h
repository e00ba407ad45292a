// Shared set-up of the tribe tests: the headless engine with an entity
// manager and a small resource script of body animations, made in a scratch
// folder. Every body name of the dress and hair types 1 and 2 is declared in
// all five directions; other dress and hair numbers are missing on purpose.
#pragma once

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tribe_test {

using namespace OrbinFramework;

// Frame size and hot spot of every fixture animation.
constexpr float kFrameWidth = 20.0f;
constexpr float kFrameHeight = 40.0f;
constexpr float kHotX = 10.0f;
constexpr float kHotY = 30.0f;
constexpr int kFrames = 8;

inline std::vector<std::string> FixtureBodyNames() {
    const char* const activities[] = {"Walk",  "Chop",    "QuarryStone", "GatherFruit", "Eat",  "Drink",
                                      "Carry", "Build",   "Stamp",       "Curtsey",     "Intercourse", "Fish"};
    const char* const directions[] = {"Left", "Up", "Down", "LeftUp", "LeftDown"};
    const char* const items[] = {"BacketWithBanana", "BacketWithCoco", "BacketWithWood",   "BacketWithStone",
                                 "BacketWithFish",   "BacketWithBread", "BacketWithCorn", "BacketWithGrass",
                                 "BacketWithSkines", "BacketWithGems", "BacketWithEggs",   "BacketWithMeal"};
    std::vector<std::string> stems;
    for (const char* sex : {"Man", "Woman"}) {
        const std::string s = sex;
        for (const char* a : activities) {
            for (const char* part : {"Body", "Dress_1_", "Dress_2_", "Hair_1_", "Hair_2_", "Bone", "Flower"})
                stems.push_back(s + a + part);
        }
        for (const char* b : {"GatherFruitBacket", "CarryBacket", "FishBacket"}) stems.push_back(s + b);
        for (const char* item : items) {
            stems.push_back(s + "Carry" + item);
            stems.push_back(s + "GatherFruit" + item);
        }
        for (const char* a : {"Stamp", "Walk", "SuckDummy"}) stems.push_back(s + "Baby12" + a + "Hair");
    }
    for (const char* a : {"Stamp", "Walk", "SuckDummy"}) stems.push_back(std::string("Baby12") + a + "Body");
    std::vector<std::string> names;
    for (const auto& stem : stems)
        for (const char* d : directions) names.push_back(stem + d);
    return names;
}

class TribeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadlessEngine(engine));
        engine->entityManager = new CEntityManager;
        // Fully transparent: the member hit test is a rectangle, not pixels.
        folder.Write("body.tga", TinyTga(256, 256, '\0'));
        folder.Write("main.res", ResourceScript());
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        hge_test::ClearLog();
    }

    void TearDown() override { engine.reset(); }

    virtual std::string ResourceScript() const {
        std::string script = "Texture \"body\" { filename = \"" + folder.File("body.tga") + "\" }\n";
        script += "Sprite \"ShadowHuman\" { texture = \"body\" rect = 0, 0, 40, 16 hotspot = 20, 8 }\n";
        for (const auto& name : FixtureBodyNames())
            script += "Animation \"" + name + "\" { texture = \"body\" rect = 0, 0, 20, 40 frames = 8 fps = 10 " +
                      "hotspot = 10, 30 mode = FORWARD,NOLOOP }\n";
        return script;
    }

    CEntityManager* Manager() const { return engine->entityManager; }

    template <typename T>
    T* Add(T* e, CEntity* parentEntity = nullptr) {
        if (parentEntity) e->AttachTo(parentEntity);
        Manager()->Add(e);
        return e;
    }

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            Manager()->Update(dt);
            hge_test::EndFrame();
        }
    }

    // Log lines that contain the text.
    static int LogLinesWith(const std::string& text) {
        int n = 0;
        for (const auto& line : hge_test::LogLines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
};

}  // namespace tribe_test
