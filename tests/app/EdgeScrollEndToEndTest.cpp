// Edge scrolling as a player meets it: the island scrolls while the mouse
// rests at the screen's edge, but not while the mouse is on a window's
// button or the bar, nor after a window's OK was pressed in the edge zone
// until the mouse has left it.
#include "app/IslandSessionTest.h"

#include "hud/tools/CTakeToolsScreen.h"
#include "tribe/CSkinesEntity.h"
#include "world/CMovePointerEntity.h"

#include <cmath>
#include <functional>

namespace {

using namespace island_session;

class EdgeScrollEndToEndTest : public IslandSessionTest {
protected:
    hgeVector View() const { return hgeVector(World()->x, World()->y); }

    // Whether the view moves while the mouse rests at the point for 2 s.
    bool ScrollsWhileResting(float x, float y) {
        hge_test::SetMouse(x, y);
        const hgeVector before = View();
        Frames(static_cast<int>(2.0f / kDt));
        return View() != before;
    }

    // Off the edges, where no arrow scrolls the view.
    void RestAwayFromTheEdges() {
        hge_test::SetMouse(400, 250);
        Frames(5);
    }

    void SelectAMember() {
        CHumanEntity* member = MemberInView();
        ASSERT_NE(member, nullptr);
        ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
        ASSERT_TRUE(member->selected);
        RestAwayFromTheEdges();
    }

    // A point of the rectangle where the test holds, searched with the mouse
    // put there for no frame, so that no arrow sees it; (-1, -1) when none.
    hgeVector PointIn(const SPointerRect& r, const std::function<bool()>& aimedAt) {
        for (float y = r.y + 2; y < r.y + r.height; y += 4)
            for (float x = r.x + 2; x < r.x + r.width; x += 4) {
                app->mouseX = x;
                app->mouseY = y;
                if (aimedAt()) return hgeVector(x, y);
            }
        return hgeVector(-1, -1);
    }
    bool BodyUnderMouse(const CHumanEntity* member) const {
        for (CHumanEntity* h : World()->humans)
            if (h->IsMouseOverBody() != (h == member)) return false;
        return true;
    }

    bool InSomeArrow(float x, float y) const {
        for (CMovePointerEntity* arrow : GetGameData()->GetTerrainScreen()->arrows)
            if (arrow->rect.Contains(x, y)) return true;
        return false;
    }
};

// One session, to keep the suite short: the edge and the bar first, then
// the window whose OK lies in the edge zone of a selected member.
TEST_F(EdgeScrollEndToEndTest, TheEdgeScrollsButNotTheBarNorAfterAWindowsOkInTheEdgeZone) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    const struct {
        const char* what;
        float x, y;
        bool scrolls;
    } cases[] = {
        {"bottom edge of the island", 400, 460, true},
        {"on the bar in the same edge rectangle", 400, 472, false},
        {"left edge", 10, 250, true},
    };
    const hgeVector start = View();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(InSomeArrow(c.x, c.y));
        EXPECT_EQ(ScrollsWhileResting(c.x, c.y), c.scrolls);
        RestAwayFromTheEdges();
        // Back where it started, so the next case has room to scroll.
        World()->SetViewPosition(start);
    }

    ASSERT_NO_FATAL_FAILURE(SelectAMember());
    GetGameData()->GetTerrainScreen()->OpenTakeToolsScreen(TOOLS_AX);
    ASSERT_TRUE(RunUntil(
        [&] { return Find<CTakeToolsScreen>() && Shown(Find<CTakeToolsScreen>(), "OK"); }, 5.0f));
    CMyButtonEntity* ok = ButtonOf(Find<CTakeToolsScreen>(), "OK");
    ASSERT_NE(ok, nullptr);
    const float x = ok->GetAbsoluteX(), y = ok->GetAbsoluteY();
    ASSERT_TRUE(InSomeArrow(x, y)) << "the button lies in the edge zone of a selected member";

    const hgeVector before = View();
    Click(ok);
    ASSERT_TRUE(RunUntil([&] { return !Find<CTakeToolsScreen>(); }, 5.0f));
    EXPECT_FALSE(ScrollsWhileResting(x, y)) << "the mouse still rests on where OK was";
    EXPECT_EQ(View(), before);

    // Once the mouse has left, the same spot is the edge again.
    RestAwayFromTheEdges();
    EXPECT_TRUE(ScrollsWhileResting(x, y));
}

}  // namespace

