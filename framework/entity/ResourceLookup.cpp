/*
 * Fetches textures, sprites, fonts and sounds by name through the engine's managers, testing each
 * pointer on the way, and builds numbered resource names.
 */
#include "framework/entity/ResourceLookup.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/hge/hgeResourceManager.h"

#include <cstdio>

namespace OrbinFramework {

HTEXTURE LookupTexture(CEngine* engine, const std::string& name) {
    if (!engine || !engine->resources) return 0;
    return engine->resources->GetTexture(name.c_str(), 0);
}

hgeSprite* LookupSprite(CEngine* engine, const std::string& name) {
    if (!engine || !engine->resources) return nullptr;
    return engine->resources->GetSprite(name.c_str());
}

hgeFont* LookupFont(CEngine* engine, const std::string& name) {
    if (!engine || !engine->resources) return nullptr;
    return engine->resources->GetFont(name.c_str());
}

CSoundTrack* LookupSound(CEngine* engine, const std::string& name) {
    return engine && engine->audio ? engine->audio->GetSound(name) : nullptr;
}

std::string NumberedName(const char* pattern, int n) {
    char name[64];
    // A longer result is cut to 63 characters and the terminator, so an overlong name comes back
    // shortened instead of overrunning the array.
    std::snprintf(name, sizeof(name), pattern, n);
    return name;
}

}  // namespace OrbinFramework
