// The overview map's marks of the precious stones lying out on the island:
// one "MapGemMarker" picture over each, drawn after the shrunk island so
// that no member, tree or building covers it, at the island's fade. A stone
// still waiting to come out, being carried or found is not marked. A child
// of the map while the shrunk island is shown, owned by the entity manager;
// it keeps no stone and reads the island's list at every draw.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CMapScreen;
class CPuzzlePartEntity;

class CMapGemMarkers : public CEntity {
public:
    // Not owned; its island is read at every draw.
    explicit CMapGemMarkers(CMapScreen* map);

    void Render() override;

    // Lying on the island where a member can pick it up.
    static bool IsLyingOut(const CPuzzlePartEntity& stone);
    // The map point over the middle of the stone's cell.
    static hgeVector MapPointOf(const CPuzzlePartEntity& stone);

    CMapScreen* map;
};

}  // namespace OrbinFramework
