/*
 * Tests what a terrain holds in its tool and wave lists: tools wait hidden until they are shown in
 * a cell, and waves rest on a timer and then play an animation. The worlds come from the fixture's
 * MakeWorld; a test then calls the world's find, add and remove methods, or lets time pass with
 * Run. Cells are 20 units wide, so a place is checked now as a cell, now as a centre point.
 * Loading is tested with a full trip through an island file and with short XML snippets whose gaps
 * must show up in the log.
 */
#include "ObjectsTestSupport.h"

#include "app/ObjectType.h"
#include "app/ToolType.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeSprite.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <array>
#include <tinyxml.h>

namespace objects_test {
namespace {

class ToolsAndWavesTest : public ObjectsTest {
protected:
    // A world whose every cell is rock but the given open rectangles.
    CTerrainEntity* RockyWorld(int columns, int rows, std::initializer_list<std::array<int, 4>> open) {
        CTerrainEntity* w = MakeWorld(columns, rows);
        for (STerrainCell& c : w->cells.cells) c.type = IMPASSABILITY;
        // Each rectangle is {column, row, width, height}, so {4, 4, 3, 2} opens columns 4 to 6 and
        // rows 4 to 5. The loops do no clipping: a rectangle has to fit inside the world.
        for (const auto& r : open)
            for (int i = r[0]; i < r[0] + r[2]; ++i)
                for (int j = r[1]; j < r[1] + r[3]; ++j) w->cells.At(i, j).type = NONE;
        return w;
    }

