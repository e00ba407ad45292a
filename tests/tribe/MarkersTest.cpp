// The selection marker, the idea bubble, the hearts, the no-build sign and
// the construction bar, read back from the null backend's draws.
#include "MemberTestSupport.h"

#include "app/SBuildState.h"
#include "framework/entity/CAnimationEffector.h"
#include "support/HeadlessHge.h"
#include "tribe/CChooseHumanEntity.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/CLoveEntity.h"
#include "tribe/CNoBuildEntity.h"
#include "tribe/CProgressBuildEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CObject.h"

#include <algorithm>
#include <array>

using namespace tribe_test;

namespace {

class MarkersTest : public MemberTest {
protected:
    // Adds the sprites the markers ask for to the base script. Each hot spot is the middle of its
    // rectangle, and the tests below count on these sizes: a 48 px background reaches 24 px to
    // each side, and the 64 x 10 bar starts 32 px left of and 5 px above its position.
    std::string ResourceScript() const override {
        std::string script = MemberTest::ResourceScript();
        script += "Sprite \"Choose\" { texture = \"body\" rect = 0, 0, 40, 20 hotspot = 20, 10 }\n";
        script += "Sprite \"IdeasBackground\" { texture = \"body\" rect = 0, 0, 48, 48 hotspot = 24, 24 }\n";
        script += "Sprite \"IdeasWalk\" { texture = \"body\" rect = 0, 0, 40, 40 hotspot = 20, 20 }\n";
        script += "Sprite \"IdeasNotRipe\" { texture = \"body\" rect = 0, 0, 40, 40 hotspot = 20, 20 }\n";
        script += "Sprite \"PartLove\" { texture = \"body\" rect = 0, 0, 20, 20 hotspot = 10, 10 }\n";
        script += "Sprite \"CastleNoBuild\" { texture = \"body\" rect = 0, 0, 48, 48 hotspot = 24, 24 }\n";
        script += "Sprite \"IndicatorBuildEmpty\" { texture = \"body\" rect = 0, 0, 64, 10 hotspot = 32, 5 }\n";
        script += "Sprite \"IndicatorBuildFull\" { texture = \"body\" rect = 0, 0, 64, 10 hotspot = 32, 5 }\n";
        return script;
    }

