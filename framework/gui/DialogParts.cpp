/*
 * Builds the common parts of a dialog and plays its sounds. Each Make function creates an entity,
 * attaches it to its parent, sets it up and then adds it to the manager; the returned pointer is
 * for later changes by the caller. The window has to be made first, since picture and button are
 * attached to it.
 */
#include "framework/gui/DialogParts.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"

namespace OrbinFramework {

CWindowEntity* MakeDialogWindow(CEntity* dialog, float x, float y) {
    auto* window = new CWindowEntity;
    window->AttachTo(dialog);
    window->SetPosition(x, y);
    window->SetOrder(-1);
    AddToManager(window);
    return window;
}

CSpriteEntity* MakeDialogPicture(CWindowEntity* window, float sx, float sy) {
    auto* picture = new CSpriteEntity;
    picture->AttachTo(window);
    picture->CreateSprite("WindowOptimal");
    picture->SetOrder(-0.1f);
    picture->SetScaleX(sx);
    picture->SetScaleY(sy);
    AddToManager(picture);
    return picture;
}

// The name serves twice, as the caption and as the button's identity: CWinMiniGameScreen compares
// the name it receives in OnButtonPressed with the button's own. Two buttons of one dialog
// therefore need different names.
CMyButtonEntity* MakeDialogButton(CWindowEntity* window, CButtonListener* listener, const std::string& buttonName,
                                  DWORD tint, float px, float py, int hotKey) {
    auto* button = new CMyButtonEntity(buttonName, listener);
    button->AttachTo(window);
    button->SetSprite("ButtonWhite");
    button->colour = tint;
    button->SetCaption(buttonName);
    button->SetPosition(px, py);
    if (hotKey) button->hotKeys.push_back(hotKey);
    button->SetOrder(10);
    button->SetHitSize(130, 60);
    AddToManager(button);
    return button;
}

// Accepts a null engine, so the sound and music helpers simply stay silent without one.
CAudioManager* DialogAudio(CEngine* engine) { return engine ? engine->audio : nullptr; }

void PlayDialogSound(CEngine* engine, const std::string& soundName) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound(soundName, false);
}

void PlayDialogMusic(CEngine* engine) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlayMusic("Music2", true);
}

}  // namespace OrbinFramework
