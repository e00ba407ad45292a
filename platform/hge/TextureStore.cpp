#include "platform/hge/TextureStore.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

namespace OrbinFramework {

namespace {
// Larger images are refused rather than allocated (a damaged file could
// claim any size).
const int kMaxSide = 16384;
}  // namespace

int TextureStore::NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

HTEXTURE TextureStore::Decode(const void* data, size_t size, bool mipmap) {
    if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return 0;
    int w = 0, h = 0, channels = 0;
    // Look at the claimed size before anything is allocated for it.
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h, &channels) ||
        w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return 0;
    Texture t;
    t.width = w;
    t.height = h;
    t.paddedWidth = NextPowerOfTwo(w);
    t.paddedHeight = NextPowerOfTwo(h);
    t.mipmap = mipmap;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    t.encoded.assign(bytes, bytes + size);
    return Insert(std::move(t));
}

const std::vector<uint8_t>& TextureStore::Texture::Pixels() const {
    if (encoded.empty()) return texels;
    texels.assign(static_cast<size_t>(paddedWidth) * paddedHeight * 4, 0);
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &channels, 4);
    // A body that does not decode, or disagrees with its header, stays transparent.
    if (rgba && w == width && h == height) {
        for (int y = 0; y < h; ++y) {
            const stbi_uc* src = rgba + static_cast<size_t>(y) * w * 4;
            uint8_t* dst = &texels[static_cast<size_t>(y) * paddedWidth * 4];
            for (int x = 0; x < w; ++x) {  // RGBA -> BGRA
                dst[x * 4 + 0] = src[x * 4 + 2];
                dst[x * 4 + 1] = src[x * 4 + 1];
                dst[x * 4 + 2] = src[x * 4 + 0];
                dst[x * 4 + 3] = src[x * 4 + 3];
            }
        }
    }
    if (rgba) stbi_image_free(rgba);
    std::vector<uint8_t>().swap(encoded);
    return texels;
}

HTEXTURE TextureStore::FromPixels(int width, int height, const uint8_t* bgra, bool renderTarget) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.paddedWidth = NextPowerOfTwo(width);
    t.paddedHeight = NextPowerOfTwo(height);
    t.renderTarget = renderTarget;
    t.texels.assign(static_cast<size_t>(t.paddedWidth) * t.paddedHeight * 4, 0);
    if (bgra) {
        for (int y = 0; y < height; ++y)
            std::memcpy(&t.texels[static_cast<size_t>(y) * t.paddedWidth * 4], bgra + static_cast<size_t>(y) * width * 4,
                        static_cast<size_t>(width) * 4);
    }
    return Insert(std::move(t));
}

HTEXTURE TextureStore::Insert(Texture&& t) {
    HTEXTURE handle = m_nextHandle++;
    if (m_nextHandle == 0) m_nextHandle = 1;
    m_textures[handle] = std::move(t);
    return handle;
}

void TextureStore::Free(HTEXTURE tex) {
    m_textures.erase(tex);
}

void TextureStore::Clear() {
    m_textures.clear();
}

const TextureStore::Texture* TextureStore::Find(HTEXTURE tex) const {
    auto it = m_textures.find(tex);
    return it == m_textures.end() ? nullptr : &it->second;
}

std::vector<HTEXTURE> TextureStore::Handles() const {
    std::vector<HTEXTURE> out;
    for (const auto& kv : m_textures) out.push_back(kv.first);
    return out;
}

}  // namespace OrbinFramework
