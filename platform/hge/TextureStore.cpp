/*
 * Keeps the images behind texture handles in one map, files as undecoded bytes. Load checks the
 * signature, the header's size and, for TGA, the body length before it stores a copy; FromPixels
 * stores raw texels, or just the size of a render target. TexelsOf turns either form into texels
 * for an upload, and Alpha builds on it to fill a plane once and keep it with the texture. Lookups
 * go by handle, so an unknown one gives null or empty texels.
 */
#include "platform/hge/TextureStore.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

namespace OrbinFramework {

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const size_t kTgaHeader = 18;

bool IsPng(const uint8_t* b, size_t n) {
    return n >= 8 && std::memcmp(b, kPngSignature, 8) == 0;
}

// Only the uncompressed true-colour TGA that our tools and tests write
// (TGA has no signature: the header fields are all there is to check).
bool IsTga(const uint8_t* b, size_t n) {
    return n > kTgaHeader && b[1] == 0 && b[2] == 2 && (b[16] == 24 || b[16] == 32);
}

// Whether an uncompressed TGA holds the texels its header claims, so no
// texel buffer is made for a body that is not there.
bool TgaBodyComplete(const uint8_t* b, size_t n, int w, int h) {
    // b[16] is the bits per texel: at 24 bits a 100 x 50 image needs 100 * 50 * 3 = 15000 bytes,
    // after the header and the b[0] bytes of its id field.
    const size_t body = static_cast<size_t>(w) * static_cast<size_t>(h) * (b[16] / 8);
    // The first test keeps the unsigned subtraction in the second from wrapping round.
    return n - kTgaHeader >= b[0] && n - kTgaHeader - b[0] >= body;
}

void SetWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

}  // namespace

// Smallest power of two not below n: 300 gives 512, 256 stays 256, and zero or less gives 1.
int TextureStore::NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

HTEXTURE TextureStore::Load(const void* data, size_t size, bool mipmap, std::string* why) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size == 0) {
        SetWhy(why, "no bytes");
        return 0;
    }
    const bool png = IsPng(bytes, size);
    if (!png && !IsTga(bytes, size)) {
        SetWhy(why, "not a PNG or TGA image");
        return 0;
    }
    int w = 0, h = 0, channels = 0;
    // stb_image takes the length as an int, so the size must be tested before the cast.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0) {
        SetWhy(why, "damaged image header");
        return 0;
    }
    if (w > kMaxSide || h > kMaxSide) {
        SetWhy(why, std::to_string(w) + " x " + std::to_string(h) + " texels, more than " +
                        std::to_string(kMaxSide) + " a side");
        return 0;
    }
    // Only an uncompressed body can be checked by its length; damage in a PNG body shows when
    // TexelsOf decodes it.
    if (!png && !TgaBodyComplete(bytes, size, w, h)) {
        SetWhy(why, "image body shorter than its header claims");
        return 0;
    }
    Texture t;
    t.width = w;
    t.height = h;
    t.mipmap = mipmap;
    t.encoded.assign(bytes, bytes + size);
    return Insert(std::move(t));
}

HTEXTURE TextureStore::FromPixels(int width, int height, const uint8_t* bgra, bool renderTarget) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.renderTarget = renderTarget;
    // A target's texels live on the GPU only.
    if (!renderTarget) {
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        if (bgra)
            t.bgra.assign(bgra, bgra + bytes);
        else
            t.bgra.assign(bytes, 0);
    }
    return Insert(std::move(t));
}

TextureStore::Texels TextureStore::TexelsOf(HTEXTURE tex) const {
    Texels out;
    const Texture* t = Find(tex);
    if (!t || t->renderTarget) return out;
    // These texels are borrowed from the store, so `data` is good only while the texture stays in
    // it.
    if (!t->bgra.empty()) {
        out.data = t->bgra.data();
        out.bgra = true;
        return out;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = t->encoded.empty() ? nullptr
                                       : stbi_load_from_memory(t->encoded.data(), static_cast<int>(t->encoded.size()),
                                                               &w, &h, &channels, 4);
    // Readers index by the recorded size, so a decode of another size is replaced by zeroed
    // texels.
    if (rgba && w == t->width && h == t->height) {
        out.owned = std::unique_ptr<uint8_t, void (*)(void*)>(rgba, stbi_image_free);
    } else {
        if (rgba) stbi_image_free(rgba);
        out.owned = std::unique_ptr<uint8_t, void (*)(void*)>(
            static_cast<uint8_t*>(std::calloc(static_cast<size_t>(t->width) * t->height, 4)), std::free);
    }
    out.data = out.owned.get();
    return out;
}

const uint8_t* TextureStore::Alpha(HTEXTURE tex) {
    auto it = m_textures.find(tex);
    if (it == m_textures.end()) return nullptr;
    Texture& t = it->second;
    // Both sides are at least 1, so an empty plane can only mean that it was not made yet. The
    // zeros stay for a render target, which has no texels here.
    if (t.alpha.empty()) {
        const size_t count = static_cast<size_t>(t.width) * t.height;
        t.alpha.assign(count, 0);
        Texels texels = TexelsOf(tex);
        // Alpha is the fourth byte in both R,G,B,A and B,G,R,A order, so `bgra` does not matter
        // here.
        if (texels.data)
            for (size_t i = 0; i < count; ++i) t.alpha[i] = texels.data[i * 4 + 3];
    }
    return t.alpha.data();
}

HTEXTURE TextureStore::Insert(Texture&& t) {
    HTEXTURE handle = m_nextHandle++;
    // Zero means no texture, so the counter skips it when it wraps.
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
