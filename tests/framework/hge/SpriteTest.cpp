/*
 * Covers sprites, frame animations, rectangles and vectors. Drawing tests call a render method and
 * read the recorded quad back through Quads(), while texture coordinates are read straight from
 * the sprite. Animation tests step Update by hand; the first update after Play does not advance,
 * so its time is lost, and many tests spend one call on it. Rectangle and vector tests are pure
 * arithmetic and need no engine fixture.
 */
#include "HgeHelperFixture.h"

#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class SpriteTest : public HgeHelperTest {
protected:
    // Corners run clockwise on screen from the top left: 0 top left, 1 top right, 2 bottom right,
    // 3 bottom left.
    void ExpectCorners(const hgeQuad& q, float x1, float y1, float x2, float y2) {
        EXPECT_FLOAT_EQ(q.v[0].x, x1);
        EXPECT_FLOAT_EQ(q.v[0].y, y1);
        EXPECT_FLOAT_EQ(q.v[1].x, x2);
        EXPECT_FLOAT_EQ(q.v[1].y, y1);
        EXPECT_FLOAT_EQ(q.v[2].x, x2);
        EXPECT_FLOAT_EQ(q.v[2].y, y2);
        EXPECT_FLOAT_EQ(q.v[3].x, x1);
        EXPECT_FLOAT_EQ(q.v[3].y, y2);
    }
    // Texture u, v of a corner, in texels of a texture of the given size.
    void ExpectTexel(const hgeSprite& s, int corner, float u, float v, float tw, float th) {
        // Stored coordinates are fractions of the texture size and are multiplied back to texels.
        // Untextured sprites store texels directly, so their tests pass a size of 1.
        EXPECT_FLOAT_EQ(s.GetQuad().v[corner].tx * tw, u) << "corner " << corner;
        EXPECT_FLOAT_EQ(s.GetQuad().v[corner].ty * th, v) << "corner " << corner;
    }
};

TEST_F(SpriteTest, UntexturedSpriteUsesTexelCoordinatesAndDrawsAtItsHotSpot) {
    hgeSprite spr(0, 10, 20, 40, 30);
    ExpectTexel(spr, 0, 10, 20, 1, 1);
    // The last two rectangle arguments are width and height, so the far corner is 10 + 40, 20 +
    // 30.
    ExpectTexel(spr, 2, 50, 50, 1, 1);
    EXPECT_EQ(spr.GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(spr.GetZ(3), 0.5f);
    EXPECT_EQ(spr.GetBlendMode(), BLEND_DEFAULT);

    spr.SetHotSpot(5, 6);
    spr.Render(100, 200);
    ASSERT_EQ(Quads().size(), 1u);
    // The hot spot is what lands on the given point: the left edge is 100 - 5 and the top 200 - 6,
    // and the 40 by 30 size gives the rest.
    ExpectCorners(Quads()[0], 95, 194, 135, 224);
    EXPECT_EQ(Quads()[0].tex, 0u);
    EXPECT_EQ(Quads()[0].tex2, 0u);

    hgeRect box;
    spr.GetBoundingBox(100, 200, &box);
    EXPECT_FLOAT_EQ(box.x1, 95);
    EXPECT_FLOAT_EQ(box.y2, 224);
}

TEST_F(SpriteTest, TexturedSpriteNormalisesByTextureSize) {
    // No pixel data is passed, since the test depends on the texture's size alone.
    const HTEXTURE tex = hge_test::TextureFromPixels(64, 32, nullptr);
    hgeSprite spr(tex, 16, 8, 32, 16);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[0].tx, 0.25f);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[0].ty, 0.25f);
    // (16 + 32) / 64 across and, below, (8 + 16) / 32 down.
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].tx, 0.75f);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].ty, 0.75f);

    spr.SetTextureRect(0, 0, 64, 32);
    EXPECT_FLOAT_EQ(spr.GetWidth(), 64);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].tx, 1.0f);
    // The last argument, false, keeps the drawn size: the sprite stays 64 wide while it shows 32
    // texels.
    spr.SetTextureRect(0, 0, 32, 32, false);
    EXPECT_FLOAT_EQ(spr.GetWidth(), 64);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].tx, 0.5f);

    // Moving to a texture of another size keeps the rectangle in texels.
    const HTEXTURE big = hge_test::TextureFromPixels(128, 64, nullptr);
    spr.SetTexture(big);
    EXPECT_EQ(spr.GetTexture(), big);
    // The same 32 texels are now 32 / 128 across and 32 / 64 down.
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].tx, 0.25f);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].ty, 0.5f);
}

