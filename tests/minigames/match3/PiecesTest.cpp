/*
 * Runs single pieces, cells, stones, texts and a path trail through headless frames and checks
 * what they report and when, mostly without a board. A test hands a new entity to Add, which hangs
 * it under one root and enters it in the manager, then starts an animation and steps frames until
 * the shared recorder holds a report. TimeToReport stops as soon as the recorder holds anything,
 * so a test that waits again for a fresh report clears it first.
 */
#include "Match3TestSupport.h"

#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "minigames/match3/CAimItem.h"
#include "minigames/match3/CCasualItem.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CPathTrail.h"
#include "minigames/match3/CTextMatch3Entity.h"

#include <algorithm>
#include <functional>

using namespace match3_test;

namespace {

// Records every report of cells and pieces with the game time it came at.
class Reports : public CCellListener, public CItemListener {
public:
    void OnCellVanished(int x, int y) override { Add("vanished", x, y); }
    void OnCellAppeared(int x, int y) override { Add("cell appeared", x, y); }
    void OnItemAppeared(int x, int y) override { Add("appeared", x, y); }
    void OnItemMoved(int x, int y) override { Add("moved", x, y); }
    void OnItemDestroyed(int x, int y) override { Add("destroyed", x, y); }
    // Makes one line of text from a report, so a test compares kind, place and order at once: a
    // move to column 2, row 3 becomes "moved 2,3".
    void Add(const std::string& what, int x, int y) {
        events.push_back(what + " " + std::to_string(x) + "," + std::to_string(y));
        times.push_back(now);
    }
    std::vector<std::string> events;
    std::vector<float> times;
    float now = 0;
};

// The members are public because the lambdas in the case table reach them through a PiecesTest
// reference, which protected access would not allow.
class PiecesTest : public Match3Test {
public:
    template <typename T>
    T* Add(T* e) {
        e->AttachTo(&root);
        Manager()->Add(e);
        return e;
    }
    // Steps until the first report, at most 5 s; the game time it came at.
    float TimeToReport() {
        // The clock moves before the frame does, so a report from the first frame is timed 0.01 s.
        // With no report the loop gives up at about 5 s, far over the times the tests expect.
        for (reports.now = 0; reports.now < 5.0f && reports.events.empty();) {
            reports.now += kStep;
            Frame();
        }
        return reports.now;
    }

    CEntity root;
    Reports reports;
};

}  // namespace

