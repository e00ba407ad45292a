/*
 * Passes the screen name on to the base class and adds no behaviour.
 */
#include "minigames/match3/CMatch3Screen.h"

namespace OrbinFramework {

CMatch3Screen::CMatch3Screen(const std::string& screenName) : CTheGameScreen(screenName) {}

void CMatch3Screen::CreateField() {}

}  // namespace OrbinFramework
