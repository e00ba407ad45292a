// The gomoku result window: the shared message window with the eggs text in
// a narrower box and "OK" (Enter) a little higher. Pushes itself and fades
// in; OK closes it, leaves the stack and answers its own name.
#pragma once

#include "framework/gui/CWinMiniGameScreen.h"

#include <string>

namespace OrbinFramework {

class CQuestionListener;

class CWinGomokuScreen : public CWinMiniGameScreen {
public:
    CWinGomokuScreen(const std::string& entityName, CQuestionListener* questionListener);
};

}  // namespace OrbinFramework
