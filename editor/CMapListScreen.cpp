/*
 * Builds a modal choice out of a window, a list box and one or two buttons, and joins the
 * manager's screen stack at the end of its constructor. A button press comes back through
 * OnButtonPressed, which hands the selected text to the editor and then closes through Leave.
 * Dialog and editor point at each other, so whichever way the dialog ends, it clears the editor's
 * pointer, but only if that pointer still names this dialog. Activation and deactivation are
 * passed on to the parts by hand.
 */
#include "editor/CMapListScreen.h"

#include "editor/CMapEditorScreen.h"
#include "editor/EditorButton.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeResourceManager.h"

namespace OrbinFramework {

namespace {

// The caption's top above the window's middle, just under the picture's
// thin top rim (its edge lies 242 px up).
constexpr float kCaptionRise = 235.0f;

}  // namespace

// The parts hang on the window, so their positions are offsets from its place at (400, 280); the
// OK button's (0, 170) comes out at (400, 450). The list name is given to the base class and later
// tells the editor which question was answered.
CMapListScreen::CMapListScreen(CMapEditorScreen* owner, const std::vector<std::string>& items,
                               const std::string& listName)
    : CScreenEntity(listName), editor(owner) {
    window = new CWindowEntity;
    window->AttachTo(this);
    window->SetPosition(400.0f, 280.0f);
    window->SetOrder(-1.0f);
    window->SetHitSize(480.0f, 480.0f);
    AddToManager(GetEngine(), window);

    background = new CSpriteEntity;
    background->AttachTo(window);
    background->CreateSprite("WindowOptimal");
    background->SetOrder(-0.1f);
    background->SetScaleX(0.7f);
    background->SetScaleY(1.1f);
    AddToManager(GetEngine(), background);

    listBox = new CListboxEntity("listik", this);
    listBox->AttachTo(window);
    listBox->SetOrder(1.0f);
    listBox->SetHitSize(400.0f, 300.0f);
    listBox->SetPosition(0.0f, 0.0f);
    listBox->SetSelectionColor(0x96823C14);
    for (const std::string& item : items) listBox->AddItem(item, 0);
    // With no items there is nothing to select, and OK then does nothing, since OnButtonPressed
    // refuses an index outside the list.
    if (!listBox->items.empty()) listBox->selected = 0;
    AddToManager(GetEngine(), listBox);

    okButton = MakeEditorButton(window, this, "OK", "OK", 0.0f, 170.0f, 130.0f, 120.0f);
    // Without it a mistaken S could end only by writing over an island.
    if (listName == "save")
        cancelButton = MakeEditorButton(window, this, "Cancel", "CANCEL", 160.0f, 170.0f, 130.0f, 60.0f);

    // Pushed after the parts are made, because OnActivate uses the window, the OK button and the
    // list box without a null check.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
}

// Covers an end that did not go through Leave. After Leave the editor pointer is null and nothing
// is left to clear here.
CMapListScreen::~CMapListScreen() {
    if (editor && editor->openList == this) editor->openList = nullptr;
}

void CMapListScreen::Render() {
    if (!engine || !engine->resources) return;
    hgeFont* font = engine->resources->GetFont("Main");
    if (!font) return;
    // The caption is drawn by hand, so it has to take the dialog's alpha itself to fade in along
    // with the parts.
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->Render(window->GetAbsoluteX(), window->GetAbsoluteY() - kCaptionRise, HGETEXT_CENTER, name.c_str());
}

void CMapListScreen::OnActivate() {
    window->Resume();
    okButton->Resume();
    if (cancelButton) cancelButton->Resume();
    listBox->Resume();
}

void CMapListScreen::OnDeactivate() {
    window->Pause();
    okButton->Pause();
    if (cancelButton) cancelButton->Pause();
    listBox->Pause();
}

void CMapListScreen::OnButtonPressed(const std::string& buttonName) {
    // A killed dialog may still receive a press before the manager drops it; without this test the
    // editor could get the same answer twice.
    if (dead) return;
    if (cancelButton && buttonName == cancelButton->name) {
        Leave();
        return;
    }
    if (buttonName != "OK" || !listBox) return;
    const int index = listBox->selected;
    if (index < 0 || index >= static_cast<int>(listBox->items.size())) return;
    // A copy, so the text stays valid whatever the editor does while it handles the choice.
    const std::string item = listBox->items[index]->text;
    // The editor may push a message of its own; this dialog then leaves from under it.
    if (editor) editor->OnListChoice(name, item);
    Leave();
}

void CMapListScreen::Leave() {
    if (editor && editor->openList == this) editor->openList = nullptr;
    // Gone from the editor's view: a dead list may outlive it in the manager.
    editor = nullptr;
    Kill();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

}  // namespace OrbinFramework
