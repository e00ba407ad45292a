// The living tribe as a player meets it, headless through the application
// object on the shipped island: the love that follows the shaman's hut ends
// in a marriage and a birth, and a member aged past its end year with the
// debug key dies under the death notice, which may be closed or left open
// when the game quits.
#include "app/IslandSessionTest.h"

#include "app/FamilyRole.h"
#include "hud/CDeadHumanScreen.h"
#include "tribe/CIdeasEntity.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "tribe/CAngelEntity.h"

#include <algorithm>

namespace {

using namespace island_session;

class NeedsEndToEndTest : public IslandSessionTest {
protected:
    // Confirms a victory or task window that shows fully; the island
    // pauses under it.
    void ConfirmTaskWindow() {
        if (auto* victory = Find<CVictoryTaskScreen>(); victory && !victory->slideIn && !victory->slideOut)
            Click(ButtonOf(victory, "OK"));
        CNewTaskScreen* window = Find<CNewTaskScreen>();
        if (window && window->GetAbsoluteAlpha() == 1.0f) Click(ButtonOf(window, "OK"));
    }
    void ConfirmTaskWindows(float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            ConfirmTaskWindow();
            ASSERT_TRUE(hge_test::StepFrame());
        }
    }

    static bool Married(const CHumanEntity* h) {
        for (const SFamilyMember& m : h->members)
            if (m.role == HUSBAND || m.role == WIFE) return true;
        return false;
    }
    // The members who were single when the game began.
    bool SinglesMarried() const {
        for (const CHumanEntity* h : World()->humans)
            if ((h->GetId() == 1 || h->GetId() == 2) && Married(h)) return true;
        return false;
    }

    // A member selected by a click on its body, then aged with F6 past its
    // end year: its death starts.
    CHumanEntity* AgeToDeath() {
        // The shaman never dies.
        CHumanEntity* member = nullptr;
        for (CHumanEntity* h : World()->humans)
            if (!h->IsShaman() && OnScreen(World(), h->GetCell() - hgeVector(0, 3))) member = h;
        if (!member) return nullptr;
        ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
        if (!member->selected) return nullptr;
        app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
        for (int n = 0; n < 20 && !Find<CDeadHumanScreen>(); ++n) Press(HGEK_F6);
        return member;
    }
};

TEST_F(NeedsEndToEndTest, TheShamanHutBringsLoveAMarriageAndABirth) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();

    // Before the hut hunger and tiredness stay full.
    ASSERT_FALSE(RunUntil([] { return false; }, 20.0f));
    for (const CHumanEntity* h : world->humans) {
        EXPECT_FLOAT_EQ(h->hunger, 7.0f);
        EXPECT_FLOAT_EQ(h->tiredness, 7.0f);
    }
    EXPECT_FALSE(world->hutBuilt);

    // The shaman's hut finished at once (stock given, the work done in steps).
    player->Cargo.AddWood(500);
    player->Cargo.AddStones(500);
    player->Cargo.AddSkins(50);
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr);
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
    ASSERT_TRUE(member->selected);
    CObject* site = world->GetObjectAt(70, 52);
    ASSERT_NE(site, nullptr);
    std::string missing;
    CObject* hut = nullptr;
    for (int n = 0; n < 1000 && !hut; ++n) hut = site->BuildStep(1.0f, missing);
    ASSERT_NE(hut, nullptr) << missing;
    ASSERT_EQ(hut->GetType(), HUT_SHAMAN);
    EXPECT_TRUE(world->hutBuilt);
    for (const CHumanEntity* h : world->humans) {
        EXPECT_FLOAT_EQ(h->vivacity, 0.0f);
        EXPECT_FALSE(h->selected);
    }

    // The victory window and the next task's window are closed; the tribe
    // pairs off: a marriage and a baby within 300 s of game time.
    ASSERT_NO_FATAL_FAILURE(ConfirmTaskWindows(8.0f));
    const size_t before = world->humans.size();
    float waited = 0;
    const bool married = RunUntil(
        [&] {
            waited += kDt;
            ConfirmTaskWindow();
            return SinglesMarried();
        },
        300.0f);
    EXPECT_TRUE(married);
    const bool born = RunUntil(
        [&] {
            ConfirmTaskWindow();
            return world->humans.size() > before;
        },
        300.0f - waited);
    std::string state;
    for (const CHumanEntity* h : world->humans)
        state += " [" + std::to_string(h->GetId()) + " v" + std::to_string(h->vivacity) + " h" +
                 std::to_string(h->hunger) + " c" + std::to_string(h->needCountdown) + (h->love ? " L" : "") + (h->idea ? " I" + h->idea->key : "") + " q" + (h->commands.empty() ? "-" : std::to_string(h->commands.front()->state)) +
                 (h->inHut ? " in" : "") + "]";
    EXPECT_TRUE(born) << "members:" << state << " " << ScreensNow();
    if (born) {
        EXPECT_LT(world->humans.back()->GetAge(), 1.0f);
    }
    // Hunger falls from now on.
    float lowest = 7.0f;
    for (const CHumanEntity* h : world->humans) lowest = std::min(lowest, h->hunger);
    EXPECT_LT(lowest, 7.0f);
}

TEST_F(NeedsEndToEndTest, ADeathUnderTheNoticeThenANewCoupleWalksIn) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    CHumanEntity* member = AgeToDeath();
    ASSERT_NE(member, nullptr);
    // Removed once the death ends (a newcomer may take over the free id).
    auto present = [&] { return std::find(world->humans.begin(), world->humans.end(), member) != world->humans.end(); };
    ASSERT_NE(Find<CDeadHumanScreen>(), nullptr);
    EXPECT_NE(Find<CAngelEntity>(), nullptr);
    EXPECT_FLOAT_EQ(member->GetAge(), member->endYear);
    // The notice holds the island: the member stays while it is open.
    Frames(300);
    ASSERT_TRUE(present());
    ASSERT_TRUE(RunUntil([&] { return Find<CDeadHumanScreen>()->slideIn == nullptr; }, 3.0f));
    Press(HGEK_ENTER);
    ASSERT_TRUE(RunUntil([&] { return !Find<CDeadHumanScreen>(); }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return !present(); }, 10.0f)) << ScreensNow();
    // Three left, below ten: a new couple.
    EXPECT_EQ(world->humans.size(), 5u);
}

TEST_F(NeedsEndToEndTest, QuittingWithTheDeathNoticeOpenEndsCleanly) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NE(AgeToDeath(), nullptr);
    ASSERT_NE(Find<CDeadHumanScreen>(), nullptr);
    Frames(60);
    // The application is deleted by the fixture with the notice open.
}

}  // namespace
