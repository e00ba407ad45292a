// An object-description file (huts, trees, totems) and the look-ups the
// world makes on what it gave.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CGameData& game = fuzz::CleanGameData();
    const std::string path = fuzz::WriteInput("map.xml", data, size);
    game.LoadObjectDescriptions(path);
    for (OrbinFramework::SObjectDescription* d : game.objectDescriptions) {
        float a = 0, b = 0;
        d->FindFirstFootprintCell(a, b);
        game.GetObjectDescriptionById(d->id);
    }
    fuzz::CleanGameData();
    return 0;
}
