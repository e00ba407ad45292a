/*
 * Builds a distortion mesh on the first Get, caches it in handle, and deletes it in Free.
 */
#include "framework/hge/RDistort.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeDistortionMesh.h"

ResHandle RDistort::Get(hgeResourceManager* rm) {
    if (!handle) {
        hgeDistortionMesh* dis = new hgeDistortionMesh(cols, rows);
        dis->SetTexture(rm->GetTexture(texname, resgroup));
        dis->SetTextureRect(tx, ty, w, h);
        dis->SetBlendMode(blend);
        // Clear gives every mesh node the colour and depth.
        dis->Clear(color, z);
        handle = reinterpret_cast<ResHandle>(dis);
    }
    return handle;
}

void RDistort::Free() {
    if (handle) {
        delete reinterpret_cast<hgeDistortionMesh*>(handle);
    }
    handle = 0;
}

ResDesc* RDistort::CloneDefaults() const {
    RDistort* copy = new RDistort(*this);
    // The copy builds its own mesh; with the handle copied, both would delete the same one.
    copy->handle = 0;
    return copy;
}
