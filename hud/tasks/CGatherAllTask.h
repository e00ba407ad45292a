// "gather_all": each listed stock reaches its own amount.
#pragma once

#include "hud/tasks/CTask.h"

#include <map>

namespace OrbinFramework {

class CGatherAllTask : public CTask {
public:
    bool Load(const TiXmlElement* root) override;
    void Update(float dt) override;

    // By stock name; a name given twice keeps the amount read last.
    std::map<std::string, float> amounts;
};

}  // namespace OrbinFramework
