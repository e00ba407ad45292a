// Shared by the two logo screens.
#pragma once

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CEntity;

// Starts a logo screen: clears the start-up flag, sets layer, alpha 0.2 and
// keeps the game running without the focus. Fading in is left to the caller.
void StartLogoPage(CEntity* screen, float layer);
// A key or mouse button went down this frame, or more than 3 s have passed.
bool LogoPageDone(CEntity* screen, float elapsed);
// A white page with the named logo sprite at the centre, both at the
// screen's absolute alpha.
void RenderLogoPage(CEntity* screen, hgeSprite* backdrop, const std::string& logoSprite);

}  // namespace OrbinFramework
