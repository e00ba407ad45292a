#pragma once

#include "platform/hge/hge.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CEngine;

// Resource-manager lookups that tolerate a missing engine or manager
// (texture 0, null sprite), as during tests and early start-up.
HTEXTURE LookupTexture(CEngine* engine, const std::string& name);
hgeSprite* LookupSprite(CEngine* engine, const std::string& name);

}  // namespace OrbinFramework
