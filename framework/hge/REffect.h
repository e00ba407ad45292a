// A sound effect of the engine's own sound.
#pragma once

#include "framework/hge/ResDesc.h"

class REffect : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char filename[kNameSize] = "";
};
