// The real-window tests' pictures are for a person to look at: the PNG
// writer packs them at its quickest level (larger files, the same pixels),
// where its default level took half of the screen shots' time.
#pragma once

#include <stb/stb_image_write.h>

inline void PackPicturesQuickly() { stbi_write_png_compression_level = 1; }
