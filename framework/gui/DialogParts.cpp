#include "framework/gui/DialogParts.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CGUIEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"

#include <algorithm>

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

void HoldEarlyInput(CEntity* dialog) {
    if (!dialog) return;
    if (auto* control = dynamic_cast<CGUIEntity*>(dialog)) control->inputHold = kDialogInputHold;
    for (CEntity* child : dialog->children) HoldEarlyInput(child);
}

bool InputStillHeld(float& hold, float dt) {
    if (hold <= 0.0f) return false;
    hold -= std::min(dt, kHeldFrameMost);
    // Sums of frame steps miss zero by rounding; this close is over.
    if (hold < 1e-4f) hold = 0.0f;
    return hold > 0.0f;
}

CAudioManager* DialogAudio(CEngine* engine) { return engine ? engine->audio : nullptr; }

void PlayDialogSound(CEngine* engine, const std::string& soundName) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlaySound(soundName, false);
}

void PlayDialogMusic(CEngine* engine) {
    if (CAudioManager* audio = DialogAudio(engine)) audio->PlayMusic("Music2", true);
}

}  // namespace OrbinFramework
