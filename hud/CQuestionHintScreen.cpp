#include "hud/CQuestionHintScreen.h"

#include "framework/gui/CMyButtonEntity.h"

namespace OrbinFramework {

namespace {

void Place(CMyButtonEntity* button, float px, float py, float scale) {
    button->SetPosition(px, py);
    button->OnPositionChanged();
    button->hscale = scale;
    button->vscale = scale;
    button->OnScaleChanged();
}

}  // namespace

CQuestionHintScreen::CQuestionHintScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CQuestionScreen(entityName, questionListener) {
    Place(yesButton, -90.0f, 75.0f, 1.05f);
    yesButton->SetCaption("HELP");
    Place(noButton, 90.0f, 75.0f, 0.95f);
}

}  // namespace OrbinFramework
