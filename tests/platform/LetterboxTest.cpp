#include "platform/gfx/Letterbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OrbinFramework::Letterbox;

TEST(Letterbox, FitsTheScreenCentredWithItsAspectKept) {
    const struct {
        int outW, outH;
        float scale;
        int x, y, w, h;
    } cases[] = {
        {800, 600, 1.0f, 0, 0, 800, 600},       // windowed
        {1280, 720, 1.2f, 160, 0, 960, 720},    // wide desktop: bars left and right
        {1280, 1024, 1.6f, 0, 32, 1280, 960},   // tall desktop: bars above and below
        {400, 300, 0.5f, 0, 0, 400, 300},       // smaller than the screen
        {1920, 1080, 1.8f, 240, 0, 1440, 1080},  // full HD
        {1366, 768, 1.28f, 171, 0, 1024, 768},   // odd bar width: the extra pixel on the right
        {1024, 768, 1.28f, 0, 0, 1024, 768},     // same shape: no bars
        {2560, 1600, 1600.0f / 600.0f, 213, 0, 2133, 1600},
    };
    for (const auto& c : cases) {
        Letterbox box(800, 600, c.outW, c.outH);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.X(), c.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.Y(), c.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.Width(), c.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(box.Height(), c.h) << c.outW << "x" << c.outH;
    }
}

TEST(Letterbox, MousePositionsMapBackAndStayOnTheScreen) {
    Letterbox wide(800, 600, 1280, 720);
    Letterbox tall(800, 600, 1280, 1024);
    const struct {
        const Letterbox* box;
        float outX, outY, x, y;
    } cases[] = {
        {&wide, 160, 0, 0, 0},
        {&wide, 640, 360, 400, 300},
        {&wide, 10, 10, 0, 10.0f / 1.2f},         // in the left bar
        {&wide, 1279, 719, 799.99994f, 599.1667f},  // right bar: clamped inside
        {&tall, 640, 32 + 480, 400, 300},
        {&tall, 0, 5, 0, 0},                       // in the top bar
        {&tall, 0, 1023, 0, 599.99994f},           // in the bottom bar
    };
    for (const auto& c : cases) {
        float x = -1, y = -1;
        c.box->ToLogical(c.outX, c.outY, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-3) << c.outX << "," << c.outY;
        EXPECT_NEAR(y, c.y, 1e-3) << c.outX << "," << c.outY;
        EXPECT_LT(x, 800.0f);
        EXPECT_LT(y, 600.0f);
    }
    float ox = 0, oy = 0;
    tall.ToOutput(400, 300, &ox, &oy);
    EXPECT_FLOAT_EQ(ox, 640);
    EXPECT_FLOAT_EQ(oy, 512);
}

// On every desktop a point of the picture goes out and the pointer there
// comes back to the same point: clicks land where the picture shows them.
TEST(Letterbox, ThePointerMapsBackThroughTheSameTransformOnEveryDesktop) {
    const struct {
        const char* what;
        int outW, outH;
    } desktops[] = {
        {"tall 5:4", 1280, 1024}, {"wide 16:9", 1920, 1080}, {"odd bars", 1366, 768},
        {"4:3", 1024, 768},       {"16:10", 2560, 1600},     {"smaller", 640, 400},
    };
    const float points[][2] = {{0, 0}, {400, 300}, {799, 599}, {123.5f, 456.25f}, {10, 590}};
    for (const auto& d : desktops) {
        SCOPED_TRACE(d.what);
        const Letterbox box(800, 600, d.outW, d.outH);
        for (const auto& p : points) {
            float ox = 0, oy = 0, x = -1, y = -1;
            box.ToOutput(p[0], p[1], &ox, &oy);
            EXPECT_GE(ox, 0.0f);
            EXPECT_GE(oy, 0.0f);
            EXPECT_LE(ox, float(d.outW));
            EXPECT_LE(oy, float(d.outH));
            box.ToLogical(ox, oy, &x, &y);
            EXPECT_NEAR(x, p[0], 1e-3) << p[0] << "," << p[1];
            EXPECT_NEAR(y, p[1], 1e-3) << p[0] << "," << p[1];
        }
    }
}

TEST(Letterbox, ClipRectanglesScaleAndCountFromTheBottom) {
    int rect[4];
    Letterbox(800, 600, 800, 600).ToScissor(10, 20, 30, 40, rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{10, 540, 30, 40}));
    Letterbox(800, 600, 1280, 720).ToScissor(0, 0, 800, 600, rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{160, 0, 960, 720}));
    Letterbox(800, 600, 1280, 1024).ToScissor(100, 500, 50, 100, rect);
    EXPECT_EQ(std::vector<int>(rect, rect + 4), (std::vector<int>{160, 32, 80, 160}));
}

}  // namespace
