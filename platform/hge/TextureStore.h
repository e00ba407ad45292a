// The images behind the engine's texture handles. Once drawn, an image's
// texels live on the GPU; the CPU side keeps the image file (compressed: to
// read alpha from later, or to upload again into a new context), the alpha
// plane once the game reads it (pixel-exact hit tests and outlines), and
// texels only for textures made from pixels. Decoding waits for the first
// upload or alpha read, so loading a resource group costs a header check
// per image; the decoded texels are freed as soon as the GPU has them.
#pragma once

#include "platform/hge/hge.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrbinFramework {

class TextureStore {
public:
    // Larger images are refused before anything is decoded: a damaged file
    // can claim any size, and the game's largest sheets are 2048 texels wide.
    static const int kMaxSide = 4096;

    struct Texture {
        int width = 0, height = 0;
        bool mipmap = false;
        bool renderTarget = false;
        std::vector<uint8_t> encoded;  // the image file; empty for pixel textures and targets
        std::vector<uint8_t> bgra;     // pixel textures: B,G,R,A, width * 4 bytes a row
        std::vector<uint8_t> alpha;    // width bytes a row, made by the first alpha read
    };

    // An image's texels for an upload: width * height texels, row by row,
    // R,G,B,A from a file or B,G,R,A from pixels. Owns what it decoded.
    struct Texels {
        std::unique_ptr<uint8_t, void (*)(void*)> owned{nullptr, std::free};
        const uint8_t* data = nullptr;  // null for a render target
        bool bgra = false;
    };

    // Keeps PNG (or true-colour TGA) bytes of at most kMaxSide a side; 0 and
    // the reason in `why` for anything else. The body is not decoded yet.
    HTEXTURE Load(const void* data, size_t size, bool mipmap, std::string* why = nullptr);
    // A texture from B,G,R,A texels, row by row (null: transparent).
    HTEXTURE FromPixels(int width, int height, const uint8_t* bgra, bool renderTarget = false);
    void Free(HTEXTURE tex);
    void Clear();

    const Texture* Find(HTEXTURE tex) const;
    std::vector<HTEXTURE> Handles() const;

    // Decodes for an upload; a body that does not decode, or disagrees with
    // its header, gives transparent texels of the header's size.
    Texels TexelsOf(HTEXTURE tex) const;
    // Alpha of every texel, width bytes a row; null for no texture.
    const uint8_t* Alpha(HTEXTURE tex);

    static int NextPowerOfTwo(int n);

private:
    HTEXTURE Insert(Texture&& t);

    std::unordered_map<HTEXTURE, Texture> m_textures;
    HTEXTURE m_nextHandle = 1;
};

}  // namespace OrbinFramework