TEST_F(PiecesTest, AnimationsEndAtTheirKeyTimes)
{
    struct Case {
        const char* what;
        float expected;
        std::function<void(PiecesTest&)> start;
    };
    // A vanish takes its delay off the 2 s run, and at most 0.95 of it, so 1.5 and 2.0 both end at
    // 2.0 - 0.95 = 1.05 s. The fly-in adds its delay instead: 0.7 + 0.3 = 1 s.
    const Case cases[] = {
        {"vanish without delay", 2.0f, [](PiecesTest& t) { t.Add(new CCellEntity(&t.reports, 1, 1))->Vanish(0.0f); }},
        {"vanish with delay 1.5 ends sooner", 1.05f,
         [](PiecesTest& t) { t.Add(new CCellEntity(&t.reports, 1, 1))->Vanish(1.5f); }},
        {"vanish with delay 2.0 counts as 0.95", 1.05f,
         [](PiecesTest& t) { t.Add(new CCellEntity(&t.reports, 1, 1))->Vanish(2.0f); }},
        {"cell fly-in", 0.7f + 0.3f, [](PiecesTest& t) { t.Add(new CCellEntity(&t.reports, 1, 1))->Appear(0.3f); }},
        {"new piece appears early", 0.4f,
         [](PiecesTest& t) { t.Add(new CCasualItem(&t.reports, 1, 1, 'a', "unit"))->Appear(-0.1f); }},
        {"straight move", 0.2f, [](PiecesTest& t) { t.Add(new CCasualItem(&t.reports, 1, 1, 'a', "unit"))->Move('R'); }},
        {"diagonal move", 0.24f,
         [](PiecesTest& t) { t.Add(new CCasualItem(&t.reports, 1, 1, 'a', "unit"))->Move('>'); }},
        {"tiger move", 0.5f, [](PiecesTest& t) { t.Add(new CCrabItem(&t.reports, 1, 1))->Move('U'); }},
        {"destroy", 0.5f, [](PiecesTest& t) { t.Add(new CCasualItem(&t.reports, 1, 1, 'a', "unit"))->Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reports.events.clear();
        c.start(*this);
        const float t = TimeToReport();
        // The effector joins the update a frame late, stops in the frame after its end,
        // and its owner sees that a frame later.
        EXPECT_GE(t, c.expected - 0.001f);
        // Those three late frames make 0.03 s; the other 0.005 s takes up the rounding of a time
        // summed in small steps.
        EXPECT_LE(t, c.expected + 0.035f);
        Frames(2);
    }
}

TEST_F(PiecesTest, MoveReportsTheCellReachedAndUpdatesTheGridPosition)
{
    // Both diagonals lead down a row: '<' from (2, 2) ends at (1, 3), '>' at (3, 3). An unknown
    // letter such as '?' leaves the piece in its cell, yet the move still runs and reports.
    const struct {
        char direction;
        int x, y;
    } cases[] = {{'L', 1, 2}, {'R', 3, 2}, {'U', 2, 1}, {'D', 2, 3}, {'<', 1, 3}, {'>', 3, 3}, {'?', 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.direction));
        reports.events.clear();
        auto* piece = Add(new CCasualItem(&reports, 2, 2, 'a', "unit"));
        piece->Move(c.direction);
        // No frame has run yet: the grid position changes when the move starts, while the report
        // comes at its end.
        EXPECT_EQ(c.x, piece->gridX);
        EXPECT_EQ(c.y, piece->gridY);
        TimeToReport();
        ASSERT_EQ(1u, reports.events.size());
        EXPECT_EQ("moved " + std::to_string(c.x) + "," + std::to_string(c.y), reports.events[0]);
        EXPECT_FLOAT_EQ(c.x * 50.0f, piece->x);
        EXPECT_FLOAT_EQ(c.y * 50.0f, piece->y);
        piece->Kill();
    }
}

TEST_F(PiecesTest, FinishNearlyDoneCompletesOnlyPastNinetyFivePercent)
{
    auto* piece = Add(new CCasualItem(&reports, 2, 2, 'a', "unit"));
    piece->Move('D');
    // The animation's clock is set by hand and no frame runs in this test, so a report can come
    // only from the direct calls. At exactly 95 % the move goes on.
    piece->moveAnimation->time = 0.95f * piece->moveAnimation->duration;
    piece->FinishNearlyDone();
    EXPECT_TRUE(reports.events.empty());
    EXPECT_NE(nullptr, piece->moveAnimation);

    piece->moveAnimation->time = 0.96f * piece->moveAnimation->duration;
    piece->FinishNearlyDone();
    EXPECT_EQ(std::vector<std::string>{"moved 2,3"}, reports.events);
    EXPECT_EQ(nullptr, piece->moveAnimation);
    EXPECT_FLOAT_EQ(150.0f, piece->y);

    // A nearly destroyed piece reports and kills itself.
    piece->Destroy();
    // 0.49 s of the 0.5 s a destroy takes is 98 %, over the limit. The report names (2, 3), the
    // cell the finished move led to.
    piece->destroyAnimation->time = 0.49f;
    piece->FinishNearlyDone();
    EXPECT_EQ("destroyed 2,3", reports.events.back());
    EXPECT_TRUE(piece->dead);
}

TEST_F(PiecesTest, ChainsBreakOneHitAtATimeBeforeThePieceCanGo)
{
    auto* piece = Add(new CLockItem(&reports, 1, 1, 'a', "unit"));
    piece->AddSecondChain();
    piece->AddSecondChain();
    // What the piece shows before each hit: kind 5 with two chains, 4 with one, 1 when free. The
    // second AddSecondChain adds nothing, as two hits are enough to free the piece and the third
    // starts the destroy.
    const struct {
        int kind;
        bool free;
    } steps[] = {{5, false}, {4, false}, {1, true}};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE("after hit " + std::to_string(hit));
        EXPECT_EQ(steps[hit].kind, piece->GetKind());
        EXPECT_EQ(steps[hit].free, piece->CanSwap());
        EXPECT_EQ(steps[hit].free, piece->CanFall());
        EXPECT_EQ(nullptr, piece->destroyAnimation);
        piece->marked = true;
        piece->Hit();
        EXPECT_FALSE(piece->marked);
        Frame();
    }
    EXPECT_EQ(2, Played("LockOpen"));
    EXPECT_NE(nullptr, piece->destroyAnimation);
}

