// Edge scrolling as a player meets it: a press while the island scrolls at
// the screen's edge acts on what lay under the cursor.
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

    // Long enough for a view the edge moved to count as still again.
    void RestAwayFromTheEdges() {
        hge_test::SetMouse(400, 250);
        Frames(static_cast<int>(CTerrainEntity::kSettleSeconds / kDt) + 5);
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

}  // namespace

// A press in an edge zone while the view scrolls there orders what lay under
// the cursor at the press, as the player saw it, though the view moves on
// before the release. A rock drifts in under the resting mouse at each of
// the four edges; pressed the first frame the rock shows under the cursor
// and released once the view has carried it away, the member is sent to the
// rock (known by its anchor cell).
TEST_F(EdgeScrollEndToEndTest, APressWhileTheEdgeScrollsOrdersWhatLayUnderTheCursorAtThePress) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(SelectAMember());
    CHumanEntity* member = World()->FindSelectedHuman();
    ASSERT_NE(member, nullptr);
    const int memberId = member->GetId();
    for (int tool : {TOOLS_PICK, TOOLS_BASKET}) GetGameData()->GetCurrentPlayer()->SetTool(tool, true);
    // The rocks of the island's middle, where the view has room on every side.
    std::vector<CObject*> rocks;
    for (CObject* o : World()->objects)
        if (o->GetType() == STONE && o->x > 800 && o->y > 600 && o->x < 2000 && o->y < 1600) rocks.push_back(o);
    ASSERT_FALSE(rocks.empty());
    const struct {
        const char* what;
        float x, y;
        hgeVector flow;  // the way the island moves under the mouse
    } edges[] = {
        {"top", 300, 15, hgeVector(0, 1)},
        {"bottom", 300, 458, hgeVector(0, -1)},
        {"left", 15, 250, hgeVector(1, 0)},
        {"right", 785, 250, hgeVector(-1, 0)},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.what);
        bool pressed = false;
        for (CObject* rock : rocks) {
            RestAwayFromTheEdges();
            // The rock's anchor 90 px upstream of the mouse.
            const hgeVector view = hgeVector(e.x, e.y) - e.flow * 90.0f - hgeVector(rock->x, rock->y);
            World()->SetViewPosition(view);
            if (View() != view) continue;
            hge_test::SetMouse(e.x, e.y);
            bool underCursor = false;
            hgeVector last = View();
            for (int n = 0; n < static_cast<int>(3.0f / kDt) && !underCursor; ++n) {
                Frames(1);
                underCursor = TopObjectUnderMouse() == rock && BodyUnderMouse(nullptr) &&
                              !World()->IsMouseOverSmallTarget();
                // Something small stopped the scroll first: another rock.
                if (n > 30 && View() == last) break;
                last = View();
            }
            if (!underCursor) continue;
            ASSERT_NE(View(), view) << "the edge scrolled";
            member->ClearCommands();
            hge_test::PushKey(HGEK_LBUTTON, true);
            Frames(1);
            // The view may go on before the release: the rock passes on.
            World()->ScrollBy(e.flow * 300.0f);
            ASSERT_NE(TopObjectUnderMouse(), rock) << "the rock passed on from under the cursor";
            hge_test::PushKey(HGEK_LBUTTON, false);
            Frames(1);
            ASSERT_TRUE(member->selected);
            ASSERT_FALSE(member->commands.empty()) << "the press gave an order";
            EXPECT_EQ(member->commands.front()->target, rock->cell) << "to the rock under the cursor";
            EXPECT_EQ(World()->FindSelectedHuman()->GetId(), memberId);
            pressed = true;
            break;
        }
        EXPECT_TRUE(pressed) << "a rock drifted under the cursor";
    }
}
