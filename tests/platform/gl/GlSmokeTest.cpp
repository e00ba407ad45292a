// The real window and OpenGL drawing, checked through a screenshot. Runs only
// where a display is available (the test command provides one with Xvfb).
#include "framework/engine/SystemInfo.h"
#include "platform/gfx/GlBackend.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include "../TempFolder.h"
#include "RealWindow.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <string>

// Present only in sanitizer builds. Mesa's threads allocate from code
// without frame pointers, which no suppression can name: leak checking
// pauses while the window is open (the headless tests cover our own code).
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

void PauseLeakChecks(bool pause) {
    if (pause && __lsan_disable) __lsan_disable();
    if (!pause && __lsan_enable) __lsan_enable();
}

namespace {

HGE* g_hge = nullptr;
HTEXTURE g_red = 0;
HTEXTURE g_blackWhite = 0;
HTEXTURE g_fromPng = 0;
HTARGET g_target = 0;
std::string g_shot;
int g_frames = 0;

hgeQuad Quad(float x, float y, float w, float h, HTEXTURE tex, DWORD col, DWORD blend = BLEND_DEFAULT) {
    hgeQuad q;
    const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].col = col;
        q.v[i].tx = us[i];
        q.v[i].ty = vs[i];
    }
    q.tex = tex;
    q.blend = blend;
    return q;
}

bool Frame() { return ++g_frames > 3; }

bool Render() {
    // Into the target: green in its upper half only.
    g_hge->Gfx_BeginScene(g_target);
    g_hge->Gfx_Clear(0x00000000);
    hgeQuad top = Quad(0, 0, 64, 32, 0, 0xFF00FF00);
    g_hge->Gfx_RenderQuad(&top);
    g_hge->Gfx_EndScene();

    g_hge->Gfx_BeginScene();
    g_hge->Gfx_Clear(0xFF000040);
    hgeQuad red = Quad(100, 100, 100, 100, g_red, 0xFFFFFFFF);
    g_hge->Gfx_RenderQuad(&red);
    // Additive blue over the right part of the red square.
    hgeQuad blue = Quad(150, 100, 100, 100, 0, 0xFF0000FF, BLEND_COLORMUL | BLEND_ALPHAADD);
    g_hge->Gfx_RenderQuad(&blue);
    // Only the left half of this white square survives the clip.
    g_hge->Gfx_SetClipping(400, 100, 50, 100);
    hgeQuad clipped = Quad(400, 100, 100, 100, 0, 0xFFFFFFFF);
    g_hge->Gfx_RenderQuad(&clipped);
    g_hge->Gfx_SetClipping();
    g_hge->Gfx_RenderLine(0, 300, 800, 300, 0xFFFFFF00);
    hgeQuad fromTarget = Quad(600, 100, 64, 64, g_hge->Target_GetTexture(g_target), 0xFFFFFFFF);
    g_hge->Gfx_RenderQuad(&fromTarget);
    // Colour add: red texels plus green vertices.
    hgeQuad added = Quad(100, 350, 50, 50, g_red, 0xFF00FF00, BLEND_COLORADD | BLEND_ALPHABLEND);
    g_hge->Gfx_RenderQuad(&added);
    // Two texels stretched over 100 pixels: hard edge unfiltered, a ramp filtered.
    hgeQuad sharp = Quad(300, 350, 100, 20, g_blackWhite, 0xFFFFFFFF);
    g_hge->System_SetStateBool(HGE_TEXTUREFILTER, false);
    g_hge->Gfx_RenderQuad(&sharp);
    g_hge->System_SetStateBool(HGE_TEXTUREFILTER, true);
    hgeQuad smooth = Quad(300, 400, 100, 20, g_blackWhite, 0xFFFFFFFF);
    g_hge->Gfx_RenderQuad(&smooth);
    // An image file goes up as decoded (R,G,B,A), not through the pixel path.
    hgeQuad png = Quad(500, 350, 100, 20, g_fromPng, 0xFFFFFFFF);
    g_hge->System_SetStateBool(HGE_TEXTUREFILTER, false);
    g_hge->Gfx_RenderQuad(&png);
    g_hge->System_SetStateBool(HGE_TEXTUREFILTER, true);
    if (g_frames == 3) g_hge->System_Snapshot(g_shot.c_str());
    g_hge->Gfx_EndScene();
    return false;
}

