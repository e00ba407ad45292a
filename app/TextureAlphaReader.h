// Reads alpha bytes of a texture locked for reading: the sprite outline and
// the pixel-exact hit tests share it so they agree on what is opaque.
#pragma once

#include <cstdint>

namespace OrbinFramework {

// Alpha of texel (u, v) of a locked texture (one byte a texel); outside the
// lock it is 0.
struct TextureAlphaReader {
    const uint8_t* bits = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;

    int At(float u, float v) const {
        if (!bits || u < 0.0f || v < 0.0f || u >= float(width) || v >= float(height)) return 0;
        // Offset computed in floating point and truncated, as the outline expects.
        long offset = static_cast<long>(v * float(pitch) + u);
        long size = static_cast<long>(pitch) * height;
        if (offset < 0 || offset >= size) return 0;
        return bits[offset];
    }
};

}  // namespace OrbinFramework
