/*
 * Checks how image files and raw pixels become textures, from the load through width, height and
 * alpha down to the refusal of bad input. The helpers build PNG and TGA bytes in memory or on
 * disk; the tests pass them to hge or, where the store's own fields matter, to a TextureStore of
 * their own. A load judges the header and, for a TGA, the length of the body, so wrong formats and
 * sizes give handle 0 there, while damaged PNG pixel data shows only when the alpha is locked.
 */
#include "HgeFixture.h"
#include "TempFolder.h"

#include "platform/hge/TextureStore.h"
#include "support/TinyTga.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using OrbinFramework::TextureStore;

class TextureTest : public HgeFixture {
protected:
    TempFolder dir;
};

// 3 x 2 RGBA: alpha = 10 * (x + 3 * y) + 5, colour encodes the position.
std::vector<uint8_t> SmallRgba() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            rgba.push_back(static_cast<uint8_t>(100 + x));  // R
            rgba.push_back(static_cast<uint8_t>(200 + y));  // G
            rgba.push_back(7);                               // B
            // Runs 5, 15, 25 in the upper row and 35, 45, 55 in the lower one, so swapped rows or
            // columns show up as wrong values.
            rgba.push_back(static_cast<uint8_t>(10 * (x + 3 * y) + 5));
        }
    return rgba;
}

// An ASSERT needs a function returning void and leaves only this helper on failure, not the test
// that called it.
void WritePng(const std::string& path) {
    ASSERT_NE(stbi_write_png(path.c_str(), 3, 2, 4, SmallRgba().data(), 3 * 4), 0);
}

std::string PngBytes(int w, int h) {
    std::string out;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0x80);
    // stb takes a plain C callback, which a lambda without captures converts to, so the output
    // string is passed through ctx. Appending keeps the result right however many pieces the data
    // comes in.
    stbi_write_png_to_func([](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    }, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// A TGA header of the given type and depth claiming w x h texels, and `body` bytes after it.
std::string TgaBytes(int type, int depth, int w, int h, size_t body) {
    std::string tga(18, '\0');
    tga[2] = static_cast<char>(type);
    // Width and height are stored low byte first: 5000 is 0x1388, so byte 12 gets 0x88 and byte 13
    // gets 0x13. The header bytes not set here stay zero, so there is no image ID or colour map
    // before the body.
    tga[12] = static_cast<char>(w & 0xFF);
    tga[13] = static_cast<char>(w >> 8);
    tga[14] = static_cast<char>(h & 0xFF);
    tga[15] = static_cast<char>(h >> 8);
    tga[16] = static_cast<char>(depth);
    tga.append(body, '\x40');
    return tga;
}

TEST_F(TextureTest, LoadsPngThroughDataPathsAndLocksItsAlpha) {
    // stbi_write_png creates no folders, so this file is written first to make Data/Tex.
    dir.Write("Data/Tex/.keep", "");
    WritePng(dir.File("Data/Tex/Stone.png"));
    HTEXTURE tex = hge->Texture_Load((dir.Path() + "\\data\\tex\\STONE.PNG").c_str());
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
    EXPECT_EQ(hge->Texture_GetHeight(tex), 2);
    // Passing true asks HGE for the original size of the image; both forms agree, so no padding to
    // a power of two shows.
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 3);
    EXPECT_EQ(hge->Texture_GetHeight(tex, true), 2);

    int pitch = 0, w = 0, h = 0;
    const uint8_t* p = hge->Texture_LockAlpha(tex, &pitch, &w, &h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 3);  // one byte a texel, no padding
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(p[y * pitch + x], 10 * (x + 3 * y) + 5) << x << "," << y;
    hge->Texture_UnlockAlpha(tex);
    hge->Texture_Free(tex);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 0);
    EXPECT_EQ(hge->Texture_LockAlpha(tex, &pitch, &w, &h), nullptr);
}

TEST_F(TextureTest, PixelTexturesLockTheirAlpha) {
    std::vector<uint8_t> texels(5 * 3 * 4, 0);
    // Texel (4, 2) of 5 x 3 is number 14, and its alpha is byte 14 * 4 + 3 = 59, the last of 60.
    texels[(2 * 5 + 4) * 4 + 3] = 0xFF;  // last texel opaque
    HTEXTURE tex = hge_test::TextureFromPixels(5, 3, texels.data());
    int pitch = 0, w = 0, h = 0;
    const uint8_t* p = hge->Texture_LockAlpha(tex, &pitch, &w, &h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pitch, 5);
    EXPECT_EQ(p[2 * pitch + 4], 0xFF);
    EXPECT_EQ(p[2 * pitch + 3], 0);
}

