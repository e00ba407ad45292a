/*
 * Exercises the stable with its gate, lasso post and nest, and the dinosaurs and members that use
 * them. The main chain runs through shared state: a member spends 20 bananas to bait the decoy,
 * the bait draws a dinosaur into the pen, its meal shuts the gate, and it lays in the nest and
 * opens the gate again. The gate is both a flag and a row of cells in the world's grid, where
 * dinosaurs also mark the area they stand on. Longer behaviour is played in small steps until a
 * condition holds, with a limit so that a failing run still ends.
 */
#include "objects/StableDinoFixture.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "objects/CDinoEntity.h"
#include "objects/CLassoEntity.h"
#include "objects/CNestEntity.h"
#include "objects/CStableEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/CSkinesEntity.h"
#include "tribe/body/CBodyDinoEntity.h"
#include "world/CNet.h"
#include "world/SCommand.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <tinyxml.h>

using namespace hud_test;

namespace {

class StableDinoTest : public objects_test::StableDinoFixture {
protected:
    // The default anchor (40, 20) fixes the cells used throughout these tests: the pen covers x
    // 23..35, y 23..34, and the gate lies just below it in row 35.
    CStableEntity* MakeStable(const hgeVector& anchor = hgeVector(40, 20)) {
        auto* stable = dynamic_cast<CStableEntity*>(world->CreateObject(STABLE, anchor, false));
        EXPECT_NE(stable, nullptr);
        return stable;
    }

    // Cells are stored as float vectors, while the grid is addressed by whole numbers.
    int CellType(const hgeVector& c) const { return world->GetCellType(int(c.x), int(c.y)); }
};

}  // namespace

// The world keeps a pointer to its stable, which must be set on creation and cleared on removal,
// or later lookups would reach a deleted object.
TEST_F(StableDinoTest, TheStableScansItsPenAndGateAndIsTheWorldsStable) {
    CStableEntity* stable = MakeStable();
    EXPECT_EQ(world->stable, stable);
    EXPECT_EQ(stable->barrierCells.size(), 3u);
    EXPECT_EQ(stable->penCells.size(), 13u * 12u);
    // Anchor (40, 20) at footprint (21, 0): the gate runs (27..29, 35).
    EXPECT_EQ(stable->barrierCells.front(), hgeVector(27, 35));
    EXPECT_TRUE(stable->IsInside(hgeVector(23, 23)));
    EXPECT_FALSE(stable->IsInside(hgeVector(22, 23))) << "the wall";
    EXPECT_EQ(stable->GetLasso()->GetDecoyCell(), hgeVector(26, 33));
    EXPECT_EQ(stable->GetNest()->GetApproachCell(), hgeVector(30, 25));
    EXPECT_EQ(world->FindObjectOfType(STABLE), stable);
    EXPECT_TRUE(Player()->GetLevelProgress(MAGIC_PLACE_ANIMALS)->open);

    struct Case {
        bool open;
        int type;
    };
    // Shutting the gate makes its three cells impassable and opening it sets them back to NONE;
    // this is what path finding sees.
    for (const Case& c : {Case{false, IMPASSABILITY}, Case{true, NONE}}) {
        SCOPED_TRACE(c.open);
        stable->SetBarrier(c.open);
        for (const hgeVector& cell : stable->barrierCells) EXPECT_EQ(CellType(cell), c.type);
        EXPECT_EQ(stable->IsBarrierOpen(), c.open);
    }
    world->RemoveObjectAt(hgeVector(40, 20));
    EXPECT_EQ(world->stable, nullptr);
}

