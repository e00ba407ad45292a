// The living tribe as a player meets it, headless through the application
// object on the shipped island: the love that follows the shaman's hut ends
// in a marriage and a birth; a member aged past its end year with the debug
// key dies under the death notice, which may be closed or left open when the
// game quits; the debug keys send a member to eat, drink and sleep; the fire
// task is won at the camp, which makes members ill; the shaman eats his fern
// and a member carries another to the camp; a child plays in a kindergarten
// and on a swing built through the build menu; and a save keeps the sleeper,
// the swinging child, the camp and the ferns.
#include "app/IslandSessionTest.h"

#include "app/FamilyRole.h"
#include "framework/entity/CTimer.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/tasks/CFireTask.h"
#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "objects/CBuildScreen.h"
#include "objects/CCampEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CHutEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "objects/CSwingEntity.h"
#include "tribe/CAngelEntity.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CMouseBuildSwing.h"

#include <algorithm>
#include <iostream>

namespace {

using namespace island_session;

class NeedsEndToEndTest : public IslandSessionTest {
protected:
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

    // A finished building of the type on the first free place near the
    // cell, as if built there.
    CObject* PlaceBuilt(int type, const hgeVector& near) {
        const SObjectDescription* d = GetGameData()->GetObjectDescriptionByType(type);
        if (!d) return nullptr;
        for (int r = 0; r < 12; ++r)
            for (int dj = -r; dj <= r; ++dj)
                for (int di = -r; di <= r; ++di)
                    if (World()->CanPlaceObject(d->id, near + hgeVector(di, dj)))
                        return World()->CreateObject(d->id, near + hgeVector(di, dj), false);
        return nullptr;
    }
    // The site at the cell replaced by the finished building.
    CObject* FinishSite(const hgeVector& cell, int type) {
        if (!World()->RemoveObjectAt(cell)) return nullptr;
        return World()->CreateObject(GetGameData()->GetObjectDescriptionByType(type)->id, cell, false);
    }
    // Selected by a click on its body, the view centred on it first.
    bool Select(CHumanEntity* h) {
        if (!OnScreen(World(), h->GetCell() - hgeVector(0, 3))) {
            World()->CenterViewOn(h->GetCell() * 20.0f);
            Frames(2);
        }
        ClickAt(h->GetAbsoluteX(), h->GetAbsoluteY());
        return h->selected;
    }
    CHumanEntity* FirstMember(const std::function<bool(const CHumanEntity*)>& wanted) const {
        for (CHumanEntity* h : World()->humans)
            if (wanted(h)) return h;
        return nullptr;
    }
    CHumanEntity* MemberById(int id) const {
        return FirstMember([&](const CHumanEntity* h) { return h->GetId() == id; });
    }
    static bool HasOrder(const CHumanEntity* h, int state) {
        for (const auto& c : h->commands)
            if (c->state == state) return true;
        return false;
    }
    static float Food(const SFood& f) { return f.Banans + f.Coco + f.Eggs + f.Fish + f.Bake; }
    // The camp's fire pit on screen: a click there is on the camp's picture.
    void ClickOnPit(const CObject* camp) { ClickAt(camp->GetAbsoluteX() + 77, camp->GetAbsoluteY() + 6); }

    // The camp's illness event with the generator seeded so that its roll
    // (15 in 101) succeeds; the member who fell ill.
    CHumanEntity* FallIll(CCampEntity* camp) {
        int seed = 0;
        for (; seed < 1000; ++seed) {
            app->hge->Random_Seed(seed);
            if (app->hge->Random_Int(0, 100) > 85) break;
        }
        app->hge->Random_Seed(seed);
        camp->OnTimer(CCampEntity::kIllnessTimerId, CCampEntity::kIllnessEvent);
        return FirstMember([](const CHumanEntity* h) { return h->IsIll(); });
    }

