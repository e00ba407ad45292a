#include "framework/gui/LookupText.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/CStringManager.h"
#include "framework/hge/hgeStringTable.h"

namespace OrbinFramework {

const char* LookupText(CEngine* engine, const std::string& key) {
    if (!engine || !engine->strings || !engine->strings->table || key.empty()) return nullptr;
    return engine->strings->table->GetString(key.c_str());
}

}  // namespace OrbinFramework
