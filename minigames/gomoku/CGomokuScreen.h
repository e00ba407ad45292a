// The gomoku game: the intro once, the chip choice, the board with its Skip
// button, the result window and the eggs it pays; leaves back to the island
// (or to whatever lies below without a play root).
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"

#include <string>

namespace OrbinFramework {

class CGomokuField;
class CSkipButtonEntity;
class CWinGomokuScreen;

class CGomokuScreen : public CScreenEntity,
                      public CButtonListener,
                      public CQuestionListener,
                      public CTimerListener {
public:
    static constexpr int kResourceGroup = 110;

    explicit CGomokuScreen(const std::string& entityName);
    ~CGomokuScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnAnswer(const std::string& dialogName, bool yes) override;

    void ShowResult();
    // The result text for n eggs, joined from its three keys.
    std::string ResultText(int eggs) const;

    CSkipButtonEntity* skipButton = nullptr;
    CWinGomokuScreen* resultWindow = nullptr;
    CGomokuField* board = nullptr;
    std::string playerWin;
    std::string computerWin;
    std::string playerChip;
    std::string computerChip;

private:
    void BuildBoard();
    void Leave();
};

}  // namespace OrbinFramework
