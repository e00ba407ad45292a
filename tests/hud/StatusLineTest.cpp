// The status line: its slides, its text and a member that goes away.
#include "hud/PanelTestSupport.h"

#include "app/HumanState.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/hge/hgeSprite.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "tribe/CHumanEntity.h"
#include "world/SCommand.h"

#include <memory>

namespace hud_test {
namespace {

// Drives the status line of the island screen's own bar through its slides and texts. SetHuman, or
// selecting a member and letting frames run, decides whom the line shows; Step then advances the
// game in equal frames, and the tests read the line's y, its slide and its text. A slide that has
// begun runs to its end before a newer choice takes effect, so a test must step long enough for a
// landing before it reads a resting place. The member belongs to the world, and the line has to
// let go of it once it is removed.
class StatusLineTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        line = screen->panel->statusLine;
        member = world->AddHuman(hgeVector(10, 10), world->NextHumanId(), 30, false, SAppearance(), "A", 2);
    }
    // Runs whole frames with the mouse at rest, rounding up: 0.42 s at 1/60 s takes 26 frames. The
    // small margin keeps a sum that falls a hair short of the wanted time from adding one more
    // frame.
    void Step(float seconds, float dt) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) Frame(400, 300, {}, dt);
    }
    CStatusHumanEntity* line = nullptr;
    CHumanEntity* member = nullptr;
};

TEST_F(StatusLineTest, SlidesLandExactlyOnTheirKeysAtBothFrameSteps) {
    for (float dt : {1.0f / 60.0f, 1.0f / 300.0f}) {
        SCOPED_TRACE(dt);
        line->SetHuman(member);
        Step(0.8f, dt);
        // Compared exactly, not nearly: the end of a slide must set the key's own value, whatever
        // rounding 48 or 240 steps have gathered.
        EXPECT_EQ(line->y, CStatusHumanEntity::kShownY);
        line->SetHuman(nullptr);
        Step(0.8f, dt);
        EXPECT_EQ(line->y, CStatusHumanEntity::kHiddenY);
        EXPECT_EQ(line->slide, nullptr);
    }
}