TEST_F(PiecesTest, ChainBreaksEvenWhileThePieceAnimates)
{
    auto* piece = Add(new CLockItem(&reports, 1, 1, 'a', "unit"));
    piece->Appear(0.0f);
    piece->marked = true;
    // The chain takes the hit although the piece is still appearing; a piece without a chain
    // refuses it, as the next test shows.
    piece->Hit();
    EXPECT_EQ(1, piece->GetKind());
    EXPECT_FALSE(piece->marked);
}

TEST_F(PiecesTest, HitOnAMovingOrAppearingPieceDoesNothing)
{
    for (bool moving : {true, false}) {
        SCOPED_TRACE(moving ? "moving" : "appearing");
        auto* piece = Add(new CCasualItem(&reports, 1, 1, 'a', "unit"));
        if (moving)
            piece->Move('D');
        else
            piece->Appear(0.0f);
        piece->marked = true;
        piece->Hit();
        EXPECT_EQ(nullptr, piece->destroyAnimation);
        // A hit that takes effect clears the mark; here it stays set, which tells the refusal from
        // a taken hit.
        EXPECT_TRUE(piece->marked);
        piece->Kill();
    }
}

TEST_F(PiecesTest, DestroyCutsAnAppearShortWithoutItsReport)
{
    auto* piece = Add(new CCasualItem(&reports, 1, 1, 'a', "unit"));
    piece->Appear(0.0f);
    Frames(5);
    piece->Destroy();
    EXPECT_EQ(nullptr, piece->appearAnimation);
    TimeToReport();
    // TimeToReport stops at the first report, so an "appeared" let through by the cut would be
    // found here.
    EXPECT_EQ(std::vector<std::string>{"destroyed 1,1"}, reports.events);
}

TEST_F(PiecesTest, AStoneBreaksOnce)
{
    auto* stone = Add(new CStoneEntity(nullptr, "StoneSprite", '1', "wood"));
    stone->Destroy();
    // Kept to show that the second Destroy makes no new burst and leaves this pointer as it was.
    CParticleEntity* explosion = stone->explosion;
    stone->Destroy();
    Frame();
    EXPECT_EQ(1, Played("StoneDes"));
    EXPECT_TRUE(stone->dead);
    EXPECT_EQ(explosion, stone->explosion);
    // The burst outlives the stone and ends after a second.
    EXPECT_FALSE(explosion->dead);
    RunFor(1.05f);
    // Looked up by address alone, since the burst may already be deleted.
    EXPECT_TRUE(std::find(Manager()->entities.begin(), Manager()->entities.end(), static_cast<CEntity*>(explosion)) ==
                Manager()->entities.end());
}

