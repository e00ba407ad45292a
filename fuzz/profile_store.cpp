// users.xml as the game reads it at start-up and writes it at exit. What it
// wrote must read back: a store that loaded is saved, loaded again and must
// still pass its checksum, with every number in its range. A store whose only fault is its checksum is run a
// second time with the right one, so the mutations reach the profiles' use.

#include "FuzzSupport.h"

namespace {

void LoadAndSave(OrbinFramework::CGameData& game) {
    if (game.LoadProfiles()) {
        const size_t count = game.profiles.size();
        if (!game.SaveProfiles()) fuzz::Failed("a store that loaded was not saved");
        game.ClearProfiles();
        if (!game.LoadProfiles() || game.profiles.size() != count) fuzz::Failed("a saved store does not read back");
        // Every number was brought into its range at the first load.
        if (game.profileStoreRepaired) fuzz::Failed("a saved store still has numbers out of their range");
    }
    game.ClearProfiles();
    // The store kept aside and any temporaries go with the input.
    fuzz::RemoveFilesStartingWith("users.xml");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CGameData& game = fuzz::CleanGameData();
    const std::string path = fuzz::WriteInput("users.xml", data, size);
    LoadAndSave(game);
    fuzz::WriteInput("users.xml", data, size);
    if (fuzz::FixChecksum(path, {"Main", "AllUsers"}, {"Main"})) LoadAndSave(game);
    fuzz::RemoveFilesStartingWith("users.xml");
    return 0;
}
