/*
 * Runs a gomoku game as a chain of named answers: the choice window, the board and the result
 * window report through OnAnswer, and the name picks the next step. Update starts the chain once
 * the fade-in is complete, first with the intro if it is still due, then with the chip choice. The
 * choice leads to BuildBoard, the board's "win" to ShowResult, the closed result to the board's
 * fade-out, and "Destroy" to Leave. The four sprite names must be set before BuildBoard, which
 * hands them to the board. Whether a play root exists decides about the question before leaving,
 * the egg payment and the return.
 */
#include "minigames/gomoku/CGomokuScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/DialogParts.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "minigames/gomoku/CChoiceGomokuScreen.h"
#include "minigames/gomoku/CGomokuField.h"
#include "minigames/gomoku/CWinGomokuScreen.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "minigames/kit/LevelSelectParts.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

constexpr int kBoardSize = 10;

}  // namespace

CGomokuScreen::CGomokuScreen(const std::string& entityName) : CScreenEntity(entityName) {
    if (engine && engine->resources) engine->resources->Precache(kResourceGroup);
    SetAlpha(0.0f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // Sets a default pair, so the board has names even if no "SetChip" answer arrives. Inside a
    // constructor the call reaches this class's own OnAnswer, not an override.
    OnAnswer("SetChip", true);
}

// Balances the Precache of the constructor; both use the same group number.
CGomokuScreen::~CGomokuScreen() {
    if (engine && engine->resources) engine->resources->Purge(kResourceGroup);
}

void CGomokuScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Left from the chip choice: no new choice while it fades.
    if (closeWhenFaded || GetAbsoluteAlpha() != 1.0f) return;
    // Without a profile or an entry for this game there is no progress, and the intro is skipped.
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_GOMOKU);
    if (progress && progress->hint) {
        // Cleared before the window exists, so later updates do not open a second intro. The
        // return below leaves the chip choice to a later Update.
        progress->hint = false;
        auto* intro = new CStartHintMiniGameScreen("");
        intro->SetText(TextOrEmpty(engine, "TEXT_START_MINI_GAME_1"));
        AddToManager(intro);
        return;
    }
    // The choice window pushes itself and pauses this screen: made once.
    if (!board) AddToManager(new CChoiceGomokuScreen("choice_gomoku_screen", this));
}

void CGomokuScreen::Render() {
    hgeSprite* background = LookupSprite(engine, "BackgroundGomoku");
    if (!background) return;
    // The colour is set again for each draw, so the background follows the screen's fade.
    background->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    background->Render(400.0f, 300.0f);
}

void CGomokuScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
    if (skipButton) skipButton->Resume();
}

// Pauses the button along with the screen, and OnActivate resumes both. Once closing has begun
// neither method acts, since a pause would stop the fade-out.
void CGomokuScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    if (skipButton) skipButton->Pause();
}

// Runs when the choice window answers with its own name. The board gets its size and sprite names
// before the manager gets the board.
void CGomokuScreen::BuildBoard() {
    board = new CGomokuField(this);
    board->AttachTo(this);
    board->SetPosition(195.0f, 80.0f);
    board->Build(kBoardSize, playerWin, computerWin, playerChip, computerChip);
    AddToManager(board);
    // A button from an earlier build is removed first, so that two do not answer Escape.
    if (skipButton) skipButton->Remove();
    skipButton = new CSkipButtonEntity("Skip", this);
    skipButton->AttachTo(this);
    skipButton->SetSprite("ButtonWhite");
    skipButton->SetCaption("SKIP");
    skipButton->SetHitSize(125.0f, 60.0f);
    skipButton->SetPosition(70.0f, 45.0f);
    skipButton->SetOrder(1.0f);
    skipButton->hotKeys.push_back(HGEK_ESCAPE);
    // Without a play root there is no island to return to: the button works at once and reads
    // EXIT.
    if (!GetGameData()->playScreen) {
        skipButton->EnableNow();
        skipButton->SetCaption("EXIT");
    }
    AddToManager(skipButton);
}

void CGomokuScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CGomokuScreen::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "Skip") return;
    PlayDialogSound(engine, "ButtonPress");
    // Without a play root no question is asked; the answer "yes" is sent directly and takes the
    // same path out.
    if (!GetGameData()->playScreen) {
        OnAnswer("Q_ESCAPE_MINI_GAME", true);
        return;
    }
    auto* question = new CQuestionScreen("Q_ESCAPE_MINI_GAME", this);
    question->SetText("Q_ESCAPE_MINI_GAME");
    // One layer above this screen, so the question lies over the board.
    question->SetLayer(GetAbsoluteLayer() + 1.0f);
    AddToManager(question);
}

std::string CGomokuScreen::ResultText(int eggs) const {
    // Joined, never formatted: a translation's '%' shows as it stands.
    std::string text;
    // With 7 eggs the result is the first text, the second, "7 " and the third; with 0 eggs the
    // first text is left out.
    if (eggs > 0) text += TextOrEmpty(engine, "WIN_MINI_GAME_GOMOKU_1");
    text += TextOrEmpty(engine, "WIN_MINI_GAME_GOMOKU_2");
    text += std::to_string(eggs);
    text += " ";
    text += TextOrEmpty(engine, "WIN_MINI_GAME_GOMOKU_3");
    return text;
}

// The count comes from the board's line cells, so it must be taken while the board still holds
// them. The window shows the number in any case, but eggs are added only with a play root and a
// current player.
void CGomokuScreen::ShowResult() {
    const int eggs = board ? board->CountLineCells() : 0;
    resultWindow = new CWinGomokuScreen("WinScreenGomoku", this);
    resultWindow->SetText(ResultText(eggs), hgeVector(0.0f, -70.0f));
    // Above the 40 that the launcher gives this screen.
    resultWindow->SetLayer(46.0f);
    AddToManager(resultWindow);
    if (GetGameData()->playScreen)
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
            player->Cargo.AddEggs(static_cast<float>(eggs));
    PlayDialogSound(engine, "LevelComplete");
}

// Close only starts the fade-out, so the screen lives on for a while after it has left the stack.
void CGomokuScreen::Leave() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    Close();
    // Leaving the stack paused the screen; the fade-out must run.
    paused = false;
    if (CPlayScreen* root = GetGameData()->playScreen) root->CreateGameScreen();
}

// Yes gives the player the names with 1 and the computer those with 2, for example
// "Dinosaur_1_win" against "Dinosaur_2_win"; no swaps them. A name that matches no branch is
// ignored, and so is a "no" to the escape question, which lets the game go on.
void CGomokuScreen::OnAnswer(const std::string& dialogName, bool yes) {
    if (dialogName == "SetChip") {
        const char* mine = yes ? "1" : "2";
        const char* theirs = yes ? "2" : "1";
        playerWin = std::string("Dinosaur_") + mine + "_win";
        computerWin = std::string("Dinosaur_") + theirs + "_win";
        playerChip = std::string("Dinosaur_") + mine + "_egg_up";
        computerChip = std::string("Dinosaur_") + theirs + "_egg_up";
    } else if (dialogName == "choice_gomoku_screen") {
        BuildBoard();
    } else if (dialogName == "win") {
        ShowResult();
    } else if (dialogName == "WinScreenGomoku") {
        // Does not leave yet: that waits for "Destroy" from the board.
        if (board) board->FadeOutAll();
    } else if (dialogName == "SkipDisable") {
        if (skipButton) skipButton->Disable();
    } else if (dialogName == "Destroy" || (dialogName == "Q_ESCAPE_MINI_GAME" && yes)) {
        // "Destroy" and a confirmed escape can both arrive; the test keeps the second from asking
        // the play root for another game screen.
        if (!closeWhenFaded) Leave();
    }
}

}  // namespace OrbinFramework
