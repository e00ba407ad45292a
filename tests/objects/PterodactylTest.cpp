/*
 * Checks the flying pterodactyl, the nests it drops gold into and the flight of a taken gold piece
 * to the score, all inside a running test world. A bird works from its command queue: a WALK_STATE
 * order carries it along a row, and at the end of the pass it gets either a LAY_EGG_STATE order
 * for a free nest or another WALK_STATE order. Gold reaches a nest through that order, through
 * PutGold or through a load, and a click turns it into a separate entity that pays on arrival.
 * Tests read internal fields between short runs of the clock, so the order of runs and checks
 * matters.
 */
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "world/CTerrainScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CGoldPterodactylEntity.h"
#include "objects/CNestPterodactlyEntity.h"
#include "objects/CPterodactylEntity.h"
#include "world/CNet.h"
#include "world/SCommand.h"

#include <tinyxml.h>

using namespace hud_test;

namespace {

// Starts from a world without its own wildlife, so the birds and nests seen by a check are those
// the test made. The view sits at (0, 0).
class PterodactylTest : public IslandGameTest {
protected:
    std::string ExtraResources() const override {
        return "Animation \"PterodactylAnimFly\" { texture = \"sheet\" rect = 16, 0, 8, 8 frames = 2 fps = 10 "
               "mode = FORWARD,LOOP }\n"
               "Sprite \"PterodactylPart\" { texture = \"sheet\" rect = 16, 0, 8, 8 }\n"
               // The task button's plate, in the screen's top left corner.
               "Sprite \"BgTaskBttn\" { texture = \"sheet\" rect = 0, 0, 32, 16 }\n";
    }

    void SetUp() override {
        IslandGameTest::SetUp();
        world->KillWildlife();
        world->SetViewPosition(hgeVector(0, 0));
        Describe(PTERODACTYL_NEST, PTERODACTYL_NEST, {"X"});
        // A fixed seed makes the randomly chosen rows the same on each run.
        engine->hge->Random_Seed(7);
    }

    // EXPECT is used because gtest's ASSERT macros need a function returning void; a failed cast
    // is reported here and null goes back to the caller.
    CNestPterodactlyEntity* Nest(int i, int j) {
        CObject* made = world->CreateObject(PTERODACTYL_NEST, hgeVector(i, j), false);
        auto* nest = dynamic_cast<CNestPterodactlyEntity*>(made);
        EXPECT_NE(nest, nullptr);
        return nest;
    }

    // At the cell's pixel point, flying towards the target on a pass.
    CPterodactylEntity* Pterodactyl(const hgeVector& at, const hgeVector& target) {
        // Cell and pixel position are separate fields and both must be set: 20 pixels make a cell,
        // so cell (60, 20) is pixel (1200, 400).
        CPterodactylEntity* p = world->AddPterodactyl();
        p->SetPosition(at.x * 20, at.y * 20);
        p->cell = at;
        p->AddCommand(SCommand(0, WALK_STATE, target));
        return p;
    }

    // -1 stands for an empty queue, so a comparison with a state fails cleanly instead of reading
    // a missing front order.
    static int FrontState(const CPterodactylEntity* p) {
        return p->commands.empty() ? -1 : p->commands.front()->state;
    }

    // A left click with the mouse on the nest's opaque half ("Sheet": hot
    // spot (2, 3), columns 16 and on opaque).
    void ClickNest(const CNestPterodactlyEntity* nest, float dy = 0) {
        // Subtracting the hot spot (2, 3) gives the sprite's top left corner; adding (20, 8) lands
        // in column 20, beyond column 16 where the opaque half begins. The press and the release
        // are separate frames of 0.1 s, so a click also moves the game on by 0.2 s.
        const float mx = nest->GetAbsoluteX() - 2 + 20, my = nest->GetAbsoluteY() - 3 + 8 + dy;
        Frame(mx, my, {{HGEK_LBUTTON, true}}, 0.1f);
        Frame(mx, my, {{HGEK_LBUTTON, false}}, 0.1f);
    }
};

}  // namespace

