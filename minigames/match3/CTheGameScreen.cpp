/*
 * Frames one match-3 level and turns the reports of its field into windows, progress and the way
 * out. A win runs from OnLevelComplete through the field's time bonus count to OnTimeBonusCounted,
 * which opens the result window and advances the player; a loss opens the window at once. The
 * window's answer takes the same path as "BACK": the field is asked to clear itself, and
 * OnFieldClosed then ends the screen and brings up the level map.
 */
#include "minigames/match3/CTheGameScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "minigames/match3/CReplaceField.h"
#include "minigames/match3/Match3MapOpener.h"
#include "minigames/match3/Match3Parts.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

constexpr int kEscape = 27;
constexpr float kMatch3ResultLayer = 42.0f;

}  // namespace

CTheGameScreen::CTheGameScreen(const std::string& screenName) {
    name = screenName;
    menuButton = new CMyButtonEntity("Menu", this);
    menuButton->SetSprite("ButtonWhite");
    menuButton->colour = 0xFFB0DE18;
    menuButton->AttachTo(this);
    menuButton->SetPosition(70.0f, 45.0f);
    menuButton->SetOrder(1.0f);
    menuButton->SetHitSize(130.0f, 60.0f);
    menuButton->SetCaption("BACK");
    // Escape acts as a press of "BACK".
    menuButton->hotKeys.push_back(kEscape);
    AddToManager(engine, menuButton);
    // Pushed once the button exists, since activation and pausing pass on to it.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
}

CTheGameScreen::~CTheGameScreen() = default;

void CTheGameScreen::Update(float) {}

void CTheGameScreen::Render() {
    const float a = GetAbsoluteAlpha();
    hgeResourceManager* resources = engine ? engine->resources : nullptr;
    if (hgeSprite* background = resources ? resources->GetSprite("Background_Replace") : nullptr) {
        // The alpha is set on every draw, so the background follows the screen's fade.
        background->SetColor(ScaleAlpha(0xFFFFFFFF, a));
        background->Render(400.0f, 300.0f);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!field || !font) return;
    font->scale = 1.0f;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
    // Levels count from 0 inside, so index 4 is shown as level 5.
    font->Printf(95.0f, 490.0f, 2, "%s %d", TextOrEmpty(engine, "TEXT_MATCH3_LEVEL").c_str(), field->levelIndex + 1);
}

void CTheGameScreen::Resume() {
    paused = false;
    // The button is paused in OnDeactivate, so it has to be woken along with the screen.
    if (menuButton) menuButton->Resume();
}

void CTheGameScreen::OnActivate() { Resume(); }

void CTheGameScreen::OnDeactivate() {
    paused = true;
    if (menuButton) menuButton->Pause();
}

void CTheGameScreen::CreateSwapField() {
    auto* swapField = new CReplaceField("ReplaceField", this);
    // Kept at once, because the label, "BACK" and the level reports all reach the field through
    // this pointer.
    field = swapField;
    swapField->AttachTo(this);
    swapField->SetLayer(18.0f);
    AddToManager(engine, swapField);
}

void CTheGameScreen::ShowLevelNotRead(const std::string& path, const std::string& reason) {
    const std::string line = "Match-3 level " + path + " is not played: " + reason;
    if (engine && engine->hge) engine->hge->System_Log("-ERROR: %s", line.c_str());
    GetHtmlLog()->Error(line);
    // Dropped before its first update, so it never fills, plays or completes.
    if (field) field->Kill();
    // Cleared so that "BACK" and the window's OK go straight to OnFieldClosed instead of asking a
    // killed field to clear itself.
    field = nullptr;
    OpenResultWindow(TextOrEmpty(engine, "TEXT_MATCH3_LEVEL_NOT_READ"), -70.0f);
}

void CTheGameScreen::OnButtonPressed(const std::string& buttonName) {
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("ButtonPress", false);
    // The sound plays for every button, but only "Menu" leaves the level.
    if (buttonName != "Menu") return;
    if (field) {
        // The screen stays until the field reports that it has closed; without a field there is
        // nobody to wait for.
        field->ClearField();
    } else {
        OnFieldClosed();
    }
}

void CTheGameScreen::OnButtonEnter(const std::string&) {
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("MouseOver", false);
}

void CTheGameScreen::OpenResultWindow(const std::string& text, float offsetY) {
    resultWindow = new CWinMiniGameScreen("WinScreen", this);
    resultWindow->SetText(text, hgeVector(0.0f, offsetY));
    resultWindow->SetLayer(kMatch3ResultLayer);
    AddToManager(engine, resultWindow);
}

void CTheGameScreen::OnLevelComplete() {
    // The win is not shown yet: the window and the progress wait for OnTimeBonusCounted.
    if (field) field->StartTimeBonusCount();
}

void CTheGameScreen::OnTimeBonusCounted() {
    CGameData* data = GetGameData();
    // Only a game on the island pays; the rising texts already named each win.
    if (data && data->playScreen)
        OpenResultWindow(TextOrEmpty(engine, "LEVEL_COMPLETE_RESOURCE"), -110.0f);
    else
        OpenResultWindow(TextOrEmpty(engine, "LEVELCOMPLETE"), -70.0f);
    SPlayerProfile* player = data ? data->GetCurrentPlayer() : nullptr;
    // Needs the field for its level index, so progress must be recorded before OnFieldClosed drops
    // it. A failed level never gets here.
    if (player && field) player->AdvanceLevel(MAGIC_PLACE_REPLACE, static_cast<unsigned>(field->levelIndex));
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("HistoryCreate", false);
}

void CTheGameScreen::OnLevelFailed() {
    OpenResultWindow(TextOrEmpty(engine, "GAME_OVER"), -70.0f);
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("LifeLost", false);
}

void CTheGameScreen::OnAnswer(const std::string& dialogName, bool yes) {
    // Reuses the "BACK" path, so leaving through the window also clears the field first.
    if (dialogName == "WinScreen" && yes) OnButtonPressed("Menu");
}

void CTheGameScreen::OnFieldClosed() {
    // Field and screen are killed before the map is opened. On the island the play screen reopens
    // the mini-game of its current place; elsewhere the map is opened directly.
    if (field) field->Kill();
    field = nullptr;
    Kill();
    CGameData* data = GetGameData();
    if (data && data->playScreen) {
        data->playScreen->StartMiniGame(data->playScreen->placeId);
    } else {
        OpenMatch3LevelMap();
    }
}

}  // namespace OrbinFramework
