// What the starting island must hold of the wildlife: dinosaurs of both
// kinds, skins out of the starting view and out of the pen, pterodactyls,
// and the pterodactyl nest at (35, 58) that the tutorial points at. One line
// per problem.
#pragma once

#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "objects/CDinoEntity.h"
#include "objects/CNestPterodactlyEntity.h"
#include "objects/CStableEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CTerrainEntity.h"

#include <set>
#include <string>
#include <vector>

namespace world_test {

inline std::vector<std::string> CheckShippedWildlife(OrbinFramework::CTerrainEntity& w) {
    using namespace OrbinFramework;
    std::vector<std::string> problems;
    std::set<int> kinds;
    for (const CDinoEntity* d : w.dinosaurs) kinds.insert(d->kind);
    if (!kinds.count(1) || !kinds.count(2)) problems.push_back("dinosaurs of both kinds are needed");
    if (w.skins.empty()) problems.push_back("no skins");
    // The pen of the stable the site becomes: the site's footprint is the stable's.
    for (const CSkinesEntity* s : w.skins) {
        const hgeVector c = s->GetCell();
        if (w.IsPointOnScreen(c * 20.0f)) problems.push_back("a skin lies in the starting view");
        for (const CObject* o : w.objects) {
            if (!o->description || (o->GetType() != STABLE_BASIS_1 && o->GetType() != STABLE_BASIS_2 &&
                                    o->GetType() != STABLE))
                continue;
            float ax = 0, ay = 0;
            o->description->FindFirstFootprintCell(ax, ay);
            const int a = int(c.x - o->cell.x + ax), b = int(c.y - o->cell.y + ay);
            if (a >= 0 && b >= 0 && a < int(o->description->fieldRows) && b < int(o->description->fieldRowLength) &&
                o->description->field[a][b] != '-')
                problems.push_back("a skin lies on the stable's site");
        }
    }
    if (w.pterodactyls.empty()) problems.push_back("no pterodactyls");
    if (!dynamic_cast<CNestPterodactlyEntity*>(w.GetObjectAt(35, 58)))
        problems.push_back("no pterodactyl nest at (35, 58)");
    return problems;
}

}  // namespace world_test
