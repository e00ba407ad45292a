// A puzzle level file read into its records as the screen, the play root's
// level check and the data check read it.
#include "FuzzSupport.h"

#include "minigames/puzzle/PuzzleLevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    std::vector<OrbinFramework::SPuzzlePart> parts;
    std::string reason;
    OrbinFramework::ReadPuzzleLevel(fuzz::WriteInput("puzzle.xml", data, size), parts, reason);
    return 0;
}