    // Saved through the pause menu's way back to the main menu, then
    // continued from "Play".
    void SaveAndContinue() {
        Press(HGEK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return Find<CEntity>("MENU") && Find<CEntity>("MENU")->GetAbsoluteAlpha() == 1.0f; },
                             5.0f));
        Click(ButtonOf(Find<CEntity>("MENU"), "4"));
        ASSERT_TRUE(RunUntil([&] { return !World(); }, 5.0f)) << "back at the menu";
        ASSERT_NO_FATAL_FAILURE(PressPlay());
        ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
        Frames(30);
        Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
        ASSERT_NO_FATAL_FAILURE(WaitForIsland());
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
        for (int n = 0; n < 20 && member->GetAge() < member->endYear; ++n) Press(HGEK_F6);
        // The death comes when due, within a frame or two.
        RunUntil([&] { return Find<CDeadHumanScreen>() != nullptr; }, 1.0f);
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
    ASSERT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            return NoTaskWindow();
        },
        10.0f))
        << ScreensNow();
    // Sent to chop a palm now, a courting member answers that it is busy in love.
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    CHumanEntity* asked = nullptr;
    for (CHumanEntity* h : std::vector<CHumanEntity*>(world->humans.begin(), world->humans.end()))
        if (!asked && !h->IsShaman() && TryClickOnBody(h)) asked = h;
    ASSERT_NE(asked, nullptr) << "a member to ask";
    World()->CenterViewOn(hgeVector(70, 42) * 20.0f);
    Frames(2);
    CObject* palm = BarePalmInView(asked);
    ASSERT_NE(palm, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickOnObject(palm));
    EXPECT_TRUE(asked->selected);
    EXPECT_FALSE(HasOrder(asked, CHOP_STATE));
    EXPECT_TRUE(asked->idea == nullptr || asked->idea->key != "IdeasQuestion") << "the click is ignored";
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
    ASSERT_TRUE(born);
    CHumanEntity* baby = world->humans.back();
    EXPECT_LT(baby->GetAge(), 1.0f);
    EXPECT_EQ(baby->dress, nullptr) << "a baby's body";
    const float babyScale = baby->GetScaleX();
    // Hunger falls from now on.
    float lowest = 7.0f;
    for (const CHumanEntity* h : world->humans) lowest = std::min(lowest, h->hunger);
    EXPECT_LT(lowest, 7.0f);

    // F6 on the baby: a youth's body past 10, an adult's past 16, its
    // parents' links gone.
    // Its parents may stand in front of it for a moment.
    ASSERT_TRUE(RunUntil([&] { return TryClickOnBody(baby); }, 20.0f));
    for (int n = 0; n < 4 && baby->GetAge() <= 10.0f; ++n) Press(HGEK_F6);
    ASSERT_GT(baby->GetAge(), 10.0f);
    ASSERT_LT(baby->GetAge(), 16.0f);
    EXPECT_NE(baby->dress, nullptr) << "a youth's body";
    EXPECT_LT(baby->GetScaleX(), 0.9f);
    EXPECT_FALSE(baby->members.empty());
    for (int n = 0; n < 4 && baby->GetAge() <= 16.0f; ++n) Press(HGEK_F6);
    ASSERT_GT(baby->GetAge(), 16.0f);
    EXPECT_FLOAT_EQ(baby->GetScaleX(), 1.0f) << "an adult's body; a baby's was " << babyScale;
    EXPECT_TRUE(baby->members.empty());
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