    // Joins the captured lines into one string, so a single find can look for a phrase in any of
    // them. Lines from earlier steps stay in it until ClearLog is called.
    std::string Log() const {
        std::string all;
        for (const std::string& line : hge_test::LogLines()) all += line + "\n";
        return all;
    }
};

TEST_F(ToolsAndWavesTest, ToolsStartHiddenAndLieAtTheCellCentreOnceShown) {
    CTerrainEntity* world = MakeWorld();
    CToolsEntity* lasso = world->FindOrAddTool(TOOLS_LASSO);
    // A second request for the same type has to return the first tool, which means a world holds
    // one tool per type here.
    EXPECT_EQ(lasso, world->FindOrAddTool(TOOLS_LASSO));
    EXPECT_EQ(lasso, world->FindTool(TOOLS_LASSO));
    EXPECT_EQ(nullptr, world->FindTool(TOOLS_AX));
    EXPECT_EQ(7.0f, lasso->layer);
    EXPECT_EQ(TOOLS_OBJECT, lasso->GetType());
    EXPECT_TRUE(lasso->IsHidden());
    EXPECT_EQ(1.0f, lasso->GetAbsoluteAlpha()) << "hidden, yet opaque";

    // The repeated (3, 4) must be dropped, while (4, 3) counts as a different cell. The list keeps
    // the order of adding.
    lasso->AddCandidateCell(hgeVector(3, 4));
    lasso->AddCandidateCell(hgeVector(3, 4));
    lasso->AddCandidateCell(hgeVector(4, 3));
    EXPECT_EQ((std::vector<hgeVector>{{3, 4}, {4, 3}}), lasso->candidateCells);

    lasso->ShowAt(hgeVector(6, 2));
    EXPECT_FALSE(lasso->IsHidden());
    // The centre of cell (6, 2) is 6 * 20 + 10 = 130 across and 2 * 20 + 10 = 50 down.
    EXPECT_EQ(hgeVector(130, 50), hgeVector(lasso->x, lasso->y));
    EXPECT_EQ(lasso, world->FindToolAt(hgeVector(6, 2)));
    EXPECT_EQ(nullptr, world->FindToolAt(hgeVector(6, 3)));
    EXPECT_EQ(nullptr, world->FindToolAt(hgeVector(-1, 2))) << "off the grid";

    // Alpha decides whether a shown tool takes up its cell: at 1 it blocks, at 0.5 the cell
    // already counts as free, although the tool is still in the list.
    EXPECT_FALSE(world->IsCellFree(6, 2)) << "an opaque tool blocks its cell";
    lasso->SetAlpha(0.5f);
    EXPECT_TRUE(world->IsCellFree(6, 2)) << "a fading one does not";

    // The first call names a cell off the grid and must leave the list alone. The second removes
    // the tool, whose object can still be read right afterwards because it is only marked dead.
    world->RemoveToolAt(hgeVector(-1, 2));
    world->RemoveToolAt(hgeVector(6, 2));
    EXPECT_TRUE(lasso->dead);
    EXPECT_TRUE(world->tools.empty());
}

TEST_F(ToolsAndWavesTest, EachToolTypeHasItsSpriteAndUnknownOnesTheAxe) {
    // The sprite of tool n has its hot spot's y at 10 + n in the fixture.
    const std::vector<std::pair<int, float>> cases = {
        {TOOLS_AX, 10},   {TOOLS_BASKET, 11}, {TOOLS_PICK, 12}, {TOOLS_LANCE, 13}, {TOOLS_BAG, 14},
        {TOOLS_MOLOT, 15}, {TOOLS_LASSO, 16}, {7, 10},          {-1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // The numbers 7 and -1 get the axe's sprite, hence the expected 10, but GetToolType still
        // reports the number passed in. The fallback changes the picture and not the type.
        CToolsEntity tool(c.first);
        ASSERT_NE(nullptr, tool.sprite);
        float hx, hy;
        tool.sprite->GetHotSpot(&hx, &hy);
        EXPECT_EQ(c.second, hy);
        EXPECT_EQ(c.first, tool.GetToolType());
    }
}

// In the first case the whole grid is open, yet only (5, 5) is accepted, so (2, 0) on the top row
// has to be turned down for its place at the edge. In the last case (5, 5) is open itself but row
// 6 below it is rock, and the lone open cell (100, 75) is ringed by rock: an open cell is not
// enough, its surroundings count too.
TEST_F(ToolsAndWavesTest, AppearPicksAFreeCandidateOrSearchesNearTheFallbackPoint) {
    struct Case {
        const char* what;
        bool shownBefore;
        std::vector<hgeVector> candidates;
        std::vector<std::array<int, 4>> open;
        bool shown;
        hgeVector low, high;  // the cell it appears at lies in this box
    };
    const std::vector<Case> cases = {
        {"a free candidate", false, {{5, 5}, {2, 0}}, {{0, 0, 110, 80}}, true, {5, 5}, {5, 5}},
        {"already shown: stays where it is", true, {{5, 5}}, {{0, 0, 110, 80}}, true, {40, 40}, {40, 40}},
        {"no candidate area free: near the point", false, {{0, 0}}, {{0, 0, 110, 80}}, true, {90, 65}, {110, 85}},
        {"nothing free near the point either", false, {{5, 5}}, {{4, 4, 3, 2}, {100, 75, 1, 1}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The world starts as solid rock because the open areas are a vector in the case table,
        // which RockyWorld's initializer list cannot take. The loops below open them in the same
        // way.
        CTerrainEntity* world = RockyWorld(110, 80, {});
        for (const auto& r : c.open)
            for (int i = r[0]; i < r[0] + r[2]; ++i)
                for (int j = r[1]; j < r[1] + r[3]; ++j) world->cells.At(i, j).type = NONE;
        CToolsEntity* tool = world->FindOrAddTool(TOOLS_PICK);
        for (const hgeVector& candidate : c.candidates) tool->AddCandidateCell(candidate);
        if (c.shownBefore) tool->ShowAt(hgeVector(40, 40));
        tool->Appear();
        EXPECT_EQ(c.shown, !tool->IsHidden());
        // A tool that found no place stays hidden, so there is no cell or burst to check.
        if (!c.shown) continue;
        const hgeVector at = tool->GetCell();
        EXPECT_TRUE(at.x >= c.low.x && at.x <= c.high.x && at.y >= c.low.y && at.y <= c.high.y)
            << at.x << ", " << at.y;
        // A tool that was shown beforehand must come through Appear untouched: it keeps its cell
        // (40, 40) and gets no particles.
        EXPECT_EQ(!c.shownBefore, tool->particles != nullptr) << "the burst plays only on appearing";
    }

    CToolsEntity loose(TOOLS_AX);
    loose.Appear();
    EXPECT_TRUE(loose.IsHidden()) << "no world";
}

// A tool comes out where the player sees it: a candidate whose middle a
// building's picture covers is passed over while another is in the open.
TEST_F(ToolsAndWavesTest, AppearPassesOverACandidateUnderABuildingsPicture) {
    enum { kPictureId = 930 };
    Describe(kPictureId, HUT_1, {"X"}, "Half");
    // The pick is drawn between the two candidates: a few islands make a
    // chance pick of the open one unlikely.
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        CTerrainEntity* world = RockyWorld(60, 50, {{0, 0, 60, 50}});
        CObject* building = world->CreateObject(kPictureId, hgeVector(10, 10), false);
        ASSERT_NE(building, nullptr);
        // Only the picture stays: its middle covers the cell's middle.
        world->cells.At(10, 10).type = NONE;
        // The point is the middle of cell (10, 10), 10 * 20 + 10 = 210 each way, moved by the
        // world's own position. The check makes sure that the picture really covers it.
        ASSERT_TRUE(building->HitTestSpriteAt(building->sprite, world->GetAbsoluteX() + 210,
                                              world->GetAbsoluteY() + 210));
        // With the cell opened again the area counts as free, so only the picture is left as a
        // reason to refuse this candidate. Without this check the test could pass because the
        // footprint still blocked the cell.
        ASSERT_TRUE(world->IsAreaFree(10, 10));
        CToolsEntity* tool = world->FindOrAddTool(TOOLS_PICK);
        tool->AddCandidateCell(hgeVector(10, 10));
        tool->AddCandidateCell(hgeVector(30, 30));
        // If the choice ignored the picture and drew evenly between the two, it would hit (30, 30)
        // in all eight rounds only once in 256 runs.
        tool->Appear();
        EXPECT_EQ(tool->GetCell(), hgeVector(30, 30));
        world->Kill();
    }
}

TEST_F(ToolsAndWavesTest, TheBurstGoesOnceItsParticlesAreSpent) {
    CTerrainEntity* world = MakeWorld();
    CToolsEntity* tool = world->FindOrAddTool(TOOLS_BAG);
    tool->AddCandidateCell(hgeVector(5, 5));
    tool->Appear();
    CParticleEntityEx* burst = tool->particles;
    ASSERT_NE(nullptr, burst);
    EXPECT_EQ(tool, burst->parent);
    ASSERT_NE(nullptr, burst->system) << "the burst's description file is shipped";
    // Run takes the total time and then the step, so this covers 0.2 s in steps of 0.05 s, and the
    // next call brings the total to 3.2 s.
    Run(0.2f, 0.05f);
    EXPECT_EQ(burst, tool->particles) << "still burning";
    Run(3.0f, 0.05f);
    // The burst may be deleted by now, so only the tool's side is looked at: both its pointer and
    // its child list must have let go of it.
    EXPECT_EQ(nullptr, tool->particles);
    EXPECT_TRUE(tool->children.empty()) << "the spent burst is gone";
}

TEST_F(ToolsAndWavesTest, ToolsGoThroughTheIslandFile) {
    CTerrainEntity* world = MakeWorld(60, 50);
    CToolsEntity* hidden = world->FindOrAddTool(TOOLS_BASKET);
    hidden->AddCandidateCell(hgeVector(3, 4));
    // The fractional 7.5 shows that candidate cells are not rounded to whole numbers on their way
    // through the file.
    hidden->AddCandidateCell(hgeVector(7.5f, 1));
    world->FindOrAddTool(TOOLS_MOLOT)->ShowAt(hgeVector(30, 40));
    const std::string path = folder.File("island.xml");
    ASSERT_TRUE(world->Save(path));

    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(path.c_str()));
    const TiXmlElement* first = document.RootElement()->FirstChildElement("Main")->FirstChildElement("Tools")
                                    ->FirstChildElement("tools");
    ASSERT_NE(nullptr, first);
    std::vector<std::string> names;
    for (const TiXmlElement* c = first->FirstChildElement(); c; c = c->NextSiblingElement()) names.push_back(c->Value());
    // The names are compared as an ordered list, so a renamed, added or moved child element fails
    // here, even if Load could still read the result.
    EXPECT_EQ((std::vector<std::string>{"Tools", "Pos", "VecPositionTools", "Show"}), names);
    EXPECT_STREQ("TOOLS_BASKET", first->FirstChildElement("Tools")->GetText());
    EXPECT_STREQ("0", first->FirstChildElement("Show")->GetText());

    CTerrainEntity* other = MakeWorld();
    ASSERT_TRUE(other->Load(path));
    ASSERT_EQ(2u, other->tools.size());
    CToolsEntity* basket = other->FindTool(TOOLS_BASKET);
    ASSERT_NE(nullptr, basket);
    EXPECT_TRUE(basket->IsHidden());
    EXPECT_EQ((std::vector<hgeVector>{{3, 4}, {7.5f, 1}}), basket->candidateCells);
    CToolsEntity* hammer = other->FindTool(TOOLS_MOLOT);
    ASSERT_NE(nullptr, hammer);
    EXPECT_FALSE(hammer->IsHidden());
    // Only the cell's centre proves the placement: (30, 40) gives 30 * 20 + 10 = 610 and 40 * 20 +
    // 10 = 810.
    EXPECT_EQ(hgeVector(610, 810), hgeVector(hammer->x, hammer->y));
    EXPECT_EQ(hgeVector(30, 40), hammer->GetCell());
}

// Load returns true for each of these entries, keeps what it can read and logs the rest. An
// unknown name ends up as type 7 but still has a sprite. A missing position puts a shown tool at
// (0, 0), and a missing Show leaves it hidden. A hidden tool's Pos is not applied, so its cell
// reads (0, 0) even where the entry says (2, 3).
TEST_F(ToolsAndWavesTest, DamagedToolEntriesKeepTheRestOfTheTool) {
    struct Case {
        const char* what;
        const char* xml;
        int type;
        bool hidden;
        hgeVector at;
        size_t candidates;
        const char* logged;  // null: nothing
    };
    const Case cases[] = {
        {"a name that is no tool", "<tools><Tools>TOOLS_SPOON</Tools><Pos x='2' y='3'/><Show>1</Show></tools>", 7,
         false, {2, 3}, 0, "TOOLS_SPOON"},
        {"no position", "<tools><Tools>TOOLS_PICK</Tools><Show>1</Show></tools>", TOOLS_PICK, false, {0, 0}, 0,
         "\"Pos\""},
        {"no show", "<tools><Tools>TOOLS_PICK</Tools><Pos x='2' y='3'/></tools>", TOOLS_PICK, true, {0, 0}, 0,
         "\"Show\""},
        {"candidates: only \"pos\" and only numbers in range",
         "<tools><Tools>TOOLS_BAG</Tools><Pos x='1' y='1'/><VecPositionTools><pos x='4' y='5'/><cell x='6' y='6'/>"
         "<pos x='1e30' y='2'/><pos x='8' y='9'/></VecPositionTools><Show>0</Show></tools>",
         TOOLS_BAG, true, {0, 0}, 2, "candidate cell out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a message from the case before cannot satisfy this one's
        // search.
        hge_test::ClearLog();
        TiXmlDocument document;
        document.Parse(c.xml);
        // The tool starts as an axe, a type that no case expects, so the type checked below must
        // have been set by Load.
        CToolsEntity tool(TOOLS_AX);
        EXPECT_TRUE(tool.Load(document.RootElement()));
        EXPECT_EQ(c.type, tool.GetToolType());
        EXPECT_NE(nullptr, tool.sprite);
        EXPECT_EQ(c.hidden, tool.IsHidden());
        EXPECT_EQ(c.at, tool.GetCell());
        // Of the four children in the last case two are kept, (4, 5) and (8, 9): the "cell"
        // element has the wrong name and 1e30 is out of range.
        EXPECT_EQ(c.candidates, tool.candidateCells.size());
        if (c.logged) {
            EXPECT_NE(std::string::npos, Log().find(c.logged)) << Log();
        }
    }
}

TEST_F(ToolsAndWavesTest, AWaveRestsUpToFiveSecondsThenBreaksOnceAtOneRandomSize) {
    CTerrainEntity* world = MakeWorld();
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        CWaveEntity templateWave;
        templateWave.SetAbsolutePosition(100.0f + n, 60.0f);
        CWaveEntity* wave = world->AddWave(templateWave);
        // The template is a wave on the stack with a timer of its own, which is stopped before the
        // template goes out of scope. The world's wave is a separate object and keeps its timer.
        templateWave.StopTimer();
        EXPECT_FALSE(wave->visible);
        EXPECT_FALSE(wave->inRenderList);
        EXPECT_FLOAT_EQ(0.1f, wave->order);
        EXPECT_EQ(world, wave->parent);
        ASSERT_NE(nullptr, wave->pauseTimer);
        EXPECT_EQ(1u, wave->pauseTimer->events.size());
        // The pause is drawn at random for each wave, so eight waves are checked against the range
        // from 0 to 5 s.
        const float pause = wave->pauseTimer->events[0]->time;
        EXPECT_TRUE(pause >= 0.0f && pause <= 5.0f) << pause;
    }
    CWaveEntity* wave = world->waves.back();
    // The limit of 6 s leaves a second beyond the longest pause. The count is not reset for the
    // second loop, so its limit of 8 s includes the time spent waiting here.
    float waited = 0.0f;
    while (!wave->animation && waited < 6.0f) waited += Run(0.05f, 0.05f);
    ASSERT_NE(nullptr, wave->animation) << "the first wave comes within 5 s";
    EXPECT_EQ(nullptr, wave->pauseTimer);
    CAnimEntity* breaking = wave->animation;
    // One random factor between 0.5 and 1 must serve both directions, or the picture would be
    // stretched.
    EXPECT_EQ(breaking->hscale, breaking->vscale);
    EXPECT_TRUE(breaking->hscale >= 0.5f && breaking->hscale <= 1.0f);
    EXPECT_EQ(0, breaking->animation->GetMode() & HGEANIM_LOOP) << "plays once";
    while (wave->animation == breaking && waited < 8.0f) waited += Run(0.05f, 0.05f);
    // The loop stops at the first step after which the wave has let go of the animation. The old
    // object is then marked dead but can still be read; further steps could delete it.
    EXPECT_TRUE(breaking->dead);
    EXPECT_NE(nullptr, wave->pauseTimer) << "the next pause begins";
}

TEST_F(ToolsAndWavesTest, HitTestUsesTheWavesOwnScaleAndRemovesTheWaveUnderThePoint) {
    CTerrainEntity* world = MakeWorld();
    CWaveEntity templateWave;
    templateWave.SetAbsolutePosition(100, 100);
    CWaveEntity* wave = world->AddWave(templateWave);
    templateWave.StopTimer();
    EXPECT_FALSE(wave->HitTest(100, 100)) << "nothing plays yet";
    // Starts the animation at once, so the test need not wait for the random pause.
    wave->PlayWave();
    // Were this scale used, the frame would reach only from 96 to 104 and the hit at 106 would
    // fail.
    wave->animation->SetScale(0.5f);
    // A 16 x 16 frame centred on the wave: 92..108 at the wave's scale 1.
    EXPECT_TRUE(wave->HitTest(106, 100));
    EXPECT_FALSE(wave->HitTest(109, 100));
    world->RemoveWaveAt(hgeVector(300, 300));
    EXPECT_EQ(1u, world->waves.size());
    world->RemoveWaveAt(hgeVector(106, 100));
    EXPECT_TRUE(world->waves.empty());
    EXPECT_TRUE(wave->dead);
}

TEST_F(ToolsAndWavesTest, WavesGoThroughTheIslandFile) {
    CTerrainEntity* world = MakeWorld();
    // Both worlds are moved by the same offset, so the waves' absolute positions have to come back
    // exactly as they went in.
    world->SetPosition(-300, -100);
    CWaveEntity templateWave;
    for (hgeVector at : {hgeVector(1500, 300), hgeVector(-20.5f, 7)}) {
        // One template is moved and added twice. The first wave must keep 1500, so AddWave has to
        // take over the position at the time of the call.
        templateWave.SetAbsolutePosition(at.x, at.y);
        world->AddWave(templateWave);
    }
    templateWave.StopTimer();
    const std::string path = folder.File("island.xml");
    ASSERT_TRUE(world->Save(path));
    CTerrainEntity* other = MakeWorld();
    other->SetPosition(-300, -100);
    ASSERT_TRUE(other->Load(path));
    ASSERT_EQ(2u, other->waves.size());
    EXPECT_EQ(1500.0f, other->waves[0]->GetAbsoluteX());
    EXPECT_EQ(300.0f, other->waves[0]->GetAbsoluteY());
    EXPECT_EQ(-20.5f, other->waves[1]->GetAbsoluteX());

    TiXmlDocument document;
    // Only pos_x is missing, but the given 12 is dropped as well: the wave falls back to (0, 0) as
    // a whole.
    document.Parse("<wave pos_y='12'/>");
    CWaveEntity loose;
    hge_test::ClearLog();
    loose.Load(document.RootElement());
    loose.StopTimer();
    EXPECT_EQ(hgeVector(0, 0), hgeVector(loose.GetAbsoluteX(), loose.GetAbsoluteY()));
    EXPECT_NE(std::string::npos, Log().find("Wave without")) << "a wave without position stands at (0, 0)";
}

TEST_F(ToolsAndWavesTest, ResetTakesToolsAndWavesAway) {
    CTerrainEntity* world = MakeWorld();
    CToolsEntity* tool = world->FindOrAddTool(TOOLS_AX);
    CWaveEntity templateWave;
    CWaveEntity* wave = world->AddWave(templateWave);
    templateWave.StopTimer();
    // Reset must both empty the lists and mark the objects dead. Their flags are read before
    // another frame runs, while the objects still exist.
    world->Reset();
    EXPECT_TRUE(tool->dead);
    EXPECT_TRUE(wave->dead);
    EXPECT_TRUE(world->tools.empty());
    EXPECT_TRUE(world->waves.empty());
}

}  // namespace
}  // namespace objects_test
