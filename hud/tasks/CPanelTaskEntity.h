// The task text panel of the new-task window: heading, picture, task text,
// hint and, for a build task, the materials. Reads the task manager's
// current task each time it draws.
#pragma once

#include "framework/entity/CEntity.h"
#include "hud/tasks/TaskStock.h"

#include <vector>

namespace OrbinFramework {

class CPanelTaskEntity : public CEntity {
public:
    // The font scale of a material's count: letters without a rim, as tall
    // as the rimmed ones were at 0.75.
    static constexpr float kCountScale = 0.85f;
    // The stock against a task's goal amount, under the task's picture.
    static constexpr float kGoalScale = 0.62f;

    void Render() override;

private:
    void DrawMaterial(const char* spriteName, float px, float py, int count);
    // Each goal's stock against its amount, stacked up from footY.
    void DrawGoals(const std::vector<STaskGoal>& goals, float px, float footY);
};

}  // namespace OrbinFramework