// A click in an edge zone aims at what lies there: the view does not run
// from it, until the mouse has left the zone and come back. A click while it
// runs acts on what lay under the cursor at the press (the test after this).
TEST_F(EdgeScrollEndToEndTest, AClickInTheEdgeZoneStartsNoRun) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(TryClickOnBody(member));
    RestAwayFromTheEdges();

    // A rock lowered into the top zone, clicked at once: the member goes to
    // quarry it with the player's pick and basket.
    for (int tool : {TOOLS_PICK, TOOLS_BASKET}) GetGameData()->GetCurrentPlayer()->SetTool(tool, true);
    CObject* rock = nullptr;
    for (CObject* o : World()->objects)
        if (o->GetType() == STONE && o->y > 200 && o->x > 400 && (!rock || o->y < rock->y)) rock = o;
    ASSERT_NE(rock, nullptr);
    World()->SetViewPosition(hgeVector(400.0f - rock->x, 30.0f - rock->y));
    Frames(2);
    const SPointerRect top{100, 0, 670, 30};
    const hgeVector onRock = PointIn(top, [&] { return TopObjectUnderMouse() == rock && BodyUnderMouse(nullptr); });
    ASSERT_GE(onRock.x, 0.0f) << "the rock reaches into the top zone";
    const hgeVector before = View();
    ClickAt(onRock.x, onRock.y);
    ASSERT_FALSE(member->commands.empty()) << "the click acted on the rock";
    EXPECT_EQ(member->commands.front()->target, rock->cell);
    EXPECT_FALSE(ScrollsWhileResting(onRock.x, onRock.y)) << "no run from the click";
    EXPECT_EQ(View(), before);
    RestAwayFromTheEdges();
    EXPECT_TRUE(ScrollsWhileResting(onRock.x, onRock.y)) << "the edge scrolls again once the mouse came back";
    // A click while the edge runs stops it.
    Press(HGEK_LBUTTON);
    const hgeVector stopped = View();
    Frames(30);
    EXPECT_EQ(View(), stopped);
    // Its order (the next test's subject) would walk the member off.
    member->ClearCommands();
    RestAwayFromTheEdges();

    // A member standing by the bottom middle, selected there: the zone over
    // it wakes with the selection, but the view stays.
    for (CHumanEntity* h : World()->humans) h->SetSelected(false);
    World()->SetViewPosition(hgeVector(400.0f - member->GetCell().x * 20.0f, 445.0f - member->GetCell().y * 20.0f));
    Frames(2);
    const SPointerRect aboveBar{230, 420, 340, 30};
    const hgeVector onBody = PointIn(aboveBar, [&] { return BodyUnderMouse(member); });
    ASSERT_GE(onBody.x, 0.0f) << "the member's body reaches into the zone above the bar";
    const hgeVector atBottom = View();
    ClickAt(onBody.x, onBody.y);
    ASSERT_TRUE(member->selected);
    EXPECT_FALSE(ScrollsWhileResting(onBody.x, onBody.y)) << "no run from selecting it";
    EXPECT_EQ(View(), atBottom);
}

