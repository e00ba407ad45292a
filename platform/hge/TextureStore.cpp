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
    stbi_uc* rgba = stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h,
                                          &channels, 4);
    if (!rgba) return 0;
    HTEXTURE tex = 0;
    if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide) {
        // RGBA -> BGRA in place.
        for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) std::swap(rgba[i * 4], rgba[i * 4 + 2]);
        tex = FromPixels(w, h, rgba);
        if (tex) m_textures[tex].mipmap = mipmap;
    }
    stbi_image_free(rgba);
    return tex;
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
