#include "hud/tasks/CTaskManager.h"

#include "framework/engine/CHtmlLog.h"
#include "framework/xml/LoadXmlDocument.h"

#include <tinyxml.h>

namespace OrbinFramework {

CTaskManager::CTaskManager() = default;

CTaskManager::~CTaskManager() = default;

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
