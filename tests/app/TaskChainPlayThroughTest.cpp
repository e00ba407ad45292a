// The first two tasks played on the baked island through the application
// object, headless: a new player answers "No" to the hint question, takes
// the first task, a member fetches the hammer, the tribe builds the shaman
// hut, the victory is confirmed, the wood task opens on its timer, a member
// fetches the axe and the tribe chops until the wood task is won.
#include "app/IslandSessionTest.h"


#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "platform/os/StdRandom.h"
#include "world/CToolsEntity.h"

#include <memory>
#include <vector>

namespace {

using namespace island_session;

class TaskChainPlayThroughTest : public IslandSessionTest {
protected:
    SPlayerProfile* Player() const { return GetGameData()->GetCurrentPlayer(); }

    // Each member's needs and first order, for a failed wait.
    std::string Members() const {
        std::string s;
        for (const CHumanEntity* h : World()->humans)
            s += "[" + std::to_string(h->GetId()) + (h->IsMan() ? " man" : " woman") + " age " +
                 std::to_string(int(h->age)) + " viv " + std::to_string(h->vivacity) + " hunger " +
                 std::to_string(h->hunger) + " thirst " + std::to_string(h->thirst) + " rest " +
                 std::to_string(h->tiredness) + " activity " + std::to_string(h->activity) + " order " +
                 (h->commands.empty() ? std::string("none") : std::to_string(h->commands.front()->state)) + "] ";
        return s;
    }

    void Order(CHumanEntity* h, int state, const hgeVector& target) {
        auto order = std::make_unique<SCommand>(1, state, target);
        EXPECT_TRUE(h->GiveCommand(order)) << "member " << h->GetId() << " takes order " << state;
    }

    // The first member walks to the tool, bows and takes it.
    void Fetch(int tool) {
        CToolsEntity* t = World()->FindTool(tool);
        ASSERT_NE(t, nullptr) << "tool " << tool;
        ASSERT_FALSE(t->IsHidden()) << "tool " << tool << " lies on the island";
        Order(World()->humans.front(), CURTSEY_TOOLS, t->GetCell());
        CHumanEntity* h = World()->humans.front();
        ASSERT_TRUE(RunUntil([&] { return Player()->HasTool(tool); }, 60.0f))
            << "tool " << tool << " taken; member at " << h->GetCell().x << "," << h->GetCell().y << " activity "
            << h->activity << " orders " << h->commands.size() << " tool at " << t->GetCell().x << ","
            << t->GetCell().y;
        EXPECT_EQ(World()->FindTool(tool), nullptr);
        // The new tool's message holds the island until its OK.
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CTakeToolsScreen>() && Shown(Find<CTakeToolsScreen>(), "OK"); }, 5.0f))
            << ScreensNow();
        Click(ButtonOf(Find<CTakeToolsScreen>(), "OK"));
        ASSERT_TRUE(RunUntil([&] { return !Find<CTakeToolsScreen>(); }, 5.0f)) << ScreensNow();
    }

    // The next task's window opens on its timer; Enter closes it.
    void AcceptNewTask() {
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CNewTaskScreen>() && Shown(Find<CNewTaskScreen>(), "OK"); }, 12.0f))
            << ScreensNow();
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));
    }

    void CloseVictory() {
        ASSERT_TRUE(RunUntil(
            [&] { return Find<CVictoryTaskScreen>() && Shown(Find<CVictoryTaskScreen>(), "OK"); },
            5.0f));
        Frames(60);  // its slide down
        Press(HGEK_ENTER);
        ASSERT_TRUE(RunUntil([&] { return !Find<CVictoryTaskScreen>(); }, 5.0f)) << ScreensNow();
        Frames(2);  // the killed window's destructor ends the task
    }
};

TEST_F(TaskChainPlayThroughTest, ANewPlayerBuildsTheShamanHutThenChopsTheWoodTask) {
    StdSrand(7);
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->use_hint);
    EXPECT_EQ(player->task, 0);
    const SCargo before = player->Cargo;
    const int startExperience = player->experience;

    // The shaman hut: its start commands brought the hammer.
    ASSERT_NO_FATAL_FAILURE(Fetch(TOOLS_MOLOT));
    CObject* site = nullptr;
    for (CObject* o : world->objects)
        if (o->GetType() == HUT_SHAMAN_BASIS_1 || o->GetType() == HUT_SHAMAN_BASIS_2) site = o;
    ASSERT_NE(site, nullptr) << "the shaman hut's site";
    const hgeVector siteCell = site->GetCell();
    for (CHumanEntity* h : world->humans) Order(h, BUILD_STATE, siteCell);
    ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 120.0f)) << "the hut is built";
    ASSERT_NE(world->GetObjectAt(int(siteCell.x), int(siteCell.y)), nullptr);
    EXPECT_EQ(world->GetObjectAt(int(siteCell.x), int(siteCell.y))->GetType(), HUT_SHAMAN);
    EXPECT_LT(player->Cargo.Wood, before.Wood) << "building took wood";
    EXPECT_LT(player->Cargo.Stones, before.Stones);
    EXPECT_LT(player->Cargo.Skines, before.Skines);
    EXPECT_EQ(player->experience, startExperience) << "paid when the window closes";
    ASSERT_NO_FATAL_FAILURE(CloseVictory());
    EXPECT_EQ(player->experience, startExperience + 50);
    EXPECT_EQ(player->task, 1);
    for (int tool : {TOOLS_AX, TOOLS_BASKET}) {
        ASSERT_NE(world->FindTool(tool), nullptr) << tool;
        EXPECT_FALSE(world->FindTool(tool)->IsHidden()) << tool;
    }

    // The finished shaman hut leaves everybody longing for love: the tribe
    // pairs off to the huts by itself, and only then takes work again.
    ASSERT_NO_FATAL_FAILURE(AcceptNewTask());
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const CHumanEntity* h : world->humans)
                if (h->vivacity < 2.0f) return false;
            return true;
        },
        240.0f))
        << "the tribe's love is met; " << Members();

    // The wood task: the axe, then every member chops a bare palm.
    ASSERT_NO_FATAL_FAILURE(Fetch(TOOLS_AX));
    std::vector<hgeVector> palms;
    for (CObject* o : world->objects)
        if (o->GetType() == PALM_1_EMPTY || o->GetType() == PALM_2_EMPTY || o->GetType() == PALM_3_EMPTY)
            palms.push_back(o->GetCell());
    ASSERT_FALSE(palms.empty());
    for (size_t n = 0; n < world->humans.size(); ++n) Order(world->humans[n], CHOP_STATE, palms[n % palms.size()]);
    int lastWood = player->Cargo.Wood;
    bool byTwo = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Beginners bring two a delivery.
            if (player->Cargo.Wood != lastWood) byTwo &= (player->Cargo.Wood - lastWood) % 2 == 0;
            lastWood = player->Cargo.Wood;
            return Find<CVictoryTaskScreen>() != nullptr;
        },
        400.0f))
        << "wood " << player->Cargo.Wood;
    EXPECT_TRUE(byTwo);
    EXPECT_GE(player->Cargo.Wood, 60);
    ASSERT_NO_FATAL_FAILURE(CloseVictory());
    EXPECT_EQ(player->experience, startExperience + 100);
    EXPECT_EQ(player->task, 2);
    ASSERT_NE(world->FindTool(TOOLS_PICK), nullptr);
    EXPECT_FALSE(world->FindTool(TOOLS_PICK)->IsHidden());
}

}  // namespace
