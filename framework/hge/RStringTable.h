// A string table loaded from a file.
#pragma once

#include "framework/hge/ResDesc.h"

class RStringTable : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char filename[kNameSize] = "";
};
