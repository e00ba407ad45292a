#pragma once

#include "minigames/match3/CTheGameScreen.h"

namespace OrbinFramework {

// The match-3 game screen the level reader builds; its level file asks for
// the field, so the hook does nothing.
class CMatch3Screen : public CTheGameScreen {
public:
    explicit CMatch3Screen(const std::string& screenName);
    void CreateField() override;
};

}  // namespace OrbinFramework
