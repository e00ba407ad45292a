// "clear_maize": no maize field is ripe and the mill holds corn.
#pragma once

#include "hud/tasks/CTask.h"

namespace OrbinFramework {

class CCollectionMaizeTask : public CTask {
public:
    bool Load(const TiXmlElement* root) override { return CTask::Load(root); }
    void Update(float dt) override;
};

}  // namespace OrbinFramework
