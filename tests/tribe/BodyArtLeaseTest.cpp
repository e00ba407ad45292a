// A body layer's art is loaded only while one of its directions is shown or
// was shown less than kReleaseSeconds ago; shown again after that it is
// loaded anew and draws as before.
#include "TribeTestSupport.h"

#include "app/HumanState.h"
#include "framework/hge/ResDesc.h"
#include "framework/hge/hgeAnimation.h"
#include "platform/hge/HgeImpl.h"
#include "tribe/body/CAnimStateBody.h"
#include "tribe/body/CPartBodyEntity.h"

using namespace tribe_test;

namespace {

// Length of one update, about 0.0258 s.
constexpr float kDt = 1.55f / 60.0f;
constexpr int kLeft = 0;

// Every animation on a texture of its own, all from one file, so that
// what is loaded can be told by name.
class BodyArtLeaseTest : public TribeTest {
protected:
    // Eight frames at 10 a second without looping: an animation runs for 0.8 s and then rests on
    // its last frame.
    std::string ResourceScript() const override {
        std::string script;
        for (const auto& name : FixtureBodyNames()) {
            script += "Texture \"t_" + name + "\" { filename = \"" + folder.File("body.tga") + "\" }\n";
            script += "Animation \"" + name + "\" { texture = \"t_" + name +
                      "\" rect = 0, 0, 20, 40 frames = 8 fps = 10 hotspot = 10, 30 mode = FORWARD,NOLOOP }\n";
        }
        return script;
    }

    // An adult man's body layer facing left, so the names to look for are "Man", the activity, and
    // "BodyLeft".
    CPartBodyEntity* Body() {
        auto* layer = Add(new CPartBodyEntity);
        layer->LoadAnimations(true, 30, "Body", 0, 0xFF806040);
        layer->facing = kLeft;
        return layer;
    }

    // The texture handle behind an animation name; 0 while not loaded.
    HTEXTURE Texture(const std::string& animation) const {
        // Reads the handle from the resource's description. The look itself must not load
        // anything, or the tests would find art that they had loaded themselves.
        const ResDesc* t = engine->resources->FindRes(RES_TEXTURE, ("t_" + animation).c_str());
        return t ? static_cast<HTEXTURE>(t->handle) : 0;
    }
    // Both the animation and its texture need a handle, so art that is only half loaded counts as
    // not loaded.
    bool Loaded(const std::string& animation) const {
        const ResDesc* a = engine->resources->FindRes(RES_ANIMATION, animation.c_str());
        return a && a->handle && Texture(animation);
    }

    // Rounds down and adds one update, so at least s seconds pass: for 1 s that is 38 + 1 = 39
    // updates, or about 1.008 s.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt) + 1, kDt); }

    // The quads drawn by one frame of the entity manager.
    std::vector<hgeQuad> Drawn() {
        // The record of draws is emptied first, so the result holds just this one frame.
        hge_test::ClearDraws();
        engine->hge->Gfx_BeginScene();
        Manager()->Render();
        engine->hge->Gfx_EndScene();
        std::vector<hgeQuad> quads;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d.quad);
        return quads;
    }
};

TEST_F(BodyArtLeaseTest, OnlyShownDirectionsLoadTheirArt) {
    CPartBodyEntity* body = Body();
    Frames(1, kDt);
    // Setting up a layer and updating it must not load art, because nothing has been shown yet.
    for (const auto& name : FixtureBodyNames()) EXPECT_FALSE(Loaded(name)) << name;

    ASSERT_TRUE(body->SetActivity(WALK_STATE, 4));
    Frames(1, kDt);
    EXPECT_TRUE(Loaded("ManWalkBodyLeft"));
    EXPECT_FALSE(Loaded("ManWalkBodyUp")) << "a direction never faced";
    EXPECT_FALSE(Loaded("ManStampBodyLeft")) << "an activity never shown";
    // One layer shows the direction, so there is one lease on its art.
    EXPECT_EQ(engine->resources->Leases("ManWalkBodyLeft"), 1);
}

