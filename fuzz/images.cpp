// An image file loaded as a texture, as the resource manager loads every
// picture, on the null backend; then its size and texels are read.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HGE* hge = fuzz::Engine();
    const std::string path = fuzz::WriteInput("picture.png", data, size);
    HTEXTURE tex = hge->Texture_Load(path.c_str());
    if (tex) {
        hge->Texture_GetWidth(tex, true);
        hge->Texture_GetHeight(tex);
        int pitch = 0, width = 0, height = 0;
        if (hge->Texture_LockAlpha(tex, &pitch, &width, &height)) hge->Texture_UnlockAlpha(tex);
        hge->Texture_Free(tex);
    }
    return 0;
}