TEST_F(NeedsEndToEndTest, DebugKeysSendASelectedMemberToEatDrinkAndSleep) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->Cargo.AddBananas(20);
    player->Cargo.AddCoco(20);
    auto* hut = dynamic_cast<CHutEntity*>(PlaceBuilt(HUT_1, hgeVector(66, 60)));
    ASSERT_NE(hut, nullptr);
    CHumanEntity* member = FirstMember([&](const CHumanEntity* h) { return !h->IsShaman(); });
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(Select(member));
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);

    // Hungry: to the food depot with the wanted food's bubble, fed from the stock.
    const float food = Food(player->Cargo);
    for (int n = 0; n < 10 && member->hunger >= 2.0f; ++n) Press(HGEK_F7);
    ASSERT_LT(member->hunger, 2.0f);
    ASSERT_TRUE(RunUntil([&] { return member->GetNeedCommand() == EAT_STATE; }, 5.5f));
    ASSERT_NE(member->idea, nullptr);
    EXPECT_EQ(member->idea->key.rfind("IdeasEat", 0), 0u) << member->idea->key;
    EXPECT_TRUE(RunUntil([&] { return member->hunger == 7.0f && member->GetNeedCommand() == NONE_STATE; }, 120.0f))
        << "hunger " << member->hunger;
    EXPECT_LT(Food(player->Cargo), food);

    // Thirsty: to the river (no well stands) until full.
    for (int n = 0; n < 10 && member->thirst >= 2.0f; ++n) Press(HGEK_F10);
    ASSERT_TRUE(RunUntil(
        [&] { return member->GetNeedCommand() == DRINK_FROM_RIVER || member->GetNeedCommand() == DRINK_STATE; }, 5.0f));
    EXPECT_TRUE(RunUntil([&] { return member->thirst == 7.0f && member->GetNeedCommand() == NONE_STATE; }, 120.0f))
        << "thirst " << member->thirst;

    // Tired: into the free hut, "Z"s over it, out again when rested.
    for (int n = 0; n < 10 && member->tiredness >= 2.0f; ++n) Press(HGEK_F8);
    ASSERT_TRUE(RunUntil([&] { return member->inHut; }, 60.0f)) << "need " << member->GetNeedCommand();
    EXPECT_TRUE(hut->Lists(member));
    EXPECT_NE(hut->sleepParticle, nullptr);
    EXPECT_TRUE(RunUntil([&] { return !member->inHut; }, 200.0f)) << "tiredness " << member->tiredness;
    EXPECT_FLOAT_EQ(member->tiredness, 7.0f);
    EXPECT_FALSE(hut->HasOccupants());
}

TEST_F(NeedsEndToEndTest, TheFireTaskIsWonByBuildingAndLightingTheCamp) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTaskManager* tasks = GetTaskManager();
    int fire = -1;
    for (size_t n = 0; n < tasks->taskPaths.size(); ++n)
        if (tasks->taskPaths[n].find("task_7.xml") != std::string::npos) fire = static_cast<int>(n);
    ASSERT_GE(fire, 0);
    player->SetTask(fire);
    ASSERT_TRUE(tasks->LoadTask(fire));
    ASSERT_NE(dynamic_cast<CFireTask*>(tasks->currentTask), nullptr);

    // The camp built on its site, stock given, the work done in steps.
    player->Cargo.AddWood(100);
    player->Cargo.AddStones(100);
    CObject* camp = world->GetObjectAt(80, 52);
    ASSERT_NE(camp, nullptr);
    ASSERT_EQ(camp->GetType(), CAMP_BASIS_1);
    std::string missing;
    for (int n = 0; n < 2000 && camp && camp->GetType() != CAMP; ++n)
        if (CObject* next = camp->BuildStep(1.0f, missing)) camp = next;
    ASSERT_NE(camp, nullptr);
    ASSERT_EQ(camp->GetType(), CAMP) << missing;
    Frames(2);

    // The shaman sent to it lights the fire; the victory window opens.
    CHumanEntity* shaman = FirstMember([](const CHumanEntity* h) { return h->IsShaman(); });
    ASSERT_NE(shaman, nullptr);
    ASSERT_TRUE(Select(shaman));
    ClickOnPit(camp);
    ASSERT_TRUE(HasOrder(shaman, FIRE_CAMP)) << "idea " << (shaman->idea ? shaman->idea->key : "none");
    auto* lit = dynamic_cast<CCampEntity*>(camp);
    ASSERT_NE(lit, nullptr);
    ASSERT_TRUE(RunUntil([&] { return lit->HasFire(); }, 60.0f));
    ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 5.0f)) << ScreensNow();
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* victory = Find<CVictoryTaskScreen>();
            return victory && !victory->slideIn && !victory->slideOut;
        },
        5.0f));
    Click(ButtonOf(Find<CVictoryTaskScreen>(), "OK"));
    ASSERT_TRUE(RunUntil([&] { return !Find<CVictoryTaskScreen>(); }, 5.0f));
    Frames(5);
    EXPECT_EQ(player->task, fire + 1);
}

