/*
 * Builds an hgeFont on the first Get and keeps its pointer in handle, so later calls return the
 * same object until Free deletes it.
 */
#include "framework/hge/RFont.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeFont.h"

ResHandle RFont::Get(hgeResourceManager*) {
    if (!handle) {
        hgeFont* fnt = new hgeFont(filename, mipmap);
        fnt->SetColor(color);
        fnt->SetZ(z);
        fnt->SetBlendMode(blend);
        fnt->SetScale(scale);
        fnt->SetProportion(proportion);
        fnt->SetTracking(tracking);
        fnt->SetSpacing(spacing);
        fnt->SetRotation(rotation);
        handle = reinterpret_cast<ResHandle>(fnt);
    }
    return handle;
}

void RFont::Free() {
    if (handle) {
        delete reinterpret_cast<hgeFont*>(handle);
    }
    handle = 0;
}

ResDesc* RFont::CloneDefaults() const {
    RFont* copy = new RFont(*this);
    // A copied pointer would let two records delete one font.
    copy->handle = 0;
    return copy;
}
