// Gophers in a running game: the cells they block, their activities, their
// moves out of the player's view, and their part of the island file.
#include "hud/IslandGameFixture.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "objects/CGopherEntity.h"
#include "objects/GopherPositions.h"

#include <tinyxml.h>

using namespace hud_test;

namespace {

// The tests put gophers on an emptied island, drive them through Update, OnTimer or whole frames,
// and compare the result with the grid's cell types, the body's animation and the saved XML, which
// this helper turns into one string. Three things are shared between the gophers and the tests:
// the cells, the list of places a gopher may move to, and HGE's random generator. Several tests
// seed that generator, let the gopher draw, then seed it again and make the same draws by hand, so
// the number and order of draws are part of what is checked. Reset empties the list of places, so
// places are added after it.
std::string Print(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

class GopherTest : public IslandGameTest {
protected:
    // Two frames of 8 x 8 at 10 fps, the hot spot off the centre so that a
    // mirror shows.
    std::string ExtraResources() const override {
        std::string script;
        // NOLOOP matters: the animation stops at its last frame, and a stopped animation is what
        // makes Update choose the next activity.
        for (const char* name : {"MouseAnimSeek", "MouseAnimGetUp", "MouseAnimEat"})
            script += std::string("Animation \"") + name +
                      "\" { texture = \"sheet\" rect = 16, 0, 8, 8 frames = 2 fps = 10 mode = FORWARD,NOLOOP "
                      "hotspot = 2, 3 }\n";
        return script;
    }

    void SetUp() override {
        IslandGameTest::SetUp();
        // Only the gophers and places a test makes, on open land.
        world->Reset();
        // A fixed view settles which cells are on screen: those near the origin are, while 100, 10
        // is not.
        world->SetViewPosition(hgeVector(0, 0));
    }

    int Type(int i, int j) const { return world->GetCellType(i, j); }

    HGE* Hge() const { return engine->hge; }

    // The document Save writes, its "Main".
    std::string GopherPrint() const {
        // The document is built in memory, so the part about gophers can be compared without
        // writing a file.
        TiXmlDocument doc;
        world->BuildSaveDocument(doc);
        return Print(*doc.FirstChildElement("Base")->FirstChildElement("Main")->FirstChildElement("Gopher"));
    }
};

TEST_F(GopherTest, BlocksItsCellAndTheLeftNeighbourWhicheverWayItFaces) {
    struct Case {
        const char* name;
        hgeVector at;
        float facing;
        std::vector<std::pair<int, int>> marked, free;
    };
    const Case cases[] = {
        {"facing right", {10, 5}, 1.0f, {{9, 5}, {10, 5}}, {{11, 5}, {8, 5}}},
        {"facing left", {10, 5}, -1.0f, {{9, 5}, {10, 5}}, {{11, 5}, {8, 5}}},
        {"left neighbour off the grid", {0, 5}, 1.0f, {{0, 5}}, {{1, 5}}},
        {"half scale marks nothing", {10, 5}, 0.5f, {}, {{9, 5}, {10, 5}, {11, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->Reset();
        // The gopher starts elsewhere and is then moved, so the clearing of its old marks is
        // tested together with the new ones.
        CGopherEntity* gopher = world->AddGopher(hgeVector(30, 30));
        gopher->SetFacing(c.facing);
        gopher->SetCell(c.at);
        for (auto [i, j] : c.marked) EXPECT_EQ(Type(i, j), GOPHER) << i << "," << j;
        for (auto [i, j] : c.free) EXPECT_EQ(Type(i, j), NONE) << i << "," << j;
        // The old cells are compared only for a full scale of 1 or -1, the scales at which a move
        // marks cells.
        if (c.facing == 1.0f || c.facing == -1.0f) {
            EXPECT_EQ(Type(29, 30), NONE) << "the old cells are cleared";
            EXPECT_EQ(Type(30, 30), NONE);
        }
        // The order still belongs to the first cell: 30 / 10 + 30 * 0.0001 = 3.003. SetCell alone
        // does not change it, while a move by the timer does.
        EXPECT_FLOAT_EQ(gopher->order, 30.0f / 10 + 30 * 0.0001f) << "members' factor, at construction";
    }
}

// The two gophers mark 9 and 10, and 11 and 12, so their marks touch. Leaving 10, 5 also clears
// the cell on its right, which takes the neighbour's mark at 11 with it. The rock at 9, 6 shows
// that a cell of another type is left as it is.
TEST_F(GopherTest, AMoveClearsOnlyGopherMarksIncludingANeighboursOnTheRight) {
    CGopherEntity* left = world->AddGopher(hgeVector(10, 5));
    world->AddGopher(hgeVector(12, 5));
    world->cells.At(9, 6).type = IMPASSABILITY;
    ASSERT_EQ(Type(11, 5), GOPHER);
    left->SetCell(hgeVector(40, 40));
    EXPECT_EQ(Type(9, 5), NONE);
    EXPECT_EQ(Type(10, 5), NONE);
    EXPECT_EQ(Type(11, 5), NONE) << "the neighbour's left mark goes with it";
    EXPECT_EQ(Type(12, 5), GOPHER);
    EXPECT_EQ(Type(9, 6), IMPASSABILITY);
    EXPECT_EQ(Type(39, 40), GOPHER);
    EXPECT_EQ(Type(40, 40), GOPHER);
}

TEST_F(GopherTest, ActivitiesFollowTheTableAgainstTheSeededDraws) {
    CGopherEntity* gopher = world->AddGopher(hgeVector(20, 20));
    ASSERT_EQ(gopher->GetActivity(), STAMP);
    EXPECT_FALSE(gopher->visible) << "only the body is drawn";
    EXPECT_TRUE(gopher->body->visible);
    Hge()->Random_Seed(77);
    std::vector<int> seen;
    for (int n = 0; n < 300; ++n) {
        EXPECT_TRUE(gopher->body->animation->IsPlaying());
        // With the animation still playing this call must neither change the activity nor draw a
        // random number, or the replay below would fall out of step.
        gopher->Update(0.0f);  // still playing: nothing changes
        // Stopping by hand stands for the animation's end, so 300 changes need no game time.
        gopher->body->animation->Stop();
        gopher->Update(0.0f);
        seen.push_back(gopher->GetActivity());
    }
    // The same seed gives the same numbers again, so the table below has to draw exactly when the
    // gopher did.
    Hge()->Random_Seed(77);
    int activity = STAMP;
    int eatAgain = 0, eats = 0;
    for (int n = 0; n < 300; ++n) {
        // Stamping goes on in three of four draws. Getting up leads to eating without a draw,
        // eating ends in one of six draws, and ducking leads back to stamping without a draw.
        if (activity == STAMP) activity = Hge()->Random_Int(0, 3) == 0 ? CURTSEY_UP : STAMP;
        else if (activity == CURTSEY_UP) activity = EAT_STATE;
        else if (activity == EAT_STATE) {
            ++eats;
            activity = Hge()->Random_Int(0, 5) == 0 ? CURTSEY_DOWN : EAT_STATE;
            eatAgain += activity == EAT_STATE;
        } else activity = STAMP;
        ASSERT_EQ(seen[n], activity) << "step " << n;
    }
    // These two checks make sure the run really covered eating. With five draws of six repeating
    // it, more than half is a wide margin.
    EXPECT_GT(eats, 20);
    EXPECT_GT(eatAgain, eats / 2);
}

TEST_F(GopherTest, DuckingPlaysGetUpBackwardsOnlyAndEachActivityItsOwnAnimation) {
    CGopherEntity* gopher = world->AddGopher(hgeVector(20, 20));
    struct Case {
        void (CGopherEntity::*play)();
        int mode;
    };
    for (const Case& c : {Case{&CGopherEntity::PlaySeek, HGEANIM_FWD}, Case{&CGopherEntity::PlayGetUp, HGEANIM_FWD},
                          Case{&CGopherEntity::PlayEat, HGEANIM_FWD}, Case{&CGopherEntity::PlayDuckDown, HGEANIM_REV}}) {
        (gopher->*c.play)();
        ASSERT_NE(gopher->body->animation, nullptr);
        // The body owns the animation it plays, so a change to its mode or hot spot stays with
        // this gopher.
        EXPECT_TRUE(gopher->body->ownsAnimation);
        EXPECT_EQ(gopher->body->animation->GetMode(), c.mode);
        EXPECT_TRUE(gopher->body->animation->IsPlaying());
    }
    // Backwards from the last frame to the first, then it stops.
    gopher->PlayDuckDown();
    // There are two frames, numbered 0 and 1, so playing backwards starts at 1.
    EXPECT_EQ(gopher->body->animation->GetFrame(), 1);
    // At 10 fps each step of 0.1 s is one frame, so five steps are more than the two frames need.
    for (int n = 0; n < 5; ++n) gopher->body->animation->Update(0.1f);
    EXPECT_EQ(gopher->body->animation->GetFrame(), 0);
    EXPECT_FALSE(gopher->body->animation->IsPlaying());
}

TEST_F(GopherTest, FacingMirrorsTheHotSpotAndANewActivityStartsFromTheResourcesOwn) {
    CGopherEntity* gopher = world->AddGopher(hgeVector(20, 20));
    // The animation is looked up at each call, because a new activity replaces it and a kept
    // pointer would go stale.
    auto hot = [&] {
        float hx = 0, hy = 0;
        gopher->body->animation->GetHotSpot(&hx, &hy);
        return hgeVector(hx, hy);
    };
    EXPECT_EQ(hot(), hgeVector(2, 3));
    gopher->SetFacing(-1.0f);
    EXPECT_EQ(gopher->GetScaleX(), -1.0f);
    // The frame is 8 wide, so the mirrored hot spot is 8 - 2 = 6, and its y stays 3. Mirroring a
    // second time would give 2 again, which is why setting the same facing must do nothing.
    EXPECT_EQ(hot(), hgeVector(6, 3));
    gopher->SetFacing(-1.0f);
    EXPECT_EQ(hot(), hgeVector(6, 3)) << "the same facing changes nothing";
    gopher->body->animation->Stop();
    gopher->Update(0.0f);
    EXPECT_EQ(hot(), hgeVector(2, 3)) << "a fresh copy";
    EXPECT_EQ(gopher->GetScaleX(), -1.0f);
    EXPECT_EQ(Type(19, 20), GOPHER) << "the facing moves no mark";
    EXPECT_EQ(Type(20, 20), GOPHER);
}

// Each case runs the move event once and then checks both the place and the number of random
// draws. A gopher on screen or an empty list costs no draw, a blocked or visible place costs one
// per try up to nine, and a successful move adds one for the facing.
TEST_F(GopherTest, MovesOnlyOutOfViewToAFreeListedPlaceWithinNineDraws) {
    struct Case {
        const char* name;
        hgeVector start;
        std::vector<hgeVector> positions;
        // Cells made rock before the event.
        std::vector<hgeVector> blocked;
        bool moves;
        int draws;  // of the list, before the facing draw
    };
    const hgeVector far(100, 80), other(120, 60);
    const Case cases[] = {
        {"on screen stays", {10, 5}, {far}, {}, false, 0},
        {"empty list stays", {100, 10}, {}, {}, false, 0},
        {"every draw blocked: nine tries", {100, 10}, {far, other}, {far, other}, false, 9},
        {"every entry on screen: nine tries", {100, 10}, {{5, 5}, {6, 8}}, {}, false, 9},
        {"a free entry is taken", {100, 10}, {far}, {}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->Reset();
        world->SetViewPosition(hgeVector(0, 0));
        // Places are added after Reset, which empties the list. The rocks are also set before the
        // gopher is made, so its event finds them.
        for (const hgeVector& p : c.positions) AddGopherPosition(p);
        for (const hgeVector& b : c.blocked) world->cells.At(int(b.x), int(b.y)).type = IMPASSABILITY;
        CGopherEntity* gopher = world->AddGopher(c.start);
        Hge()->Random_Seed(5);
        gopher->OnTimer(CGopherEntity::kTimerId, CGopherEntity::kMoveEvent);
        // The next number of the generator shows how many were used before it: one draw more or
        // less in the event would give a different value below.
        const int next = Hge()->Random_Int(0, 1000000);
        // The same draws made by hand.
        Hge()->Random_Seed(5);
        int facing = 0;
        for (int n = 0; n < c.draws; ++n) Hge()->Random_Int(0, int(c.positions.size()) - 1);
        // The facing is drawn after the place, 1 for right and 0 for left, and only if the gopher
        // moves.
        if (c.moves) facing = Hge()->Random_Int(0, 1) != 0 ? 1 : -1;
        EXPECT_EQ(next, Hge()->Random_Int(0, 1000000)) << "the number of draws";
        const hgeVector expected = c.moves ? c.positions[0] : c.start;
        EXPECT_EQ(gopher->GetCell(), expected);
        // A cell is 20 units wide, so cell 100, 80 lies at 2000, 1600.
        EXPECT_EQ(gopher->x, expected.x * 20);
        EXPECT_EQ(gopher->y, expected.y * 20);
        EXPECT_EQ(Type(int(expected.x), int(expected.y)), GOPHER);
        if (c.moves) {
            EXPECT_EQ(gopher->GetScaleX(), float(facing));
            EXPECT_EQ(Type(int(c.start.x), int(c.start.y)), NONE);
            // A move by the timer also renews the drawing order: for cell 100, 80 it is 8 + 0.01 =
            // 8.01.
            EXPECT_FLOAT_EQ(gopher->order, expected.y / 10 + expected.x * 0.0001f);
        }
        // Other timers and events are not its moves.
        gopher->OnTimer(CGopherEntity::kTimerId, 100);
        gopher->OnTimer(7, CGopherEntity::kMoveEvent);
        EXPECT_EQ(gopher->GetCell(), expected);
    }
}

TEST_F(GopherTest, TheTimerMovesAGopherOutOfViewEverySixtySeconds) {
    AddGopherPosition(hgeVector(100, 80));
    CGopherEntity* gopher = world->AddGopher(hgeVector(120, 10));
    // The first run ends at 59 s and the second at 60.5 s, so the move has to fall between them.
    Run(59.0f, 0.5f);
    EXPECT_EQ(gopher->GetCell(), hgeVector(120, 10));
    Run(1.5f, 0.5f);
    EXPECT_EQ(gopher->GetCell(), hgeVector(100, 80));
}

TEST_F(GopherTest, AnIslandWithGophersLoadsAndSavesTheSameAndKeepsTheSeaCorner) {
    // A gopher created at 0, 0 and moved afterwards would mark this cell and then clear it to
    // NONE, and the sea would be lost.
    world->cells.At(0, 0).type = DEEP_WATER;
    AddGopherPosition(hgeVector(20, 20));
    AddGopherPosition(hgeVector(40, 22));
    world->AddGopher(hgeVector(20, 20));
    world->AddGopher(hgeVector(40, 22))->SetFacing(-1.0f);
    EXPECT_EQ(GopherPrint(),
              "<Gopher><gopher x=\"20\" y=\"20\" scaleX=\"1\" /><gopher x=\"40\" y=\"22\" scaleX=\"-1\" />"
              "<VecPositionTools><pos x=\"20\" y=\"20\" /><pos x=\"40\" y=\"22\" /></VecPositionTools></Gopher>");
    const std::string path = folder.File("gophers.xml");
    ASSERT_TRUE(world->Save(path));
    // The state is captured before loading, because Load replaces the gophers and places it
    // describes.
    TiXmlDocument before;
    world->BuildSaveDocument(before);
    ASSERT_TRUE(world->Load(path));
    TiXmlDocument after;
    world->BuildSaveDocument(after);
    EXPECT_EQ(Print(*before.FirstChildElement("Base")->FirstChildElement("Main")),
              Print(*after.FirstChildElement("Base")->FirstChildElement("Main")));
    ASSERT_EQ(world->gophers.size(), 2u);
    EXPECT_EQ(world->gophers[1]->GetScaleX(), -1.0f);
    // The position follows from the cell: 40 * 20 = 800.
    EXPECT_EQ(world->gophers[1]->x, 800.0f);
    EXPECT_EQ(Type(0, 0), DEEP_WATER) << "no gopher is made at the corner first";
    EXPECT_EQ(Type(39, 22), GOPHER);
    EXPECT_EQ(Type(19, 20), GOPHER);
}

TEST_F(GopherTest, TheReaderSkipsAGopherWithoutACellAndLoadsAnOddScaleAsOne) {
    world->AddGopher(hgeVector(20, 20));
    world->AddGopher(hgeVector(30, 20));
    world->AddGopher(hgeVector(40, 20));
    TiXmlDocument doc;
    world->BuildSaveDocument(doc);
    TiXmlElement* main = doc.FirstChildElement("Base")->FirstChildElement("Main");
    TiXmlElement* first = main->FirstChildElement("Gopher")->FirstChildElement("gopher");
    // The first gopher loses its x and the second gets a scale of 0, while the third stays as it
    // was for comparison.
    first->RemoveAttribute("x");
    first->NextSiblingElement("gopher")->SetAttribute("scaleX", "0");
    TiXmlElement* base = doc.FirstChildElement("Base");
    // The checksum is computed over "Main", which has just been edited, so the old element is
    // taken out and a new one is computed after the last change.
    base->RemoveChild(base->FirstChildElement("crc"));
    auto* crc = new TiXmlElement("crc");
    crc->LinkEndChild(new TiXmlText(std::to_string(ComputeXmlChecksum(*main)).c_str()));
    // The parent element owns the new one from here on.
    base->LinkEndChild(crc);
    const std::string path = folder.File("odd.xml");
    ASSERT_TRUE(doc.SaveFile(path.c_str()));
    // The log is emptied so that the counts below cover this Load alone.
    hge_test::ClearLog();
    ASSERT_TRUE(world->Load(path));
    // Three were saved and one is skipped, so the former second gopher is now at index 0.
    ASSERT_EQ(world->gophers.size(), 2u);
    EXPECT_EQ(world->gophers[0]->GetCell(), hgeVector(30, 20));
    EXPECT_EQ(world->gophers[0]->GetScaleX(), 1.0f);
    EXPECT_EQ(Type(29, 20), GOPHER);
    int skipped = 0, scaled = 0;
    for (const std::string& line : hge_test::LogLines()) {
        skipped += line.find("\"gopher\" without") != std::string::npos;
        scaled += line.find("\"scaleX\" of \"0\" loads as 1") != std::string::npos;
    }
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(scaled, 1);
}

TEST_F(GopherTest, ResetKillsTheGophersAndEmptiesTheirLists) {
    AddGopherPosition(hgeVector(20, 20));
    CGopherEntity* gopher = world->AddGopher(hgeVector(20, 20));
    world->Reset();
    // The pointer can still be read here, because Reset marks the gopher and its body as dead and
    // does not free them at once.
    EXPECT_TRUE(gopher->dead);
    EXPECT_TRUE(gopher->body->dead);
    EXPECT_TRUE(world->gophers.empty());
    EXPECT_TRUE(GopherPositions().empty());
    EXPECT_EQ(Type(20, 20), NONE);
}

}  // namespace
