// One end of the overview map's clipping: drawn between the map window
// (layer 0) and the shrunk island, it confines what follows to the map's
// area; drawn after the island's last layer, it lifts the clipping again.
// So pterodactyls off the island's edge and members at it are cut at the
// frame instead of covering it and the title. Children of the map, owned
// by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"

namespace OrbinFramework {

class CMapClipEntity : public CEntity {
public:
    // On: clip to the map area from here; off: the whole screen again.
    explicit CMapClipEntity(bool on);

    void Render() override;

    bool clipOn;
};

}  // namespace OrbinFramework