    // Colours are packed as alpha, red, green, blue from the highest byte to the lowest, so each
    // helper shifts its byte down and masks off the rest.
    static int Red(DWORD c) { return (c >> 16) & 0xFF; }
    static int Green(DWORD c) { return (c >> 8) & 0xFF; }
    static int Blue(DWORD c) { return c & 0xFF; }
    static int Alpha(DWORD c) { return (c >> 24) & 0xFF; }
};

// The bottom edge shows the satisfaction itself and the top edge a colour 0.3 away from it,
// downwards when all needs are full so that the fraction stays within 0 to 1. The last case fits a
// straight blend above one half: 3.625 / 7 is 0.518, which is 0.036 of the way from yellow to
// green, so red is 254 - 164 * 0.036, about 248.
TEST_F(MarkersTest, TheMarkerShadesFromOrangeRedThroughYellowToGreenByTheNeeds) {
    const struct {
        const char* what;
        float each;  // every need
        int r, g, b;  // bottom edge
        float top;    // the fraction whose colour the top edge takes
    } cases[] = {
        {"all needs full: green below", 7.0f, 90, 255, 0, 1.0f - 0.3f},
        {"all needs empty: orange-red below", 0.0f, 254, 73, 2, 0.0f + 0.3f},
        {"half: yellow from the lower blend", 3.5f, 254, 245, 2, 0.5f + 0.3f},
        {"just above half: the upper blend", 3.625f, 248, 245, 1, 3.625f / 7.0f + 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 3);
        // Giving all four needs the same value makes the average equal to that value, so the
        // satisfaction is simply each / 7.
        for (auto set : {&StructNeeds::SetHunger, &StructNeeds::SetThirst, &StructNeeds::SetVivacity,
                         &StructNeeds::SetTiredness})
            (h->*set)(c.each);
        h->SetSelected(true);
        ASSERT_NE(h->marker, nullptr);
        hge_test::ClearDraws();
        h->marker->Render();
        const auto quads = DrawnQuads();
        ASSERT_EQ(quads.size(), 1u);
        const hgeQuad& q = quads[0];
        // Made at half alpha, fading in.
        const DWORD top = CChooseHumanEntity::NeedsColour(c.top, 127);
        // In an hgeQuad, vertices 0 and 1 are the top corners and 2 and 3 the bottom ones.
        for (int v : {2, 3}) {
            EXPECT_EQ(Red(q.v[v].col), c.r);
            EXPECT_EQ(Green(q.v[v].col), c.g);
            EXPECT_EQ(Blue(q.v[v].col), c.b);
            EXPECT_EQ(Alpha(q.v[v].col), 127);
        }
        for (int v : {0, 1}) EXPECT_EQ(q.v[v].col, top);
        // Member and cell are both cleared, so that the next case can use cell 3, 3 again.
        world->RemoveHuman(h->GetId());
        SetType(3, 3, NONE);
    }
}

// The member's marker pointer and the marker entity end at different times. Selecting again kills
// the old marker at once, while deselecting only clears the pointer and leaves the entity to fade
// out and close itself.
TEST_F(MarkersTest, SelectingMakesAMarkerUnderTheFeetAndDeselectingFadesItOut) {
    CHumanEntity* h = Human(3, 3);
    h->SetSelected(true);
    CChooseHumanEntity* first = h->marker;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 0.0f);
    EXPECT_EQ(first->y, 55.0f);
    EXPECT_FLOAT_EQ(first->order, h->body->order - 0.0001f);
    // Selected again: a new marker.
    h->SetSelected(true);
    EXPECT_NE(h->marker, nullptr);
    EXPECT_TRUE(first->dead);
    CChooseHumanEntity* second = h->marker;
    // Forty frames are about 0.67 s, long enough for the fade to reach full alpha.
    Frames(40, 1.0f / 60);
    EXPECT_EQ(second->alpha, 1.0f);
    h->SetSelected(false);
    EXPECT_EQ(h->marker, nullptr);
    EXPECT_TRUE(second->closeWhenFaded);
    EXPECT_FALSE(second->dead);
    Frames(40, 1.0f / 60);
    // Counted through the children, because the member no longer points to the marker and the old
    // pointer may be stale after the fade.
    int markers = 0;
    for (CEntity* child : h->children)
        if (dynamic_cast<CChooseHumanEntity*>(child) && !child->dead) ++markers;
    EXPECT_EQ(markers, 0);
}

// The shown time does not include the fade-in: 2 s asked for means about 2.5 s until the owner
// lets go. Zero seconds is the exception and closes without waiting for the fade-in.
TEST_F(MarkersTest, ABubbleStartsItsTimeWhenFullyShownAndItsOwnerClosesItAtZero) {
    const float dt = 1.0f / 60;
    const struct {
        const char* what;
        float seconds;
        float closedAt;
    } cases[] = {
        {"shown for 0 s: closed on the next frame", 0.0f, dt},
        {"shown for 2 s: closed after 0.5 s of fade-in and 2 s", 2.0f, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 3);
        // Updated from the frame after its addition.
        Frames(1, 0.0f);
        h->ShowIdea("IdeasWalk", c.seconds);
        CIdeasEntity* bubble = h->idea;
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->y, -70.0f);
        EXPECT_GE(bubble->layer, h->GetAbsoluteLayer() + 0.1f);
        EXPECT_LE(bubble->layer, h->GetAbsoluteLayer() + 0.2f);
        int frames = 0;
        // The owner clearing its idea pointer marks the end of the bubble's time. The limit of
        // 1000 frames, over 16 s, keeps a bubble that never closes from hanging the test.
        while (h->idea && frames < 1000) {
            Frames(1, dt);
            ++frames;
        }
        // A new bubble starts updating a frame late, and its owner sees the
        // end of its time on the frame after.
        EXPECT_NEAR(frames * dt, c.closedAt, 3 * dt);
        // The bubble outlives the owner's pointer: it is still there, fading, and closes by itself
        // afterwards.
        EXPECT_TRUE(bubble->closeWhenFaded);
        world->RemoveHuman(h->GetId());
        SetType(3, 3, NONE);
    }
    // A child's bubble sits lower.
    CHumanEntity* child = Human(5, 5, true, 6);
    child->ShowIdea("IdeasWalk", 3);
    EXPECT_EQ(child->idea->y, -30.0f);
    hge_test::ClearDraws();
    child->idea->SetAlpha(1.0f);
    child->idea->Render();
    // The background, then the icon.
    ASSERT_EQ(DrawnQuads().size(), 2u);
}

