// The task list (locations_task.xml) as the game reads it at start-up.
#include "FuzzSupport.h"

#include "hud/tasks/CTaskManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    OrbinFramework::CTaskManager tasks;
    tasks.LoadTaskList(fuzz::WriteInput("locations_task.xml", data, size));
    return 0;
}