TEST_F(PiecesTest, WinningsTextFadesInAndOutWhileItRises20Pixels)
{
    auto* text = Add(new CTextMatch3Entity("+1 x"));
    text->SetPosition(0, 100);
    text->StartRise();
    // The waits add up, so the rows are read at 0, 1, 1.9 and 2.05 s. The rise is 10 px a second:
    // 1.9 s gives 100 - 19 = 81. The fade takes the second half: 0.9 s into it, 1 - 0.9 = 0.1 is
    // left.
    const struct {
        const char* what;
        float after;
        float alpha;
        float y;
        bool risen;
    } cases[] = {
        {"at its start: faint", 0.0f, 0.2f, 100.0f, false},
        {"after 1 s: opaque", 1.0f, 1.0f, 90.0f, false},
        {"after 1.9 s: fading", 0.9f, 0.1f, 81.0f, false},
        {"after 2 s: gone, 20 px up", 0.15f, 0.0f, 80.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunFor(c.after);
        EXPECT_NEAR(c.alpha, text->alpha, 0.03f);
        EXPECT_NEAR(c.y, text->y, 0.3f);
        EXPECT_EQ(c.risen, text->HasRisen());
    }
}

// The text is drawn white, faint at first, centred on its place: the test
// font draws its "+" and its space.
TEST_F(PiecesTest, WinningsTextIsWhiteAndCentredOnItsPlace)
{
    auto* text = Add(new CTextMatch3Entity("+1 x"));
    text->SetPosition(200, 100);
    text->StartRise();
    hge_test::ClearDraws();
    text->Render();
    float left = 1e9f, right = -1e9f;
    int quads = 0;
    for (const auto& d : hge_test::Draws()) {
        if (d.kind != hge_test::DrawRecord::Quad) continue;
        ++quads;
        // Alpha 0x33 is 51 of 255, the 0.2 a rising text starts with.
        EXPECT_EQ(0x33FFFFFFu, d.quad.v[0].col);
        left = std::min(left, d.quad.v[0].x);
        right = std::max(right, d.quad.v[2].x);
    }
    // Without a quad the two limits would still hold their start values and their middle would
    // mean nothing.
    ASSERT_GT(quads, 0);
    EXPECT_FLOAT_EQ(200.0f, (left + right) / 2);
}

TEST_F(PiecesTest, ChestOpensAndTigerFacesItsWalk)
{
    auto* chest = Add(new CAimItem(&reports, 1, 1));
    EXPECT_FALSE(chest->CanSwap() || chest->CanFall());
    EXPECT_EQ(3, chest->GetKind());
    chest->Open();
    Frame();
    EXPECT_TRUE(chest->opened);
    EXPECT_EQ(1, Played("ChestOpn"));

    auto* tiger = Add(new CCrabItem(&reports, 2, 2));
    EXPECT_EQ(2, tiger->GetKind());
    tiger->Move('L');
    // A walk to the left mirrors the picture as soon as the move starts; the next move must turn
    // it back.
    EXPECT_FLOAT_EQ(-1.0f, tiger->animation->hscale);
    TimeToReport();
    tiger->Move('D');
    EXPECT_FLOAT_EQ(1.0f, tiger->animation->hscale);
}

TEST_F(PiecesTest, PathTrailFollowsThePathAndDiesWhenItsParticlesAreGone)
{
    match3_test::ReportLog log;
    auto* field = new CReplaceField("ReplaceField", &log);
    Manager()->Add(field);
    field->SetSize(3, 1);
    for (int x = 0; x < 3; ++x) field->CreateCell(x, 0);
    field->GetCell(0, 0)->pathChar = 'R';
    field->GetCell(1, 0)->pathChar = 'R';
    auto* trail = new CPathTrail(0, 0);
    trail->AttachTo(field);
    Manager()->Add(trail);
    ASSERT_NE(nullptr, trail->particles);
    ASSERT_NE(nullptr, trail->particles->system);
    auto lives = [this](CEntity* e) {
        return std::find(Manager()->entities.begin(), Manager()->entities.end(), e) != Manager()->entities.end();
    };
    Frames(2);
    // The trail's particle file comes with the generated data.
    ASSERT_TRUE(lives(trail));
    // cellX is the cell being headed for: two frames cover at most 6 of the 50 px, yet it is
    // already 1.
    EXPECT_EQ(1, trail->cellX);
    EXPECT_TRUE(trail->mover->active);
    // 50 px at 300 px/s per step; the path ends at (2, 0), where emission stops.
    RunFor(0.5f);
    // Two steps take 2 x 50 / 300 = 0.33 s, so the end is reached by now. The trail must stay
    // alive while its particles fade.
    ASSERT_TRUE(lives(trail));
    EXPECT_EQ(2, trail->cellX);
    CEntity* particles = trail->particles;
    RunFor(3.0f);
    EXPECT_FALSE(lives(particles));
    EXPECT_FALSE(lives(trail));
}
