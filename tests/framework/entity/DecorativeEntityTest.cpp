/*
 * Steps clouds, water and a twig through frames of fixed length and checks the positions, speeds,
 * angles and quads that result. Each test that lets time pass first runs a frame of zero length,
 * so the entities have joined the update before the measured steps begin. Where a value is picked
 * at random, the check is a range, or the value is read back and used for the next step.
 */
#include "framework/gui/GuiTestSupport.h"

#include "framework/entity/CClouds.h"
#include "framework/entity/CCloudsEntity.h"
#include "framework/entity/CDynamicWaterEntity.h"
#include "framework/entity/CTwigEntity.h"

namespace gui_test {
namespace {

class DecorTest : public GuiTest {
protected:
    // Appends to the base script instead of replacing it, because both sprites use the texture
    // "button", which is not declared in these lines.
    std::string ResourceScript() const override {
        return GuiTest::ResourceScript() +
               "Sprite \"DynamicWater\" { texture = \"button\" rect = 0, 0, 100, 40 }\n"
               "Sprite \"TwigMenu\" { texture = \"button\" rect = 0, 0, 30, 10 }\n";
    }
};

TEST_F(DecorTest, CloudStartsOffScreenAtEitherSide) {
    bool left = false, right = false;
    // The start is picked at random, so one cloud shows little. Two hundred make it all but
    // certain that both sides turn up, which the check after the loop relies on.
    for (int i = 0; i < 200; ++i) {
        CCloudsEntity cloud;
        const float x = cloud.x;
        ASSERT_TRUE((x >= -800 && x <= 0) || (x >= 800 && x <= 1600)) << x;
        left = left || x <= 0;
        right = right || x >= 800;
        EXPECT_EQ(cloud.y, 0);
        EXPECT_TRUE(cloud.order >= 0.01f && cloud.order <= 0.05f);
        EXPECT_EQ(cloud.hscale, cloud.vscale);
        EXPECT_TRUE(cloud.hscale >= 0.8f && cloud.hscale <= 1.2f);
        EXPECT_TRUE(cloud.alpha >= 0.5f && cloud.alpha <= 1.0f);
    }
    EXPECT_TRUE(left && right);
}

TEST_F(DecorTest, CloudLeavingTheAreaStopsOnceThenDriftsBackAtANewHeight) {
    auto* cloud = Add(new CSpriteEntity);
    cloud->SetPosition(1590, 40);
    auto* drift = Add(new CClouds(20, 60), cloud);
    EXPECT_TRUE(drift->IsHidden());
    drift->speed = 30;
    Frames(1, 0.0f);

    Frames(1, 0.5f);  // to 1605: out of the area
    EXPECT_FLOAT_EQ(cloud->x, 1605);
    EXPECT_EQ(drift->speed, 0);
    EXPECT_FLOAT_EQ(cloud->y, 40);
    Frames(1, 0.5f);  // standing: turns back
    EXPECT_FLOAT_EQ(cloud->x, 1605);
    EXPECT_TRUE(drift->speed >= -25 && drift->speed <= -15) << drift->speed;
    EXPECT_TRUE(cloud->y >= 20 && cloud->y <= 60);
    // The new speed and height are random within their ranges, so the next step is checked against
    // the values read here: a speed of -20 would put the cloud at 1585 after one second.
    const float speed = drift->speed;
    const float height = cloud->y;
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(cloud->x, 1605 + speed);
    EXPECT_FLOAT_EQ(cloud->y, height);

    // Standing on screen it keeps still and only changes height.
    cloud->SetPosition(400, 40);
    drift->speed = 0;
    Frames(3, 0.5f);
    EXPECT_EQ(drift->speed, 0);
    EXPECT_FLOAT_EQ(cloud->x, 400);
}

TEST_F(DecorTest, WaterScrollsTenPixelsPerSecondAndTilesFourCopies) {
    auto* water = Add(new CDynamicWaterEntity);
    water->SetPosition(0, 500);
    water->StartScrolling();
    water->StartScrolling();  // restarting replaces the scroller
    Frames(1, 0.0f);
    Frames(10, 1.0f);
    EXPECT_NEAR(water->x, 100, 1e-3);
    // 100 + 150 x 10 = 1600, the end of the loop. The frame after that lands on 0, not on 10, so
    // the overshoot is dropped.
    Frames(150, 1.0f);
    EXPECT_NEAR(water->x, 1600, 1e-2);
    Frames(1, 1.0f);  // past the end of the loop: back to the start
    EXPECT_NEAR(water->x, 0, 1e-2);

    water->x = 50;
    water->SetAlpha(0.5f);
    const auto quads = Drawn(*water);
    ASSERT_EQ(quads.size(), 4u);
    // v[0] lies at x plus 0, 800, -800 and -1600. A mirrored copy extends to the left of that
    // point, so its v[1] has the smaller x.
    const float lefts[] = {50, 850, -750, -1550};
    const bool mirrored[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quads[i].v[0].x, lefts[i]) << i;
        EXPECT_EQ(quads[i].v[1].x < quads[i].v[0].x, mirrored[i]) << i;
        // 255 x 0.5 = 127.5, cut to 127, which is 0x7F.
        EXPECT_EQ(quads[i].v[0].col, 0x7FFFFFFFu);
    }
}

TEST_F(DecorTest, TwigSwaysByItsAmplitudeOncePerPeriod) {
    auto* twig = Add(new CTwigEntity(0.1f, 0.2f, 2.0f));
    EXPECT_FALSE(twig->updatable);
    Frames(1, 0.0f);
    // The swing starts at 0.2 - 0.1, peaks at 0.3 after 1 s and is back at 0.1 after 2 s. The
    // frame that passes the period restarts from zero without carrying its 0.5 s over, hence 0.1
    // twice in a row.
    const struct {
        float dt, angle;
    } steps[] = {{0.5f, 0.2f}, {0.5f, 0.3f}, {0.5f, 0.2f}, {0.5f, 0.1f},
                   // past the period it starts over
                   {0.5f, 0.1f}, {0.5f, 0.2f}};
    for (const auto& s : steps) {
        Frames(1, s.dt);
        EXPECT_NEAR(twig->angle, s.angle, 1e-4);
    }
    const auto quads = Drawn(*twig);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NE(quads[0].v[0].y, quads[0].v[1].y);  // drawn at its angle
}

}  // namespace
}  // namespace gui_test
