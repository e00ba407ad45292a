#pragma once

#include <string>

namespace OrbinFramework {

class CEngine;

// The language-table text of the key, or null without a table or such a key.
const char* LookupText(CEngine* engine, const std::string& key);

}  // namespace OrbinFramework
