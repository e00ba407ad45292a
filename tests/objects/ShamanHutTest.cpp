// The shaman's hut finished in a running game: every member's wish for love
// empties and every selection is cleared; another stage finishing does not.
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "objects/CHutShamanEntity.h"
#include "tribe/CHumanEntity.h"

using namespace hud_test;

namespace {

// Runs two building sites to their next stage and compares the effect on the members. BuildStep
// returns null while work remains and the following object once the stage is done, which is how
// the loop knows when to stop.
TEST_F(IslandGameTest, FinishingTheShamanHutEmptiesLoveAndSelection) {
    struct Case {
        const char* what;
        int stage, finished;
        float vivacity;
    };
    const Case cases[] = {
        {"the shaman hut", HUT_SHAMAN_BASIS_2, HUT_SHAMAN, 0.0f},
        {"its first stage only advances", HUT_SHAMAN_BASIS_1, HUT_SHAMAN_BASIS_2, 6.0f},
    };
    Describe(918, HUT_SHAMAN, {"XG"});
    Describe(919, HUT_SHAMAN_BASIS_1, {"XG"});
    Describe(920, HUT_SHAMAN_BASIS_2, {"XG"});
    CHumanEntity* a = world->AddHuman(hgeVector(30, 30), 1, 20, false, SAppearance(), "A", -1);
    CHumanEntity* b = world->AddHuman(hgeVector(32, 30), 2, 20, false, SAppearance(), "B", -1);
    float x = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restored for each case, because the first one empties the wish and clears the selection.
        for (CHumanEntity* h : {a, b}) h->SetVivacity(6.0f);
        a->SetSelected(true);
        CObject* site = world->CreateObject(c.stage == HUT_SHAMAN_BASIS_2 ? 920 : 919, hgeVector(x, 20), true);
        // Moves the second site 10 cells along, away from the hut left by the first.
        x += 10;
        ASSERT_NE(dynamic_cast<CHutShamanEntity*>(site), nullptr);
        ASSERT_NE(site->buildState, nullptr);
        std::string message;
        CObject* next = nullptr;
        for (int n = 0; n < 1000 && !next; ++n) next = site->BuildStep(1.0f, message);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetType(), c.finished);
        for (CHumanEntity* h : {a, b}) EXPECT_FLOAT_EQ(h->vivacity, c.vivacity);
        // The expected wish also tells the expected selection: 0 means the hut was finished and
        // the selection cleared, 6 means both were left alone.
        EXPECT_EQ(a->selected, c.vivacity != 0.0f);
    }
}

}  // namespace
