/*
 * Fetches texts by key from the engine's string table and fills numbers into them.
 */
#include "framework/gui/LookupText.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/CStringManager.h"

namespace OrbinFramework {

const char* LookupText(CEngine* engine, const std::string& key) {
    return engine && engine->strings ? engine->strings->GetString(key) : nullptr;
}

std::string TextOrEmpty(CEngine* engine, const std::string& key) {
    const char* text = LookupText(engine, key);
    return text ? text : "";
}

std::string FillNumber(std::string text, int number) {
    // "Level %d" with 7 gives "Level 7"; a second "%d" stays, and a text without one is returned
    // unchanged.
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

}  // namespace OrbinFramework
