/*
 * Loads music through the engine on the first Get and releases it in Free, each time holding the
 * engine interface only for the call.
 */
#include "framework/hge/RMusic.h"

#include "framework/hge/hgeResourceManager.h"

ResHandle RMusic::Get(hgeResourceManager*) {
    if (!handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        handle = hge->Music_Load(filename);
        // A failed load leaves handle at 0, so the next Get tries again.
        if (handle) hge->Music_SetAmplification(static_cast<HMUSIC>(handle), amplify);
        hge->Release();
    }
    return handle;
}

void RMusic::Free() {
    if (handle) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Music_Free(static_cast<HMUSIC>(handle));
        hge->Release();
    }
    handle = 0;
}

ResDesc* RMusic::CloneDefaults() const {
    RMusic* copy = new RMusic(*this);
    copy->handle = 0;
    return copy;
}
