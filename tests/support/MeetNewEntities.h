// Tells the entities a test meets for the first time from those it has met:
// each one met is given a name the game never gives. An address cannot tell
// them apart, since a new entity may take the memory of one that is gone.
// Only for kinds of entity the game leaves unnamed.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"

#include <vector>

namespace entity_test {

inline const char* const kMetName = "met by the test";

// The entities of type T in the manager's lists (added or waiting to be,
// killed ones too until they go) that had not been met before this call;
// from now on they count as met.
template <typename T>
std::vector<T*> MeetNew(const OrbinFramework::CEntityManager& manager) {
    std::vector<T*> fresh;
    for (auto* list : {&manager.entities, &manager.pending})
        for (OrbinFramework::CEntity* e : *list)
            if (auto* t = dynamic_cast<T*>(e); t && e->name != kMetName) {
                e->name = kMetName;
                fresh.push_back(t);
            }
    return fresh;
}

}  // namespace entity_test
