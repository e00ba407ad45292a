// The three totems and their two construction stages each: the island's
// gates to mini-games. The last stage refuses work until the totem's
// precious stones are found; finishing a totem raises the player's totem
// count and clears its stones from the map. A finished totem, built in play
// or read from a save, marks its mini-game open in the player's progress.
// Owned by the entity manager like every object.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CTotemEntity : public CObject {
public:
    CTotemEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CTotemEntity() override;

    // "IdeasNoJewel", nothing taken, while the last stage's stones are missing.
    CObject* BuildStep(float work, std::string& message) override;

    // 1, 2, 3 for any stage of the three totems; 0 for other types.
    static int TotemIndex(int type);
    // 61, 640, 690 for the finished totems; 0 for stages and other types.
    static int MiniGameOf(int type);
    // The finished totem's mini-game through the play root (or the message
    // that it is not ready yet); a stage or another type starts nothing.
    static void StartMiniGame(int type);
};

}  // namespace OrbinFramework
