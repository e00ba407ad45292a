// Set-up of the work tests: the executor fixture with a running game whose
// island screen exists (construction steps need one), a bare palm, a banana
// palm, a rock and a wood and a food depot described in code.
#pragma once

#include "ExecutorTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "framework/hge/hgeAnimation.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CTerrainScreen.h"

namespace tribe_test {

class WorkTest : public ExecutorTest {
protected:
    static constexpr int kBarePalm = 920;
    static constexpr int kBananaPalm = 921;
    static constexpr int kRock = 922;
    static constexpr int kWoodDepot = 923;
    static constexpr int kFoodDepot = 924;

    void SetUp() override {
        ExecutorTest::SetUp();
        Describe(kBarePalm, PALM_1_EMPTY, {"XG"});
        Describe(kBananaPalm, PALM_1_BANAN, {"XG"});
        Describe(kRock, STONE, {"XG"});
        Describe(kWoodDepot, HUT_DEPOT_WOOD, {"XG"});
        Describe(kFoodDepot, HUT_DEPOT_EAT, {"XG"});
    }

    void TearDown() override {
        if (playRoot) playRoot->gameScreen = nullptr;
        ExecutorTest::TearDown();
    }

    // A running game whose island screen shows the fixture's world, so that
    // objects made from now on belong to it (its own world stays unused).
    void StartGameWithScreen() {
        StartGame();
        auto* screen = new CTerrainScreen("terrain");
        engine->entityManager->Add(screen);
        screen->world = world;
        playRoot->gameScreen = screen;
    }

    // The frame the body shows for the member's activity, or -1.
    static int BodyFrame(const CHumanEntity* h) {
        const CAnimEntity* a = h->body ? h->body->GetAnimation(h->activity, h->facing) : nullptr;
        return a && a->animation ? a->animation->GetFrame() : -1;
    }

    int FrontState(const CHumanEntity* h) const {
        return h->commands.empty() ? -1 : h->commands.front()->state;
    }
};

}  // namespace tribe_test
