// Rules the art of the one-level mini-games keeps: the names the games form
// at run time, the tracks' widths, and the compare rings' press areas clear
// of each other, the screen's edge, Skip and the counter.
#pragma once

#include "SproutBricksLevels.h"

#include <string>
#include <vector>

std::vector<std::string> CheckOneLevelGamesArt(const SScriptArt& art);
