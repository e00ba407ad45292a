#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CFlowerIcon;
class CMyButtonEntity;
struct SLevelInfo;

// The sprout level select: a hill with one flower per level. Reached levels
// are enabled, the current one carries the butterfly; PLAY or a second click
// on a flower starts its level, EXIT leaves the game. It
// holds a use of resource group 113, given back only after EXIT, and saves
// the profile store when it goes. Children are manager entities.
class CStartSproutScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    explicit CStartSproutScreen(const std::string& entityName);
    ~CStartSproutScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    void AddGrass(float px, float py, float horizontalScale);

    CMyButtonEntity* playButton = nullptr;
    CMyButtonEntity* backButton = nullptr;
    // Flower i is level i.
    std::vector<CFlowerIcon*> flowers;
    bool leavingByBack = false;

private:
    CMyButtonEntity* MakeButton(const std::string& buttonName, DWORD tint, float px, const std::string& caption);
    void Leave();
};

// Starts sprout level n: through the play root in a game in progress, else
// by building the game screen here.
void StartSproutLevel(int level);
// The start both ways share: the game screen with its level loaded.
void OpenSproutLevel(int level);

}  // namespace OrbinFramework
