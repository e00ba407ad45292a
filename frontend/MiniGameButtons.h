// The mini-game menu's picture buttons in the order they are made: name (also
// the sprite's), place in the window, hit size and game id. The data check
// reads the same table, so the pictures and the layout cannot drift apart.
#pragma once

#include "app/ObjectType.h"

namespace OrbinFramework {

struct SMiniGameButton {
    const char* name;
    float x, y;
    float hitW, hitH;
    int gameId;
};

constexpr int kMiniGameButtonCount = 8;

constexpr SMiniGameButton kMiniGameButtons[kMiniGameButtonCount] = {
    {"ButtonMiniGameMatch3", 0, -100, 100, 100, MAGIC_PLACE_REPLACE},
    {"ButtonMiniGameTails", 0, 20, 100, 100, MAGIC_PLACE_TAILS},
    {"ButtonMiniGamePuzzle", -120, -120, 110, 100, MAGIC_PLACE_PUZZLE},
    {"ButtonMiniGameSprout", -120, -24, 120, 80, MAGIC_PLACE_SPROUT},
    {"ButtonMiniGameCompare", -120, 64, 90, 80, MAGIC_PLACE_COMPARE},
    {"ButtonMiniGameGomoku", 120, -115, 100, 100, MAGIC_PLACE_GOMOKU},
    {"ButtonMiniGameAnimals", 120, -20, 100, 90, MAGIC_PLACE_ANIMALS},
    {"ButtonMiniGameBrick", 120, 70, 100, 100, MAGIC_PLACE_BRICK},
};

}  // namespace OrbinFramework
