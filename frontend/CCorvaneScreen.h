// The publisher's logo, the program's first screen; the developer's logo
// comes next.
#pragma once

#include "frontend/CLogoPageScreen.h"

namespace OrbinFramework {

class CCorvaneScreen : public CLogoPageScreen {
public:
    CCorvaneScreen();

protected:
    void ShowNext() override;
};

}  // namespace OrbinFramework
