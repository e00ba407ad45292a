// A raw file loaded whole.
#pragma once

#include "framework/hge/ResDesc.h"

class RResource : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char filename[kNameSize] = "";
};
