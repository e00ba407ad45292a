#pragma once

#include "platform/hge/hge.h"

#include <string>

class hgeFont;
class hgeSprite;

namespace OrbinFramework {

class CEngine;

// Resource-manager lookups that tolerate a missing engine or manager
// (texture 0, null sprite or font), as during tests and early start-up.
HTEXTURE LookupTexture(CEngine* engine, const std::string& name);
hgeSprite* LookupSprite(CEngine* engine, const std::string& name);
hgeFont* LookupFont(CEngine* engine, const std::string& name);

}  // namespace OrbinFramework