TEST_F(NeedsEndToEndTest, TheCampMakesAMemberIllWhomGrassCuresOrWhoDies) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    auto* camp = dynamic_cast<CCampEntity*>(FinishSite(hgeVector(80, 52), CAMP));
    ASSERT_NE(camp, nullptr);
    camp->StartFire();
    // The generator seeded so that the first roll (15 in 101) succeeds.
    CHumanEntity* ill = FallIll(camp);
    ASSERT_NE(ill, nullptr);
    EXPECT_FALSE(ill->IsShaman());
    ASSERT_FALSE(ill->commands.empty());
    EXPECT_EQ(ill->commands.front()->state, WALK_STATE) << "walks off";
    ASSERT_TRUE(RunUntil([&] { return ill->commands.empty(); }, 20.0f));

    // It refuses work with the illness bubble (every tool owned).
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    ASSERT_TRUE(Select(ill));
    World()->CenterViewOn(hgeVector(70, 42) * 20.0f);
    Frames(2);
    CObject* palm = BarePalmInView(ill);
    ASSERT_NE(palm, nullptr);
    ClickOnTrunk(palm);
    EXPECT_TRUE(ill->commands.empty());
    ASSERT_NE(ill->idea, nullptr);
    EXPECT_EQ(ill->idea->key, "IdeasIll");

    // Sent to the camp with grass in stock, it eats one and is cured.
    player->Cargo.AddGrass(2);
    World()->CenterViewOn(camp->cell * 20.0f);
    Frames(2);
    ClickOnPit(camp);
    ASSERT_TRUE(HasOrder(ill, EAT_HEALTH_GRASS))
        << "selected " << ill->selected << " idea " << (ill->idea ? ill->idea->key : "none");
    EXPECT_TRUE(RunUntil([&] { return !ill->IsIll(); }, 60.0f));
    EXPECT_EQ(player->Cargo.GetGrass(), 1);

    // Uncured, a member dies once 1000 s have passed since it fell ill.
    ill = FallIll(camp);
    ASSERT_NE(ill, nullptr);
    ill->SetIllnessCounter(999.5f);
    Frames(1);
    EXPECT_EQ(Find<CDeadHumanScreen>(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return Find<CDeadHumanScreen>() != nullptr; }, 2.0f));
    EXPECT_NE(Find<CAngelEntity>(), nullptr);
}

