#include "HgeFixture.h"
#include "TempFolder.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace {

class TextureTest : public HgeFixture {
protected:
    TempFolder dir;
};

// 3 x 2 RGBA: alpha = 10 * (x + 3 * y) + 5, colour encodes the position.
void WritePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            rgba.push_back(static_cast<uint8_t>(100 + x));  // R
            rgba.push_back(static_cast<uint8_t>(200 + y));  // G
            rgba.push_back(7);                               // B
            rgba.push_back(static_cast<uint8_t>(10 * (x + 3 * y) + 5));
        }
    ASSERT_NE(stbi_write_png(path.c_str(), 3, 2, 4, rgba.data(), 3 * 4), 0);
}

TEST_F(TextureTest, LoadsPngThroughDataPathsAndLocksPaddedTexels) {
    dir.Write("Data/Tex/.keep", "");
    WritePng(dir.File("Data/Tex/Stone.png"));
    HTEXTURE tex = hge->Texture_Load((dir.Path() + "\\data\\tex\\STONE.PNG").c_str());
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
    EXPECT_EQ(hge->Texture_GetHeight(tex), 2);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 3);
    EXPECT_EQ(hge->Texture_GetHeight(tex, true), 2);

    int pitch = 0, w = 0, h = 0;
    const uint8_t* p = hge->Texture_LockAlpha(tex, &pitch, &w, &h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 4 * 4);  // padded to 4 texels
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* t = p + y * pitch + x * 4;
            EXPECT_EQ(t[0], 7) << x << "," << y;  // B
            EXPECT_EQ(t[1], 200 + y);             // G
            EXPECT_EQ(t[2], 100 + x);             // R
            EXPECT_EQ(t[3], 10 * (x + 3 * y) + 5);
        }
    // The padding column reads transparent.
    EXPECT_EQ(p[0 * pitch + 3 * 4 + 3], 0);
    EXPECT_EQ(p[1 * pitch + 3 * 4 + 3], 0);
    hge->Texture_UnlockAlpha(tex);
    hge->Texture_Free(tex);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 0);
    EXPECT_EQ(hge->Texture_LockAlpha(tex, &pitch, &w, &h), nullptr);
}

TEST_F(TextureTest, PixelTexturesPadBothWays) {
    const uint8_t bgra[5 * 3 * 4] = {};
    std::vector<uint8_t> texels(bgra, bgra + sizeof(bgra));
    texels[(2 * 5 + 4) * 4 + 3] = 0xFF;  // last texel opaque
    HTEXTURE tex = hge_test::TextureFromPixels(5, 3, texels.data());
    int pitch = 0, w = 0, h = 0;
    const uint8_t* p = hge->Texture_LockAlpha(tex, &pitch, &w, &h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 8 * 4);
    EXPECT_EQ(p[2 * pitch + 4 * 4 + 3], 0xFF);
    // Row 3 exists only as padding and is transparent.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(p[3 * pitch + x * 4 + 3], 0);
}

TEST_F(TextureTest, BadInputGivesNoTexture) {
    dir.Write("broken.png", "\x89PNG\r\n\x1a\nnot really");
    const char garbage[] = "garbage bytes";
    EXPECT_EQ(hge->Texture_Load(dir.File("broken.png").c_str()), 0u);
    EXPECT_EQ(hge->Texture_Load(dir.File("missing.png").c_str()), 0u);
    EXPECT_EQ(hge->Texture_Load(garbage, sizeof(garbage)), 0u);
    EXPECT_EQ(hge_test::TextureFromPixels(0, 4, nullptr), 0u);
    // A header claiming 20000 x 20000 texels is refused before decoding.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(hge->Texture_Load(reinterpret_cast<const char*>(huge), sizeof(huge)), 0u);
    hge->Texture_Free(0);  // accepted
}

// Images decode on first use of their pixels; a body that turns out damaged
// then gives a transparent texture of the header's size, never a crash.
TEST_F(TextureTest, DamagedImageBodyReadsTransparent) {
    WritePng(dir.File("whole.png"));
    std::string bytes = dir.Read("whole.png");
    ASSERT_GT(bytes.size(), 40u);
    bytes.resize(bytes.size() - 20);  // cut into the pixel data and the end marker
    HTEXTURE tex = hge->Texture_Load(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
    int pitch = 0, w = 0, h = 0;
    const uint8_t* p = hge->Texture_LockAlpha(tex, &pitch, &w, &h);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(p[y * pitch + x * 4 + 3], 0);
    hge->Texture_Free(tex);
}

TEST_F(TextureTest, TexturesWorkBeforeInitiateAndAfterShutdown) {
    const uint8_t texel[4] = {1, 2, 3, 4};
    HTEXTURE before = hge_test::TextureFromPixels(1, 1, texel);
    ASSERT_TRUE(hge->System_Initiate());
    hge->System_Shutdown();
    EXPECT_EQ(hge->Texture_GetWidth(before), 1);
    hge->Texture_Free(before);
}

}  // namespace
