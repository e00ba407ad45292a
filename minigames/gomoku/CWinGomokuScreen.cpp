#include "minigames/gomoku/CWinGomokuScreen.h"

namespace OrbinFramework {

CWinGomokuScreen::CWinGomokuScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CWinMiniGameScreen(entityName, questionListener, 75.0f, 250.0f) {}

}  // namespace OrbinFramework
