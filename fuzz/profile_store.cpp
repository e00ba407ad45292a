// users.xml as the game reads it at start-up and writes it at exit. What it
// wrote must read back: a store that loaded is saved, loaded again and must
// still pass its checksum.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CGameData& game = fuzz::CleanGameData();
    fuzz::RemoveFile("users.xml.bad");
    fuzz::WriteInput("users.xml", data, size);
    if (game.LoadProfiles()) {
        const size_t count = game.profiles.size();
        if (!game.SaveProfiles()) std::abort();
        game.ClearProfiles();
        if (!game.LoadProfiles() || game.profiles.size() != count) std::abort();
    }
    game.ClearProfiles();
    return 0;
}