// The flag changes at once, but the bar takes two seconds to follow, from angle 0 when shut to -1
// when open. An order given during a swing is not lost: it starts after the current swing has
// ended.
TEST_F(StableDinoTest, TheBarSwingsOpenAndShutOverTwoSecondsAfterTheFlag) {
    CStableEntity* stable = MakeStable();
    Run(0.3f);
    EXPECT_LT(stable->barrier->angle, 0.0f) << "a new stable swings open";
    Run(2.0f);
    EXPECT_FLOAT_EQ(stable->barrier->angle, -1.0f) << "ends exactly on its last key";
    stable->SetBarrier(false);
    Run(1.0f);
    EXPECT_GT(stable->barrier->angle, -1.0f);
    stable->SetBarrier(true);  // during the swing: waits for its end
    // 1.0 s plus 1.2 s is just past the two-second closing swing, so the bar is at 0 and the
    // waiting opening swing has yet to show.
    Run(1.2f);
    EXPECT_FLOAT_EQ(stable->barrier->angle, 0.0f);
    Run(2.2f);
    EXPECT_FLOAT_EQ(stable->barrier->angle, -1.0f);
}

// Loads each set of attributes into a fresh stable, then saves it and compares. Absent attributes
// fall back to the state of a new stable, and the save writes them out in full.
TEST_F(StableDinoTest, SaveAndLoadKeepBarrierBaitAndEgg) {
    struct Case {
        const char* what;
        const char* attributes;
        bool open, bait, egg;
    };
    const Case cases[] = {
        {"all set", "state_barrier='0' decoy='1' eggs='1'", false, true, true},
        {"open and empty", "state_barrier='1' decoy='0' eggs='0'", true, false, false},
        {"missing attributes: open, unbaited, empty", "", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->Reset();
        CStableEntity* stable = MakeStable();
        TiXmlDocument doc;
        // The state lies in a child element named stable, not on the object element itself; Load
        // gets the outer element and Save adds the same child.
        doc.Parse((std::string("<object i='40' j='20' id='35'><stable ") + c.attributes + "/></object>").c_str());
        stable->Load(doc.RootElement());
        EXPECT_EQ(stable->IsBarrierOpen(), c.open);
        // The grid must follow the loaded flag, otherwise a shut gate could be walked through
        // after a load.
        EXPECT_EQ(CellType(stable->barrierCells[0]), c.open ? NONE : IMPASSABILITY);
        EXPECT_EQ(stable->GetLasso()->HasBait(), c.bait);
        EXPECT_EQ(stable->GetNest()->HasEgg(), c.egg);
        Run(0.5f);
        EXPECT_EQ(stable->barrier->angle < 0.0f, c.open) << "a closed stable does not swing";

        TiXmlElement saved("object");
        stable->Save(&saved);
        const TiXmlElement* own = saved.FirstChildElement("stable");
        ASSERT_NE(own, nullptr);
        EXPECT_STREQ(own->Attribute("state_barrier"), c.open ? "1" : "0");
        EXPECT_STREQ(own->Attribute("decoy"), c.bait ? "1" : "0");
        EXPECT_STREQ(own->Attribute("eggs"), c.egg ? "1" : "0");
    }
}

// The stable is made while the lasso is still locked, so the decoy starts hidden; the world's
// notice that the tool has opened must then reach the existing stable.
TEST_F(StableDinoTest, TheDecoyShowsOnlyForTheLasso) {
    Player()->SetTool(TOOLS_LASSO, false);
    CStableEntity* stable = MakeStable();
    EXPECT_TRUE(stable->GetLasso()->IsHidden());
    world->OnToolOpened(TOOLS_LASSO);
    EXPECT_FALSE(stable->GetLasso()->IsHidden());
}

TEST_F(StableDinoTest, FacingFollowsTheStep) {
    CDinoEntity* dino = world->AddDinosaur(hgeVector(10, 10), 1);
    ASSERT_NE(dino, nullptr);
    struct Case {
        int dx, dy, facing;
    };
    // The third number is the facing: 0 left, 1 right, 2 up, 3 down, 4 and 5 up to the left and
    // right, 6 and 7 down to the left and right. Rows grow downwards, so dy 1 is down. No step at
    // all counts as down.
    const Case cases[] = {{1, 1, 7}, {1, 0, 1}, {1, -1, 5}, {-1, 1, 6}, {-1, 0, 0},
                          {-1, -1, 4}, {0, 1, 3}, {0, -1, 2}, {0, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(dino->GetDirection(hgeVector(5, 5), hgeVector(5.0f + c.dx, 5.0f + c.dy)), c.facing);
    }
    // The middle of the cell's bottom edge: 10 * 20 + 10 = 210 and 10 * 20 + 20 = 220.
    EXPECT_EQ(dino->GetCellScreenPosition(), hgeVector(210, 220));
    // A dinosaur marks the 3 x 3 cells round its own; these two are opposite corners of that area.
    EXPECT_EQ(world->GetCellType(9, 9), DINO);
    EXPECT_EQ(world->GetCellType(11, 11), DINO);
    EXPECT_FALSE(dino->visible);
}

// A dinosaur's 3 x 3 marks share the grid with rock and the gate, so a step may clear only cells
// that still read DINO.
TEST_F(StableDinoTest, MovingClearsOnlyItsOwnMarks) {
    CDinoEntity* dino = world->AddDinosaur(hgeVector(10, 10), 1);
    // A barrier shut over a corner of the area stays shut after the step.
    world->cells.At(9, 9).type = IMPASSABILITY;
    // The area moves from x 9..11 to x 10..12. Cell (9, 10) falls free, (12, 11) is newly marked,
    // and (9, 9) keeps the value written over it.
    dino->MoveToCell(hgeVector(11, 10));
    EXPECT_EQ(world->GetCellType(9, 9), IMPASSABILITY);
    EXPECT_EQ(world->GetCellType(9, 10), NONE);
    EXPECT_EQ(world->GetCellType(12, 11), DINO);
    // The path search counts its own marks free and writes nothing.
    SPathBuffer path;
    world->cells.At(10, 9).type = IMPASSABILITY;
    EXPECT_TRUE(world->net->FindDinoPath(hgeVector(11, 10), hgeVector(11, 20), path));
    EXPECT_EQ(world->GetCellType(10, 9), IMPASSABILITY);
    EXPECT_EQ(world->GetCellType(11, 10), DINO);

    // Centred on (11, 11) the area ends at row 12; centred on (11, 12) it reaches row 13 and meets
    // the rock at (12, 13).
    EXPECT_TRUE(dino->CanStepTo(hgeVector(11, 11)));
    world->cells.At(12, 13).type = IMPASSABILITY;
    EXPECT_FALSE(dino->CanStepTo(hgeVector(11, 12)));
    // Removal works from a corner of the marked area, not just from the centre cell (11, 10), and
    // takes the marks away with the dinosaur.
    EXPECT_TRUE(world->RemoveDinosaurAt(hgeVector(12, 11)));
    EXPECT_EQ(world->GetCellType(11, 10), NONE);
    EXPECT_TRUE(world->dinosaurs.empty());
}

// The mover is created when the walk order starts, so the clock has to run briefly before its
// speed can be read.
TEST_F(StableDinoTest, SpeedByKind) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        world->Reset();
        CDinoEntity* dino = world->AddDinosaur(hgeVector(10, 10), kind);
        dino->AddCommand(SCommand(1, WALK_STATE, hgeVector(20, 10)));
        Run(0.3f);
        EXPECT_FLOAT_EQ(dino->mover->speed, kind == 2 ? 35.0f : 75.0f);
    }
}

