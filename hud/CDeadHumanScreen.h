// The death notice: a translucent band that slides down from the top of the
// screen with the death text between two illness marks and an OK button
// (Enter). It is modal: it pushes itself on the screen stack, so the island
// below pauses until the notice has slid out again. Owned by the entity
// manager; the band, the button and the slides are children.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CButtonListener.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CAnimationEffector;
class CMyButtonEntity;
class CSpriteEntity;

class CDeadHumanScreen : public CEntity, public CButtonListener {
public:
    static constexpr float kBandHeight = 130.0f;

    CDeadHumanScreen();

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    void SlideIn();
    void SlideOut();

    CMyButtonEntity* okButton = nullptr;
    CAnimationEffector* slideIn = nullptr;
    CAnimationEffector* slideOut = nullptr;
    CSpriteEntity* band = nullptr;

private:
    CAnimationEffector* MakeSlide(float dy);
};

}  // namespace OrbinFramework
