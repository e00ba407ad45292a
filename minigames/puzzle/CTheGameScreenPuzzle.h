// The jigsaw puzzle's screen: the background, the Skip button, the intro
// on the first visit, one level read into a field, the level-complete
// window with its experience, and the way back to the island (or to
// whatever lies below without a play root).
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "minigames/kit/CFieldListener.h"

#include <string>

namespace OrbinFramework {

class CPuzzleField;
class CSkipButtonEntity;
class CSpriteEntity;

class CTheGameScreenPuzzle : public CScreenEntity,
                             public CButtonListener,
                             public CFieldListener,
                             public CQuestionListener {
public:
    static constexpr int kResourceGroup = 106;
    static constexpr int kExperience = 50;

    CTheGameScreenPuzzle();
    ~CTheGameScreenPuzzle() override;

    // A level that is refused (logged) leaves the field empty: it closes in
    // its first frame and the screen leaves.
    void LoadLevel(const std::string& path);

    void Update(float dt) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    void OnFieldClosed() override;
    void OnLevelComplete() override;
    void OnAnswer(const std::string& dialogName, bool yes) override;

    // The win window's text: with a play root the experience follows.
    std::string WinText() const;

    CPuzzleField* field = nullptr;
    CSkipButtonEntity* skipButton = nullptr;
    CSpriteEntity* background = nullptr;
};

}  // namespace OrbinFramework