TEST_F(NeedsEndToEndTest, TheShamanEatsHisFernAndAMemberCarriesAnotherToTheBurningCamp) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CGrassEntity* shamanFern = nullptr;
    CGrassEntity* fern = nullptr;
    for (CGrassEntity* g : world->grass) (g->longevity ? shamanFern : fern) = g;
    ASSERT_NE(shamanFern, nullptr);
    ASSERT_NE(fern, nullptr);

    // The shaman bows, eats and comes up aged 16.2; the fern goes elsewhere.
    CHumanEntity* shaman = FirstMember([](const CHumanEntity* h) { return h->IsShaman(); });
    ASSERT_NE(shaman, nullptr);
    ASSERT_GT(shaman->GetAge(), 17.0f);
    ASSERT_TRUE(TryClickOnBody(shaman));
    const hgeVector bloomAt = shamanFern->GetCell();
    ASSERT_NO_FATAL_FAILURE(ClickOnObject(shamanFern));
    ASSERT_TRUE(HasOrder(shaman, EAT_LONGEVITY_GRASS)) << "idea " << (shaman->idea ? shaman->idea->key : "none");
    bool bowed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            bowed |= shaman->activity == EAT_LONGEVITY_GRASS;
            return shaman->GetAge() < 17.0f;
        },
        60.0f));
    EXPECT_TRUE(bowed);
    EXPECT_NEAR(shaman->GetAge(), 16.2f, 0.01f);
    EXPECT_NE(shamanFern->GetCell(), bloomAt);
    EXPECT_TRUE(shamanFern->longevity);

    // With the camp burning an ordinary fern is picked and carried there.
    auto* camp = dynamic_cast<CCampEntity*>(FinishSite(hgeVector(80, 52), CAMP));
    ASSERT_NE(camp, nullptr);
    camp->StartFire();
    const int grass = player->Cargo.GetGrass();
    CHumanEntity* picker = FirstMember([](const CHumanEntity* h) { return !h->IsShaman(); });
    ASSERT_TRUE(TryClickOnBody(picker));
    const hgeVector lay = fern->GetCell();
    ASSERT_NO_FATAL_FAILURE(ClickOnObject(fern));
    ASSERT_TRUE(HasOrder(picker, CURTSEY_GRASS)) << "idea " << (picker->idea ? picker->idea->key : "none");
    EXPECT_TRUE(RunUntil([&] { return player->Cargo.GetGrass() == grass + 1; }, 120.0f));
    EXPECT_NE(fern->GetCell(), lay);
}

TEST_F(NeedsEndToEndTest, AChildPlaysInAKindergartenAndOnASwingBuiltThroughTheBuildMenu) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    // Permissions and materials from the debug keys.
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    for (int key : {HGEK_F11, HGEK_F1, HGEK_F2, HGEK_F4}) Press(key);
    const std::vector<CHumanEntity*> grown(world->humans.begin(), world->humans.end());

    // The kindergarten built on its site by the tribe.
    for (CHumanEntity* h : grown) {
        ASSERT_TRUE(TryClickOnBody(h)) << h->name;
        ASSERT_NO_FATAL_FAILURE(ClickOnObject(world->GetObjectAt(40, 66)));
        ASSERT_TRUE(h->HasCommand(BUILD_STATE)) << h->name << " idea " << (h->idea ? h->idea->key : "none");
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            return world->kinderGarten != nullptr;
        },
        400.0f))
        << ScreensNow();

    // A swing from the build menu, placed in the play area.
    Click(ButtonOf(GetGameData()->GetTerrainScreen(), "Build"));
    ASSERT_TRUE(RunUntil([&] { return Find<CBuildScreen>() && Find<CBuildScreen>()->GetAbsoluteAlpha() == 1.0f; },
                         5.0f));
    Click(ButtonOf(Find<CBuildScreen>(), "SWING"));
    ASSERT_TRUE(RunUntil([&] { return !Find<CBuildScreen>(); }, 5.0f));
    auto* cursor = dynamic_cast<CMouseBuildSwing*>(world->buildCursor);
    ASSERT_NE(cursor, nullptr);
    world->CenterViewOn(world->kinderGarten->cell * 20.0f);
    Frames(2);
    hgeVector site(-1, -1);
    for (const hgeVector& c : world->kinderGarten->playCells) {
        if (!OnScreen(world, c)) continue;
        hge_test::SetMouse(ScreenX(world, c.x), ScreenY(world, c.y));
        Frames(1);
        if (cursor->CanPlaceAtMouse(site)) {
            Press(HGEK_LBUTTON);
            break;
        }
        site = hgeVector(-1, -1);
    }
    ASSERT_GE(site.x, 0) << "a place for the swing";
    CObject* swingSite = world->GetObjectAt(int(site.x), int(site.y));
    ASSERT_NE(swingSite, nullptr);
    EXPECT_EQ(swingSite->GetType(), SWING_BASIS_1);

    // A child of the first couple; the tribe builds the swing.
    CHumanEntity* child = world->BirthBaby(MemberById(3), MemberById(4));
    ASSERT_NE(child, nullptr);
    child->SetAge(5.0f);
    for (CHumanEntity* h : grown) {
        ASSERT_TRUE(TryClickOnBody(h)) << h->name;
        ASSERT_NO_FATAL_FAILURE(ClickOnObject(world->GetObjectAt(int(site.x), int(site.y))));
    }
    CSwingEntity* swing = nullptr;
    bool diverted = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            diverted |= HasOrder(child, DIVERT_STATE);
            swing = dynamic_cast<CSwingEntity*>(world->FindObjectOfType(SWING));
            return swing != nullptr;
        },
        300.0f));

    // The child rides the swing for 10 s, drawn by it, then walks back into
    // the play area. While the adults worked it pestered one of them.
    float rode = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            diverted |= HasOrder(child, DIVERT_STATE);
            return swing->childId == child->GetId();
        },
        600.0f));
    EXPECT_TRUE(child->inHut);
    ASSERT_TRUE(RunUntil(
        [&] {
            rode += kDt;
            return swing->IsFree();
        },
        12.0f));
    // The game's clock runs 1.55 times the frame time.
    EXPECT_NEAR(rode * 1.55f, 10.0f, 0.3f);
    EXPECT_FALSE(child->inHut);
    EXPECT_TRUE(RunUntil([&] { return world->kinderGarten->IsPlayCell(child->GetCell()) && child->commands.empty(); },
                         20.0f));
    EXPECT_TRUE(diverted);
}

