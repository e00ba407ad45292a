#include "platform/os/DesktopSize.h"

#include "platform/os/NullVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

int g_headlessWidth = 1920;
int g_headlessHeight = 1080;

bool AskDisplay(int* width, int* height) {
    // Balanced init and quit: SDL counts subsystem users, so the engine's own
    // video start later is not disturbed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_DisplayMode mode;
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (ok) {
        *width = mode.w;
        *height = mode.h;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

}  // namespace

void DesktopSize::Get(int* width, int* height) {
    int w = g_headlessWidth, h = g_headlessHeight;
    if (!NullVideoChosen()) AskDisplay(&w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void DesktopSize::SetHeadlessSize(int width, int height) {
    g_headlessWidth = width;
    g_headlessHeight = height;
}