// Of several saved orders the last alone survives a load; here the walk to (30, 12) replaces the
// order before it.
TEST_F(StableDinoTest, ALoadedDinoKeepsItsLastOrder) {
    CDinoEntity* dino = world->AddDinosaur(hgeVector(10, 10), 1);
    TiXmlDocument doc;
    doc.Parse("<dino x='10' y='10' type='1'><commands><com HumanState='6'/><com HumanState='0' "
              "pos_x='30' pos_y='12'/></commands></dino>");
    dino->Load(doc.RootElement());
    ASSERT_EQ(dino->commands.size(), 1u);
    EXPECT_EQ(dino->commands[0]->state, WALK_STATE);
    EXPECT_EQ(dino->commands[0]->target, hgeVector(30, 12));
    TiXmlElement saved("dino");
    dino->Save(&saved);
    EXPECT_STREQ(saved.Attribute("x"), "10");
    EXPECT_STREQ(saved.Attribute("type"), "1");
    EXPECT_NE(saved.FirstChildElement("commands")->FirstChildElement("com"), nullptr);
}

// Plays the whole lure from bait to egg. The gate has to be shut while the dinosaur eats, which
// lasts only part of the run, so it is looked for after each step and remembered in a flag.
TEST_F(StableDinoTest, ABaitedDecoyLuresADinoThatShutsTheGateLaysAndLeaves) {
    Player()->SetTool(TOOLS_LASSO, true);
    CStableEntity* stable = MakeStable();
    // Below the gate, outside the pen.
    CDinoEntity* dino = world->AddDinosaur(hgeVector(28, 40), 1);
    stable->GetLasso()->PutBait();
    // The lure writes its warning rows to the game log.
    ScratchFolder folder;
    const std::string keptLog = GetHtmlLog()->GetFileName();
    // The log is sent to a scratch file so that its rows can be read back; the earlier file name
    // is put back at the end of the test.
    GetHtmlLog()->SetFileName(folder.File("Log.html"));
    GetHtmlLog()->WriteHeader();
    bool closedDuringMeal = false;
    bool egg = false;
    // At most 3000 steps of 0.05 s, that is 150 s of game time.
    for (int step = 0; step < 3000 && !egg; ++step) {
        Run(0.05f, 0.05f);
        if (dino->activity == FEED_GROUND && dino->HasCommand(GO_IN_DECOY_STATE) && !stable->IsBarrierOpen())
            closedDuringMeal = true;
        egg = stable->GetNest()->HasEgg();
    }
    ASSERT_TRUE(egg);
    EXPECT_TRUE(closedDuringMeal);
    EXPECT_FALSE(stable->GetLasso()->HasBait()) << "eaten";
    EXPECT_TRUE(stable->IsBarrierOpen()) << "opened after laying";
    // The loop stops on the step in which the egg appears, so the dinosaur still stands where it
    // laid.
    EXPECT_EQ(dino->GetCell(), stable->GetNest()->GetApproachCell());
    EXPECT_TRUE(dino->HasCommand(WALK_STATE)) << "walks away";
    const std::string log = folder.Read("Log.html");
    for (const char* row : {"FIND DINO", "AddCommandDecoy", "Create command GO_IN_DECOY_STATE"}) {
        SCOPED_TRACE(row);
        EXPECT_NE(log.find(row), std::string::npos);
    }
    EXPECT_EQ(log.find("CreateCommandExploreIsland"), std::string::npos) << "the way to the decoy was open";
    GetHtmlLog()->SetFileName(keptLog);
}

