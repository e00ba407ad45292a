/*
 * Creates the animation on the first Get and keeps its pointer in handle for later calls. Free
 * deletes it and clears the handle, so the next Get builds it again from the stored settings.
 */
#include "framework/hge/RAnimation.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeAnimation.h"

ResHandle RAnimation::Get(hgeResourceManager* rm) {
    if (!handle) {
        hgeAnimation* anim = new hgeAnimation(rm->GetTexture(texname, resgroup), frames, fps, tx, ty, w, h);
        anim->SetColor(color);
        anim->SetZ(z);
        anim->SetBlendMode(blend);
        anim->SetHotSpot(hotx, hoty);
        anim->SetFlip(bXFlip, bYFlip);
        anim->SetMode(mode);
        handle = reinterpret_cast<ResHandle>(anim);
    }
    return handle;
}

void RAnimation::Free() {
    if (handle) {
        delete reinterpret_cast<hgeAnimation*>(handle);
    }
    handle = 0;
}

ResDesc* RAnimation::CloneDefaults() const {
    RAnimation* copy = new RAnimation(*this);
    // A shared handle would make both descriptions delete the same animation.
    copy->handle = 0;
    return copy;
}