// The CPU side keeps the file and, once read, the alpha; decoded texels
// belong to the upload that asked for them.
TEST_F(TextureTest, DecodedTexelsGoWithTheUploadAndOnlyTheAlphaStays) {
    TextureStore store;
    WritePng(dir.File("small.png"));
    const std::string bytes = dir.Read("small.png");
    HTEXTURE tex = store.Load(bytes.data(), bytes.size(), false);
    ASSERT_NE(tex, 0u);
    {
        // The block ends the life of texels before the checks below that the store has kept no
        // decoded pixels.
        TextureStore::Texels texels = store.TexelsOf(tex);
        ASSERT_NE(texels.data, nullptr);
        EXPECT_FALSE(texels.bgra);
        const std::vector<uint8_t> rgba = SmallRgba();
        EXPECT_EQ(std::vector<uint8_t>(texels.data, texels.data + rgba.size()), rgba);
    }
    const TextureStore::Texture* t = store.Find(tex);
    EXPECT_TRUE(t->bgra.empty());
    EXPECT_TRUE(t->alpha.empty());
    EXPECT_EQ(t->encoded.size(), bytes.size());

    const uint8_t* alpha = store.Alpha(tex);
    ASSERT_NE(alpha, nullptr);
    // One byte a texel makes 3 * 2 = 6, and index 5 is x = 2, y = 1: 10 * (2 + 3) + 5 = 55. The
    // pointer t was taken before Alpha ran and sees the bytes it stored.
    EXPECT_EQ(t->alpha.size(), 6u);
    EXPECT_EQ(alpha[5], 55);
    // A render target has no texels on the CPU side at all.
    HTEXTURE target = store.FromPixels(64, 64, nullptr, true);
    EXPECT_EQ(store.TexelsOf(target).data, nullptr);
    EXPECT_TRUE(store.Find(target)->bgra.empty());
}

