#include "hud/tasks/CCollectionTask.h"

#include "app/SPlayerProfile.h"
#include "framework/hge/Conversions.h"
#include "hud/tasks/TaskStock.h"

#include <tinyxml.h>

namespace OrbinFramework {

bool CCollectionTask::Load(const TiXmlElement* root) {
    CTask::Load(root);
    for (const TiXmlElement* e : TypeEntries(root))
        if (const char* text = e->GetText()) names.push_back(text);
    if (const TiXmlElement* v = root ? root->FirstChildElement("value") : nullptr)
        if (const char* text = v->GetText()) value = StringToFloat(text);
    return true;
}

float CCollectionTask::Sum() const {
    float sum = 0.0f;
    for (const std::string& name : names) {
        float amount = 0.0f;
        if (player && ReadTaskStock(player->Cargo, name, TaskStockColumn::Collection, amount)) sum += amount;
    }
    return sum;
}

void CCollectionTask::Update(float) {
    if (done || !player) return;
    if (value <= Sum()) Complete();
}

std::vector<STaskGoal> CCollectionTask::Goals() const {
    if (names.empty() || !player) return {};
    return {STaskGoal{TaskStockWordKey(names.front()), Sum(), value}};
}

}  // namespace OrbinFramework
