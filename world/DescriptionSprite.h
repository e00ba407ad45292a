// The picture of an object description, made one way for the world object,
// the build cursor and the build menu's icon, so that the three never differ.
#pragma once

class hgeSprite;

namespace OrbinFramework {

class CEngine;
struct SObjectDescription;

// A new sprite the caller owns: cut from the named sprite's texture at the
// description's rectangle with its hot spot, or a copy of the named sprite;
// null when the sprite resource is missing.
hgeSprite* MakeDescriptionSprite(CEngine* engine, const SObjectDescription& description);

}  // namespace OrbinFramework
