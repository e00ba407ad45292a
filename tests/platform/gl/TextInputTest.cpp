// Typing through SDL's own events in the real window: a burst that SDL
// delivers within one frame reaches the game whole and in order.
#include "RealWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HGE* g_typingHge = nullptr;
std::string g_typed;
bool g_enterWentDown = false;
int g_typingFrames = 0;

bool ReadFrame() {
    ++g_typingFrames;
    for (int c; (c = g_typingHge->Input_TakeChar()) != 0;) g_typed += c == 13 ? '|' : static_cast<char>(c);
    g_enterWentDown = g_enterWentDown || g_typingHge->Input_KeyDown(HGEK_ENTER);
    return !g_typed.empty() || g_typingFrames > 20;
}

void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(SdlTextInput, NineCharactersAndEnterWithinOneFrameArriveInOrder) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_TRUE(real_window::Open(g_typingHge, true, ReadFrame, nullptr));

    // As a fast typist or an input method gives them: one event per key,
    // and several characters in one event.
    for (const char* t : {"a", "b", "c", "d"}) PushText(t);
    PushKey(SDLK_BACKSPACE);
    PushText("def");
    PushText("\xC3\xA9");  // no letter for the name, but a character all the same
    PushText("ghi");
    PushKey(SDLK_RETURN);
    PushText("x");
    g_typingHge->System_Start();

    EXPECT_EQ(g_typingFrames, 1);
    EXPECT_EQ(g_typed, "abcd\bdef\xE9ghi|x");
    EXPECT_TRUE(g_enterWentDown);

    real_window::Close(g_typingHge);
}

}  // namespace
