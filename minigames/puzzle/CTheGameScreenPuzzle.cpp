/*
 * Carries one puzzle game from fade-in to closing. LoadLevel fills a new field, which then reports
 * back: OnLevelComplete opens the win window, OnAnswer takes that window's answer or the give-up
 * question's and fades the pieces, and OnFieldClosed kills the field and closes the screen.
 * Whether the game data has a play screen decides the terms: with one, a win pays experience and
 * leaving is asked about first; without one, nothing is paid and the button leaves at once.
 */
#include "minigames/puzzle/CTheGameScreenPuzzle.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeVector.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "minigames/kit/LevelSelectParts.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "minigames/puzzle/PuzzleLevelFile.h"
#include "world/CPlayScreen.h"

#include <vector>

namespace OrbinFramework {

CTheGameScreenPuzzle::CTheGameScreenPuzzle() : CScreenEntity("") {
    SetLayer(29.0f);
    if (engine && engine->resources) engine->resources->Precache(kResourceGroup);
    background = new CSpriteEntity;
    background->CreateSprite("Background_Puzzle");
    background->AttachTo(this);
    background->SetPosition(400.0f, 300.0f);
    background->SetOrder(10.0f);
    AddToManager(background);
    skipButton = new CSkipButtonEntity("Skip", this);
    skipButton->AttachTo(this);
    skipButton->SetSprite("ButtonWhite");
    skipButton->SetCaption("SKIP");
    skipButton->SetPosition(70.0f, 45.0f);
    skipButton->SetHitSize(125.0f, 60.0f);
    // The screen's 29 plus 1.4 gives 30.4, a little above the layer 30 that LoadLevel gives the
    // field.
    skipButton->SetLayer(GetAbsoluteLayer() + 1.4f);
    skipButton->hotKeys.push_back(HGEK_ESCAPE);
    if (!GetGameData()->playScreen) {
        skipButton->EnableNow();
        skipButton->SetCaption("EXIT");
    }
    AddToManager(skipButton);
    SetAlpha(1.0f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    if (SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_PUZZLE)) progress->open = true;
}

CTheGameScreenPuzzle::~CTheGameScreenPuzzle() {
    // The counterpart of the Precache in the constructor, for the same resource group.
    if (engine && engine->resources) engine->resources->Purge(kResourceGroup);
}

void CTheGameScreenPuzzle::LoadLevel(const std::string& path) {
    // A field from an earlier load is ended first, so the screen has one field at a time.
    if (field) field->Kill();
    field = new CPuzzleField(this);
    field->AttachTo(this);
    field->SetLayer(30.0f);
    AddToManager(field);
    std::vector<SPuzzlePart> parts;
    std::string reason;
    if (!ReadPuzzleLevel(path, parts, reason) || !CheckPuzzleTextures(parts, reason)) {
        // The field stays without pieces, and such a field reports itself closed at its next
        // update. A refused level therefore closes the screen through OnFieldClosed.
        LogPuzzleLevelRefused(path, reason);
        return;
    }
    // The file gives each piece's place in the finished picture. It is stored as the home before
    // Shuffle scatters the positions, and joining and aligning are measured against it.
    for (const SPuzzlePart& part : parts) {
        CPuzzleEntity* piece = field->AddPiece(part.texture, part.kx, part.ky);
        piece->SetAbsolutePosition(part.x, part.y);
        piece->SetHome(part.x, part.y);
    }
    field->Shuffle();
}

void CTheGameScreenPuzzle::Update(float dt) {
    CScreenEntity::Update(dt);
    SLevelProgress* progress = CurrentLevelProgress(MAGIC_PLACE_PUZZLE);
    // Waits until the screen has faded in completely, and clears the flag first so that the hint
    // opens once and not in each frame.
    if (GetAbsoluteAlpha() == 1.0f && progress && progress->hint) {
        progress->hint = false;
        auto* intro = new CStartHintMiniGameScreen("");
        intro->SetText(TextOrEmpty(engine, "TEXT_START_MINI_GAME_3"));
        AddToManager(intro);
    }
    // From the last join until the win window opens the puzzle is already solved, so giving up is
    // no longer offered.
    if (skipButton && skipButton->IsShown() && field && field->IsComplete()) skipButton->Disable();
}

void CTheGameScreenPuzzle::OnActivate() {
    if (closeWhenFaded) return;
    paused = false;
    if (skipButton) skipButton->Resume();
}

void CTheGameScreenPuzzle::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    if (skipButton) skipButton->Pause();
}

void CTheGameScreenPuzzle::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CTheGameScreenPuzzle::OnButtonPressed(const std::string&) {
    // Once the pieces are fading, or the field is gone, the button has nothing left to end.
    if (!field || field->finishing) return;
    PlayDialogSound(engine, "ButtonPress");
    if (!GetGameData()->playScreen) {
        // Without a play screen the question is left out and its "yes" is passed on directly, so
        // both ways of leaving run through OnAnswer.
        OnAnswer("Q_ESCAPE_MINI_GAME", true);
        return;
    }
    auto* question = new CQuestionScreen("Q_ESCAPE_MINI_GAME", this);
    question->SetText("Q_ESCAPE_MINI_GAME");
    question->SetLayer(45.0f);
    AddToManager(question);
}

std::string CTheGameScreenPuzzle::WinText() const {
    std::string text = TextOrEmpty(engine, "LEVELCOMPLETE");
    if (GetGameData()->playScreen) text += FillNumber(TextOrEmpty(engine, "LEVEL_COMPLETE_SKILL"), kExperience);
    return text;
}

void CTheGameScreenPuzzle::OnLevelComplete() {
    if (skipButton) skipButton->Disable();
    const std::string text = WinText();
    if (GetGameData()->playScreen)
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->AddExperience(kExperience);
    auto* window = new CWinMiniGameScreen("WinScreen", this);
    window->SetText(text, hgeVector(0.0f, -110.0f));
    // One layer above the field, or above this screen if the field is gone.
    window->SetLayer((field ? field->GetAbsoluteLayer() : GetAbsoluteLayer()) + 1.0f);
    AddToManager(window);
    PlayDialogSound(engine, "LevelComplete");
    if (skipButton) {
        skipButton->FadeOut();
        // With the pointer empty, Update, OnActivate, OnDeactivate and OnAnswer leave the fading
        // button alone.
        skipButton = nullptr;
    }
}

void CTheGameScreenPuzzle::OnAnswer(const std::string& dialogName, bool yes) {
    const bool giveUp = dialogName == "Q_ESCAPE_MINI_GAME" && yes;
    // The win window leads on whatever its answer; the question does so only on "yes", and a "no"
    // lets the game continue.
    if (dialogName != "WinScreen" && !giveUp) return;
    if (field) field->FadeOutAll();
    if (giveUp && skipButton) skipButton->Disable();
}

void CTheGameScreenPuzzle::OnFieldClosed() {
    if (field) field->Kill();
    field = nullptr;
    // A report that comes while the screen is already closing stops here, so the screen leaves the
    // stack and the play root is called only once.
    if (closeWhenFaded) return;
    // Closing first: leaving the stack then does not pause the fade-out.
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (CPlayScreen* root = GetGameData()->playScreen) root->CreateGameScreen();
}

}  // namespace OrbinFramework
