/*
 * Loads a stream through the engine on the first Get and returns the same handle until Free.
 */
#include "framework/hge/RStream.h"

#include "framework/hge/hgeResourceManager.h"

ResHandle RStream::Get(hgeResourceManager*) {
    if (!handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        // A load that returns 0 is tried again on the next Get.
        handle = hge->Stream_Load(filename);
        hge->Release();
    }
    return handle;
}

void RStream::Free() {
    if (handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Stream_Free(static_cast<HSTREAM>(handle));
        hge->Release();
    }
    handle = 0;
}

ResDesc* RStream::CloneDefaults() const {
    RStream* copy = new RStream(*this);
    copy->handle = 0;
    return copy;
}
