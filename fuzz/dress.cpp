// A dress catalogue, read into the men's and then the women's lists.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CGameData& game = fuzz::CleanGameData();
    const std::string path = fuzz::WriteInput("dress.xml", data, size);
    game.LoadDressCatalogue(true, path);
    game.LoadDressCatalogue(false, path);
    fuzz::CleanGameData();
    return 0;
}