// What a windowed run cannot wait for: with TARVELO_E2E_STORAGE naming a
// folder, the game started over it continues this island.
TEST_F(NeedsEndToEndTest, AnIllMemberAndAChildGrownWithF6AreSavedAndContinued) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    auto* camp = dynamic_cast<CCampEntity*>(FinishSite(hgeVector(80, 52), CAMP));
    ASSERT_NE(camp, nullptr);
    camp->StartFire();
    GetGameData()->GetCurrentPlayer()->Cargo.AddGrass(3);
    CHumanEntity* ill = FallIll(camp);
    ASSERT_NE(ill, nullptr);
    const int illId = ill->GetId();
    CHumanEntity* child = world->BirthBaby(MemberById(3), MemberById(4));
    ASSERT_NE(child, nullptr);
    const int childId = child->GetId();
    Frames(10);
    ASSERT_TRUE(TryClickOnBody(child));
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    for (int n = 0; n < 4 && child->GetAge() <= 12.0f; ++n) Press(HGEK_F6);
    ASSERT_GT(child->GetAge(), 12.0f);
    ASSERT_LT(child->GetAge(), 16.0f);
    ASSERT_NO_FATAL_FAILURE(ConfirmTaskWindows(3.0f));

    ASSERT_NO_FATAL_FAILURE(SaveAndContinue());
    world = World();
    ill = MemberById(illId);
    ASSERT_NE(ill, nullptr);
    EXPECT_TRUE(ill->IsIll());
    child = MemberById(childId);
    ASSERT_NE(child, nullptr);
    EXPECT_GT(child->GetAge(), 12.0f);
    EXPECT_NE(child->dress, nullptr) << "a youth's body";
    EXPECT_TRUE(RunUntil([&] { return !World()->humans.empty() && World()->GetAbsoluteAlpha() == 1.0f; }, 2.0f));
}

