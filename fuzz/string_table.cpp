// The language string table, loaded as the engine loads it and read by key.
#include "FuzzSupport.h"

#include "framework/engine/CStringManager.h"
#include "framework/hge/hgeStringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("English.txt", data, size);
    OrbinFramework::CStringManager strings;
    strings.Load(path);
    if (strings.table) {
        strings.table->GetString("MainMenuPlay");
        strings.table->GetString("");
        strings.table->Fault();
    }
    return 0;
}