namespace {

// A member (the shaman, so a taken skin finds a new place) next to the stable.
class StablePickUpTest : public StableDinoTest {
protected:
    void SetUp() override {
        StableDinoTest::SetUp();
        Describe(kFoodDepot, HUT_DEPOT_EAT, {"XG"});
        stable = MakeStable();
        Run(2.5f);  // the new stable's bar has swung open
    }

    // The id is always 1, which is why tests that make several members in turn remove human 1
    // between rounds.
    CHumanEntity* Member(const hgeVector& cell) {
        CHumanEntity* h = world->AddHuman(cell, 1, 20, false, SAppearance(), "A", -1);
        h->SetShaman(true);
        return h;
    }

    // GiveCommand takes the pointer by reference; whatever it leaves in there is deleted on
    // return. The result tells whether the order was accepted.
    bool Order(CHumanEntity* h, int state, const hgeVector& target) {
        auto order = std::make_unique<SCommand>(1, state, target);
        return h->GiveCommand(order);
    }

    // Steps until the member straightens up or drops its orders.
    void UntilPickedUp(CHumanEntity* h) {
        // Stops on CURTSEY_UP, when the member rises from its bow with the goods in hand, or on an
        // empty queue. The limit is 600 steps of 0.05 s, or 30 s.
        for (int n = 0; n < 600 && h->activity != CURTSEY_UP && !h->commands.empty(); ++n) Run(0.05f, 0.05f);
    }

