// A sprite on a texture resource of the same manager.
#pragma once

#include "framework/hge/ResDesc.h"
#include "platform/hge/hge.h"

class RSprite : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char texname[kNameSize] = "";
    float tx = 0, ty = 0, w = 0, h = 0;
    float hotx = 0, hoty = 0;
    int blend = BLEND_DEFAULT;
    DWORD color = 0xFFFFFFFF;
    float z = 0.5f;
    bool bXFlip = false, bYFlip = false;
};
