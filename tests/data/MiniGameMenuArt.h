// Rules the mini-game menu's art keeps: each button picture exists (its name
// is formed from the layout table, so the source scan cannot see it), stays
// inside its hit box and the window's picture, touches no other picture, and
// the lock is large enough to read over it.
#pragma once

#include "SproutBricksLevels.h"

#include <string>
#include <vector>

std::vector<std::string> CheckMiniGameMenuArt(const SScriptArt& art);