TEST_F(TextureTest, AcceptsPngAndTheTgaTheToolsWrite) {
    const struct {
        const char* what;
        std::string bytes;
        int w, h;
    } cases[] = {
        {"PNG", PngBytes(3, 2), 3, 2},
        {"PNG of the largest side", PngBytes(TextureStore::kMaxSide, 1), TextureStore::kMaxSide, 1},
        {"32-bit TGA", TinyTga(4, 3), 4, 3},
        {"24-bit TGA", TgaBytes(2, 24, 2, 2, 2 * 2 * 3), 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name has no extension, so the format can be told only from the bytes.
        dir.Write("image", c.bytes);
        HTEXTURE tex = hge->Texture_Load(dir.File("image").c_str());
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(hge->Texture_GetWidth(tex), c.w);
        EXPECT_EQ(hge->Texture_GetHeight(tex), c.h);
        hge->Texture_Free(tex);
    }
}

// Everything else is refused before it is decoded, with one log line, and
// the game goes on without the texture. The first four rows are files that
// crashed the game (a 16-bit PNM overran the decoder) or cost gigabytes.
TEST_F(TextureTest, RefusesDamagedAndForeignImagesWithOneLine) {
    const std::string tiny = PngBytes(1, 1);
    std::string png4097 = tiny;
    // In a PNG the width stands at bytes 16 to 19, after the 8-byte signature and the chunk's
    // length and type, high byte first: 0x00001001 is 4097, one more than the limit of 4096.
    png4097[16] = 0, png4097[17] = 0, png4097[18] = 0x10, png4097[19] = 0x01;  // 4097 x 1
    const struct {
        const char* what;
        // Rows with zero bytes inside give their length to std::string, as a plain literal would
        // end at the first zero.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"16-bit PGM, fuzzer find", std::string("P51\n5551\n552\x1e", 13), "not a PNG or TGA"},
        {"16-bit PGM header", "P5\n1024 1024\n65535\n", "not a PNG or TGA"},
        {"PNG header claiming 16384 x 16384",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0\xa9\xc8\x10\x84"
                     "\0\0\0\0IEND\xae\x42\x60\x82",
                     45),
         "more than 4096 a side"},
        {"16-bit TGA header claiming 13055 x 10242",
         std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\xff\x32\x02\x28\x10\x20\x30\x80\x10\x20\x30\x80\x10\x20\x30\x80"
                     "\x10\x20\x30\x80\x10\x20\x30\x80\x10\x20\x30\x80\x30\0\x20\x28\x10\x20\x30\x80\x30\x80\x11"
                     "\x20\x30\x80\x10\x2a\0\x80\x10\x20\x30\x80\x10\x20\x3d\x30\x80",
                     67),
         "not a PNG or TGA"},
        {"16-bit PPM", std::string("P6\n1 1\n65535\n\0\0\0\0\0\0", 19), "not a PNG or TGA"},
        {"8-bit PGM", "P5\n1 1\n255\n\x80", "not a PNG or TGA"},
        {"BMP", std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 30),
         "not a PNG or TGA"},
        {"JPEG", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11), "not a PNG or TGA"},
        {"GIF", std::string("GIF89a\x01\0\x01\0\0\0\0", 13), "not a PNG or TGA"},
        {"PSD", std::string("8BPS\0\x01\0\0\0\0\0\0\0\x04", 14), "not a PNG or TGA"},
        {"Radiance HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n", "not a PNG or TGA"},
        {"empty file", "", "no bytes"},
        {"PNG signature only", "\x89PNG\r\n\x1a\n", "damaged image header"},
        {"PNG cut in its header", tiny.substr(0, 20), "damaged image header"},
        {"PNG one texel too wide", png4097, "more than 4096 a side"},
        {"colour-mapped TGA", TgaBytes(1, 8, 2, 2, 64), "not a PNG or TGA"},
        {"run-length TGA", TgaBytes(10, 32, 2, 2, 16), "not a PNG or TGA"},
        {"16-bit TGA", TgaBytes(2, 16, 2, 2, 8), "not a PNG or TGA"},
        {"TGA too wide", TgaBytes(2, 32, 5000, 1, 16), "more than 4096 a side"},
        {"TGA body cut short", TinyTga(64, 64).substr(0, 18 + 64 * 64 * 4 - 1), "shorter than its header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("image", c.bytes);
        // Cleared for each row, so that the one line counted below belongs to this load.
        hge_test::ClearLog();
        EXPECT_EQ(hge->Texture_Load(dir.File("image").c_str()), 0u);
        ASSERT_EQ(hge_test::LogLines().size(), 1u);
        EXPECT_NE(hge_test::LogLines()[0].find("refused"), std::string::npos) << hge_test::LogLines()[0];
        EXPECT_NE(hge_test::LogLines()[0].find(c.reason), std::string::npos) << hge_test::LogLines()[0];
    }
    // Bytes in memory take the same path; a missing file and bad pixel sizes give no texture either.
    const char garbage[] = "garbage bytes";
    // sizeof counts the closing zero of the literal too, so 14 bytes are passed.
    EXPECT_EQ(hge->Texture_Load(garbage, sizeof(garbage)), 0u);
    EXPECT_EQ(hge->Texture_Load(dir.File("missing.png").c_str()), 0u);
    EXPECT_EQ(hge_test::TextureFromPixels(0, 4, nullptr), 0u);
    EXPECT_EQ(hge_test::TextureFromPixels(TextureStore::kMaxSide + 1, 1, nullptr), 0u);
    hge->Texture_Free(0);  // accepted
}

// Images decode on first use of their pixels; a body that turns out damaged
// then gives a transparent texture of the header's size, never a crash.
TEST_F(TextureTest, DamagedImageBodyReadsTransparent) {
    WritePng(dir.File("whole.png"));
    std::string bytes = dir.Read("whole.png");
    ASSERT_GT(bytes.size(), 40u);
    // A PNG ends with the 12-byte IEND chunk, so 20 bytes also take the last 8 of the IDAT chunk.
    // The header stays whole, which is why the load below still succeeds.
    bytes.resize(bytes.size() - 20);  // cut into the pixel data and the end marker
    HTEXTURE tex = hge->Texture_Load(bytes.data(), static_cast<DWORD>(bytes.size()));
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
    int pitch = 0, w = 0, h = 0;
    const uint8_t* p = hge->Texture_LockAlpha(tex, &pitch, &w, &h);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(p[y * pitch + x], 0);
    hge->Texture_Free(tex);
}

TEST_F(TextureTest, TexturesWorkBeforeInitiateAndAfterShutdown) {
    const uint8_t texel[4] = {1, 2, 3, 4};
    HTEXTURE before = hge_test::TextureFromPixels(1, 1, texel);
    ASSERT_TRUE(hge->System_Initiate());
    hge->System_Shutdown();
    // The handle was made before System_Initiate and still gives its width after System_Shutdown,
    // so textures do not depend on the system being up.
    EXPECT_EQ(hge->Texture_GetWidth(before), 1);
    hge->Texture_Free(before);
}

}  // namespace
