/*
 * Builds the palette window, fills it with entries page by page and turns button presses into page
 * turns, an answer or a close. The constructor makes the window and the grid slots first, because
 * the buttons hang on the one and take their places from the other. AddItem files each button
 * under its page, and ShowPage lets only those of currentPage be seen and pressed. The buttons
 * report to OnButtonPressed, where the names "next", "back" and "exit" are reserved and other
 * names go to the listener.
 */
#include "editor/CBuildEditorScreen.h"

#include "editor/EditorButton.h"
#include "editor/EditorTables.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

CBuildEditorScreen::CBuildEditorScreen(const std::string& screenName, CQuestionListener* answerListener)
    : CScreenEntity(screenName), listener(answerListener) {
    CEntityManager* manager = engine ? engine->entityManager : nullptr;
    window = new CWindowEntity;
    window->AttachTo(this);
    window->SetPosition(400.0f, 300.0f);
    window->SetOrder(-1.0f);
    window->SetHitSize(750.0f, 550.0f);
    if (manager) manager->Add(window);

    background = new CSpriteEntity;
    background->AttachTo(window);
    background->CreateSprite("WindowOptimal");
    background->SetOrder(-0.1f);
    background->SetScaleX(1.0f);
    background->SetScaleY(1.2f);
    if (manager) manager->Add(background);

    // Five rows of three give the 15 slots that kSlotsPerPage promises; AddItem indexes this list
    // up to that limit, so the two must change together. Index 4, for example, is (0, -120).
    for (float y : {-200.0f, -120.0f, -40.0f, 40.0f, 120.0f})
        for (float x : {-220.0f, 0.0f, 220.0f}) slots.emplace_back(x, y);

    CreateButton(nextButton, "next", "NEXT", hgeVector(220.0f, 200.0f));
    CreateButton(backButton, "back", "BACK", hgeVector(-220.0f, 200.0f));
    CreateButton(exitButton, "exit", "EXIT", hgeVector(0.0f, 200.0f));

    for (const SPaletteEntry& e : EditorPaletteEntries()) AddItem(e.entry, e.captionKey, e.page);

    if (manager) manager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
}

// The number of entries already on the page is the new entry's slot, so the order of calls sets
// the layout: the third entry of a page gets k = 2, the slot at (220, -200).
bool CBuildEditorScreen::AddItem(const std::string& entry, const std::string& captionKey, int page) {
    int k = 0;
    for (const auto& e : entries)
        if (e.first == page) ++k;
    if (k >= kSlotsPerPage) {
        if (engine && engine->hge)
            engine->hge->System_Log("Palette entry %s refused: page %d is full", entry.c_str(), page);
        return false;
    }
    CMyButtonEntity* button = nullptr;
    CreateButton(button, entry, captionKey, slots[k]);
    entries.emplace_back(page, button);
    return true;
}

void CBuildEditorScreen::CreateButton(CMyButtonEntity*& slot, const std::string& buttonName,
                                      const std::string& captionKey, const hgeVector& position) {
    if (slot) {
        slot->Remove();
        slot = nullptr;
    }
    slot = MakeEditorButton(window, this, buttonName, captionKey, position.x, position.y, 120.0f, 50.0f);
}

void CBuildEditorScreen::ShowPage() {
    for (auto& e : entries) {
        if (e.first == currentPage) {
            e.second->Resume();
            e.second->Show();
        } else {
            e.second->Pause();
            e.second->Hide();
        }
    }
}

// Pages run from 0, so an empty palette also gives 0. A page number skipped by the entries still
// counts as a page and shows no entry buttons.
int CBuildEditorScreen::GetLastPage() const {
    int last = 0;
    for (const auto& e : entries)
        if (e.first > last) last = e.first;
    return last;
}

void CBuildEditorScreen::OnActivate() {
    window->Resume();
    // ShowPage resumes just the current page's buttons; resuming every entry here would make the
    // hidden pages' buttons active too.
    ShowPage();
    nextButton->Resume();
    backButton->Resume();
    exitButton->Resume();
}

void CBuildEditorScreen::OnDeactivate() {
    window->Pause();
    for (auto& e : entries) e.second->Pause();
    nextButton->Pause();
    backButton->Pause();
    exitButton->Pause();
}

void CBuildEditorScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    if (buttonName == "next") {
        // Paging wraps at both ends: with last page 2, "next" goes from 2 to 0 and "back" goes
        // from 0 to 2.
        if (++currentPage > GetLastPage()) currentPage = 0;
        ShowPage();
    } else if (buttonName == "back") {
        if (--currentPage < 0) currentPage = GetLastPage();
        ShowPage();
    } else if (buttonName == "exit") {
        Leave();
    } else {
        // Answered first: a list the listener opens stays above the leaving palette.
        if (listener) listener->OnTextAnswer(name, buttonName);
        Leave();
    }
}

void CBuildEditorScreen::Leave() {
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

}  // namespace OrbinFramework
