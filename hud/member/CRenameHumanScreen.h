// The rename dialog the member window opens over itself: the player types a
// new name of up to nine letters and digits; OK refuses a name another
// member bears (the "exist_user" message) and otherwise hands the name back
// through OnTextAnswer. It also shows the tutorial hint that puts the hammer
// out. There is no cancel. Owned by the entity manager; it leaves the screen
// stack only when it is deleted.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CMyButtonEntity;
class CSpriteEntity;
class CWindowEntity;

class CRenameHumanScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    // Pushed and fading in from alpha 0. The caller sets the layer and adds it.
    CRenameHumanScreen(CQuestionListener* answerListener, const std::string& memberName);
    ~CRenameHumanScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    static constexpr size_t kMaxNameLength = 9;

    // Not owned.
    CQuestionListener* answerListener;
    // Children, owned by the entity manager.
    CWindowEntity* window = nullptr;
    CSpriteEntity* background = nullptr;
    CMyButtonEntity* okButton = nullptr;
    std::string editedName;
    const std::string oldName;

private:
    void ShowHint();
};

}  // namespace OrbinFramework