// StartNextPass is called directly, without running the clock, so the single order in the queue is
// exactly what it chose. Past an end the bird turns back on a random row; over the island it
// carries on along its own row.
TEST_F(PterodactylTest, PassesRunBetweenTheEndsAndTurnBackOnARandomRow) {
    struct Case {
        const char* what;
        float x, y, facing;
        float targetX;
        bool newRow;
    };
    // Facing -1 means towards larger x. A bird at x 170 has therefore run off the east end and is
    // sent to -10, while one at x 60 with the same facing still flies on to 170.
    const Case cases[] = {
        {"beyond the east end", 170, 30, -1, -10, true},
        {"beyond the west end", -10, 30, 1, 170, true},
        {"over the island facing west", 60, 30, 1, -10, false},
        {"over the island facing east", 60, 30, -1, 170, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPterodactylEntity* p = world->AddPterodactyl();
        p->cell = hgeVector(c.x, c.y);
        p->SetPosition(c.x * 20, c.y * 20);
        p->SetScaleX(c.facing);
        p->StartNextPass();
        ASSERT_EQ(p->commands.size(), 1u);
        const SCommand& order = *p->commands.front();
        EXPECT_EQ(order.state, WALK_STATE);
        EXPECT_EQ(order.target.x, c.targetX);
        if (c.newRow) {
            EXPECT_GE(order.target.y, 0);
            EXPECT_LE(order.target.y, 100);
            // A new row changes the bird's height at once, not during the flight: row 30 would put
            // y at 600 straight away.
            EXPECT_FLOAT_EQ(p->y, order.target.y * 20) << "jumps to the new row";
        } else {
            EXPECT_EQ(order.target.y, c.y);
            EXPECT_FLOAT_EQ(p->y, c.y * 20);
        }
    }
}

// While a flight is under way, GetCell already gives its destination, (70, 20), and a further
// FlyTo changes nothing.
TEST_F(PterodactylTest, FliesAtAHundredPixelsASecondFacingItsWayAndIgnoresANewTargetMidFlight) {
    CPterodactylEntity* p = Pterodactyl(hgeVector(60, 20), hgeVector(70, 20));
    // The order is only queued by the helper; a short run is needed before the flight object
    // exists.
    Run(0.2f);
    ASSERT_NE(p->flight, nullptr);
    EXPECT_EQ(p->GetFacing(), -1.0f) << "towards larger x";
    EXPECT_FLOAT_EQ(p->flight->speed, 100.0f);
    p->FlyTo(hgeVector(0, 0));
    EXPECT_EQ(p->GetCell(), hgeVector(70, 20));
    EXPECT_EQ(p->body->y, -70.0f);
    EXPECT_EQ(p->shadow->y, 70.0f);
    // The colour is ARGB: black at alpha 0x70, that is 112 of 255 or about 44 per cent.
    EXPECT_EQ(p->shadow->colour, 0x70000000u);
    EXPECT_FLOAT_EQ(p->shadow->hscale, 0.8f);
    // 200 px at 100 px/s: there after 2 s, then on east along its row.
    Run(2.2f);
    EXPECT_GE(p->x, 1400.0f);
    EXPECT_EQ(FrontState(p), WALK_STATE);
    EXPECT_EQ(p->commands.front()->target, hgeVector(170, 20));
}

// Each bird stands on its own target, so its pass ends almost at once and both look for a nest in
// the same short run. The nest must go to a single bird, otherwise both would fly to lay in it.
TEST_F(PterodactylTest, OnlyOneOfTwoPassEndsTakesTheFreeNestAndNoneWhenAllHoldGold) {
    for (bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "every nest holds gold" : "one free nest");
        world->Reset();
        CNestPterodactlyEntity* nest = Nest(30, 30);
        if (gold) nest->PutGold(false);
        CPterodactylEntity* a = Pterodactyl(hgeVector(170, 10), hgeVector(170, 10));
        CPterodactylEntity* b = Pterodactyl(hgeVector(-10, 40), hgeVector(-10, 40));
        Run(0.2f);
        // Counts layers instead of naming one, since which of the two birds wins is not part of
        // the rule.
        const int layers = (FrontState(a) == LAY_EGG_STATE) + (FrontState(b) == LAY_EGG_STATE);
        EXPECT_EQ(layers, gold ? 0 : 1);
        EXPECT_EQ((FrontState(a) == WALK_STATE) + (FrontState(b) == WALK_STATE), gold ? 2 : 1);
    }
}

