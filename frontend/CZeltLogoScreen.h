// The developer's logo; the loading screen comes next.
#pragma once

#include "frontend/CLogoPageScreen.h"

#include <string>

namespace OrbinFramework {

class CZeltLogoScreen : public CLogoPageScreen {
public:
    explicit CZeltLogoScreen(const std::string& entityName);

protected:
    void ShowNext() override;
};

}  // namespace OrbinFramework
