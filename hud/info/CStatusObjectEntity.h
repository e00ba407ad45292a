// The object information panel: icon, name and a short description of the
// world object the player right-clicked, over the HUD at (400, 530). The
// content is chosen once, from the object's type and the player's build
// permission, when the panel is built; it does not follow later changes.
// The island screen makes it (its child, layer 32) and closes it when the
// selection changes or the object is removed. The children are owned by the
// entity manager; fields are public because the island screen and the tests
// read them.
#pragma once

#include "framework/gui/CScreenEntity.h"

namespace OrbinFramework {

class CBestTextEntity;
class CObject;
class CSpriteEntity;

class CStatusObjectEntity : public CScreenEntity {
public:
    // Alpha 0 fading in, with its content. The caller attaches it, sets the
    // layer and adds it.
    explicit CStatusObjectEntity(CObject* shown);

    void Render() override {}

    void BuildContent(CObject* shown);

    // Null for a type without a row: an empty panel.
    CSpriteEntity* icon = nullptr;
    // Kept for good; the island world closes the panel before removing it.
    CObject* object = nullptr;
    CBestTextEntity* name = nullptr;
    CBestTextEntity* description = nullptr;

private:
    void AddToManager(CEntity* e);
};

}  // namespace OrbinFramework
