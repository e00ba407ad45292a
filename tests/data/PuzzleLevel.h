// Rules the shipped puzzle level keeps beyond what the reader refuses: one
// piece size, a complete grid, homes that tile the picture on screen, and
// textures declared in the puzzle's resource group.
#pragma once

#include "minigames/puzzle/PuzzleLevelFile.h"

#include <map>
#include <string>
#include <vector>

struct SPuzzleTexture {
    int w = 0;
    int h = 0;
    int group = 0;
};

std::vector<std::string> CheckPuzzlePicture(const std::vector<OrbinFramework::SPuzzlePart>& parts,
                                            const std::map<std::string, SPuzzleTexture>& textures);
