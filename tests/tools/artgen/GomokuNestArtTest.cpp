// Five in a row draws an empty cell as "Dinosaur_Egg" over "Nest": together
// they must read as an empty nest, with nothing egg-white in its middle, so
// that no nest seems to hold an egg before one hatches there.
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct SImage {
    int w = 0, h = 0;
    unsigned char* pixels = nullptr;
    explicit SImage(const std::string& path) {
        int n = 0;
        pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    }
    ~SImage() { stbi_image_free(pixels); }
    const unsigned char* At(int x, int y) const { return pixels + (static_cast<size_t>(y) * w + x) * 4; }
};

TEST(GomokuNestArtTest, AnEmptyNestHasNothingEggWhiteInItsMiddle) {
    const std::string folder = std::string(TARVELO_BUILD_DIR) + "/data/Resource/gomoku/";
    const SImage nest(folder + "nest.png");
    const SImage top(folder + "egg.png");
    ASSERT_NE(nest.pixels, nullptr);
    ASSERT_NE(top.pixels, nullptr);
    // Both are drawn centred on the cell: same size, same place.
    ASSERT_EQ(nest.w, top.w);
    ASSERT_EQ(nest.h, top.h);
    int light = 0, seen = 0;
    // The middle: the inner half across, from a quarter to nine tenths down.
    for (int y = nest.h / 4; y < nest.h * 9 / 10; ++y)
        for (int x = nest.w / 4; x < nest.w * 3 / 4; ++x) {
            const unsigned char* n = nest.At(x, y);
            const unsigned char* t = top.At(x, y);
            // The upper picture over the lower, as the engine blends them.
            int rgb[3];
            const int a = t[3];
            for (int c = 0; c < 3; ++c) rgb[c] = (t[c] * a + n[c] * n[3] / 255 * (255 - a)) / 255;
            const int alpha = a + n[3] * (255 - a) / 255;
            if (alpha < 128) continue;
            ++seen;
            if (rgb[0] >= 0xd8 && rgb[1] >= 0xd8 && rgb[2] >= 0xc0) ++light;
        }
    EXPECT_GT(seen, 100) << "the nest covers its middle";
    EXPECT_EQ(light, 0) << "of " << seen << " pixels in the middle";
}

}  // namespace
