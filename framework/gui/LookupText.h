#pragma once

#include <string>

namespace OrbinFramework {

class CEngine;

// The language-table text of the key, or null without a table or such a key.
const char* LookupText(CEngine* engine, const std::string& key);

// The same as a string, empty when missing.
std::string TextOrEmpty(CEngine* engine, const std::string& key);

// The text with its first "%d" replaced by the number. The text is never a
// format, so a translation with another '%' shows as it stands.
std::string FillNumber(std::string text, int number);

}  // namespace OrbinFramework
