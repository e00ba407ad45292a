// A distortion mesh on a texture resource of the same manager.
#pragma once

#include "framework/hge/ResDesc.h"
#include "platform/hge/hge.h"

class RDistort : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char texname[kNameSize] = "";
    float tx = 0, ty = 0, w = 0, h = 0;
    int cols = 2, rows = 2;
    int blend = BLEND_DEFAULT;
    DWORD color = 0xFFFFFFFF;
    float z = 0.5f;
};
