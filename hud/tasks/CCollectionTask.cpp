/*
 * Sums the stock of the listed names on an update and asks for the victory window once the sum
 * reaches the value.
 */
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

void CCollectionTask::Update(float) {
    if (done || !player) return;
    float sum = 0.0f;
    for (const std::string& name : names) {
        float amount = 0.0f;
        if (ReadTaskStock(player->Cargo, name, TaskStockColumn::Collection, amount)) sum += amount;
    }
    // Stocks of 4 and 3 meet a value of 7. An empty list sums to 0, so a value of 0 asks for
    // completion at once.
    if (value <= sum) Complete();
}

}  // namespace OrbinFramework
