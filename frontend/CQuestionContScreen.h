// Asked when the player presses play with a saved island: YES continues,
// NO asks whether to throw the saved game away, Esc leaves everything as it
// was. Answers its opener under its own name.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"

#include <string>

namespace OrbinFramework {

class CBitmapFont;
class CMyButtonEntity;
class CSpriteEntity;
class CWindowEntity;

class CQuestionContScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    CQuestionContScreen(const std::string& entityName, CQuestionListener* openerListener);

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;
    // The delete question's reply.
    void OnAnswer(const std::string& dialogName, bool answer) override;

    CQuestionListener* opener;
    CWindowEntity* window = nullptr;
    CSpriteEntity* picture = nullptr;
    CMyButtonEntity* yesButton = nullptr;
    CMyButtonEntity* noButton = nullptr;
    CBitmapFont* font = nullptr;

private:
    void CloseAndLeave();
};

}  // namespace OrbinFramework
