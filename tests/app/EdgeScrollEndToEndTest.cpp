// Edge scrolling as a player meets it: the island scrolls while the mouse
// rests at the screen's edge, but not while the mouse is on a window's
// button or the bar, nor after a window's OK was pressed in the edge zone
// until the mouse has left it.
#include "app/IslandSessionTest.h"

#include "hud/tools/CTakeToolsScreen.h"
#include "world/CMovePointerEntity.h"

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
        [&] { return Find<CTakeToolsScreen>() && Find<CTakeToolsScreen>()->GetAbsoluteAlpha() == 1.0f; }, 5.0f));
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
