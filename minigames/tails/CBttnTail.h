#pragma once

#include "framework/gui/CGUIEntity.h"
#include "framework/hge/hgeVector.h"

#include <memory>
#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CAnimEntity;
class CButtonListener;

// One stone of the tails board with its piece of the gem; it slides into
// the gap or wobbles when it cannot.
class CBttnTail : public CGUIEntity {
public:
    CBttnTail(const std::string& entityName, CButtonListener* buttonListener);
    ~CBttnTail() override;

    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    void SetSprite(const hgeSprite& source);
    void SetGem(const std::string& animationName, const hgeVector& offset);
    void SetHomeCell(float row, float column) {
        homeRow = row;
        homeColumn = column;
    }
    void MoveTo(const hgeVector& position, bool animated);
    void Wobble();
    bool IsGemPlaying() const;

    CButtonListener* listener;
    std::unique_ptr<hgeSprite> sprite;
    // Children; null when none.
    CAnimationEffector* move = nullptr;
    CAnimationEffector* wobble = nullptr;
    float homeRow = 0.0f;
    float homeColumn = 0.0f;
    CAnimEntity* gem = nullptr;
};

}  // namespace OrbinFramework
