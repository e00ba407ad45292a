/*
 * Builds an hgeSprite on the first Get from a texture that the manager finds by name and group,
 * applies the drawing settings and keeps the pointer in handle.
 */
#include "framework/hge/RSprite.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

ResHandle RSprite::Get(hgeResourceManager* rm) {
    if (!handle) {
        hgeSprite* spr = new hgeSprite(rm->GetTexture(texname, resgroup), tx, ty, w, h);
        spr->SetColor(color);
        spr->SetZ(z);
        spr->SetBlendMode(blend);
        spr->SetHotSpot(hotx, hoty);
        spr->SetFlip(bXFlip, bYFlip);
        handle = reinterpret_cast<ResHandle>(spr);
    }
    return handle;
}

void RSprite::Free() {
    if (handle) {
        delete reinterpret_cast<hgeSprite*>(handle);
    }
    handle = 0;
}

ResDesc* RSprite::CloneDefaults() const {
    RSprite* copy = new RSprite(*this);
    // Sharing the pointer would delete one sprite twice.
    copy->handle = 0;
    return copy;
}
