// A task file (data\Task\task_N.xml) loaded by the task manager as the game
// loads it, its goal tested and its commands run without a game in progress.
#include "FuzzSupport.h"

#include "hud/tasks/CBuildTask.h"
#include "hud/tasks/CTaskManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CTaskManager tasks;
    tasks.taskPaths.push_back(fuzz::WriteInput("task.xml", data, size));
    if (tasks.LoadTask(0) && tasks.currentTask) {
        OrbinFramework::CTask* task = tasks.currentTask;
        task->Update(0.01f);
        if (auto* build = dynamic_cast<OrbinFramework::CBuildTask*>(task)) {
            float wood = 0, stones = 0, skins = 0;
            int gems = 0;
            build->GetBuildMaterials(wood, stones, skins, gems);
        }
        task->RunStartCommands();
        task->RunVictoryCommands();
    }
    return 0;
}
