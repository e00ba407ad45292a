// A parsed script: remembered only to refuse parsing it twice.
#pragma once

#include "framework/hge/ResDesc.h"

class RScript : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;
};
