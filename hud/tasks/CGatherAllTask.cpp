/*
 * Compares the listed stocks with their own amounts and asks for the victory window when none
 * falls short.
 */
#include "hud/tasks/CGatherAllTask.h"

#include "app/SPlayerProfile.h"
#include "framework/hge/Conversions.h"
#include "hud/tasks/TaskStock.h"

#include <tinyxml.h>

namespace OrbinFramework {

bool CGatherAllTask::Load(const TiXmlElement* root) {
    CTask::Load(root);
    for (const TiXmlElement* e : TypeEntries(root)) {
        const char* type = e->Attribute("type");
        const char* amount = e->Attribute("value");
        if (type && amount) amounts[type] = StringToFloat(amount);
    }
    return true;
}

void CGatherAllTask::Update(float) {
    if (done || !player) return;
    for (const auto& [name, amount] : amounts) {
        float stock = 0.0f;
        // One short stock ends the check. A name that ReadTaskStock turns down does not hold the
        // task back, and an empty map goes straight to Complete.
        if (ReadTaskStock(player->Cargo, name, TaskStockColumn::GatherAll, stock) && stock < amount) return;
    }
    Complete();
}

}  // namespace OrbinFramework
