/*
 * Loads a file through the engine on demand and keeps the returned memory pointer as an integer in
 * handle until Free gives it back.
 */
#include "framework/hge/RResource.h"

#include "framework/hge/hgeResourceManager.h"

ResHandle RResource::Get(hgeResourceManager*) {
    if (!handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        handle = reinterpret_cast<ResHandle>(hge->Resource_Load(filename));
        hge->Release();
    }
    return handle;
}

void RResource::Free() {
    if (handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Resource_Free(reinterpret_cast<void*>(handle));
        hge->Release();
    }
    handle = 0;
}

ResDesc* RResource::CloneDefaults() const {
    RResource* copy = new RResource(*this);
    // The copy must not free the original's memory.
    copy->handle = 0;
    return copy;
}