TEST(GlSmoke, DrawsTexturedBlendedClippedAndTargetQuads) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempFolder dir;
    g_shot = dir.File("shot.png");
    ASSERT_TRUE(real_window::Open(g_hge, true, Frame, Render));
    // The log's video line names what the context says of itself.
    const OrbinFramework::GlBackend::ContextInfo& gl = OrbinFramework::GlBackend::LastContext();
    EXPECT_FALSE(gl.renderer.empty());
    EXPECT_EQ(OrbinFramework::GetVideoText().rfind(gl.renderer + ", D3D Driver: " + gl.version + ", Version: ", 0), 0u)
        << OrbinFramework::GetVideoText();
    const uint8_t red[4 * 4] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    g_red = hge_test::TextureFromPixels(2, 2, red);
    const uint8_t blackWhite[2 * 4] = {0, 0, 0, 255, 255, 255, 255, 255};
    g_blackWhite = hge_test::TextureFromPixels(2, 1, blackWhite);
    const uint8_t orangeTeal[2 * 4] = {255, 128, 0, 255, 0, 128, 128, 255};  // R,G,B,A
    ASSERT_NE(stbi_write_png(dir.File("two.png").c_str(), 2, 1, 4, orangeTeal, 2 * 4), 0);
    g_fromPng = g_hge->Texture_Load(dir.File("two.png").c_str());
    ASSERT_NE(g_fromPng, 0u);
    g_target = g_hge->Target_Create(64, 64, false);
    ASSERT_NE(g_target, 0u);
    g_hge->System_Start();
    EXPECT_EQ(g_frames, 4);

    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(g_shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr) << "no snapshot written";
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    auto px = [&](int x, int y) {
        const unsigned char* p = img + (static_cast<size_t>(y) * w + x) * 4;
        return (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
    };
    const struct {
        int x, y;
        uint32_t rgb;
        const char* what;
    } cases[] = {
        {10, 10, 0x000040, "clear colour"},
        {120, 150, 0xFF0000, "textured quad"},
        {180, 150, 0xFF00FF, "additive blue over red"},
        {230, 150, 0x0000FF + 0x000000, "additive blue over the clear colour"},
        {420, 150, 0xFFFFFF, "inside the clip"},
        {480, 150, 0x000040, "outside the clip"},
        {400, 300, 0xFFFF00, "line"},
        {610, 110, 0x00FF00, "target, upper half"},
        {610, 150, 0x000040, "target, lower half (transparent)"},
        {120, 370, 0xFFFF00, "colour add"},
        {345, 360, 0x000000, "unfiltered, left texel"},
        {355, 360, 0xFFFFFF, "unfiltered, right texel"},
        {520, 360, 0xFF8000, "image file, left texel"},
        {580, 360, 0x008080, "image file, right texel"},
        // A picture's edge keeps its own texels: nothing from the opposite
        // edge wraps in, as a thin line beside the picture.
        {300, 410, 0x000000, "filtered, left edge"},
        {399, 410, 0xFFFFFF, "filtered, right edge"},
    };
    for (const auto& c : cases) EXPECT_EQ(px(c.x, c.y), c.rgb) << c.what;
    // Filtered: grey between the texel centres.
    const uint32_t mid = px(350, 410) & 0xFF;
    EXPECT_GT(mid, 0x20u);
    EXPECT_LT(mid, 0xE0u);
    stbi_image_free(img);

    g_hge->Target_Free(g_target);
    g_hge->Texture_Free(g_red);
    g_hge->Texture_Free(g_blackWhite);
    g_hge->Texture_Free(g_fromPng);
    real_window::Close(g_hge);
}

}  // namespace

namespace {

HTEXTURE g_threeTexels = 0;
std::string g_paddedShot;
int g_paddedFrames = 0;

bool PaddedFrame() { return ++g_paddedFrames > 2; }

bool PaddedRender() {
    g_hge->Gfx_BeginScene();
    g_hge->Gfx_Clear(0xFF000000);
    g_hge->System_SetStateBool(HGE_TEXTUREFILTER, false);
    hgeQuad q = Quad(100, 100, 90, 30, g_threeTexels, 0xFFFFFFFF);
    g_hge->Gfx_RenderQuad(&q);
    if (g_paddedFrames == 2) g_hge->System_Snapshot(g_paddedShot.c_str());
    g_hge->Gfx_EndScene();
    return false;
}

// A context without textures of any size gets them padded to powers of two;
// texture coordinates stay relative to the image, so a 3-texel image still
// fills its quad in thirds. Mesa is told to offer such a context; it reads
// that once per process, so the test is a suite of its own, which CTest runs
// in a process of its own after no other window was opened in it.
TEST(GlSmokePadded, PaddedTexturesDrawLikeImageSizedOnes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ::setenv("MESA_GL_VERSION_OVERRIDE", "1.4", 1);
    ::setenv("MESA_EXTENSION_OVERRIDE", "-GL_ARB_texture_non_power_of_two", 1);
    TempFolder dir;
    g_paddedShot = dir.File("padded.png");
    ASSERT_TRUE(real_window::Open(g_hge, true, PaddedFrame, PaddedRender));
    const uint8_t rgb[3 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    ASSERT_NE(stbi_write_png(dir.File("three.png").c_str(), 3, 1, 4, rgb, 3 * 4), 0);
    g_threeTexels = g_hge->Texture_Load(dir.File("three.png").c_str());
    ASSERT_NE(g_threeTexels, 0u);
    g_hge->System_Start();

    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(g_paddedShot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(img, nullptr) << "no snapshot written";
    auto px = [&](int x, int y) {
        const unsigned char* p = img + (static_cast<size_t>(y) * w + x) * 3;
        return (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
    };
    EXPECT_EQ(px(115, 115), 0xFF0000u) << "first third";
    EXPECT_EQ(px(145, 115), 0x00FF00u) << "second third";
    EXPECT_EQ(px(175, 115), 0x0000FFu) << "last third";
    stbi_image_free(img);
    g_hge->Texture_Free(g_threeTexels);
    real_window::Close(g_hge);
}

}  // namespace
