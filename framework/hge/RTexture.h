// A texture loaded from a file.
#pragma once

#include "framework/hge/ResDesc.h"

class RTexture : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char filename[kNameSize] = "";
    bool mipmap = false;
};
