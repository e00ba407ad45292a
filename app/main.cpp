// Until the game's application object exists: a small scene that shows the
// window, drawing and input work. The mouse drags a glow, Space changes the
// colours, the arrow keys move the bar, Escape or closing the window quits.
// TARVELO_DEMO_SECONDS ends it by itself; TARVELO_DEMO_SNAPSHOT names a PNG
// written from the last frame.
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

HGE* g_hge = nullptr;
HTEXTURE g_glow = 0;
float g_seconds = 0.0f;  // 0: run until closed
std::string g_snapshot;
bool g_lastFrame = false;
bool g_warm = false;
float g_barX = 400.0f;
float g_time = 0.0f;

// A 64 x 64 soft round glow as an uncompressed 32-bit TGA in memory.
std::vector<uint8_t> MakeGlowImage() {
    const int size = 64;
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;  // true colour
    tga[12] = size;
    tga[14] = size;
    tga[16] = 32;
    tga[17] = 0x28;  // 8 alpha bits, rows top-down
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - size / 2.0f) / (size / 2.0f);
            const float dy = (y + 0.5f - size / 2.0f) / (size / 2.0f);
            float a = 1.0f - std::sqrt(dx * dx + dy * dy);
            a = a < 0.0f ? 0.0f : a * a;
            tga.push_back(255);  // B
            tga.push_back(static_cast<uint8_t>(200 + 55 * a));
            tga.push_back(255);
            tga.push_back(static_cast<uint8_t>(255 * a));
        }
    }
    return tga;
}

void Quad(float x, float y, float w, float h, DWORD color, DWORD blend, HTEXTURE tex) {
    hgeQuad q;
    const float xs[4] = {x, x + w, x + w, x};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].z = 0.5f;
        q.v[i].col = color;
        q.v[i].tx = us[i];
        q.v[i].ty = vs[i];
    }
    q.tex = tex;
    q.blend = blend;
    g_hge->Gfx_RenderQuad(&q);
}

bool Frame() {
    g_time += g_hge->Timer_GetDelta();
    if (g_hge->Input_KeyDown(HGEK_ESCAPE)) return true;
    if (g_hge->Input_KeyDown(HGEK_SPACE)) g_warm = !g_warm;
    const float step = 300.0f * g_hge->Timer_GetDelta();
    if (g_hge->Input_GetKeyState(HGEK_LEFT)) g_barX -= step;
    if (g_hge->Input_GetKeyState(HGEK_RIGHT)) g_barX += step;
    g_barX = g_barX < 0 ? 0 : (g_barX > 800 ? 800 : g_barX);
    if (g_seconds > 0.0f && g_hge->Timer_GetTime() >= g_seconds) {
        if (g_lastFrame || g_snapshot.empty()) return true;
        g_lastFrame = true;  // one more frame, to take the picture
    }
    return false;
}

bool Render() {
    g_hge->Gfx_BeginScene();
    g_hge->Gfx_Clear(0xFF102040);
    // A field of glows in the default blend.
    const DWORD tint = g_warm ? 0xFFFFA040 : 0xFF60C0FF;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col)
            Quad(40.0f + col * 95, 60.0f + row * 70, 64, 64, tint, BLEND_DEFAULT, g_glow);
    // Additive glows circling the centre.
    for (int i = 0; i < 6; ++i) {
        const float a = g_time * 1.5f + i * 1.047f;
        Quad(368 + std::cos(a) * 150, 400 + std::sin(a) * 60, 64, 64, 0xFFFF6020, BLEND_COLORMUL | BLEND_ALPHAADD,
             g_glow);
    }
    // An untextured bar, clipped to the lower band, and a line across.
    g_hge->Gfx_SetClipping(0, 500, 800, 100);
    Quad(g_barX - 60, 520, 120, 40, 0xFF40FF80, BLEND_DEFAULT, 0);
    g_hge->Gfx_SetClipping();
    g_hge->Gfx_RenderLine(0, 495, 800, 495, 0xFFFFFFFF);
    // The brightened glow follows the mouse.
    float mx = 0, my = 0;
    g_hge->Input_GetMousePos(&mx, &my);
    Quad(mx - 48, my - 48, 96, 96, 0xFF404040, BLEND_COLORADD | BLEND_ALPHABLEND, g_glow);
    if (g_lastFrame) g_hge->System_Snapshot(g_snapshot.c_str());
    g_hge->Gfx_EndScene();
    return false;
}

bool Exit() { return true; }

}  // namespace

int main() {
    // Relative data paths are taken from the program's own folder.
    if (::chdir(PathResolver::ExeFolder().c_str()) != 0) std::perror("chdir");
    if (const char* s = std::getenv("TARVELO_DEMO_SECONDS")) g_seconds = static_cast<float>(std::atof(s));
    if (const char* s = std::getenv("TARVELO_DEMO_SNAPSHOT")) g_snapshot = s;

    g_hge = hgeCreate(HGE_VERSION);
    g_hge->System_SetState(HGE_FRAMEFUNC, Frame);
    g_hge->System_SetState(HGE_RENDERFUNC, Render);
    g_hge->System_SetState(HGE_EXITFUNC, Exit);
    g_hge->System_SetState(HGE_TITLE, "Tarvelo");
    g_hge->System_SetState(HGE_WINDOWED, true);
    g_hge->System_SetState(HGE_HIDEMOUSE, false);
    g_hge->System_SetState(HGE_FPS, 300);
    g_hge->System_SetState(HGE_DONTSUSPEND, g_seconds > 0.0f);

    int rc = 1;
    if (g_hge->System_Initiate()) {
        std::vector<uint8_t> image = MakeGlowImage();
        g_glow = g_hge->Texture_Load(reinterpret_cast<const char*>(image.data()), static_cast<DWORD>(image.size()));
        g_hge->Random_Seed(0);
        g_hge->System_Start();
        g_hge->Texture_Free(g_glow);
        rc = 0;
    } else {
        std::fprintf(stderr, "Cannot open the window.\n");
    }
    g_hge->System_Shutdown();
    g_hge->Release();
    return rc;
}
