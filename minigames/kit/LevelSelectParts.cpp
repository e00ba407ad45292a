/*
 * Builds the shared pieces of the level select screens and hands them to the entity manager. A
 * select fetches its record with CurrentLevelProgress and passes it to ShowLevelSelectNotes, which
 * turns pending flags in that record into windows. Each flag is cleared as its window is made, so
 * repeated calls do not open the same note again.
 */
#include "minigames/kit/LevelSelectParts.h"

#include "app/CGameData.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"

namespace OrbinFramework {

namespace {

void Add(CEngine* engine, CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

}  // namespace

// The select must not be null: its engine pointer is read here. The listener receives the button's
// events under buttonName.
CMyButtonEntity* MakeLevelSelectButton(CScreenEntity* select, CButtonListener* listener, const std::string& buttonName,
                                       DWORD tint, float x, const std::string& caption, float order) {
    auto* button = new CMyButtonEntity(buttonName, listener);
    button->AttachTo(select);
    button->SetSprite("ButtonWhite");
    button->colour = tint;
    button->SetCaption(caption);
    button->SetPosition(x, 45.0f);
    button->SetOrder(order);
    button->SetHitSize(130.0f, 60.0f);
    Add(select->engine, button);
    return button;
}

void ShowLevelSelectNotes(CScreenEntity* select, CQuestionListener* listener, SLevelProgress* progress,
                          const SLevelSelectNotes& notes) {
    // A null record is normal, since CurrentLevelProgress returns null when there is no current
    // player.
    if (!select || !progress) return;
    CEngine* engine = select->engine;
    if (progress->hint) {
        progress->hint = false;
        auto* intro = new CStartHintMiniGameScreen("");
        const char* text = LookupText(engine, notes.introKey);
        // A missing text becomes an empty string, because a std::string must not be built from
        // null. The intro then opens with its OK button and no text.
        intro->SetText(text ? text : "");
        Add(engine, intro);
    }
    // The completion hint stays pending until the record is complete. Both windows can open in the
    // same call, since this test does not depend on the one above.
    if (progress->complete && progress->HasHint(notes.completeHint)) {
        progress->RemoveHint(notes.completeHint);
        auto* note = new CWinMiniGameScreen("complete", listener);
        const char* text = LookupText(engine, notes.completeKey);
        note->SetText(text ? text : "", hgeVector(0.0f, notes.textY));
        // Placed relative to the select, so a select on layer 10 gets its note on layer 11.
        note->SetLayer(select->GetAbsoluteLayer() + 1.0f);
        // The rescaled window holds the note in a 310-px box.
        note->windowSprite->SetScaleX(0.6f);
        note->windowSprite->SetScaleY(0.7f);
        note->text->SetBox(310.0f, 0.0f);
        note->okButton->SetPosition(0.0f, notes.okY);
        Add(engine, note);
    }
}

SLevelProgress* CurrentLevelProgress(int gameId) {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    return player ? player->GetLevelProgress(gameId) : nullptr;
}

}  // namespace OrbinFramework
