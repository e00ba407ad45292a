// Empties the object descriptions, dress catalogues and body colours of the
// one game-data store, so they can be loaded again from scratch.
#pragma once

#include "app/CGameData.h"

inline void ClearCatalogues(OrbinFramework::CGameData& d)
{
    for (auto* p : d.objectDescriptions)
        delete p;
    d.objectDescriptions.clear();
    for (auto* v : {&d.menDress, &d.menHair, &d.womenDress, &d.womenHair}) {
        for (auto* item : *v)
            delete item;
        v->clear();
    }
    d.menBodyColours.clear();
    d.womenBodyColours.clear();
}
