// Turns the recipe folder into the game's sound and music files:
//   effects.txt  "sound <stem>" with layer lines   -> Music/Sound/<stem>.wav|.ogg
//   voices.txt   "voice" and "line" lines, crossed  -> Music/Sound/human/...ogg
//   music.txt    "music <name>" with perc lines     -> Music/<name>.ogg
#pragma once

#include <string>
#include <vector>

namespace soundgen {

class SoundGenerator {
public:
    struct Summary {
        int files = 0;
        unsigned long long bytes = 0;
    };

    SoundGenerator(std::string recipeDir, std::string dataDir);

    // Writes every file whose output path (relative to the data folder)
    // contains `filter` (all when empty). Throws std::runtime_error on the
    // first bad recipe or failed write.
    Summary Run(const std::string& filter = std::string()) const;

    static constexpr int kEffectRate = 22050;
    static constexpr int kMusicRate = 44100;

private:
    std::string m_recipeDir;
    std::string m_dataDir;
};

}  // namespace soundgen
