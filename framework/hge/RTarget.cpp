/*
 * Creates a render target of the declared size through the engine on the first Get and keeps its
 * handle until Free.
 */
#include "framework/hge/RTarget.h"

#include "framework/hge/hgeResourceManager.h"

ResHandle RTarget::Get(hgeResourceManager*) {
    if (!handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        handle = hge->Target_Create(width, height, zbuffer);
        hge->Release();
    }
    return handle;
}

void RTarget::Free() {
    if (handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Target_Free(static_cast<HTARGET>(handle));
        hge->Release();
    }
    // At 0, a later Get creates a new target.
    handle = 0;
}

ResDesc* RTarget::CloneDefaults() const {
    RTarget* copy = new RTarget(*this);
    copy->handle = 0;
    return copy;
}
