#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimEntity;
class CAnimationEffector;
class CMiniGameMapIcon;
class CMyButtonEntity;
class CTimer;

// The match-3 level map: a sky, a mountain, clouds, one point per level and
// a tiger that walks from the last won level to the next. "PLAY" (or a
// click on the tiger) starts the selected level, "EXIT" leaves. It holds a
// use of resource group 111, given back only after "EXIT"; its destructor
// saves the profile store. Children are manager entities.
class CStartMiniGameScreen : public CScreenEntity, public CButtonListener, public CTimerListener,
                             public CQuestionListener {
public:
    explicit CStartMiniGameScreen(const std::string& entityName);
    ~CStartMiniGameScreen() override;

    void Update(float dt) override;
    // The sky gradient under the children.
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnTimer(int timerId, int eventId) override;

    CMyButtonEntity* playButton = nullptr;
    CMyButtonEntity* backButton = nullptr;
    CAnimEntity* tiger = nullptr;
    // Null when there is none.
    CAnimationEffector* walk = nullptr;
    // Forgotten once it has fired.
    CTimer* walkTimer = nullptr;
    // Icon i is level i.
    std::vector<CMiniGameMapIcon*> icons;
    bool releaseGroup = false;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, DWORD tint, float px, const std::string& caption);
    // Null for an index without an icon.
    CMiniGameMapIcon* Icon(int index) const;
    void PlaceTiger(int index);
    void PrepareWalk(int from, int to);
    void DropWalk();
    void SetTigerAnimation(const std::string& animationName);
    void StartSelectedLevel();
};

}  // namespace OrbinFramework
