/*
 * Reads an ordered list of task-file paths and turns one file at a time into a live task object.
 * LoadTaskList fills taskPaths, LoadTask takes its number as an index into that list, and MakeTask
 * picks the class from the file's "type" attribute. The manager owns currentTask, so the old task
 * is deleted before a replacement is built, and the destructor deletes the last one.
 */
#include "hud/tasks/CTaskManager.h"

#include "app/CGameData.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/xml/LoadXmlDocument.h"
#include "hud/tasks/CBuildTask.h"
#include "hud/tasks/CCollectionMaizeTask.h"
#include "hud/tasks/CCollectionTask.h"
#include "hud/tasks/CFireTask.h"
#include "hud/tasks/CGatherAllTask.h"
#include "world/CTerrainScreen.h"

#include <tinyxml.h>

namespace OrbinFramework {

CTaskManager::CTaskManager() = default;

CTaskManager::~CTaskManager() { DeleteCurrentTask(); }

void CTaskManager::DeleteCurrentTask() {
    delete currentTask;
    currentTask = nullptr;
}

bool CTaskManager::LoadTask(int n) {
    // The range check comes before the deletion: with three paths, n = 3 returns false and the
    // current task lives on.
    if (n < 0 || n >= static_cast<int>(taskPaths.size())) return false;
    DeleteCurrentTask();
    TiXmlDocument doc;
    if (!LoadXmlDocument(taskPaths[n], doc)) {
        GetHtmlLog()->Error("Task file " + taskPaths[n] + " is not readable: " + doc.ErrorDesc());
        return false;
    }
    const TiXmlElement* root = doc.FirstChildElement("task");
    // By now the old task is gone, so true does not promise a task; a caller that needs one must
    // test currentTask as well.
    if (!root) return true;
    const char* kind = root->Attribute("type");
    const std::string type = kind ? kind : "";
    CTask* task = MakeTask(type);
    if (!task) {
        GetHtmlLog()->Error("Task file " + taskPaths[n] + " has no known type: \"" + type + "\"");
        return true;
    }
    // The pointer is stored before Load runs, so code that Load reaches can already find the new
    // task through the manager.
    currentTask = task;
    task->Load(root);
    return true;
}

CTask* CTaskManager::MakeTask(const std::string& type) {
    if (type == "collection") return new CCollectionTask;
    if (type == "build") return new CBuildTask;
    if (type == "fire") return new CFireTask;
    if (type == "clear_maize") return new CCollectionMaizeTask;
    if (type == "gather_all") return new CGatherAllTask;
    return nullptr;
}

bool CTaskManager::ShowTaskWindow(bool victory) {
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    return screen && screen->ShowTaskScreen(victory, false);
}

bool CTaskManager::LoadTaskList(const std::string& path)
{
    TiXmlDocument doc;
    if (!LoadXmlDocument(path, doc)) {
        GetHtmlLog()->Error("Task list " + path + " is not readable: " + doc.ErrorDesc());
        return false;
    }
    const TiXmlElement* root = doc.FirstChildElement("locations");
    if (!root)
        return true;
    // The walk starts at the first child node; a leading comment or text
    // node ends it at once.
    const TiXmlNode* first = root->FirstChild();
    if (!first || !first->ToElement())
        return true;
    for (const TiXmlElement* e = first->ToElement(); e; e = e->NextSiblingElement()) {
        if (e->ValueStr() != "task")
            continue;
        const char* text = e->GetText();
        // An element without text still takes a slot, as an empty path, so the tasks after it keep
        // their numbers. A second list would be appended behind the first.
        taskPaths.push_back(text ? text : "");
    }
    return true;
}

namespace {

// Built before main runs, so start-up finds it in place.
CTaskManager s_taskManager;

}  // namespace

CTaskManager* GetTaskManager()
{
    return &s_taskManager;
}

}  // namespace OrbinFramework
