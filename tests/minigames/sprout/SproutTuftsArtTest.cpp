// The hill picture is painted with ground under the level select's grass
// tufts: the places the art names must be the places the screen uses, or a
// tuft stands in the sky again.
#include "minigames/sprout/SproutTufts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace OrbinFramework;

std::vector<float> ArtTufts() {
    std::ifstream in(std::string(TARVELO_SOURCE_DIR) + "/tools/artgen/art.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("sprite StartSproutBackground ", 0) != 0) continue;
        const size_t at = line.find(" tufts=");
        if (at == std::string::npos) return {};
        std::stringstream list(line.substr(at + 7, line.find(' ', at + 1) - at - 7));
        std::vector<float> values;
        for (std::string part; std::getline(list, part, ',');) values.push_back(std::stof(part));
        return values;
    }
    return {};
}

TEST(SproutTuftsArtTest, TheHillIsPaintedUnderEveryTuftTheLevelSelectPlaces) {
    const std::vector<float> art = ArtTufts();
    ASSERT_EQ(art.size(), 3u * kSproutTuftCount);
    for (int i = 0; i < kSproutTuftCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(art[3 * i], kSproutTufts[i].x);
        EXPECT_FLOAT_EQ(art[3 * i + 1], kSproutTufts[i].y);
        EXPECT_FLOAT_EQ(art[3 * i + 2], kSproutTufts[i].horizontalScale);
    }
}

}  // namespace
