// A mini-game level list as the game reads it at start-up, then walked.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CGameData& game = fuzz::CleanGameData();
    const int gameId = 61;
    game.LoadLevelList(fuzz::WriteInput("replace.xml", data, size), gameId);
    for (unsigned i = 0; i < game.GetLevelCount(gameId); ++i) game.GetLevelPath(gameId, i);
    fuzz::CleanGameData();
    return 0;
}
