#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CBrickMapIcon;
class CMyButtonEntity;

// The bricks level select: one icon per level on a path of stones, the
// pictures of won levels and the crayon on the next one. PLAY or a press
// on the marked icon starts it, EXIT leaves the game. It holds a use of
// resource groups 345 and 111, given back only after EXIT, and saves the
// profile store when it goes. Children are manager entities.
class CStartBrickScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    CStartBrickScreen();
    ~CStartBrickScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    void StartLevel(int level);

    CMyButtonEntity* playButton = nullptr;
    CMyButtonEntity* backButton = nullptr;
    // Icon i is level i.
    std::vector<CBrickMapIcon*> icons;
    bool releaseGroups = false;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, DWORD tint, float px, const std::string& caption);
    void Leave();
};

}  // namespace OrbinFramework