TEST_F(SpriteTest, RenderExScalesAndRotatesAroundTheHotSpot) {
    hgeSprite spr(0, 0, 0, 40, 20);
    spr.SetHotSpot(10, 5);
    spr.RenderEx(100, 100, 0, 2);  // vscale 0 follows hscale
    // The scale works on distances from the hot spot: left 100 - 10 * 2, right 100 + 30 * 2, top
    // 100 - 5 * 2, bottom 100 + 15 * 2.
    ExpectCorners(Quads().back(), 80, 90, 160, 130);
    spr.RenderEx(100, 100, 0, 2, 3);
    ExpectCorners(Quads().back(), 80, 85, 160, 145);

    spr.RenderEx(0, 0, static_cast<float>(M_PI / 2), 1);
    const hgeQuad q = Quads().back();
    // (a, b) -> (-b, a) for a quarter turn.
    EXPECT_NEAR(q.v[0].x, 5, 1e-4);
    // The top left corner lies at (-10, -5) from the hot spot and turns to (5, -10); the bottom
    // right one, (30, 15), turns to (-15, 30).
    EXPECT_NEAR(q.v[0].y, -10, 1e-4);
    EXPECT_NEAR(q.v[2].x, -15, 1e-4);
    EXPECT_NEAR(q.v[2].y, 30, 1e-4);

    hgeRect box;
    spr.GetBoundingBoxEx(0, 0, static_cast<float>(M_PI / 2), 1, 1, &box);
    // The box stays parallel to the axes and spans the lowest and highest of the four turned
    // corners.
    EXPECT_NEAR(box.x1, -15, 1e-4);
    EXPECT_NEAR(box.x2, 5, 1e-4);
    EXPECT_NEAR(box.y1, -10, 1e-4);
    EXPECT_NEAR(box.y2, 30, 1e-4);

    spr.RenderStretch(1, 2, 3, 4);
    // The corners are given outright here, so the hot spot of 10, 5 does not shift them.
    ExpectCorners(Quads().back(), 1, 2, 3, 4);
    spr.Render4V(0, 0, 10, 1, 11, 12, 2, 13);
    EXPECT_FLOAT_EQ(Quads().back().v[2].x, 11);
    EXPECT_FLOAT_EQ(Quads().back().v[3].y, 13);
}

TEST_F(SpriteTest, FlipSwapsTextureCornersAndHotSpotFollowsPreviousFlips) {
    hgeSprite spr(0, 0, 0, 40, 20);
    spr.SetHotSpot(10, 5);
    spr.SetFlip(true, false, true);
    // Corner 0 now shows the right edge, u = 40. The hot spot stays at 10, 5 because it goes by
    // the flips in force before the call, and there were none.
    ExpectTexel(spr, 0, 40, 0, 1, 1);
    ExpectTexel(spr, 1, 0, 0, 1, 1);
    ExpectTexel(spr, 3, 40, 20, 1, 1);
    float hx, hy;
    spr.GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 10);
    EXPECT_FLOAT_EQ(hy, 5);

    spr.SetFlip(true, false, true);  // same arguments: nothing changes
    ExpectTexel(spr, 0, 40, 0, 1, 1);
    spr.GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 10);

    spr.SetFlip(true, true, false);
    ExpectTexel(spr, 0, 40, 20, 1, 1);
    ExpectTexel(spr, 2, 0, 0, 1, 1);
    bool fx, fy;
    spr.GetFlip(&fx, &fy);
    EXPECT_TRUE(fx);
    EXPECT_TRUE(fy);

    // A new rectangle keeps the flips.
    spr.SetTextureRect(100, 0, 40, 20);
    // Both flips apply to the new rectangle: corner 0 reads its far corner, 100 + 40 and 0 + 20.
    ExpectTexel(spr, 0, 140, 20, 1, 1);
    ExpectTexel(spr, 2, 100, 0, 1, 1);

    spr.SetFlip(false, false, false);
    ExpectTexel(spr, 0, 100, 0, 1, 1);
}

