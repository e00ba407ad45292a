/*
 * Gives the shared win window its own layout numbers, then moves the window that the base
 * constructor made.
 */
#include "minigames/gomoku/CWinGomokuScreen.h"

#include "framework/gui/CWindowEntity.h"

namespace OrbinFramework {

CWinGomokuScreen::CWinGomokuScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CWinMiniGameScreen(entityName, questionListener, 75.0f, 250.0f) {
    window->SetPosition(410.0f, 290.0f);
}

}  // namespace OrbinFramework
