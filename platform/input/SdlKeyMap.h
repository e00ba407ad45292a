// SDL key codes to the engine's key numbers (Windows virtual keys).
#pragma once

namespace OrbinFramework {

class SdlKeyMap {
public:
    // 0 for keys the game has no number for.
    static int ToHge(int sdlKeycode);
    // SDL mouse button number to HGEK_LBUTTON/RBUTTON/MBUTTON, or 0.
    static int MouseButtonToHge(int sdlButton);
};

}  // namespace OrbinFramework
