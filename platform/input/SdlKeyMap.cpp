/*
 * Translates SDL key codes and mouse button numbers into HGEK numbers, by arithmetic where both
 * sides number a run of keys consecutively and by a switch elsewhere. It keeps no state, and 0 is
 * the answer for whatever has no mapping.
 */
#include "platform/input/SdlKeyMap.h"

#include "platform/hge/hge.h"

#include <SDL.h>

namespace OrbinFramework {

// Each range keeps its offset: SDLK_c is SDLK_a + 2, so it becomes HGEK_A + 2. SDL names letter
// keys by their lower-case code whether or not Shift is held, so one range is enough.
int SdlKeyMap::ToHge(int key) {
    if (key >= SDLK_a && key <= SDLK_z) return HGEK_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return HGEK_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return HGEK_F1 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return HGEK_NUMPAD1 + (key - SDLK_KP_1);
    switch (key) {
    // SDL places keypad 0 after keypad 9, so it cannot join the range above.
    case SDLK_KP_0: return HGEK_NUMPAD0;
    case SDLK_BACKSPACE: return HGEK_BACKSPACE;
    case SDLK_TAB: return HGEK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return HGEK_ENTER;
    case SDLK_LSHIFT:
    // Left and right modifiers share one number, so readers of the result cannot tell the sides
    // apart.
    case SDLK_RSHIFT: return HGEK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return HGEK_CTRL;
    case SDLK_LALT:
    case SDLK_RALT: return HGEK_ALT;
    case SDLK_PAUSE: return HGEK_PAUSE;
    case SDLK_CAPSLOCK: return HGEK_CAPSLOCK;
    case SDLK_ESCAPE: return HGEK_ESCAPE;
    case SDLK_SPACE: return HGEK_SPACE;
    case SDLK_PAGEUP: return HGEK_PGUP;
    case SDLK_PAGEDOWN: return HGEK_PGDN;
    case SDLK_END: return HGEK_END;
    case SDLK_HOME: return HGEK_HOME;
    case SDLK_LEFT: return HGEK_LEFT;
    case SDLK_UP: return HGEK_UP;
    case SDLK_RIGHT: return HGEK_RIGHT;
    case SDLK_DOWN: return HGEK_DOWN;
    case SDLK_INSERT: return HGEK_INSERT;
    case SDLK_DELETE: return HGEK_DELETE;
    case SDLK_NUMLOCKCLEAR: return HGEK_NUMLOCK;
    case SDLK_SCROLLLOCK: return HGEK_SCROLLLOCK;
    // Keypad operators and punctuation, as the virtual-key numbering has them.
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
    }
}

// The two sides order the buttons differently: SDL counts left, middle, right, while the virtual
// keys put right before middle. The number therefore cannot be passed through. Extra buttons give
// 0.
int SdlKeyMap::MouseButtonToHge(int button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return HGEK_LBUTTON;
    case SDL_BUTTON_RIGHT: return HGEK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return HGEK_MBUTTON;
    default: return 0;
    }
}

}  // namespace OrbinFramework
