// Every texture's pixels kept in memory: B,G,R,A bytes, padded with
// transparent texels to powers of two, so texel reads need no GPU round trip
// and work without a window. The GPU copy (image size only) is the backend's.
// Image files are decoded on first use of their pixels: loading a resource
// group then costs only a header read per image.
#pragma once

#include "platform/hge/hge.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrbinFramework {

class TextureStore {
public:
    struct Texture {
        int width = 0, height = 0;              // the image
        int paddedWidth = 0, paddedHeight = 0;  // the CPU copy
        bool mipmap = false;
        bool renderTarget = false;
        // paddedWidth * paddedHeight * 4; use Pixels(), which decodes on demand.
        mutable std::vector<uint8_t> texels;
        mutable std::vector<uint8_t> encoded;   // the file, until decoded

        const std::vector<uint8_t>& Pixels() const;
    };

    // Decodes PNG, JPEG, BMP or TGA bytes; 0 when they are no image.
    HTEXTURE Decode(const void* data, size_t size, bool mipmap);
    // A texture from B,G,R,A texels, row by row.
    HTEXTURE FromPixels(int width, int height, const uint8_t* bgra, bool renderTarget = false);
    void Free(HTEXTURE tex);
    void Clear();

    const Texture* Find(HTEXTURE tex) const;
    std::vector<HTEXTURE> Handles() const;

    static int NextPowerOfTwo(int n);

private:
    HTEXTURE Insert(Texture&& t);

    std::unordered_map<HTEXTURE, Texture> m_textures;
    HTEXTURE m_nextHandle = 1;
};

}  // namespace OrbinFramework
