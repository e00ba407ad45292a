// A building site with three members working in front of it, as the player
// meets it on the first task: a member's click area is its body frame, so
// the frames must hug the figures or the workers hide the site. The fourth
// member is sent with one click on the site between the workers.
#include "app/IslandSessionTest.h"

#include "hud/story/CHintGlobalScreen.h"

namespace {

using namespace island_session;

class CrowdedSiteEndToEndTest : public IslandSessionTest {
protected:
    // The first task's site: the shaman's hut under construction.
    CObject* ShamanSite() const {
        for (CObject* o : World()->objects)
            if (o->buildState && (o->GetType() == HUT_SHAMAN_BASIS_1 || o->GetType() == HUT_SHAMAN_BASIS_2)) return o;
        return nullptr;
    }

    // The grown members nearest to the site, nearest first.
    std::vector<CHumanEntity*> NearestMembers(const CObject* site) const {
        std::vector<CHumanEntity*> members;
        for (CHumanEntity* h : World()->humans)
            if (h->age >= 10.0f) members.push_back(h);
        auto distance = [&](const CHumanEntity* h) {
            const hgeVector d = h->GetCell() - site->cell;
            return std::fabs(d.x) + std::fabs(d.y);
        };
        std::sort(members.begin(), members.end(),
                  [&](const CHumanEntity* a, const CHumanEntity* b) { return distance(a) < distance(b); });
        return members;
    }

    bool OnAnyBody() const {
        for (CHumanEntity* h : World()->humans)
            if (h->IsMouseOverBody()) return true;
        return false;
    }
};

TEST_F(CrowdedSiteEndToEndTest, TheFourthMemberIsSentToACrowdedSiteWithOneClickBetweenTheWorkers) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CObject* site = ShamanSite();
    ASSERT_NE(site, nullptr) << "the first task's site lies on the island";
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    player->Cargo.Wood = 100;
    player->Cargo.Stones = 100;
    player->Cargo.Skines = 100;
    // The hammer the first member picks up lets the tribe build.
    player->SetTool(TOOLS_MOLOT, true);

    std::vector<CHumanEntity*> members = NearestMembers(site);
    ASSERT_GE(members.size(), 4u);
    std::vector<CHumanEntity*> workers(members.begin(), members.begin() + 3);
    CHumanEntity* fourth = members[3];
    // While a tutorial panel counts as open the builders work without
    // progress, so the site stays this stage however long they need to arrive.
    CHintGlobalScreen::OpenCount = 1;
    for (CHumanEntity* w : workers) {
        auto order = std::make_unique<SCommand>(1, BUILD_STATE, site->cell);
        ASSERT_TRUE(w->GiveCommand(order));
    }
    const bool building = RunUntil(
        [&] {
            for (CHumanEntity* w : workers)
                if (w->activity != BUILD_STATE) return false;
            return true;
        },
        60.0f);
    CHintGlobalScreen::OpenCount = 0;
    ASSERT_TRUE(building) << "three members build";
    ASSERT_TRUE(TryClickOnBody(fourth));
    ASSERT_TRUE(fourth->selected);
    ASSERT_EQ(World()->GetObjectAt(int(site->cell.x), int(site->cell.y)), site) << "still the same stage";

    World()->SetViewPosition(hgeVector(400.0f - site->cell.x * 20.0f, 300.0f - site->cell.y * 20.0f));
    Frames(1);
    // The workers' feet, on screen.
    float cx = 0, cy = 0;
    for (CHumanEntity* w : workers) {
        cx += w->GetAbsoluteX() / 3;
        cy += (w->GetAbsoluteY() + 50.0f) / 3;
    }
    // The point of the site nearest the workers where no member's click
    // area lies; the hit tests read the engine's mouse, set here directly.
    float best = 1e9f, bx = 0, by = 0;
    for (float y = cy - 80; y <= cy + 40; y += 2)
        for (float x = cx - 80; x <= cx + 80; x += 2) {
            if (y > 460 || y < 10 || x < 10 || x > 790) continue;
            app->mouseX = x;
            app->mouseY = y;
            if (!site->IsMouseOver() || OnAnyBody()) continue;
            const float d = std::hypot(x - cx, y - cy);
            if (d < best) {
                best = d;
                bx = x;
                by = y;
            }
        }
    ASSERT_LT(best, 1e9f) << "some of the site shows between the workers";
    // Frames with empty margins round the figures push this point out (to
    // about 55 px on this island).
    EXPECT_LT(best, 50.0f) << "the site is clickable close to where the workers stand";

    ClickAt(bx, by);
    EXPECT_TRUE(fourth->selected) << "no worker was picked instead";
    for (CHumanEntity* w : workers) EXPECT_FALSE(w->selected);
    ASSERT_FALSE(fourth->commands.empty());
    EXPECT_EQ(fourth->commands.front()->state, BUILD_STATE);
    EXPECT_EQ(fourth->commands.front()->target, site->cell);
}

}  // namespace