TEST_F(NeedsEndToEndTest, ASaveKeepsTheSleeperTheSwingingChildTheCampAndTheFerns) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->Cargo.AddBananas(20);
    player->Cargo.AddCoco(20);

    // A sleeper in a hut.
    ASSERT_NE(PlaceBuilt(HUT_1, hgeVector(66, 60)), nullptr);
    CHumanEntity* sleeper = FirstMember([](const CHumanEntity* h) { return !h->IsShaman(); });
    ASSERT_NE(sleeper, nullptr);
    sleeper->SetTiredness(1.0f);
    ASSERT_TRUE(RunUntil([&] { return sleeper->inHut; }, 60.0f));
    const int sleeperId = sleeper->GetId();
    // A hungry member on its way to eat.
    CHumanEntity* eater = FirstMember([&](const CHumanEntity* h) { return !h->IsShaman() && h != sleeper; });
    ASSERT_NE(eater, nullptr);
    eater->SetHunger(1.0f);
    ASSERT_TRUE(RunUntil([&] { return eater->GetNeedCommand() == EAT_STATE; }, 6.0f));
    const int eaterId = eater->GetId();
    // A child riding a swing in the kindergarten, 7 s into its ride.
    ASSERT_NE(FinishSite(hgeVector(40, 66), KINDER_GARTEN), nullptr);
    auto* swing = dynamic_cast<CSwingEntity*>(
        world->CreateObject(GetGameData()->GetObjectDescriptionByType(SWING)->id, hgeVector(25, 67), false));
    ASSERT_NE(swing, nullptr);
    CHumanEntity* baby = world->BirthBaby(MemberById(3), MemberById(4));
    ASSERT_NE(baby, nullptr);
    baby->SetAge(5.0f);
    baby->ClearCommands();
    ASSERT_TRUE(swing->StartSwinging(baby->GetId()));
    baby->SetInHut(true);
    swing->rideTimer->SetTime(7.0f);
    const int childId = baby->GetId();
    // The camp lit, 100 s into its illness period.
    auto* camp = dynamic_cast<CCampEntity*>(FinishSite(hgeVector(80, 52), CAMP));
    ASSERT_NE(camp, nullptr);
    camp->StartFire();
    camp->illnessTimer->SetTime(100.0f);
    std::vector<std::pair<hgeVector, bool>> ferns;
    for (const CGrassEntity* g : world->grass) ferns.emplace_back(g->GetCell(), g->longevity);
    ASSERT_EQ(ferns.size(), 6u);

    ASSERT_NO_FATAL_FAILURE(SaveAndContinue());
    world = World();
    // The sleeper sleeps on in its hut and comes out rested.
    sleeper = MemberById(sleeperId);
    ASSERT_NE(sleeper, nullptr);
    EXPECT_TRUE(sleeper->inHut);
    auto* hut = dynamic_cast<CHutEntity*>(world->FindObjectOfType(HUT_1));
    ASSERT_NE(hut, nullptr);
    // What a failed wait saw of the sleeper.
    auto dbg = [&] {
        std::string q;
        for (const auto& c : sleeper->commands) q += " " + std::to_string(c->state) + (c->started ? "s" : "");
        return "tiredness " + std::to_string(sleeper->tiredness) + " activity " + std::to_string(sleeper->activity) +
               " orders" + q + " occupants " + std::to_string(hut->occupants.size()) + "; ";
    };
    EXPECT_TRUE(RunUntil([&] { return hut->Lists(sleeper); }, 1.0f)) << dbg();
    // The eater's order goes on as a fresh one.
    eater = MemberById(eaterId);
    ASSERT_NE(eater, nullptr);
    EXPECT_EQ(eater->GetNeedCommand(), EAT_STATE);
    // The child rides on for the rest of its 10 s, then walks into the play area.
    swing = dynamic_cast<CSwingEntity*>(world->FindObjectOfType(SWING));
    ASSERT_NE(swing, nullptr);
    EXPECT_FALSE(swing->IsFree());
    EXPECT_EQ(swing->childId, childId);
    float rode = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
            rode += kDt;
            return swing->IsFree();
        },
        5.0f));
    // The save came a moment after 7 s: the rest is below 3 s.
    EXPECT_GT(rode, 0.5f);
    EXPECT_LT(rode, 3.1f);
    CHumanEntity* child = MemberById(childId);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->inHut);
    // The camp burns, its illness timer where it was; the ferns lie where they lay.
    camp = dynamic_cast<CCampEntity*>(world->FindObjectOfType(CAMP));
    ASSERT_NE(camp, nullptr);
    EXPECT_TRUE(camp->HasFire());
    ASSERT_NE(camp->illnessTimer, nullptr);
    EXPECT_GT(camp->illnessTimer->time, 100.0f);
    EXPECT_LT(camp->illnessTimer->time, 110.0f);
    std::vector<std::pair<hgeVector, bool>> loaded;
    for (const CGrassEntity* g : world->grass) loaded.emplace_back(g->GetCell(), g->longevity);
    EXPECT_EQ(loaded, ferns);
    EXPECT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            return !sleeper->inHut;
        },
        300.0f))
        << dbg() << ScreensNow();
    EXPECT_GT(sleeper->tiredness, 6.99f);
}

}  // namespace