TEST_F(SpriteTest, ColourZAndCopy) {
    hgeSprite spr(0, 0, 0, 8, 8);
    spr.SetColor(0x80FF0000);
    // With an index one corner is changed, without one all four, so the call for the whole sprite
    // has to come first.
    spr.SetColor(0x11223344, 2);
    spr.SetZ(0.25f);
    spr.SetZ(0.75f, 1);
    spr.SetBlendMode(BLEND_COLORADD);
    hgeSprite copy(spr);
    EXPECT_EQ(copy.GetColor(0), 0x80FF0000u);
    EXPECT_EQ(copy.GetColor(2), 0x11223344u);
    EXPECT_FLOAT_EQ(copy.GetZ(0), 0.25f);
    EXPECT_FLOAT_EQ(copy.GetZ(1), 0.75f);
    copy.Render(0, 0);
    EXPECT_EQ(Quads().back().blend, static_cast<DWORD>(BLEND_COLORADD));
    // The copy is what gets drawn, so this shows that the colours of single corners reach the quad
    // too.
    EXPECT_EQ(Quads().back().v[2].col, 0x11223344u);
}

TEST_F(SpriteTest, SecondTextureOffsetIsComputedBeforeDrawing) {
    const HTEXTURE tex2 = hge_test::TextureFromPixels(100, 50, nullptr);
    hgeSprite spr(0, 0, 0, 10, 10);
    spr.SetTexture2(tex2, 10, 5, 50, 25);
    // 10 of 100 texels across; the line below is (5 + 25) of 50 down.
    EXPECT_FLOAT_EQ(spr.GetQuad().v[0].tx2, 0.1f);
    EXPECT_FLOAT_EQ(spr.GetQuad().v[2].ty2, 0.6f);
    spr.SetTexture2Position(20, 10);
    spr.Render(0, 0);
    EXPECT_EQ(Quads().back().tex2, tex2);
    EXPECT_EQ(Quads().back().blend2, 2u);
    // The new position is divided by the second texture's size at draw time: 20 / 100 and 10 / 50.
    // A scaled draw multiplies the offset too, hence 0.4 at scale 2.
    EXPECT_FLOAT_EQ(Quads().back().tex2_u, 0.2f);
    EXPECT_FLOAT_EQ(Quads().back().tex2_v, 0.2f);
    spr.RenderEx(0, 0, 0, 2);
    EXPECT_FLOAT_EQ(Quads().back().tex2_u, 0.4f);
}

// Inherits the corner and texel checks; the separate name puts the animation tests in a group of
// their own.
class AnimationTest : public SpriteTest {};

TEST_F(AnimationTest, FramesContinueOnTheNextRow) {
    const HTEXTURE tex = hge_test::TextureFromPixels(512, 256, nullptr);
    hgeAnimation anim(tex, 8, 10, 384, 0, 64, 32);
    const struct {
        int frame;
        float u, v;
    } cases[] = {{0, 384, 0}, {1, 448, 0}, {2, 0, 32}, {3, 64, 32}, {7, 320, 32}, {8, 384, 0}, {-1, 320, 32}};
    for (const auto& c : cases) {
        anim.SetFrame(c.frame);
        ExpectTexel(anim, 0, c.u, c.v, 512, 256);
        ExpectTexel(anim, 2, c.u + 64, c.v + 32, 512, 256);
    }
    anim.SetFrame(-1);
    EXPECT_EQ(anim.GetFrame(), 7);
}

TEST_F(AnimationTest, ModesStepThroughFrames) {
    // At 10 frames a second an update of 0.1 s is one step. Without LOOP, the first update that
    // has nowhere left to go repeats the frame and stops play; ping-pong stops after one trip
    // there and back.
    const struct {
        int mode;
        std::vector<int> frames;  // after Play, then after each further update
        bool playingAtEnd;
    } cases[] = {
        {HGEANIM_FWD, {0, 1, 2, 2, 2}, false},
        {HGEANIM_FWD | HGEANIM_LOOP, {0, 1, 2, 0, 1, 2, 0}, true},
        {HGEANIM_PINGPONG | HGEANIM_LOOP, {0, 1, 2, 1, 0, 1, 2, 1}, true},
        {HGEANIM_PINGPONG, {0, 1, 2, 1, 0, 0}, false},
        {HGEANIM_REV, {2, 1, 0, 0}, false},
        {HGEANIM_REV | HGEANIM_LOOP, {2, 1, 0, 2, 1}, true},
        {HGEANIM_REV | HGEANIM_PINGPONG, {2, 1, 0, 1, 2, 2}, false},
        {HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP, {2, 1, 0, 1, 2, 1, 0}, true},
    };
    for (const auto& c : cases) {
        hgeAnimation anim(0, 3, 10, 0, 0, 8, 8);
        anim.SetMode(c.mode);
        anim.Play();
        anim.Update(0.1f);  // the first update after Play never advances
        // The starting frame is recorded first: 0 going forward, the last frame in reverse.
        std::vector<int> seen{anim.GetFrame()};
        for (size_t i = 1; i < c.frames.size(); ++i) {
            anim.Update(0.1f);
            seen.push_back(anim.GetFrame());
        }
        EXPECT_EQ(seen, c.frames) << "mode " << c.mode;
        EXPECT_EQ(anim.IsPlaying(), c.playingAtEnd) << "mode " << c.mode;
    }
}

