// The start-up check of the files the program ships with: without them it
// cannot run, and an early clear stop beats a black window.
#pragma once

#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

// The first of these that cannot be read: the settings file (when named),
// then the resource script (when named) and every script it includes, at
// any depth. Empty when all of them can be read. Scripts are read through
// the engine, so attached packs count.
std::string FindUnreadableShippedFile(HGE* hge, const std::string& iniFile, const std::string& resourceScript);

}  // namespace OrbinFramework
