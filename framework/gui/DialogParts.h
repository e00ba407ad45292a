// Pieces shared by the two standard dialogs.
#pragma once

#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class CEntity;
class CEngine;
class CWindowEntity;
class CSpriteEntity;
class CMyButtonEntity;
class CButtonListener;
class CAudioManager;

// The dialog's window, order -1, added to the manager; (410, 290) is where
// the standard dialogs stand.
CWindowEntity* MakeDialogWindow(CEntity* dialog, float x = 410, float y = 290);
// The "WindowOptimal" picture in the window at the given scales.
CSpriteEntity* MakeDialogPicture(CWindowEntity* window, float sx, float sy);
// A "ButtonWhite" button in the window captioned with its name: order 10,
// hit size 130 x 60; hot key 0 = none.
CMyButtonEntity* MakeDialogButton(CWindowEntity* window, CButtonListener* listener, const std::string& buttonName,
                                  DWORD tint, float px, float py, int hotKey);
// The audio manager, or null when there is none.
CAudioManager* DialogAudio(CEngine* engine);
void PlayDialogSound(CEngine* engine, const std::string& soundName);
// The dialogs bring their own music.
void PlayDialogMusic(CEngine* engine);

}  // namespace OrbinFramework
