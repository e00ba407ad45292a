/*
 * Makes a button in the editor's common look, hangs it on the parent and registers it with the
 * entity manager. The returned pointer is for the caller's use, such as pausing and resuming, and
 * does not pass on ownership.
 */
#include "editor/EditorButton.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"

namespace OrbinFramework {

CMyButtonEntity* MakeEditorButton(CEntity* parent, CButtonListener* listener, const std::string& buttonName,
                                  const std::string& captionKey, float x, float y, float hitWidth, float hitHeight) {
    auto* button = new CMyButtonEntity(buttonName, listener);
    button->AttachTo(parent);
    button->SetSprite("ButtonWhite");
    button->colour = 0xFFFFE40E;
    button->SetCaption(captionKey);
    button->SetPosition(x, y);
    button->OnPositionChanged();
    button->SetOrder(1.0f);
    button->SetHitSize(hitWidth, hitHeight);
    // Without an engine or manager the button is still returned, but nothing has registered it.
    CEngine* engine = GetEngine();
    if (engine && engine->entityManager) engine->entityManager->Add(button);
    return button;
}

}  // namespace OrbinFramework
