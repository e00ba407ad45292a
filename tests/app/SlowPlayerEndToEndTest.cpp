// A slow player, headless over the build's real data: it looks at a point of
// the island (the view, the mouse and what lies under the cursor, by id),
// leaves the mouse there for 10 game-seconds while deaths and the mini-game
// marker come, answers a window that came with its OK, then
// clicks where it looked. The view never moves under it, and the click
// gives no order to anything but what it looked at.
#include "app/IslandSessionTest.h"

#include "app/HintId.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/hge/hgeRect.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/tasks/CHintScreenTotem.h"
#include "platform/os/StdRandom.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/ClickOrderTable.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using namespace island_session;

constexpr float kLookSeconds = 10.0f;

// What lay under the cursor, by id: the member a click selects, else the
// cell and type a click sends the selected members to.
struct SAim {
    int memberId = -1;
    hgeVector cell;
    int type = 0;
    bool operator==(const SAim& o) const { return memberId == o.memberId && cell == o.cell && type == o.type; }
};

std::ostream& operator<<(std::ostream& out, const SAim& a) {
    return out << "member " << a.memberId << " cell " << a.cell.x << "," << a.cell.y << " type " << a.type;
}

// A member's queue by content: the click's new order is the one that was not there.
using SQueue = std::vector<std::tuple<int, float, float, int>>;

SQueue QueueOf(const CHumanEntity* h) {
    SQueue q;
    for (const auto& c : h->commands) q.emplace_back(c->state, c->target.x, c->target.y, c->mode);
    return q;
}

class SlowPlayerEndToEndTest : public IslandSessionTest {
protected:
    SAim UnderCursor() {
        SAim aim;
        if (CHumanEntity* h = World()->FindMemberToSelect()) {
            aim.memberId = h->GetId();
        } else {
            const SClickTarget t = World()->FindClickTarget();
            aim.cell = t.cell;
            aim.type = t.type;
        }
        return aim;
    }
    hgeVector View() const { return hgeVector(World()->x, World()->y); }

    // The player answers what came over the island: a death notice or a task
    // window with its OK, as it reads them; none of them moves the view.
    void AnswerWindows() {
        for (int n = 0; n < 6; ++n) {
            if (Find<CDeadHumanScreen>()) {
                Frames(60);  // its slide down
                Press(HGEK_ENTER);
                ASSERT_TRUE(RunUntil([&] { return !Find<CDeadHumanScreen>(); }, 5.0f)) << ScreensNow();
                continue;
            }
            if (!NoTaskWindow()) {
                ConfirmTaskWindow();
                Frames(60);
                continue;
            }
            return;
        }
    }

    // One look at the screen point, the wait, the windows answered, the
    // click; `meanwhile` runs a third into the wait.
    void LookWaitClick(const hgeVector& at, const std::function<void()>& meanwhile = {}) {
        hge_test::SetMouse(at.x, at.y);
        Frames(1);
        const hgeVector view = View();
        const SAim aim = UnderCursor();
        SCOPED_TRACE(::testing::Message() << "looked at " << at.x << "," << at.y << ": " << aim);
        const int frames = int(kLookSeconds / kDt);
        for (int n = 0; n < frames; ++n) {
            if (meanwhile && n == frames / 3) meanwhile();
            Frames(1);
            if (View() != view) break;
        }
        EXPECT_EQ(View(), view) << "the view moved while the player looked; " << ScreensNow();
        ASSERT_NO_FATAL_FAILURE(AnswerWindows());
        EXPECT_EQ(View(), view) << "answering a window moved the view";
        hge_test::SetMouse(at.x, at.y);
        Frames(1);
        // The tribe walks by itself: what stands under the cursor may have
        // changed without the view moving, and the click then goes to that.
        const SAim now = UnderCursor();
        std::map<int, SQueue> before;
        for (CHumanEntity* h : World()->humans) before[h->GetId()] = QueueOf(h);
        Press(HGEK_LBUTTON);
        ++clicks;
        if (!(now == aim)) {
            ++walkedUnder;
            return;
        }
        for (CHumanEntity* h : World()->humans) {
            const SQueue after = QueueOf(h);
            if (after.empty() || after == before[h->GetId()] || std::get<3>(after.back()) != 1) continue;
            if (!before[h->GetId()].empty() && after.back() == before[h->GetId()].back()) continue;
            SCOPED_TRACE(h->name);
            EXPECT_LT(aim.memberId, 0) << "a click on a member gave an order";
            EXPECT_EQ(hgeVector(std::get<1>(after.back()), std::get<2>(after.back())), aim.cell)
                << "order " << std::get<0>(after.back()) << " went elsewhere";
            ++checkedOrders;
        }
    }

    // A member the player is not looking at dies when due.
    void DueDeath() {
        CHumanEntity* chosen = nullptr;
        for (CHumanEntity* h : World()->humans)
            if (!h->IsShaman() && !h->selected && !h->IsDying() && !h->inHut) chosen = h;
        if (chosen) chosen->SetEndYear(chosen->age);
        ++deaths;
    }

    // A mini-game marker on the first object of a type off the view (its
    // arrow), or in view (its burst); neither type opens a game.
    void Marker(bool inView) {
        for (CObject* o : World()->objects) {
            const int type = CHintScreenTotem::CreatedTypeOf(*o);
            if (World()->FindObjectOfType(type) != o || World()->IsPointInView(o->cell * 20.0f) != inView) continue;
            if (type != HUT_SHAMAN_BASIS_2 && type != PALM_1_EMPTY && type != PALM_2_EMPTY && type != PALM_3_EMPTY)
                continue;
            Manager()->Add(new CHintScreenTotem(type, 0.0f, 0.0f));
            ++markers;
            return;
        }
    }

    // Where the slow player looks in turn: a member's body, open ground near
    // one, and the nearest object's picture.
    hgeVector NextLook(int n) {
        CHumanEntity* member = nullptr;
        const auto& humans = World()->humans;
        for (size_t k = 0; k < humans.size() && !member; ++k) {
            CHumanEntity* h = humans[(n + k) % humans.size()];
            if (!h->inHut && !h->IsDying() && OnScreen(World(), h->GetCell() - hgeVector(0, 3))) member = h;
        }
        if (member && n % 3 == 0) return hgeVector(member->GetAbsoluteX(), member->GetAbsoluteY() - 30.0f);
        if (member && n % 3 == 1) {
            const hgeVector ground = OpenGroundNear(member);
            if (ground.x >= 0) return hgeVector(ScreenX(World(), ground.x), ScreenY(World(), ground.y));
        }
        for (CObject* o : World()->objects)
            if (!o->IsHidden() && OnScreen(World(), o->cell))
                return hgeVector(o->GetAbsoluteX(), o->GetAbsoluteY() - 10.0f);
        return hgeVector(400.0f, 250.0f);
    }

    int clicks = 0;
    int walkedUnder = 0;
    int checkedOrders = 0;
    int deaths = 0;
    int markers = 0;
};

}  // namespace
