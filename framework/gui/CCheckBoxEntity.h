// A check box: clear and ticked sprites cut one above the other from a
// texture; toggles on a press or its hot key and reports each toggle.
#pragma once

#include "framework/gui/CGUIEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CCheckBoxListener;

class CCheckBoxEntity : public CGUIEntity {
public:
    CCheckBoxEntity(const std::string& entityName, CCheckBoxListener* checkBoxListener);
    ~CCheckBoxEntity() override;

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;

    // Clear look at (x, y, w, h) of the texture, ticked look just below it.
    void SetSprites(const std::string& textureName, float x, float y, float w, float h);

    CCheckBoxListener* listener;
    hgeSprite* clearSprite = nullptr;
    hgeSprite* tickedSprite = nullptr;
    // Owners fill it from stored settings directly; that reports nothing.
    bool ticked = false;
    // HGE key code; 0 = none.
    int hotKey = 0;
};

}  // namespace OrbinFramework
