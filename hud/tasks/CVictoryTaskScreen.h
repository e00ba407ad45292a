// The victory window: a band that slides down from above the screen with the
// victory text and its hint, and a close cross (Enter). Closing slides it
// back up; then it leaves the screen stack and dies, and its destruction
// advances the task chain. Not a fading screen. Owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CButtonListener.h"

namespace OrbinFramework {

class CAnimationEffector;
class CMyButtonEntity;
class CSpriteEntity;

class CVictoryTaskScreen : public CEntity, public CButtonListener {
public:
    // The island screen then sets layer 35 and adds it.
    CVictoryTaskScreen();
    // With a current task: victory commands, next task number, the
    // look-ahead load, 50 experience.
    ~CVictoryTaskScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    // Children, owned by the entity manager; null when none.
    CMyButtonEntity* closeButton = nullptr;
    CAnimationEffector* slideIn = nullptr;
    CAnimationEffector* slideOut = nullptr;
    CSpriteEntity* band = nullptr;

private:
    CAnimationEffector* Slide(CAnimationEffector* earlier, float dy);
};

}  // namespace OrbinFramework
