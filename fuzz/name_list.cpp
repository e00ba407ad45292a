// The name list (name.xml) as the game reads it at start-up.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CGameData& game = fuzz::CleanGameData();
    game.LoadNames(fuzz::WriteInput("name.xml", data, size));
    fuzz::CleanGameData();
    return 0;
}
