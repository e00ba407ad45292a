// The task text panel of the new-task window: heading, picture, task text,
// hint and, for a build task, the materials. Reads the task manager's
// current task each time it draws.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CPanelTaskEntity : public CEntity {
public:
    // The font scale of a material's count.
    static constexpr float kCountScale = 0.5f;

    void Render() override;

private:
    void DrawMaterial(const char* spriteName, float px, float py, int count);
};

}  // namespace OrbinFramework
