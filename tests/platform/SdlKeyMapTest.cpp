/*
 * Checks the translation of SDL key and mouse button codes into the numbers HGE uses, which follow
 * the Windows virtual keys. Both tests call static functions with fixed inputs and need no window
 * or SDL start-up.
 */
#include "platform/hge/hge.h"
#include "platform/input/SdlKeyMap.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

namespace {

using OrbinFramework::SdlKeyMap;

TEST(SdlKeyMap, KeysGetTheirVirtualKeyNumbers) {
    const struct {
        int sdl, hge;
    } cases[] = {
        {SDLK_a, 'A'},          {SDLK_m, HGEK_M},         {SDLK_z, 'Z'},           {SDLK_0, '0'},
        {SDLK_9, '9'},          {SDLK_F1, 112},           {SDLK_F11, 122},         {SDLK_F12, 123},
        {SDLK_LEFT, 37},        {SDLK_UP, 38},            {SDLK_RIGHT, 39},        {SDLK_DOWN, 40},
        {SDLK_RETURN, 13},      {SDLK_KP_ENTER, 13},      {SDLK_ESCAPE, 27},       {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},          {SDLK_LSHIFT, 16},        {SDLK_RSHIFT, 16},       {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},        {SDLK_KP_0, 96},          {SDLK_KP_3, 99},         {SDLK_KP_9, 105},
        {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SPACE, 32},       {SDLK_UNKNOWN, 0},       {SDLK_VOLUMEUP, 0},
    };
    // Several SDL keys may share one number: both Shift keys give 16 and both Enter keys 13, so
    // the mapping cannot be turned back. A key without a counterpart gives 0.
    for (const auto& c : cases) EXPECT_EQ(SdlKeyMap::ToHge(c.sdl), c.hge) << "SDL key " << c.sdl;
}

TEST(SdlKeyMap, MouseButtonsAreKeysOneTwoAndFour) {
    EXPECT_EQ(SdlKeyMap::MouseButtonToHge(SDL_BUTTON_LEFT), HGEK_LBUTTON);
    EXPECT_EQ(SdlKeyMap::MouseButtonToHge(SDL_BUTTON_RIGHT), HGEK_RBUTTON);
    EXPECT_EQ(SdlKeyMap::MouseButtonToHge(SDL_BUTTON_MIDDLE), HGEK_MBUTTON);
    EXPECT_EQ(SdlKeyMap::MouseButtonToHge(SDL_BUTTON_X1), 0);
}

}  // namespace