// The shaman sent to the built camp from afar lights it. From the north-east
// his path ends beside the work cell but farther than near from where he is
// to stand, and from there the path to it is empty; a click beside the
// camp's picture on its own cell names the camp too. Each case on a camp
// built anew. (The way from where he starts: the fire task's test.)
TEST_F(NeedsEndToEndTest, TheShamanSentToTheCampFromAnywhereLightsIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->Cargo.AddWood(100);
    player->Cargo.AddStones(100);
    CObject* site = world->GetObjectAt(80, 52);
    ASSERT_NE(site, nullptr);
    ASSERT_EQ(site->GetType(), CAMP_BASIS_1);
    const hgeVector at = site->cell;
    CHumanEntity* shaman = FirstMember([](const CHumanEntity* h) { return h->IsShaman(); });
    ASSERT_NE(shaman, nullptr);

    struct Case {
        const char* what;
        hgeVector from;
        bool onFootprint;
    };
    const Case cases[] = {
        {"from the north-east, on the fire pit", hgeVector(101, 20), false},
        {"from the north-east, beside the picture on the footprint", hgeVector(101, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* camp = dynamic_cast<CCampEntity*>(FinishSite(at, CAMP));
        ASSERT_NE(camp, nullptr);
        shaman->ClearCommands();
        shaman->MoveToCell(c.from);
        for (CHumanEntity* h : world->humans) h->SetSelected(h == shaman);
        world->CenterViewOn(camp->cell * 20.0f);
        Frames(2);
        if (c.onFootprint) {
            // The camp's own cell holds its type; a point of it where the
            // picture is clear is on the footprint only.
            bool clear = false;
            float x = 0, y = 0;
            for (int dy = 1; dy < 20 && !clear; dy += 2)
                for (int dx = 1; dx < 20 && !clear; dx += 2) {
                    x = world->GetAbsoluteX() + camp->cell.x * 20 + dx;
                    y = world->GetAbsoluteY() + camp->cell.y * 20 + dy;
                    hge_test::SetMouse(x, y);
                    Frames(1);
                    clear = std::none_of(world->objects.begin(), world->objects.end(),
                                         [](CObject* o) { return o->IsMouseOver(); }) &&
                            std::none_of(world->humans.begin(), world->humans.end(),
                                         [](CHumanEntity* h) { return h->IsMouseOverBody(); });
                }
            ASSERT_TRUE(clear) << "a point of the camp's cell off its picture";
            ClickAt(x, y);
        } else {
            ClickOnPit(camp);
        }
        ASSERT_TRUE(HasOrder(shaman, FIRE_CAMP)) << "idea " << (shaman->idea ? shaman->idea->key : "none");
        EXPECT_TRUE(RunUntil([&] { return camp->HasFire(); }, 60.0f))
            << "the shaman stands at (" << shaman->cell.x << ", " << shaman->cell.y << ")";
    }
}
