// The match-3 screen's background holds a board of earth for the field:
// every shipped level's field, with a margin, must lie on the board, not
// reach over its rim onto the jungle.
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

// The board's earth, as the art generator fills it.
constexpr int kEarth[3] = {0x9c, 0x7a, 0x4c};
constexpr int kCell = 50;
constexpr int kMargin = 6;

bool Earth(const unsigned char* p) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - kEarth[c]) > 10) return false;
    return true;
}

TEST(Match3BoardArtTest, EveryLevelsFieldLiesOnTheBoardWithAMargin) {
    const std::string build = TARVELO_BUILD_DIR;
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load((build + "/data/Resource/match3/background.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    const std::regex field(R"re(<field x="(\d+)" y="(\d+)" w="(\d+)" h="(\d+)")re");
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(build + "/data/Location/Replace")) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch m;
        if (!std::regex_search(text, m, field)) continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++levels;
        // Cells are centred on the field's point and its steps of 50.
        const int x0 = std::stoi(m[1]) - kCell / 2 - kMargin, y0 = std::stoi(m[2]) - kCell / 2 - kMargin;
        const int x1 = x0 + std::stoi(m[3]) * kCell + 2 * kMargin, y1 = y0 + std::stoi(m[4]) * kCell + 2 * kMargin;
        int off = 0, firstX = -1, firstY = -1;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
                if (!Earth(img + (size_t(y) * w + x) * 4) && off++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(off, 0) << "the field (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1
                          << ") leaves the board, first at (" << firstX << ", " << firstY << ")";
    }
    stbi_image_free(img);
    EXPECT_GE(levels, 8);
}

}  // namespace