// The first slide is still running after 0.3 s, when the opposite choice is made. It must still
// reach its own end, and only from there does the line turn back.
TEST_F(StatusLineTest, AChangeDuringASlideWaitsForItsEnd) {
    const float dt = 1.0f / 60.0f;
    const struct {
        const char* what;
        bool startShown;
        bool setDuringSlide;
        float midY;  // where the first slide lands before the next decides
        float endY;
    } cases[] = {
        {"cleared while sliding up", false, false, CStatusHumanEntity::kShownY, CStatusHumanEntity::kHiddenY},
        {"set while sliding down", true, true, CStatusHumanEntity::kHiddenY, CStatusHumanEntity::kShownY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the line to the case's starting place; the second after it is long enough for
        // that slide to land.
        line->SetHuman(c.startShown ? member : nullptr);
        Step(1.0f, dt);
        line->SetHuman(c.startShown ? nullptr : member);
        Step(0.3f, dt);
        ASSERT_NE(line->slide, nullptr);
        line->SetHuman(c.setDuringSlide ? member : nullptr);
        // 18 frames before the change and 26 after it make 44, the moment at which the first slide
        // has landed and the next has not yet moved the line.
        Step(0.42f, dt);
        EXPECT_EQ(line->y, c.midY);
        Step(0.8f, dt);
        EXPECT_EQ(line->y, c.endY);
    }
    // Another member while shown only changes the text.
    CHumanEntity* other = world->AddHuman(hgeVector(12, 10), world->NextHumanId(), 30, false, SAppearance(), "B", 2);
    // The last case has left the line shown with a member, so there is nothing to slide.
    line->SetHuman(other);
    Step(0.1f, dt);
    EXPECT_EQ(line->slide, nullptr);
    EXPECT_EQ(line->y, CStatusHumanEntity::kShownY);
}

TEST_F(StatusLineTest, ASlideInterruptedByAWindowResumesAndStillLands) {
    line->SetHuman(member);
    Step(0.3f, 1.0f / 60.0f);
    // A deactivated screen stops the slide part of the way up; the two seconds of frames that
    // follow must not move it.
    screen->OnDeactivate();
    const float frozen = line->y;
    Step(2.0f, 1.0f / 60.0f);
    EXPECT_EQ(line->y, frozen);
    screen->OnActivate();
    // The rest of the slide runs at a finer step than its start and must still land exactly.
    Step(0.8f, 1.0f / 300.0f);
    EXPECT_EQ(line->y, CStatusHumanEntity::kShownY);
}

TEST_F(StatusLineTest, TextFollowsTheFrontOrder) {
    line->SetHuman(member);
    member->idleStatus = "NOTNING_STATE_3";
    // The member has been given no order here, so the text comes from the key in idleStatus.
    EXPECT_EQ(line->GetStatusText(), "Resting");

    // Replaces the whole queue with one order, which makes it the front one that the line reads.
    auto order = [&](int state) {
        member->commands.clear();
        member->commands.push_back(std::make_unique<SCommand>(0, state, hgeVector(1, 1)));
    };
    const struct {
        const char* what;
        int state;
        int gather;
        const char* text;
    } cases[] = {
        {"carrying wood", TAKE_GATHER_STATE, CHOP_STATE, "Carrying wood"},
        {"carrying meal", TAKE_GATHER_STATE, CARRY_MEAL_STATE, "Carrying meal"},
        {"carrying nothing", TAKE_GATHER_STATE, NONE_STATE, "Carrying "},
        {"a state by its name", CHOP_STATE, NONE_STATE, "Chopping"},
        {"a state without text", WALK_STATE, NONE_STATE, ""},
        {"a state without name", 999, NONE_STATE, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        order(c.state);
        // What is carried follows from the gathering state, not from the order: chopping gives
        // wood. With no gathering state the prefix stands alone, its trailing space included.
        member->StructGather::state = c.gather;
        EXPECT_EQ(line->GetStatusText(), c.text);
    }
    EXPECT_EQ(CStatusHumanEntity::GetCarriedItemText(0), "bananas");
    // Numbers without an item text, negative ones too, give an empty string instead of failing.
    EXPECT_EQ(CStatusHumanEntity::GetCarriedItemText(12), "");
    EXPECT_EQ(CStatusHumanEntity::GetCarriedItemText(-1), "");
}

TEST_F(StatusLineTest, StripDrawsWithoutAMemberAndARemovedMemberIsNeverRead) {
    hgeSprite strip(0, 0, 0, 30, 4);
    line->background = &strip;
    hge_test::ClearDraws();
    line->Render();
    int quads = 0;
    for (const auto& d : hge_test::Draws()) quads += d.kind == hge_test::DrawRecord::Quad;
    EXPECT_EQ(quads, 1);
    // The sprite lives on this test's stack while the line outlives the test, so the pointer must
    // be cleared before the end.
    line->background = nullptr;

    member->SetSelected(true);
    Step(1.0f, 0.1f);
    EXPECT_EQ(line->human, member);
    world->RemoveHuman(member->id);
    // From here on the test asks the line alone and leaves the removed member's pointer untouched.
    Step(0.2f, 0.1f);
    EXPECT_EQ(line->human, nullptr);
    EXPECT_EQ(line->GetStatusText(), "");
}

// The line is drawn from 4 px above the strip's place, centred on it, in
// white at 155 of 255 of the strip's opacity, at scale 0.62.
TEST_F(StatusLineTest, TextStandsFromFourPixelsAboveTheStripInDimmedWhite) {
    // Glyphs 48 px high replace the usual 8 px ones, so the scale shows clearly in the quad: 48
    // times 0.62 is 29.76 px.
    std::string fnt = "[HGEFONT]\r\nBitmap=font.tga\r\n";
    for (const char* code : {"30", "31", "32"}) fnt += std::string("Char=") + code + ",0,0,4,48,0,0\r\n";
    folder.Write("tall.fnt", fnt);
    GetFontRegistry()->LoadFont("Doriv_0", folder.File("tall.fnt"));
    line->background = nullptr;
    member->SetSelected(true);
    Step(1.0f, 1.0f / 60.0f);
    ASSERT_EQ(line->y, CStatusHumanEntity::kShownY);
    member->commands.clear();
    // Its text is "10", which the tall font can draw and which gives the two glyphs counted below.
    member->idleStatus = "NOTNING_STATE_1";
    // The colour's top byte is 155 times the strip's alpha, cut to a whole number: 155 is 0x9B,
    // and half of it, 77.5, becomes 77 or 0x4D.
    const struct {
        const char* what;
        float alpha;
        DWORD colour;
    } cases[] = {
        {"opaque strip", 1.0f, 0x9BFFFFFF},
        {"half faded strip", 0.5f, 0x4DFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        line->SetAlpha(c.alpha);
        hge_test::ClearDraws();
        line->Render();
        int glyphs = 0;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            ++glyphs;
            // The line's y is relative to the bar, which stands at 535 on the screen.
            EXPECT_NEAR(d.quad.v[0].y, 535.0f + CStatusHumanEntity::kShownY - 4.0f, 0.01f);
            EXPECT_NEAR(d.quad.v[2].y - d.quad.v[0].y, 48.0f * 0.62f, 0.01f);
            EXPECT_EQ(d.quad.v[0].col, c.colour);
        }
        EXPECT_EQ(glyphs, 2);
    }
    line->SetAlpha(1.0f);
    // Without a member only the strip would draw.
    line->SetHuman(nullptr);
    hge_test::ClearDraws();
    line->Render();
    EXPECT_TRUE(hge_test::Draws().empty());
}

}  // namespace
}  // namespace hud_test