// A bubble is drawn at its own absolute place and scale, wherever that is:
// past the screen's edge it is cut off there, and a word on the icon does
// not make it larger.
TEST_F(MarkersTest, ABubbleIsDrawnAtItsAbsolutePlaceAndScale) {
    // The expected box is the member's place plus the scaled offset and half size. For the half
    // size case at 400, 300 it runs from 388 to 412 across and from 253 to 277 down. At x = 796 it
    // runs from 772 to 820, so the place is not pulled back to fit the screen.
    const struct {
        const char* what;
        const char* key;
        float x, y;  // the member's place on the screen
        float scale;
    } cases[] = {
        {"a plain icon", "IdeasWalk", 300, 300, 1.0f},
        {"an icon with a word", "IdeasNotRipe", 300, 300, 1.0f},
        {"past the right edge", "IdeasWalk", 796, 200, 1.0f},
        {"past the top left corner", "IdeasWalk", -30, -30, 1.0f},
        {"a member drawn at half size", "IdeasWalk", 400, 300, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(10, 10);
        h->ShowIdea(c.key, 3);
        h->SetAbsolutePosition(c.x, c.y);
        h->SetScale(c.scale);
        // A new bubble is still fading in, so full alpha is set by hand instead of running frames,
        // which could also move the member from the place just set.
        h->idea->SetAlpha(1.0f);
        hge_test::ClearDraws();
        h->idea->Render();
        const auto quads = DrawnQuads();
        ASSERT_EQ(quads.size(), 2u) << "the background, then the icon";
        const hgeQuad& back = quads.front();
        // The 48 x 48 background centred on its hot spot, 70 px above the member.
        EXPECT_NEAR(back.v[0].x, c.x - 24 * c.scale, 0.5f);
        EXPECT_NEAR(back.v[2].x, c.x + 24 * c.scale, 0.5f);
        EXPECT_NEAR(back.v[0].y, c.y + (-70 - 24) * c.scale, 0.5f);
        EXPECT_NEAR(back.v[2].y, c.y + (-70 + 24) * c.scale, 0.5f);
        world->RemoveHuman(h->GetId());
        SetType(10, 10, NONE);
    }
}

// The frames add up against the 3 s delay: 170 are 2.83 s, with the heart still at scale zero, and
// 210 are 3.5 s, with it almost fully shown. At 570, or 9.5 s, the love is still running, and at
// 630, or 10.5 s, it has ended.
TEST_F(MarkersTest, AHeartStaysInvisibleUntilItsDelayAndTheLoveEndsAfterTheLastKeys) {
    auto* love = Add(new CLoveEntity);
    // With no burst added there is nothing to wait for, so an empty love counts as finished.
    EXPECT_TRUE(love->IsFinished());
    love->AddBurst(3.0f, true);
    ASSERT_EQ(love->children.size(), 1u);
    CEntity* heart = love->children[0];
    Frames(170, 1.0f / 60);
    EXPECT_EQ(heart->GetAbsoluteScaleX(), 0.0f);
    EXPECT_FALSE(love->IsFinished());
    Frames(40, 1.0f / 60);
    EXPECT_GT(heart->GetAbsoluteScaleX(), 0.9f);
    EXPECT_GT(heart->GetAbsoluteAlpha(), 0.9f);
    Frames(360, 1.0f / 60);
    EXPECT_FALSE(love->IsFinished());
    Frames(60, 1.0f / 60);
    EXPECT_TRUE(love->IsFinished());
    EXPECT_EQ(heart->GetAbsoluteScaleX(), 0.0f);
}

// The fill is finished stages plus the part of the current one, over all stages: (1 + 0.5 / 1.0) /
// 2 is 0.75, and 0.75 of 64 px is 48.
TEST_F(MarkersTest, TheBarFillsByStagesAndDrawsNothingWhenTransparent) {
    SBuildState state;
    state.CurrState = 1;
    state.MaxState = 2;
    state.Building = 0.5f;
    state.MaxBuilding = 1.0f;
    auto* bar = Add(new CProgressBuildEntity(&state));
    bar->SetPosition(100.0f, 50.0f);
    hge_test::ClearDraws();
    bar->Render();
    EXPECT_TRUE(hge_test::Draws().empty());

    bar->SetAlpha(1.0f);
    bar->Render();
    std::vector<hge_test::DrawRecord> clips;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Clip) clips.push_back(d);
    ASSERT_EQ(clips.size(), 2u);
    // Three quarters of 64 px from the bar's left edge.
    EXPECT_EQ(clips[0].clip[0], 68);
    // The bar stands at 100, 50 and its hot spot at 32, 5, so the clip starts at 68, 45.
    EXPECT_EQ(clips[0].clip[1], 45);
    EXPECT_EQ(clips[0].clip[2], 48);
    EXPECT_EQ(clips[0].clip[3], 10);
    // A clip of zero width switches clipping off again in HGE; without it, whatever is drawn next
    // would be cut to the filled part of the bar.
    EXPECT_EQ(clips[1].clip[2], 0);
    const auto quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    // Even at full alpha the bar is drawn slightly see-through, at 200 of 255.
    EXPECT_EQ(Alpha(quads[0].v[0].col), 200);

    // The bar reads the state through its pointer, so the change counts at once. With no progress
    // the width is held at 1 and not 0, since a zero width would turn clipping off and show the
    // full bar.
    state.CurrState = 0;
    state.Building = 0.0f;
    EXPECT_EQ(bar->GetFillWidth(), 1.0f);
}

