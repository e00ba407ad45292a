// A particle system from a .psi file, drawn with a sprite resource.
#pragma once

#include "framework/hge/ResDesc.h"

class RParticle : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char filename[kNameSize] = "";
    char spritename[kNameSize] = "";
};
