/*
 * Loads a sound effect on the first Get and frees it through the engine.
 */
#include "framework/hge/REffect.h"

#include "framework/hge/hgeResourceManager.h"

ResHandle REffect::Get(hgeResourceManager*) {
    if (!handle) {
        // hgeCreate takes a reference to the engine, which Release gives back. After a failed load
        // handle stays 0, so the next Get tries again.
        HGE* hge = hgeCreate(HGE_VERSION);
        handle = hge->Effect_Load(filename);
        hge->Release();
    }
    return handle;
}

void REffect::Free() {
    if (handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Effect_Free(static_cast<HEFFECT>(handle));
        hge->Release();
    }
    handle = 0;
}

ResDesc* REffect::CloneDefaults() const {
    REffect* copy = new REffect(*this);
    copy->handle = 0;
    return copy;
}
