// The start-up check of the shipped files: the resource script and the
// scripts it includes, walked as the resource manager walks them. An include
// of the script itself, or of a missing file, must end the walk.
#include "FuzzSupport.h"

#include "framework/engine/ShippedFiles.h"
#include "platform/os/PathResolver.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HGE* hge = fuzz::Engine();
    // Includes name files relative to the program's folder, as the game
    // does; a data root, not chdir, which would move the fuzzer's corpus.
    PathResolver::SetDataRoot(fuzz::ScratchFolder());
    fuzz::WriteInput("main.res", data, size);
    // A second script that includes the first, for loops through two files.
    fuzz::WriteInput("second.res", reinterpret_cast<const uint8_t*>("Include \"main.res\"\n"), 19);
    const std::string missing = OrbinFramework::FindUnreadableShippedFile(hge, std::string(), "main.res");
    (void)missing;
    return 0;
}
