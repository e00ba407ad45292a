// Full screen in the real window, on a display without a window manager
// (the test display has none): the window covers the desktop from its
// corner, the 800 x 600 picture is scaled by one factor and centred as the
// letterbox says, and the pointer maps back through the same transform.
// Read from the X server itself: SDL reports the place it asked for, also
// where nobody moved the window there.
#include "platform/gfx/Letterbox.h"

#include "RealWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using OrbinFramework::Letterbox;

HGE* g_fullHge = nullptr;

// The picture's corner marks, 20 logical pixels square.
struct SMark {
    float x, y;
    DWORD argb;
    const char* what;
};
const SMark kMarks[] = {
    {0, 0, 0xFFFF0000, "top left"},
    {780, 0, 0xFF00FF00, "top right"},
    {0, 580, 0xFF0000FF, "bottom left"},
    {780, 580, 0xFFFFFFFF, "bottom right"},
};
constexpr DWORD kClear = 0xFF404000;

hgeQuad Square(float x, float y, float side, DWORD col) {
    hgeQuad q;
    const float xs[4] = {x, x + side, x + side, x}, ys[4] = {y, y, y + side, y + side};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].col = col;
        q.v[i].tx = q.v[i].ty = 0;
    }
    q.tex = 0;
    q.blend = BLEND_DEFAULT;
    return q;
}

bool FullFrame() { return false; }

bool FullRender() {
    g_fullHge->Gfx_BeginScene();
    g_fullHge->Gfx_Clear(kClear);
    for (const SMark& m : kMarks) {
        hgeQuad q = Square(m.x, m.y, 20, m.argb);
        g_fullHge->Gfx_RenderQuad(&q);
    }
    g_fullHge->Gfx_EndScene();
    return false;
}

// The screen's pixel as 0xRRGGBB.
uint32_t ScreenPixel(Display* x, int px, int py) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xDEADBEEF;
    const uint32_t rgb = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return rgb;
}

TEST(Fullscreen, CoversTheDesktopWithThePictureScaledEvenlyAndCentred) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const int desktopW = DisplayWidth(x, DefaultScreen(x)), desktopH = DisplayHeight(x, DefaultScreen(x));
    ASSERT_TRUE(real_window::Open(g_fullHge, false, FullFrame, FullRender));
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(hge_test::StepFrame());
    XSync(x, False);

    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    int wx = -1, wy = -1, ww = 0, wh = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    SDL_GetWindowSize(window, &ww, &wh);
    EXPECT_EQ(wx, 0);
    EXPECT_EQ(wy, 0);
    EXPECT_EQ(ww, desktopW);
    EXPECT_EQ(wh, desktopH);
    // Where the X server has the window.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    int rootX = -1, rootY = -1;
    Window child;
    XTranslateCoordinates(x, info.info.x11.window, DefaultRootWindow(x), 0, 0, &rootX, &rootY, &child);
    EXPECT_EQ(rootX, 0);
    EXPECT_EQ(rootY, 0);

    // Each mark's middle where the transform puts it on the screen.
    const Letterbox box(800, 600, desktopW, desktopH);
    for (const SMark& m : kMarks) {
        SCOPED_TRACE(m.what);
        float sx = 0, sy = 0;
        box.ToOutput(m.x + 10, m.y + 10, &sx, &sy);
        EXPECT_EQ(ScreenPixel(x, int(sx), int(sy)), m.argb & 0xFFFFFFu) << "at " << sx << ", " << sy;
    }
    float cx = 0, cy = 0;
    box.ToOutput(400, 300, &cx, &cy);
    EXPECT_EQ(ScreenPixel(x, int(cx), int(cy)), kClear & 0xFFFFFFu) << "the picture's middle";
    // The bars beside or above the picture stay black.
    const int barW = (desktopW - box.Width()) / 2, barH = (desktopH - box.Height()) / 2;
    if (barW > 0) {
        EXPECT_EQ(ScreenPixel(x, barW / 2, desktopH / 2), 0u) << "left bar";
    }
    if (barH > 0) {
        EXPECT_EQ(ScreenPixel(x, desktopW / 2, barH / 2), 0u) << "top bar";
    }

    // The pointer put on the screen reads back in the picture's coordinates.
    float ox = 0, oy = 0;
    box.ToOutput(600, 450, &ox, &oy);
    XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, int(ox), int(oy));
    XSync(x, False);
    float mx = -1, my = -1;
    for (int frame = 0; frame < 100 && !(mx > 590 && my > 440); ++frame) {
        ASSERT_TRUE(hge_test::StepFrame());
        g_fullHge->Input_GetMousePos(&mx, &my);
    }
    EXPECT_NEAR(mx, 600, 1.0f);
    EXPECT_NEAR(my, 450, 1.0f);

    XCloseDisplay(x);
    real_window::Close(g_fullHge);
}

}  // namespace
