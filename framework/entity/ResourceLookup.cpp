#include "framework/entity/ResourceLookup.h"

#include "framework/engine/CEngine.h"
#include "framework/hge/hgeResourceManager.h"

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

}  // namespace OrbinFramework
