// The new-profile screen: the player picks a man or a woman, dresses the
// figure with four parts stepped by arrows, types a name of up to nine
// letters or digits and creates the profile, which becomes the current one.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "platform/hge/hge.h"

#include <array>
#include <memory>
#include <string>

namespace OrbinFramework {

class CBodyRotatedEntity;
class CMyButtonEntity;
class CSpriteEntity;
class CSymbolEntity;
class CWindowEntity;
struct SAppearance;

class CPNameScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    CPNameScreen(const std::string& entityName, CQuestionListener* openerListener);
    ~CPNameScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    void SelectSex(bool man);
    void RefreshPreview();

    CQuestionListener* opener;
    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    CMyButtonEntity* okButton = nullptr;
    // Only when the store held a profile when the screen was built.
    CMyButtonEntity* cancelButton = nullptr;
    CMyButtonEntity* manPlayButton = nullptr;
    CMyButtonEntity* womanPlayButton = nullptr;
    // L1, R1, L2, R2, L3, R3, L4, R4.
    std::array<CMyButtonEntity*, 8> manArrows{};
    std::array<CMyButtonEntity*, 8> womanArrows{};
    // As typed; upper-cased only when the profile is made.
    std::string playerName;
    // true: the man is chosen.
    bool sex = true;
    std::unique_ptr<SAppearance> manAppearance;
    std::unique_ptr<SAppearance> womanAppearance;
    CBodyRotatedEntity* manFigure = nullptr;
    CBodyRotatedEntity* womanFigure = nullptr;
    CSymbolEntity* portrait = nullptr;

private:
    CBodyRotatedEntity* MakeFigure(const std::string& figureName, float px, float py, const SAppearance& look);
    CMyButtonEntity* MakeButton(const std::string& buttonName, const std::string& caption, float px, float py,
                                float buttonOrder, float w, float h, DWORD tint, float scale);
    void MakeArrows(bool man);
    // Takes every character typed so far, in order, up to and including an
    // Enter that confirms the name typed before it (true then); what follows
    // that Enter waits for the next frame.
    bool TakeTypedCharacters();
    void KeepChosenFigureTurning();
    void CreateProfile();
    bool StepAppearance(const std::string& arrowName);
    void TogglePlay(CMyButtonEntity* button, CBodyRotatedEntity* figure);
    void AddEntity(CEntity* e);
};

}  // namespace OrbinFramework
