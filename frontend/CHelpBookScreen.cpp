/*
 * Shows a fixed list of named pages in a book and moves through them with three buttons. The
 * constructor makes the buttons, the twigs and the first page, then joins the screen stack.
 * OnButtonPressed tells the buttons apart by name: a move changes pageIndex and refreshes the
 * buttons, then ShowPage swaps the page entity. NextPage and PrevPage do not swap the page
 * themselves, so their caller must follow them with ShowPage.
 */
#include "frontend/CHelpBookScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "frontend/CPageHelpBookEntity.h"
#include "frontend/SwayingTwig.h"
#include "platform/hge/hge.h"

#include <cstdio>

namespace OrbinFramework {

namespace {

const int kHelpGroup = 112;
// The order values drop by 0.01 from twig to twig, so no two share a place, and they lie between
// the page at -50 and the buttons at 5.
struct SBookTwig {
    float x, y, scaleX, scaleY, order, angle;
};

// Decoration around the book, relative to its centre.
const SBookTwig kBookTwigs[] = {
    {-361, -255, 0.8f, 1.0f, -1.03f, 1.55f}, {-363, 235, -0.9f, 1.0f, -1.04f, 0.86f},
    {-358, 296, 0.9f, 1.0f, -1.05f, 0.1f},   {-32, 337, -0.8f, 0.9f, -1.06f, 0.15f},
    {-32, 337, 0.7f, 0.8f, -1.07f, -0.2f},   {284, 318, -0.9f, 1.0f, -1.08f, 0.3f},
    {384, 240, -1.0f, 1.0f, -1.09f, 0.2f},   {451, 146, -0.9f, 0.9f, -1.1f, -0.45f},
    {366, 62, 0.9f, 0.9f, -1.11f, 4.5f},     {309, -263, 1.0f, 1.0f, -1.12f, 3.6f},
    {413, -264, 1.0f, 1.0f, -1.13f, 3.2f},
};

}  // namespace

CHelpBookScreen::CHelpBookScreen() {
    GetResourceGroupCounter()->AddRef(kHelpGroup);
    skipButton = MakeButton("Ok", "SKIP", 0xFFFF7200, 0.0f);
    // Enter works the skip button, so it closes the book from whichever page is shown.
    skipButton->hotKeys.push_back(HGEK_ENTER);
    nextButton = MakeButton("next", "NEXT", 0xFFB0DE18, 300.0f);
    backButton = MakeButton("back", "BACK", 0xFFB0DE18, -300.0f);
    for (const SBookTwig& t : kBookTwigs) AddTwig(t.scaleX, t.scaleY, t.order, t.angle, t.x, t.y);
    pageIndex = 0;
    pageNames = {"HelpInfo_1", "HelpInfo_2", "HelpInfo_3", "HelpInfo_4", "HelpInfo_5", "HelpInfo_6"};
    // Needs the three buttons, the index and the page names, so it comes after all of them;
    // ShowPage reads the same index and names.
    UpdateButtons();
    ShowPage();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // The middle of the 800 by 600 screen. The children's offsets count from here: the next button
    // at 300, 270 stands at 700, 570.
    SetAbsolutePosition(400.0f, 300.0f);
    SetAlpha(0.2f);
    FadeIn();
}

CHelpBookScreen::~CHelpBookScreen() {
    GetResourceGroupCounter()->Release(kHelpGroup);
    // The manager has taken the deleted book off the stack already; this
    // finds nothing more to do then.
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

// The buttons differ only in name, caption, tint and horizontal offset. The name matters most,
// since OnButtonPressed compares it.
CMyButtonEntity* CHelpBookScreen::MakeButton(const std::string& buttonName, const std::string& caption, DWORD tint,
                                             float px) {
    auto* button = new CMyButtonEntity(buttonName, this);
    button->AttachTo(this);
    button->SetSprite("ButtonWhite");
    button->colour = tint;
    button->SetCaption(caption);
    button->SetPosition(px, 270.0f);
    button->SetOrder(5.0f);
    button->SetHitSize(130.0f, 60.0f);
    button->captionScale = 0.9f;
    if (engine && engine->entityManager) engine->entityManager->Add(button);
    return button;
}

void CHelpBookScreen::AddTwig(float scaleX, float scaleY, float twigOrder, float startAngle, float px, float py) {
    twigs.push_back(AddSwayingTwig(this, scaleX, scaleY, twigOrder, startAngle, px, py));
}

// Both flags change together, so a hidden button is neither drawn nor updated. The render list is
// refreshed after them, because it has to match the new state.
void CHelpBookScreen::ShowButton(CMyButtonEntity* button, bool shown) {
    button->visible = shown;
    button->updatable = shown;
    button->UpdateRenderList();
}

// The first page offers no way back and the last no way on. With six pages, index 5 is the last,
// as 5 + 1 equals 6, and only there does the skip button read CLOSE.
void CHelpBookScreen::UpdateButtons() {
    const int n = static_cast<int>(pageNames.size());
    if (pageIndex == 0) {
        ShowButton(backButton, false);
        ShowButton(nextButton, true);
        skipButton->SetCaption("SKIP");
    } else if (pageIndex + 1 == n) {
        ShowButton(backButton, true);
        ShowButton(nextButton, false);
        skipButton->SetCaption("CLOSE");
    } else {
        ShowButton(backButton, true);
        ShowButton(nextButton, true);
        skipButton->SetCaption("SKIP");
    }
}

void CHelpBookScreen::ShowPage() {
    if (page) page->Close();
    // The closed page goes away by itself, so its pointer is dropped at once. Doing this before
    // the range check means an index outside the list leaves no page instead of a stale pointer.
    page = nullptr;
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pageNames.size())) return;
    page = new CPageHelpBookEntity(pageNames[pageIndex]);
    page->AttachTo(this);
    page->SetOrder(-50.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(page);
}

// No limit is checked here: UpdateButtons hides the next button on the last page, so a press
// cannot lead past it.
void CHelpBookScreen::NextPage() {
    ++pageIndex;
    UpdateButtons();
}

void CHelpBookScreen::PrevPage() {
    --pageIndex;
    UpdateButtons();
}

void CHelpBookScreen::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    const float a = GetAbsoluteAlpha();
    const char* title = LookupText(engine, "TEXT_HOW_TO_PLAY");
    if (!title) title = "TEXT_HOW_TO_PLAY";
    char counter[32];
    // The index counts from zero, the display from one: index 0 of six pages reads 1/6. Two ints
    // of at most 11 characters, the slash and the NUL fit in the 32 bytes.
    std::snprintf(counter, sizeof(counter), "%d/%d", pageIndex + 1, static_cast<int>(pageNames.size()));
    font->scale = 1.1f;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
    // Screen coordinates, not offsets from the book: the title is centred at 400 and the counter
    // ends at 780.
    font->Render(400.0f, 0.0f, HGETEXT_CENTER, title);
    font->scale = 1.0f;
    font->SetColor(ScaleAlpha(0xFFFFFF9B, a));
    font->Render(780.0f, 0.0f, HGETEXT_RIGHT, counter);
    font->scale = 1.0f;
}

void CHelpBookScreen::OnActivate() {
    // The book stays on the stack while it fades out, so it can still be activated then; music and
    // updates are left alone in that case.
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
}

void CHelpBookScreen::OnDeactivate() { paused = true; }

void CHelpBookScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CHelpBookScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == skipButton->name) {
        Close();
    } else if (buttonName == nextButton->name) {
        // The index has to move first, because ShowPage builds the page from it.
        NextPage();
        ShowPage();
    } else if (buttonName == backButton->name) {
        PrevPage();
        ShowPage();
    }
}

}  // namespace OrbinFramework