TEST_F(BodyArtLeaseTest, ArtHiddenForTheGraceIsFreedAndArtInTurnsIsKept) {
    CPartBodyEntity* body = Body();
    ASSERT_TRUE(body->SetActivity(WALK_STATE, 4));
    Frames(1, kDt);
    const HTEXTURE walk = Texture("ManWalkBodyLeft");
    ASSERT_NE(walk, 0u);
    // Walking and standing in turns, each shorter than the grace.
    for (int turn = 0; turn < 6; ++turn) {
        ASSERT_TRUE(body->SetActivity(turn % 2 ? WALK_STATE : STAMP, 4));
        // Each turn hides the other animation for only about half the grace. The six turns
        // together last longer than the whole grace, so the walk survives only if showing it again
        // stops its countdown.
        Seconds(CAnimStateBody::kReleaseSeconds / 2);
    }
    // An equal handle shows that the texture was kept, not freed and loaded again in between.
    EXPECT_EQ(Texture("ManWalkBodyLeft"), walk) << "loaded once";

    ASSERT_TRUE(body->SetActivity(STAMP, 4));
    Seconds(CAnimStateBody::kReleaseSeconds);
    EXPECT_FALSE(Loaded("ManWalkBodyLeft"));
    EXPECT_EQ(engine->resources->Leases("ManWalkBodyLeft"), 0);
    EXPECT_TRUE(Loaded("ManStampBodyLeft")) << "still shown";
    // Looks in the texture store itself, since an emptied description alone would not prove that
    // the memory was given back.
    EXPECT_EQ(HgeImpl::Instance().Textures().Find(walk), nullptr) << "the texture left the store";
}

TEST_F(BodyArtLeaseTest, ArtStaysWhileAnotherMemberShowsIt) {
    CPartBodyEntity* first = Body();
    CPartBodyEntity* second = Body();
    ASSERT_TRUE(first->SetActivity(WALK_STATE, 4));
    ASSERT_TRUE(second->SetActivity(WALK_STATE, 4));
    Frames(1, kDt);
    // Leases are counted per layer, not per name: two layers showing the same walk hold two.
    EXPECT_EQ(engine->resources->Leases("ManWalkBodyLeft"), 2);
    ASSERT_TRUE(first->SetActivity(STAMP, 4));
    Seconds(CAnimStateBody::kReleaseSeconds);
    // The first layer's lease ran out with the grace, but the second still shows the walk and
    // keeps the art loaded.
    EXPECT_TRUE(Loaded("ManWalkBodyLeft"));

    // Gone with its layer, the last user frees it at once.
    second->Kill();
    // The second layer was showing the walk until now, so no grace had begun for it. The art goes
    // because the layer does.
    Frames(2, kDt);
    EXPECT_FALSE(Loaded("ManWalkBodyLeft"));
}

TEST_F(BodyArtLeaseTest, ArtLoadedAgainDrawsTheSameFrame) {
    CPartBodyEntity* body = Body();
    body->SetX(100);
    body->SetY(80);
    ASSERT_TRUE(body->SetActivity(EAT_STATE, 4));
    Frames(1, kDt);
    // Frame 3 is set by hand before both drawings, because a different frame would have different
    // texture coordinates.
    body->GetAnimation(EAT_STATE, kLeft)->animation->SetFrame(3);
    const std::vector<hgeQuad> before = Drawn();
    ASSERT_EQ(before.size(), 1u);

    ASSERT_TRUE(body->SetActivity(STAMP, 4));
    Seconds(CAnimStateBody::kReleaseSeconds);
    // Makes sure that the art was really gone, as the comparison would otherwise say nothing about
    // loading it again.
    ASSERT_FALSE(Loaded("ManEatBodyLeft"));
    ASSERT_TRUE(body->SetActivity(EAT_STATE, 4));
    Frames(1, kDt);
    ASSERT_TRUE(Loaded("ManEatBodyLeft"));
    body->GetAnimation(EAT_STATE, kLeft)->animation->SetFrame(3);
    const std::vector<hgeQuad> after = Drawn();
    ASSERT_EQ(after.size(), 1u);
    // Compared with the present handle and not with the earlier quad, since loading again may give
    // the texture another handle.
    EXPECT_EQ(after[0].tex, Texture("ManEatBodyLeft"));
    EXPECT_EQ(after[0].blend, before[0].blend);
    // The four corners must agree exactly in position, texture coordinates and colour.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[0].v[i].x, before[0].v[i].x);
        EXPECT_EQ(after[0].v[i].y, before[0].v[i].y);
        EXPECT_EQ(after[0].v[i].tx, before[0].v[i].tx);
        EXPECT_EQ(after[0].v[i].ty, before[0].v[i].ty);
        EXPECT_EQ(after[0].v[i].col, before[0].v[i].col);
    }
}

}  // namespace
