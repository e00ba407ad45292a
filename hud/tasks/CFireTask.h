// "fire": the first camp's fire burns. Asks the island screen directly and
// never sets its done flag.
#pragma once

#include "hud/tasks/CTask.h"

namespace OrbinFramework {

class CFireTask : public CTask {
public:
    void Update(float dt) override;
};

}  // namespace OrbinFramework
