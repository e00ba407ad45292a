#pragma once

#include "platform/hge/hge.h"

#include <string>

class hgeFont;
class hgeSprite;

namespace OrbinFramework {

class CEngine;
class CSoundTrack;

// Resource-manager lookups that tolerate a missing engine or manager
// (texture 0, null sprite or font), as during tests and early start-up.
HTEXTURE LookupTexture(CEngine* engine, const std::string& name);
hgeSprite* LookupSprite(CEngine* engine, const std::string& name);
hgeFont* LookupFont(CEngine* engine, const std::string& name);
CSoundTrack* LookupSound(CEngine* engine, const std::string& name);

// A resource name from a pattern with one "%d", such as "ManFace_%d_Interface".
std::string NumberedName(const char* pattern, int n);

}  // namespace OrbinFramework
