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

    // Deletes the current task.
    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;

    // Appends the task-file paths of a list file (root "locations", one
    // "task" element per path, document order = task number). False, with
    // nothing added, when the file is not readable XML.
    bool LoadTaskList(const std::string& path);

    // Replaces the current task by task n. Out of range: false, the current
    // task stays. Otherwise the current task is deleted first; an unreadable
    // file gives false and no task; a missing or unknown "type" gives true
    // and no task, so the chain rests at that number.
    bool LoadTask(int n);
    // A new task of the type a task file names in its "type" attribute;
    // null for a type the game does not know.
    static CTask* MakeTask(const std::string& type);
    // Asks the island screen of the game in progress for the new-task
    // (false) or victory (true) window; false without one.
    bool ShowTaskWindow(bool victory);
    void DeleteCurrentTask();

    unsigned GetTaskCount() const { return static_cast<unsigned>(taskPaths.size()); }

    // Index = task number.
    std::vector<std::string> taskPaths;
    // Null while no task is loaded. The island screen deletes it when it goes.
    CTask* currentTask = nullptr;
};

// The one task manager; it exists before start-up begins.
CTaskManager* GetTaskManager();

}  // namespace OrbinFramework
