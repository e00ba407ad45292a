// One building offered by the build menu: its picture, name and cost in
// wood, stones and skins on a plate, or only the plate and a lock while the
// player may not build it. Named after the building type it offers. Owned by
// the entity manager; fields are public because the menu and the tests read
// them.
#pragma once

#include "framework/gui/CMyButtonEntity.h"

class hgeSprite;

namespace OrbinFramework {

class CButtonBuildEntity : public CMyButtonEntity {
public:
    CButtonBuildEntity(const std::string& typeName, CButtonListener* buttonListener);
    ~CButtonBuildEntity() override;

    void Render() override;
    // Also sizes the hit box to the plate.
    void SetPosition(float px, float py);
    // No description: no picture, no id, costs 0.
    void SetObjectType(const std::string& typeName, float scale);
    void SetPermitted(bool allowed);
    bool IsLocked() const { return lock != nullptr; }
    // Locked or pressed buttons ignore the cursor; only a press counts.
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;
    // The building's cost: its two last stages' build costs together.
    int GetTotalWood() const;
    int GetTotalStones() const;
    int GetTotalSkins() const;

    // A resource sprite, not owned.
    hgeSprite* background = nullptr;
    // Owned; null without a description.
    hgeSprite* icon = nullptr;
    float iconScale = 1.0f;
    int descriptionId = 0;
    // Owned; set while the building is not allowed.
    hgeSprite* lock = nullptr;

private:
    int TotalCost(int which) const;
    // The name and the three costs of an open slot at scale s.
    void RenderWords(float px, float py, float s, DWORD white);
    int type = -1;
};

}  // namespace OrbinFramework
