/*
 * Loads a texture from its file on the first Get and holds the engine handle until Free.
 */
#include "framework/hge/RTexture.h"

#include "framework/hge/hgeResourceManager.h"

ResHandle RTexture::Get(hgeResourceManager*) {
    if (!handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        // The size of 0 tells the engine that filename is a path, not memory.
        handle = hge->Texture_Load(filename, 0, mipmap);
        hge->Release();
    }
    return handle;
}

void RTexture::Free() {
    if (handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Texture_Free(static_cast<HTEXTURE>(handle));
        hge->Release();
    }
    handle = 0;
}

ResDesc* RTexture::CloneDefaults() const {
    RTexture* copy = new RTexture(*this);
    copy->handle = 0;
    return copy;
}
