// The loading screen: precaches the game's resource groups one per frame
// under a progress bar, then plays the animated logo and opens the main
// menu. Its deletion ends the start-up: from then on closing the window
// goes through the application's quit path.
#pragma once

#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CAnimEntity;

class CLoadScreen : public CScreenEntity, public CTimerListener {
public:
    enum { PHASE_LOADING = 0, PHASE_LOGO = 1, PHASE_WAITING = 2 };

    CLoadScreen();
    ~CLoadScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnTimer(int timerId, int eventId) override;

    void OpenMainMenu();
    void StartLogo();

    unsigned nextGroup = 0;
    CAnimationEffector* introEffector = nullptr;
    std::vector<int> groups;
    std::vector<std::string> animationNames;
    unsigned animationIndex = 0;
    CAnimEntity* logo = nullptr;
    int phase = PHASE_LOADING;
};

}  // namespace OrbinFramework
