#pragma once

#include "framework/gui/CGUIEntity.h"
#include "framework/hge/hgeVector.h"

#include <memory>
#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CButtonListener;
class CSpriteEntity;

// One animal track of the animals game: it stands in a place, belongs in
// its home place, glows while it is home and slides to a neighbour's place.
class CBttnFoot : public CGUIEntity {
public:
    CBttnFoot(const std::string& entityName, CButtonListener* buttonListener);
    ~CBttnFoot() override;

    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetSprite(const hgeSprite& source);
    void SetLight(const hgeSprite& source);
    void SetSelected(bool on);
    bool IsInPlace() const { return place == home; }
    void SetPlace(int p) { place = p; }
    void SetHome(int h) { home = h; }
    void MoveTo(const hgeVector& point);
    bool TrySwap(CBttnFoot& other);
    bool IsMoving() const { return move != nullptr; }

    CButtonListener* listener;
    bool hovered = false;
    bool pressed = false;
    bool selected = false;
    std::unique_ptr<hgeSprite> sprite;
    // Children; null when none.
    CSpriteEntity* light = nullptr;
    int place = 0;
    int home = 0;
    CAnimationEffector* move = nullptr;
};

}  // namespace OrbinFramework
