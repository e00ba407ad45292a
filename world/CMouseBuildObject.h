// The building the player has chosen in the build menu, carried at the mouse
// over the island: white where it may stand, red with the no-build sign where
// not. A left press places its first stage and sends the selected members to
// build it. Any left or right press ends the cursor. While it lasts the status line says what is being placed. The build menu makes it
// as a child of the world and stores it as the world's cursor; the entity
// manager owns it. Fields are public because the world and the tests read them.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"

class hgeSprite;

namespace OrbinFramework {

class CTerrainEntity;
struct SObjectDescription;

class CMouseBuildObject : public CEntity {
public:
    explicit CMouseBuildObject(int buildingDescriptionId);
    // Clears the world's cursor, unless the world went first.
    ~CMouseBuildObject() override;

    void Update(float dt) override;
    void Render() override;
    // The cell under the mouse, and whether the building may stand there.
    virtual bool CanPlaceAtMouse(hgeVector& cell);
    // The description id of the building's first stage; 0 when none.
    int GetFirstStageId() const;

    int descriptionId = 0;
    // Owned; null when the description or its picture is missing.
    hgeSprite* sprite = nullptr;
    // Not owned; null outside a game.
    CTerrainEntity* world = nullptr;

protected:
    // Presses on the bar or the task button belong to the HUD, not the island.
    bool IsMouseOverHud() const;
    SObjectDescription* description = nullptr;

private:
    void Place(const hgeVector& cell);
};

}  // namespace OrbinFramework