// A member selected and the mouse brought to a rock in the top zone: the
// player looks a moment before clicking, and the view waits for the click;
// resting longer, the edge runs as usual.
TEST_F(EdgeScrollEndToEndTest, TheEdgeWaitsAMomentWhileAClickWouldGiveAnOrder) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(SelectAMember());
    CHumanEntity* member = World()->FindSelectedHuman();
    ASSERT_NE(member, nullptr);
    for (int tool : {TOOLS_PICK, TOOLS_BASKET}) GetGameData()->GetCurrentPlayer()->SetTool(tool, true);
    CObject* rock = nullptr;
    for (CObject* o : World()->objects)
        if (o->GetType() == STONE && o->y > 200 && o->x > 400 && (!rock || o->y < rock->y)) rock = o;
    ASSERT_NE(rock, nullptr);
    const struct {
        const char* what;
        float lookSeconds;
    } cases[] = {
        {"clicked once the edge's arrow would have shown", 0.3f},
        {"clicked after a short look", 0.45f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestAwayFromTheEdges();
        World()->SetViewPosition(hgeVector(400.0f - rock->x, 30.0f - rock->y));
        Frames(2);
        const SPointerRect top{100, 0, 670, 30};
        const hgeVector onRock =
            PointIn(top, [&] { return TopObjectUnderMouse() == rock && BodyUnderMouse(nullptr); });
        ASSERT_GE(onRock.x, 0.0f) << "the rock reaches into the top zone";
        const hgeVector before = View();
        hge_test::SetMouse(onRock.x, onRock.y);
        Frames(static_cast<int>(c.lookSeconds / kDt));
        EXPECT_EQ(View(), before) << "the view waited";
        member->ClearCommands();
        Press(HGEK_LBUTTON);
        ASSERT_FALSE(member->commands.empty()) << "the click acted on the rock";
        EXPECT_EQ(member->commands.front()->target, rock->cell);
        member->ClearCommands();
    }
    RestAwayFromTheEdges();
    const SPointerRect top{100, 0, 670, 30};
    const hgeVector onRock = PointIn(top, [&] { return TopObjectUnderMouse() == rock && BodyUnderMouse(nullptr); });
    ASSERT_GE(onRock.x, 0.0f);
    EXPECT_TRUE(ScrollsWhileResting(onRock.x, onRock.y)) << "resting on, the edge runs";
}

// A skin lying in the zone above the bar, a member selected: the mouse
// resting on it leaves the view still, and a click sends the member to it;
// beside it the zone scrolls as before.
TEST_F(EdgeScrollEndToEndTest, ASmallThingInTheEdgeZoneTakesTheClick) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(SelectAMember());
    CHumanEntity* member = World()->FindSelectedHuman();
    ASSERT_NE(member, nullptr);
    GetGameData()->GetCurrentPlayer()->SetTool(TOOLS_BASKET, true);
    CSkinesEntity* skin = World()->AddSkins();
    ASSERT_NE(skin, nullptr);
    const hgeVector view = View();
    skin->SetCell(hgeVector(std::floor((400.0f - view.x) / 20.0f), std::floor((432.0f - view.y) / 20.0f)));
    Frames(2);
    const SPointerRect aboveBar{230, 420, 340, 30};
    int type = NONE;
    const hgeVector onSkin =
        PointIn(aboveBar, [&] { return World()->FindItemUnderMouse(nullptr, type) == skin && BodyUnderMouse(nullptr); });
    ASSERT_GE(onSkin.x, 0.0f) << "the skin lies in the zone above the bar";
    EXPECT_FALSE(ScrollsWhileResting(onSkin.x, onSkin.y)) << "the view stays under the skin";
    EXPECT_EQ(View(), view);
    member->ClearCommands();
    Press(HGEK_LBUTTON);
    ASSERT_FALSE(member->commands.empty()) << "the click sends the member";
    EXPECT_EQ(member->commands.front()->target, skin->GetCell());
    RestAwayFromTheEdges();
    const hgeVector offSkin = PointIn(aboveBar, [&] {
        return !World()->FindItemUnderMouse(nullptr, type) && !World()->IsMouseOverSmallTarget() &&
               BodyUnderMouse(nullptr) && !TopObjectUnderMouse();
    });
    ASSERT_GE(offSkin.x, 0.0f);
    EXPECT_TRUE(ScrollsWhileResting(offSkin.x, offSkin.y)) << "open ground in the zone still scrolls";
}
