/*
 * Frames a running bricks level and decides what happens when it ends. The field reports a win or
 * a loss, which opens a result window; a win also books winnings and progress. BACK and the
 * window's OK take the same path: the field is told to clear, and its closed report then kills
 * this screen and brings back the level select. CreateField must be called after construction,
 * since the field is made by the deriving class.
 */
#include "minigames/bricks/CTheGameScreenBrick.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "platform/hge/hge.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

// Lies between the field's layer, 30, and the 47 of the level select opened on closing.
constexpr float kBricksResultLayer = 42.0f;

}  // namespace

CTheGameScreenBrick::CTheGameScreenBrick(const std::string& screenName) {
    name = screenName;
    backButton = new CMyButtonEntity("Back", this);
    backButton->AttachTo(this);
    backButton->SetSprite("ButtonWhite");
    backButton->colour = 0xFFB0DE18;
    backButton->SetCaption("BACK");
    backButton->SetPosition(70.0f, 45.0f);
    backButton->SetOrder(1.0f);
    backButton->SetHitSize(130.0f, 60.0f);
    AddToManager(engine, backButton);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    hidden = false;
}

CTheGameScreenBrick::~CTheGameScreenBrick() {
    // The children may be gone already; leaving the stack must not touch them.
    backButton = nullptr;
    field = nullptr;
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

void CTheGameScreenBrick::Render() {
    const float a = GetAbsoluteAlpha();
    if (hgeSprite* background = LookupSprite(engine, "BrickBackground")) {
        background->SetColor(ScaleAlpha(0xFFFFFFFF, a));
        background->Render(400.0f, 300.0f);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    // The font comes from the registry and may be used elsewhere, so scale and colour are set
    // before each print.
    font->scale = 1.0f;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
    // Level indices start at 0 and the label at 1; without a field it reads 1.
    font->Printf(420.0f, 560.0f, 2, "%s %d", TextOrEmpty(engine, "TEXT_MATCH3_LEVEL").c_str(),
                 (field ? field->levelIndex : 0) + 1);
}

void CTheGameScreenBrick::Resume() {
    paused = false;
    if (backButton) backButton->Resume();
}

void CTheGameScreenBrick::OnActivate() { Resume(); }

// Pauses this screen and its button; Resume undoes both. The button is tested because the
// destructor sets it to null before leaving the stack.
void CTheGameScreenBrick::OnDeactivate() {
    paused = true;
    if (backButton) backButton->Pause();
}

void CTheGameScreenBrick::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CTheGameScreenBrick::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "Back") return;
    PlayDialogSound(engine, "ButtonPress");
    // With a field, closing waits for its OnFieldClosed report; without one there is nothing to
    // clear, so the screen closes directly.
    if (field)
        field->ClearField();
    else
        OnFieldClosed();
}

void CTheGameScreenBrick::OpenResultWindow(const std::string& text, float offsetY) {
    // OnAnswer compares against this name, so the two have to change together.
    resultWindow = new CWinMiniGameScreen("WinScreen", this);
    resultWindow->SetText(text, hgeVector(0.0f, offsetY));
    resultWindow->SetLayer(kBricksResultLayer);
    AddToManager(engine, resultWindow);
}

// Opens the window, pays the winnings and records progress. Winnings go to the player's cargo only
// when there is a play screen. Without a current player the window and sound still come, but
// nothing is recorded.
void CTheGameScreenBrick::OnLevelComplete() {
    CGameData* data = GetGameData();
    SPlayerProfile* player = data->GetCurrentPlayer();
    auto* bricksField = dynamic_cast<CBricksField*>(field);
    if (data->playScreen) {
        OpenResultWindow(TextOrEmpty(engine, "LEVEL_COMPLETE_RESOURCE"), -110.0f);
        if (player && bricksField) player->Cargo.Add(bricksField->winnings);
    } else {
        OpenResultWindow(TextOrEmpty(engine, "LEVELCOMPLETE"), -70.0f);
    }
    SLevelProgress* progress = player ? player->GetLevelProgress(MAGIC_PLACE_BRICK) : nullptr;
    if (progress) {
        const int n = static_cast<int>(data->GetLevelCount(MAGIC_PLACE_BRICK));
        // Once the last level is current, winning any level completes the game.
        if (progress->level_cur + 1 < n) {
            player->AdvanceLevel(MAGIC_PLACE_BRICK, static_cast<unsigned>(field ? field->levelIndex : 0));
        } else {
            player->SetLevel(MAGIC_PLACE_BRICK, n);
            progress->complete = true;
        }
    }
    PlayDialogSound(engine, "LevelComplete");
}

// A loss opens the window and plays the sound but leaves progress and winnings untouched.
void CTheGameScreenBrick::OnLevelFailed() {
    OpenResultWindow(TextOrEmpty(engine, "GAME_OVER"), -70.0f);
    PlayDialogSound(engine, "GameOver");
}

// Logs to the engine log when there is one and to the HTML log in either case, then stops the
// field and tells the player.
void CTheGameScreenBrick::ShowLevelNotRead(const std::string& path, const std::string& reason) {
    const std::string line = "Bricks level " + path + " is not played: " + reason;
    if (engine && engine->hge) engine->hge->System_Log("-ERROR: %s", line.c_str());
    GetHtmlLog()->Error(line);
    // Inactive before its first update, and not clearing: it neither wins
    // nor closes until OK clears it.
    if (auto* bricksField = dynamic_cast<CBricksField*>(field)) {
        bricksField->active = false;
        bricksField->clearCount = -1;
    }
    OpenResultWindow(TextOrEmpty(engine, "TEXT_MATCH3_LEVEL_NOT_READ"), -70.0f);
}

void CTheGameScreenBrick::OnAnswer(const std::string& dialogName, bool yes) {
    // OK is handled as a press on BACK, so a finished level closes the same way as an abandoned
    // one. Other answers do nothing.
    if (dialogName == "WinScreen" && yes) OnButtonPressed("Back");
}

// Members are still used after Kill, so the kill must only mark the screen for later removal. The
// field pointer is cleared first so that nothing reaches the dying field through it.
void CTheGameScreenBrick::OnFieldClosed() {
    if (field) field->Kill();
    field = nullptr;
    Kill();
    CGameData* data = GetGameData();
    if (data->playScreen) {
        // In the full game the play screen reopens the mini-game of its current place; otherwise
        // the level select is built here.
        data->playScreen->StartMiniGame(data->playScreen->placeId);
        return;
    }
    // Attached to this closing screen, it becomes a root once this is deleted.
    auto* select = new CStartBrickScreen;
    select->AttachTo(this);
    select->SetLayer(47.0f);
    AddToManager(engine, select);
}

CBricksScreen::CBricksScreen(const std::string& screenName) : CTheGameScreenBrick(screenName) { SetLayer(30.0f); }

void CBricksScreen::CreateField() {
    // The screen passes itself as listener, which is how the field's reports reach the handlers
    // above.
    auto* bricksField = new CBricksField("BricksField", this);
    field = bricksField;
    bricksField->AttachTo(this);
    bricksField->SetLayer(30.0f);
    AddToManager(engine, bricksField);
}

}  // namespace OrbinFramework
