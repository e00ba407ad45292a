#pragma once

#include "framework/gui/CGUIEntity.h"

#include <memory>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CCellListener;
class CSpriteEntity;

// One square of the match-3 board: takes the mouse, draws the cell, the
// hover highlight, the selection frame and the tiger's path picture, and
// reports input and finished animations to its field. Owned by the entity
// manager; a child of the field. Fields are public because the field and
// the level reader write them directly.
class CCellEntity : public CGUIEntity {
public:
    CCellEntity(CCellListener* listener, int x, int y);
    ~CCellEntity() override;

    void Update(float dt) override;
    void Render() override;
    // The hit rectangle is one cell square centred on the cell.
    void OnPositionChanged() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetSelected(bool on);
    // Flies in from off the board to its grid position.
    void Appear(float delay);
    // Shrinks and fades, then reports and kills itself.
    void Vanish(float delay);

    CCellListener* listener;
    int cellX;
    int cellY;
    float size;
    bool selected = false;
    // Kept free for the tiger's walk.
    bool reserved = false;
    CAnimationEffector* appearAnimation = nullptr;
    CAnimationEffector* vanishAnimation = nullptr;
    CSpriteEntity* selectionFrame = nullptr;
    std::unique_ptr<hgeSprite> highlight;
    // 'L', 'R', 'U', 'D': the next cell of the tiger's path; 0 for none.
    char pathChar = 0;
    // Which path picture to draw and how turned; 0 draws none.
    int pathShape = 0;
};

}  // namespace OrbinFramework
