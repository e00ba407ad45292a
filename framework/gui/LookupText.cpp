#include "framework/gui/LookupText.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/CStringManager.h"

namespace OrbinFramework {

const char* LookupText(CEngine* engine, const std::string& key) {
    return engine && engine->strings ? engine->strings->GetString(key) : nullptr;
}

}  // namespace OrbinFramework