TEST_F(AnimationTest, UpdateConsumesElapsedTimeAndStopResumes) {
    hgeAnimation anim(0, 10, 10, 0, 0, 8, 8);
    anim.Update(1.0f);  // not playing
    EXPECT_EQ(anim.GetFrame(), 0);
    anim.Play();
    // Five seconds pass without a step, as this is the first update after Play.
    anim.Update(5.0f);
    EXPECT_EQ(anim.GetFrame(), 0);
    // 0.35 s at 10 frames a second holds three whole frames.
    anim.Update(0.35f);  // three frames at once
    EXPECT_EQ(anim.GetFrame(), 3);
    anim.Stop();
    anim.Update(1.0f);
    EXPECT_EQ(anim.GetFrame(), 3);
    anim.Resume();
    // Resume goes on from frame 3, and the second that passed while stopped is not made up.
    anim.Update(0.1f);
    EXPECT_EQ(anim.GetFrame(), 4);
    hgeAnimation copy(anim);
    EXPECT_EQ(copy.GetFrame(), 4);
    EXPECT_TRUE(copy.IsPlaying());
    EXPECT_FLOAT_EQ(copy.GetSpeed(), 10.0f);
}

TEST_F(AnimationTest, ManyFramesInOneUpdateLandWhereSingleStepsLand) {
    const int modes[] = {HGEANIM_FWD,
                         HGEANIM_FWD | HGEANIM_LOOP,
                         HGEANIM_PINGPONG,
                         HGEANIM_PINGPONG | HGEANIM_LOOP,
                         HGEANIM_REV,
                         HGEANIM_REV | HGEANIM_LOOP,
                         HGEANIM_REV | HGEANIM_PINGPONG,
                         HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP};
    // One frame leaves no room to step, two give the shortest ping-pong, and the step counts run
    // from a single step to many full rounds.
    const int frameCounts[] = {1, 2, 5};
    const int stepCounts[] = {1, 4, 9, 10, 11, 1000, 1001};
    for (int mode : modes)
        for (int frames : frameCounts)
            for (int steps : stepCounts) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::to_string(frames) + " frames, " +
                             std::to_string(steps) + " steps");
                // Eight frames a second: each frame is an exact binary fraction.
                hgeAnimation one(0, frames, 8, 0, 0, 8, 8), many(one);
                // The copy was made before any mode was set, so both animations get the same calls
                // from here on.
                one.SetMode(mode);
                many.SetMode(mode);
                one.Play();
                many.Play();
                // A zero-length update uses up the one that does not advance, so that the steps
                // below all count.
                one.Update(0);
                many.Update(0);
                for (int i = 0; i < steps; ++i) one.Update(0.125f);
                // 0.125 times each step count is exact in a float too, so both animations receive
                // precisely the same total time.
                many.Update(0.125f * steps);
                EXPECT_EQ(many.GetFrame(), one.GetFrame());
                EXPECT_EQ(many.IsPlaying(), one.IsPlaying());
            }
}

TEST_F(AnimationTest, HugeFpsStillEndsTheUpdate) {
    // fps 1e10 from a damaged resource script used to freeze the loading screen.
    for (int mode : {HGEANIM_FWD | HGEANIM_LOOP, HGEANIM_PINGPONG | HGEANIM_LOOP, int(HGEANIM_FWD)}) {
        SCOPED_TRACE(mode);
        // At this rate one update covers about 160 million frames, so stepping through them singly
        // would take far too long.
        hgeAnimation anim(0, 6, 1e10f, 0, 0, 8, 8);
        anim.SetMode(mode);
        anim.Play();
        for (int i = 0; i < 100; ++i) anim.Update(0.016f);
        // The range alone is checked: at this size, rounding decides which frame is reached.
        EXPECT_GE(anim.GetFrame(), 0);
        EXPECT_LT(anim.GetFrame(), 6);
    }
    // A billion frames at the largest fps a float holds.
    hgeAnimation huge(0, 1000000000, 3e38f, 0, 0, 8, 8);
    huge.SetMode(HGEANIM_FWD);
    huge.Play();
    huge.Update(0);
    huge.Update(0.016f);
    // 3e38 * 0.016 is far beyond the range of an int, so the count has to be limited before it
    // becomes a frame number. Forward play without a loop then ends on the last frame.
    EXPECT_EQ(huge.GetFrame(), 999999999);
    EXPECT_FALSE(huge.IsPlaying());
}

