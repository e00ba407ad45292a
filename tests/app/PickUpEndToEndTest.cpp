// A member sent by the mouse to pick up a skin lying near it: through the
// whole pick-up its body is drawn on the screen where it walked to, and it
// carries the skin away from there without a jump. The skin lies on each
// side of the member in turn, so every facing's bowing pictures are drawn.
#include "app/IslandSessionTest.h"

#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "tribe/CSkinesEntity.h"
#include "tribe/body/CPartBodyEntity.h"

#include <algorithm>
#include <vector>

namespace {

using namespace island_session;

class PickUpEndToEndTest : public IslandSessionTest {
protected:
    // Whether the last frame drew a quad of the member's current body
    // picture with a corner on the screen.
    static bool BodyDrawnOnScreen(const CHumanEntity* h) {
        const CAnimEntity* a = h->body ? h->body->GetAnimation(h->body->state, h->body->facing) : nullptr;
        if (!a || !a->animation) return false;
        const HTEXTURE tex = a->animation->GetTexture();
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad || d.quad.tex != tex) continue;
            for (const auto& v : d.quad.v)
                if (v.x >= 0 && v.x < 800 && v.y >= 0 && v.y < CTerrainEntity::kHudTop) return true;
        }
        return false;
    }
    static bool Bowing(const CHumanEntity* h) { return h->activity == CURTSEY_DOWN || h->activity == CURTSEY_UP; }
};

TEST_F(PickUpEndToEndTest, TheMemberStaysDrawnWhereItWalkedToThroughThePickUp) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    world->player->SetTool(TOOLS_BASKET, true);
    CHumanEntity* member = nullptr;
    for (CHumanEntity* h : world->humans)
        if (h->GetAge() >= CHumanEntity::kChildAge && !h->IsMan() && !h->IsShaman()) member = h;
    ASSERT_NE(member, nullptr) << "a grown woman, as the player sent";
    CSkinesEntity* skin = world->AddSkins();
    ASSERT_NE(skin, nullptr);
    const struct {
        const char* what;
        hgeVector offset;  // the skin's cell from the member's
    } sides[] = {
        {"left", hgeVector(-4, 0)},     {"right", hgeVector(4, 0)},    {"above", hgeVector(0, -4)},
        {"below", hgeVector(0, 4)},     {"up left", hgeVector(-3, -3)}, {"up right", hgeVector(3, -3)},
        {"down left", hgeVector(-3, 3)}, {"down right", hgeVector(3, 3)},
    };
    int checked = 0;
    for (const auto& side : sides) {
        SCOPED_TRACE(side.what);
        const hgeVector at = member->GetCell() + side.offset;
        if (!world->IsCellPassable(int(at.x), int(at.y))) continue;
        world->CenterViewOn(member->GetCell() * CTerrainEntity::kCellSize);
        member->ClearCommands();
        Frames(2);
        if (!member->selected) ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
        ASSERT_TRUE(member->selected);
        skin->SetCell(at);
        Frames(2);
        // A body standing over the skin would take the click.
        app->mouseX = skin->GetAbsoluteX();
        app->mouseY = skin->GetAbsoluteY();
        if (world->FindMemberToSelect()) continue;
        ClickAt(skin->GetAbsoluteX(), skin->GetAbsoluteY());
        ASSERT_FALSE(member->commands.empty());
        ASSERT_EQ(member->commands.front()->state, CURTSEY_SKINS) << "the click sends it for the skin";
        hgeVector stood(-1, -1);
        int bowingFrames = 0, undrawn = 0;
        float drift = 0.0f;
        for (int n = 0; n < 600 && !member->commands.empty() && member->commands.front()->state == CURTSEY_SKINS;
             ++n) {
            hge_test::ClearDraws();
            Frames(1);
            if (!Bowing(member)) continue;
            const hgeVector p(member->x, member->y);
            if (bowingFrames++ == 0) stood = p;
            drift = std::max(drift, (p - stood).Length());
            undrawn += BodyDrawnOnScreen(member) ? 0 : 1;
        }
        ASSERT_GT(bowingFrames, 0) << "the member bowed";
        EXPECT_EQ(member->GetCell(), at) << "on the skin's cell";
        EXPECT_EQ(undrawn, 0) << "of " << bowingFrames << " frames the body was not drawn on the screen";
        EXPECT_EQ(drift, 0.0f) << "the member stays where it walked to";
        ASSERT_FALSE(member->commands.empty());
        EXPECT_EQ(member->commands.front()->state, TAKE_GATHER_STATE) << "it carries the skin";
        // Carrying starts from where it bowed: one frame's walk at most.
        hge_test::ClearDraws();
        Frames(1);
        EXPECT_LE((hgeVector(member->x, member->y) - stood).Length(), 5.0f);
        EXPECT_TRUE(BodyDrawnOnScreen(member));
        ++checked;
    }
    EXPECT_GE(checked, 4) << "the skin lay on most sides";
}

}  // namespace
