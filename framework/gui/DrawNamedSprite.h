#pragma once

#include <string>

namespace OrbinFramework {

class CEntity;

// Draws the named resource sprite white with the entity's absolute alpha, at
// its absolute position and scales; rotated by its absolute angle only when
// asked. An unknown or empty name draws nothing.
void DrawNamedSprite(const CEntity& entity, const std::string& spriteName, bool rotated);

}  // namespace OrbinFramework