    static constexpr int kFoodDepot = 960;
    CStableEntity* stable = nullptr;
};

// Skins are taken where they lie; the nest's egg by a member bowing on any
// cell where nothing else lies.
TEST_F(StablePickUpTest, SkinsAreTakenWhereTheyLieAndTheNestEggWhereverTheMemberBows) {
    struct Case {
        const char* what;
        int state;
        hgeVector skin, egg, target;
        int gathered;
        float amount;
    };
    const hgeVector eggCell = hgeVector(30, 25);
    // A cell of (-1, -1) means that the case has no skin or no egg. In the last case the member
    // bows at (31, 26), diagonally next to the egg cell (30, 25), and still gets the egg.
    const Case cases[] = {
        {"skins on the cell", CURTSEY_SKINS, hgeVector(60, 60), hgeVector(-1, -1), hgeVector(60, 60), CURTSEY_SKINS,
         5.0f},
        {"the egg on the egg cell", CURTSEY_EGGS, hgeVector(-1, -1), eggCell, eggCell, CURTSEY_EGGS, 20.0f},
        {"next to the egg cell: the nest's egg all the same", CURTSEY_EGGS, hgeVector(-1, -1), eggCell,
         hgeVector(31, 26), CURTSEY_EGGS, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSkinesEntity* skin = nullptr;
        if (c.skin.x >= 0) {
            skin = world->AddSkins();
            skin->SetCell(c.skin);
        }
        if (c.egg.x >= 0) stable->GetNest()->PutEgg();
        // Starts two cells below the target, so the walk is short and the pick-up falls within the
        // step limit.
        CHumanEntity* h = Member(c.target + hgeVector(0, 2));
        ASSERT_TRUE(Order(h, c.state, c.target));
        UntilPickedUp(h);
        EXPECT_EQ(h->StructGather::state, c.gathered);
        EXPECT_FLOAT_EQ(h->StructGather::amount, c.amount);
        if (skin) {
            EXPECT_NE(skin->GetCell(), c.skin) << "turned up elsewhere at once";
        }
        if (c.egg.x >= 0) {
            EXPECT_EQ(stable->GetNest()->HasEgg(), c.gathered == NONE_STATE);
        }
        if (c.gathered == NONE_STATE) {
            EXPECT_TRUE(h->commands.empty()) << "the question";
        }
        // The stable and the world are shared by all cases, so the member and a possibly remaining
        // egg are cleared away for the next one.
        world->RemoveHuman(1);
        stable->GetNest()->TakeEgg();
        Run(0.1f);
    }
}

// Too few bananas: the member says so over its head and the order ends.
TEST_F(StablePickUpTest, TheDecoyWithTooFewBananasIsRefusedWithTheIdea) {
    // One short of the 20 that a bait costs.
    Player()->Cargo.Banans = 19;
    ASSERT_NE(world->CreateObject(kFoodDepot, hgeVector(20, 44), false), nullptr);
    CHumanEntity* h = Member(hgeVector(22, 46));
    ASSERT_TRUE(Order(h, GATHER_BANAN_FOR_DECOY, stable->GetCell()));
    Run(0.2f, 0.05f);
    EXPECT_TRUE(h->commands.empty());
    ASSERT_NE(h->idea, nullptr);
    EXPECT_EQ(h->idea->key, "IdeasNoEatBanan");
    // A refused order must not take anything from the store.
    EXPECT_FLOAT_EQ(Player()->Cargo.Banans, 19.0f);
}

// Compares a completed chain with one whose stable disappears halfway. The bananas are gone only
// if the decoy was baited: 40 becomes 20 in the first round and is still 40 at the end of the
// second.
TEST_F(StablePickUpTest, TheBaitChainTakesTwentyBananasAndBaitsTheDecoy) {
    // The round that removes the stable comes last, because SetUp makes just one for the whole
    // test.
    for (bool stableStays : {true, false}) {
        SCOPED_TRACE(stableStays ? "the stable stays" : "the stable goes while the member bows");
        Player()->Cargo.Banans = 40;
        ASSERT_NE(world->CreateObject(kFoodDepot, hgeVector(20, 44), false), nullptr);
        CHumanEntity* h = Member(hgeVector(22, 46));
        ASSERT_TRUE(Order(h, GATHER_BANAN_FOR_DECOY, stable->GetCell()));
        for (int n = 0; n < 600 && h->activity != CURTSEY_UP; ++n) Run(0.05f, 0.05f);
        ASSERT_EQ(h->activity, CURTSEY_UP);
        if (!stableStays) {
            world->RemoveObjectAt(hgeVector(40, 20));
            // The object has been removed, so the pointer is cleared; the loop below tests it
            // before asking for the bait.
            stable = nullptr;
        }
        // Ends when the decoy is baited or the member has no orders left, whichever comes first.
        for (int n = 0; n < 1200 && !h->commands.empty() && !(stable && stable->GetLasso()->HasBait()); ++n)
            Run(0.05f, 0.05f);
        EXPECT_FLOAT_EQ(Player()->Cargo.Banans, stableStays ? 20.0f : 40.0f);
        if (stableStays) {
            EXPECT_TRUE(stable->GetLasso()->HasBait());
            EXPECT_FALSE(h->HasCommand(CREATE_DECOY_STATE));
        } else {
            EXPECT_TRUE(h->commands.empty());
        }
        // Takes away the member and the depot, so that the next round can create both again under
        // the same id and at the same cell.
        world->RemoveHuman(1);
        world->RemoveObjectAt(hgeVector(20, 44));
    }
}

// Nothing on the island is called a decoy: the egg task says which thing it
// is and where (the post stands at the pen's
// gate), that baiting it uses up 20 bananas, and that the one egg the nest
// gives counts 20 in the store.
TEST(StableTexts, TheStableAndTheEggTaskLeadANewcomerToTheDecoy) {
    CStringManager strings;
    // Reads the game's real English text from the source tree, so changing the wording there can
    // fail this test.
    strings.Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    struct Case {
        const char* key;
        std::vector<const char*> words;
    } cases[] = {
        {"TASK_10_HINT", {"decoy", "lasso post", "pen's gate", "takes 20 bananas", "counts 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const char* text = strings.GetString(c.key);
        // Must stop here on null, since building a std::string from a null pointer is undefined.
        ASSERT_NE(text, nullptr);
        // The search is literal and case-sensitive: each phrase has to stand in the hint exactly
        // as written here.
        for (const char* word : c.words) EXPECT_NE(std::string(text).find(word), std::string::npos) << word;
    }
}

}  // namespace

namespace {

// A dinosaur shut in by its meal that finds no way to the nest opens the
// gate as it wanders off: with the gate left shut no member and no other
// dinosaur could reach the decoy again, and the eggs' task would never end.
TEST_F(StableDinoTest, ADinoShutInWithNoWayToTheNestOpensTheGate) {
    // The dinosaur is given the laying order directly, skipping the meal, and the way to the nest
    // is blocked before the order is acted on. It must then drop the order and open the gate.
    CStableEntity* stable = MakeStable();
    const hgeVector egg = stable->GetNest()->GetApproachCell();
    CDinoEntity* dino = world->AddDinosaur(hgeVector(28, 33), 1);
    // Shut by hand, as the meal would leave it. The ring below starts two cells from the dinosaur,
    // because the cells at distance one belong to its own 3 x 3 area; it covers x 25..31, y
    // 30..36, with the nest's cell (30, 25) outside.
    stable->SetBarrier(false);
    // A ring of rock round the dinosaur.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (std::max(std::abs(dx), std::abs(dy)) >= 2)
                world->SetCellType(hgeVector(28.0f + float(dx), 33.0f + float(dy)), IMPASSABILITY);
    dino->AddCommand(SCommand(0, LAY_EGG_STATE, egg));
    Run(0.2f, 0.05f);
    EXPECT_FALSE(dino->HasCommand(LAY_EGG_STATE));
    EXPECT_TRUE(stable->IsBarrierOpen());
}

}  // namespace
