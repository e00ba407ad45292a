// What the object information panel shows for each object type: icon, name
// key, description key (for a construction stage, one while the player may
// build it and one, ending in "_IM", while not) and where the description
// moves. The rows are irregular on purpose (shared banana and coconut icons,
// the shaman hut's default name, the depots' and kindergarten's offsets), so
// they stand here as data; the data check walks them.
#pragma once

#include <vector>

namespace OrbinFramework {

struct SObjectPanelRow {
    // When the description offset applies.
    enum OffsetRule { NO_OFFSET, ALWAYS, ALLOWED_ONLY, NOT_ALLOWED_ONLY };

    int type;
    // Only for FERN_HEALTH: the row of the shaman fern (longevity) or of any other.
    bool shamanFern;
    const char* icon;
    // Null keeps the default "TEXT_NAME_BUILDING".
    const char* nameKey;
    const char* descriptionKey;
    // Null for a type that is no construction stage.
    const char* notAllowedKey;
    OffsetRule offsetRule;
    float dx;
    float dy;

    // The description key for the player's permission.
    const char* Description(bool allowed) const {
        return !allowed && notAllowedKey ? notAllowedKey : descriptionKey;
    }
    bool HasOffset(bool allowed) const {
        return offsetRule == ALWAYS || (offsetRule == ALLOWED_ONLY && allowed) ||
               (offsetRule == NOT_ALLOWED_ONLY && !allowed);
    }
};

const std::vector<SObjectPanelRow>& ObjectPanelRows();
// Null for a type without a row.
const SObjectPanelRow* FindObjectPanelRow(int type, bool shamanFern);

}  // namespace OrbinFramework
