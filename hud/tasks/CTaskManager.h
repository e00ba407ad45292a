// The ordered list of task files and the one current task.
#pragma once

#include <string>
#include <vector>

namespace OrbinFramework {

class CTask;

class CTaskManager {
public:
    CTaskManager();
    ~CTaskManager();

    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;

    // Appends the task-file paths of a list file (root "locations", one
    // "task" element per path, document order = task number). False, with
    // nothing added, when the file is not readable XML.
    bool LoadTaskList(const std::string& path);

    unsigned GetTaskCount() const { return static_cast<unsigned>(taskPaths.size()); }

    // Index = task number.
    std::vector<std::string> taskPaths;
    // Null while no task is loaded. The island screen deletes it when it goes.
    CTask* currentTask = nullptr;
};

// The one task manager; it exists before start-up begins.
CTaskManager* GetTaskManager();

}  // namespace OrbinFramework
