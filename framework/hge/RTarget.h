// A render target.
#pragma once

#include "framework/hge/ResDesc.h"

// The size and the depth buffer choice are read only when Get creates the target.
class RTarget : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    int width = 256;
    int height = 256;
    bool zbuffer = false;
};