TEST_F(MarkersTest, AnObjectKeepsOneNoBuildSignAndDropsItOnceItHasBlinked) {
    auto* object = Add(new CObject(nullptr, 0.0f, hgeVector(40, 40)), world);
    object->CreateNoBuildMarker();
    CNoBuildEntity* first = object->noBuildMarker;
    object->CreateNoBuildMarker();
    EXPECT_TRUE(first->dead);
    int live = 0;
    for (CEntity* child : object->children)
        if (dynamic_cast<CNoBuildEntity*>(child) && !child->dead) ++live;
    EXPECT_EQ(live, 1);
    // A frame of zero length lets the new sign join the updates before time is counted. After 60
    // more frames, 1 s, it is at full alpha, and after 125, about 2.1 s, the object has cleared
    // its pointer.
    Frames(1, 0.0f);
    Frames(60, 1.0f / 60);
    ASSERT_NE(object->noBuildMarker, nullptr);
    EXPECT_NEAR(object->noBuildMarker->GetAbsoluteAlpha(), 1.0f, 0.05f);
    Frames(65, 1.0f / 60);
    EXPECT_EQ(object->noBuildMarker, nullptr);
}

TEST_F(MarkersTest, AConstructionSiteMakesItsBarBelowTheOffsetHiddenUntilTheMouseComes) {
    auto* object = Add(new CObject(nullptr, 0.0f, hgeVector(40, 40)), world);
    object->buildState = new SBuildState;
    object->CreateProgressBar();
    CProgressBuildEntity* first = object->progressBar;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->y, 50.0f);
    EXPECT_FLOAT_EQ(first->order, 0.1f);
    EXPECT_EQ(first->alpha, 0.0f);
    // A second call replaces the bar and marks the old one dead, so a site never shows two.
    object->CreateProgressBar();
    EXPECT_TRUE(first->dead);
    // No sprite under the mouse: the bar stays out.
    Frames(10, 1.0f / 60);
    EXPECT_EQ(object->progressBar->alpha, 0.0f);
}

}  // namespace