// Follows one piece of gold from the bird to its resting place, then through a save into a second
// nest. Loaded gold has no fall to play, so it must appear at once without a drop effect.
TEST_F(PterodactylTest, TheGoldDropsIntoTheNestAndRestsThereOrLoadsInPlace) {
    CNestPterodactlyEntity* nest = Nest(30, 30);
    // Target and start are the same cell, which ends the pass at once and sends the bird to the
    // nest.
    CPterodactylEntity* p = Pterodactyl(hgeVector(40, 10), hgeVector(40, 10));
    Run(0.3f);
    ASSERT_EQ(FrontState(p), LAY_EGG_STATE);
    EXPECT_FLOAT_EQ(p->y, 600.0f) << "drops to the nest's row";
    // Waits up to 10 s and stops at the first step on which the nest has gold, so that the fall is
    // still running when drop is checked below.
    for (int n = 0; n < 100 && !nest->HasGold(); ++n) Run(0.1f);
    ASSERT_TRUE(nest->HasGold());
    EXPECT_EQ(FrontState(p), WALK_STATE) << "on west along the nest's row";
    EXPECT_EQ(p->commands.front()->target, hgeVector(-10, 30));
    EXPECT_NE(nest->drop, nullptr);
    Run(2.0f);
    EXPECT_EQ(nest->drop, nullptr) << "a finished fall is forgotten";
    // The fall ends at (35, 15), whereas gold set by a load lies at (30, 20); the two places
    // differ and both are checked.
    EXPECT_FLOAT_EQ(nest->gold->x, 35.0f);
    EXPECT_FLOAT_EQ(nest->gold->y, 15.0f);

    TiXmlElement saved("object");
    nest->Save(&saved);
    EXPECT_STREQ(saved.Attribute("eggs"), "1");
    CNestPterodactlyEntity* other = Nest(50, 50);
    other->Load(&saved);
    ASSERT_TRUE(other->HasGold());
    EXPECT_EQ(other->drop, nullptr);
    EXPECT_FLOAT_EQ(other->gold->x, 30.0f);
    EXPECT_FLOAT_EQ(other->gold->y, 20.0f);
    saved.RemoveAttribute("eggs");
    other->Load(&saved);
    EXPECT_FALSE(other->HasGold()) << "no \"eggs\": free";
}

// The checks stand on both sides of the 3 s mark: still quiet at 2.8 s, sparkling at 3.2 s.
TEST_F(PterodactylTest, TheGoldSparklesEveryThreeSeconds) {
    CNestPterodactlyEntity* nest = Nest(30, 30);
    nest->PutGold(false);
    ASSERT_NE(nest->sparkle, nullptr);
    Run(2.8f);
    EXPECT_FALSE(nest->sparkle->moveParticles);
    Run(0.4f);
    EXPECT_TRUE(nest->sparkle->moveParticles);
}

