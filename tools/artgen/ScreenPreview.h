// Pictures of the start-up screens as the game lays them out (800 x 600),
// composed from the generated images, for looking at the art in place.
#pragma once

#include <string>

class ScreenPreview {
public:
    // Writes startup_1.png .. startup_3.png, figures.png (members built from
    // the preview layers) and island.png (the six tiles) into outDir.
    static bool Render(const std::string& dataDir, const std::string& outDir, std::string& error);
};