TEST_F(AnimationTest, DegenerateFramesDoNotCrash) {
    // With no frames, wrapping by the frame count would divide by zero. Nothing is compared here;
    // getting through the calls is the test.
    hgeAnimation none(0, 0, 10, 0, 0, 8, 8);
    none.Play();
    none.Update(0.5f);
    none.SetFrame(3);
    hgeAnimation backwards(0, 4, -5, 0, 0, 8, 8);  // negative speed
    backwards.Play();
    backwards.Update(1.0f);
    // The second update is the one that could step; the negative speed leaves the animation on
    // frame 0.
    backwards.Update(1.0f);
    EXPECT_EQ(backwards.GetFrame(), 0);
}

TEST(HgeRect, PointsEdgesAndEncapsulation) {
    hgeRect r(0, 0, 10, 10);
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so
    // adjoining rectangles do not share a point.
    EXPECT_TRUE(r.TestPoint(0, 0));
    EXPECT_FALSE(r.TestPoint(10, 0));
    EXPECT_FALSE(r.TestPoint(5, 10));

    const struct {
        hgeRect other;
        bool hit;
    } cases[] = {{hgeRect(10, 0, 20, 10), false}, {hgeRect(0, 10, 10, 20), false},
                 {hgeRect(9, 9, 20, 20), true},   {hgeRect(2, 2, 3, 3), true},
                 {hgeRect(-5, -5, 0, 0), false}};
    for (const auto& c : cases) EXPECT_EQ(r.Intersect(&c.other), c.hit) << c.other.x1 << "," << c.other.y1;

    hgeRect e;
    EXPECT_TRUE(e.IsClean());
    e.Encapsulate(5, 5);
    // The first point sets both corners. Growing from an initial 0, 0 would give x1 = 0 instead of
    // 5.
    EXPECT_FLOAT_EQ(e.x1, 5);
    EXPECT_FLOAT_EQ(e.x2, 5);
    e.Encapsulate(-1, 7);
    EXPECT_FLOAT_EQ(e.x1, -1);
    EXPECT_FLOAT_EQ(e.y2, 7);
    EXPECT_FLOAT_EQ(e.y1, 5);
    e.Clear();
    e.Encapsulate(3, 3);
    // Clear makes the next point a fresh start; otherwise x1 would still be -1.
    EXPECT_FLOAT_EQ(e.x1, 3);
}

TEST(HgeVector, NormalizeRotateAndAngle) {
    hgeVector v(3, 4);
    EXPECT_FLOAT_EQ(v.Length(), 5);
    v.Normalize();
    EXPECT_NEAR(v.x, 0.6f, 2e-3f);  // the fast inverse square root is approximate
    EXPECT_NEAR(v.y, 0.8f, 2e-3f);

    hgeVector zero;
    zero.Normalize();
    // A zero vector stays zero, which relies on InvSqrt(0) being finite: zero times infinity would
    // be NaN.
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_TRUE(std::isfinite(InvSqrt(0.0f)));

    hgeVector r(1, 0);
    r.Rotate(static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r.x, 0, 1e-6);
    // A positive angle turns the x axis towards positive y.
    EXPECT_NEAR(r.y, 1, 1e-6);
    EXPECT_NEAR(hgeVector(0, 2).Angle(), M_PI / 2, 1e-6);
    const hgeVector a(1, 0), b(0, 3);
    // The second vector has length 3, so the angle must not depend on length. The tolerance is
    // wider than for the single-vector angle above.
    EXPECT_NEAR(a.Angle(&b), M_PI / 2, 2e-3);

    hgeVector s(1, 2);
    s += hgeVector(1, 1);
    s *= 2;
    // The steps apply in order: (1 + 1) * 2 and (2 + 1) * 2.
    EXPECT_FLOAT_EQ(s.x, 4);
    EXPECT_FLOAT_EQ(s.y, 6);
}

}  // namespace