// Ownership of the reward passes from the nest to a flying entity at the click, and experience
// rises by 3 only when that entity finishes and disappears. A refused click must leave the gold in
// the nest and create no flying entity.
TEST_F(PterodactylTest, AClickTakesTheGoldWhichPaysThreeWhenItArrives) {
    struct Case {
        const char* what;
        bool fall, usesHints, mapHintPending, inHud;
        bool taken;
    };
    // A pending map hint blocks the click only together with usesHints; the last two cases differ
    // in that flag alone.
    const Case cases[] = {
        {"lying gold", false, false, false, false, true},
        {"still falling", true, false, false, false, false},
        {"the mouse in the HUD band", false, false, false, true, false},
        {"the map's hint still to come for a hint user", false, true, true, false, false},
        {"the map's hint pending but no hints used", false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->Reset();
        Player()->use_hint = c.usesHints;
        world->pendingHints.clear();
        if (c.mapHintPending) world->pendingHints.push_back(HINT_FAST_MAP_QUICKLY_GO);
        // Row 24 is pixel y 480, low enough for the mouse to be over the HUD band; row 10 is well
        // above it.
        CNestPterodactlyEntity* nest = Nest(10, c.inHud ? 24 : 10);
        nest->PutGold(c.fall);
        Run(0.1f);
        const int before = Player()->experience;
        ClickNest(nest);
        EXPECT_EQ(nest->HasGold(), !c.taken);
        auto* flying = Find<CGoldPterodactylEntity>();
        EXPECT_EQ(flying != nullptr, c.taken);
        if (!flying) continue;
        EXPECT_EQ(Player()->experience, before) << "not at the click";
        // The flight lasts 2.5 s. With at most 0.2 s gone in the click, 2.2 s more makes 2.4 s at
        // most, still unpaid; a further 0.4 s makes at least 2.6 s.
        Run(2.2f);
        EXPECT_EQ(Player()->experience, before);
        Run(0.4f);
        EXPECT_EQ(Player()->experience, before + 3);
        EXPECT_EQ(Find<CGoldPterodactylEntity>(), nullptr);
    }
}

// The flight follows a cubic Bezier curve sampled into 20 keys. The first is the start itself and
// the last is at 0.95 of the curve, so the path ends a little before the target.
TEST_F(PterodactylTest, TheFlightCurvesToTheScoreAndStopsShortAtItsLastKey) {
    const hgeVector s(200, 300), t = CGoldPterodactylEntity::Target();
    EXPECT_EQ(t, hgeVector(530, 572));
    auto* gold = new CGoldPterodactylEntity(s);
    Manager()->Add(gold);
    // The track constants count from 1 and the array from 0, hence the - 1.
    const auto& xs = gold->flight->tracks[CAnimationEffector::TRACK_X - 1];
    const auto& ys = gold->flight->tracks[CAnimationEffector::TRACK_Y - 1];
    ASSERT_EQ(xs.size(), 20u);
    // B(0.95) with P1 = s + (200, 50) and P2 = (t.x + (s.x - t.x) / 3, t.y).
    const float u = 0.95f, v = 0.05f;
    const hgeVector p1(400, 350), p2(420, 572);
    // Here b is about (514.1, 570.4), some 16 pixels left of the target (530, 572). Its time is
    // 0.95 * 2.5 = 2.375 s.
    const hgeVector b = s * (v * v * v) + p1 * (3 * u * v * v) + p2 * (3 * u * u * v) + t * (u * u * u);
    EXPECT_NEAR(xs.back()->value, b.x, 0.01f);
    EXPECT_NEAR(ys.back()->value, b.y, 0.01f);
    EXPECT_FLOAT_EQ(xs.back()->time, 2.375f);
    EXPECT_EQ(xs.front()->value, 200.0f);
    EXPECT_FLOAT_EQ(gold->flight->duration, 2.5f) << "the shrink runs to 2.5 s";
    // Below the target the curve bends the other way.
    EXPECT_LT(CGoldPterodactylEntity::CreateFlight(gold->trail, hgeVector(200, 590))
                  ->tracks[CAnimationEffector::TRACK_Y - 1][1]
                  ->value,
              590.0f);
}

// A click on the gold closes the hint panel at once, but the hint stays pending until the panel
// has gone, so the pending list is checked only after another second.
TEST_F(PterodactylTest, TakingTheGoldClosesTheNestHintWhenItIsShowing) {
    CNestPterodactlyEntity* nest = Nest(10, 10);
    nest->PutGold(false);
    world->pendingHints = {HINT_NEST_GOLD};
    CHintGlobalScreen* panel = world->ShowFastHint(HINT_NEST_GOLD, "TEXT_HINT_NEST_GOLD", hgeVector(0, -25), false,
                                                   nest->cell * 20, hgeVector(0, 0));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(world->GetActiveHint(), panel);
    Run(1.0f);
    ClickNest(nest);
    EXPECT_FALSE(nest->HasGold());
    EXPECT_EQ(world->GetActiveHint(), nullptr);
    Run(1.0f);
    EXPECT_FALSE(world->IsHintPending(HINT_NEST_GOLD)) << "shown once the panel has gone";
}

// Both nests are 10 cells from (10, 10), which makes the order of creation the tie-breaker. Once
// SetupNewGame has filled both, the search has no nest to offer and returns false.
TEST_F(PterodactylTest, ANewGameFillsEveryNestAndTheSearchSkipsFullNestsTakingTheFirstOfEquals) {
    CNestPterodactlyEntity* a = Nest(20, 10);
    CNestPterodactlyEntity* b = Nest(10, 20);
    hgeVector cell;
    ASSERT_TRUE(world->net->FindNearestPterodactylNest(hgeVector(10, 10), cell));
    EXPECT_EQ(cell, a->GetCell()) << "equal distances: the first made";
    a->PutGold(false);
    ASSERT_TRUE(world->net->FindNearestPterodactylNest(hgeVector(10, 10), cell));
    EXPECT_EQ(cell, b->GetCell());
    world->SetupNewGame();
    EXPECT_TRUE(a->HasGold());
    EXPECT_TRUE(b->HasGold());
    EXPECT_FALSE(world->net->FindNearestPterodactylNest(hgeVector(10, 10), cell));
}

// Saves a bird in the middle of its flight and loads it into a second one, then lets both fly side
// by side to show that the copy really moves and has the same goal.
TEST_F(PterodactylTest, AMidFlightSaveResumesFromTheSamePointTowardsTheSameCell) {
    CPterodactylEntity* p = Pterodactyl(hgeVector(60, 20), hgeVector(20, 20));
    Run(1.05f);
    TiXmlElement list("Pterodactyl");
    ASSERT_TRUE(p->Save(&list));
    const TiXmlElement* e = list.FirstChildElement("ptero");
    ASSERT_NE(e, nullptr);
    CPterodactylEntity* q = world->AddPterodactyl();
    ASSERT_TRUE(q->Load(e));
    // Written as decimal text: equal to the text's precision.
    EXPECT_NEAR(q->GetAbsoluteX(), p->GetAbsoluteX(), 0.01f);
    EXPECT_NEAR(q->GetAbsoluteY(), p->GetAbsoluteY(), 0.01f);
    EXPECT_EQ(q->GetCell(), p->GetCell());
    EXPECT_EQ(q->GetFacing(), p->GetFacing());
    ASSERT_NE(q->flight, nullptr);
    Run(1.0f);
    // The new flight takes its first step a frame later (10 px at 0.1 s).
    EXPECT_NEAR(q->x, p->x, 10.01f) << "flying on together";
    // Two seconds at 100 px/s lead from x 1200 to about 1000; a loaded bird that merely hung in
    // the air would still be near 1100.
    EXPECT_LT(q->x, 1030.0f);

    // Each of these attributes is required. The element is copied anew for each round, so exactly
    // one attribute is missing at a time.
    for (const char* missing : {"scr_x", "scr_y", "pos_map_x", "pos_map_y", "scaleX"}) {
        SCOPED_TRACE(missing);
        TiXmlElement broken(*e);
        broken.RemoveAttribute(missing);
        EXPECT_FALSE(world->AddPterodactyl()->Load(&broken));
    }
}
