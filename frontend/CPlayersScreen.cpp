/*
 * Shows the stored profiles in a list box and turns button names and dialog answers into changes
 * of the game data. The rows are a copy of the profiles' names, rebuilt whole by FillList after a
 * deletion or a visit to the name screen. A profile is chosen or deleted by the text of its row,
 * so the name serves as the key. Dialogs opened from here answer through OnAnswer and are told
 * apart by their own names, "DL" and "NP", which repeat the names of the controls that open them.
 */
#include "frontend/CPlayersScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CRefTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "frontend/CPNameScreen.h"

namespace OrbinFramework {

namespace {

// Tested with "less than" before a profile is added: with five stored the name screen still opens,
// with six the player gets a message instead.
constexpr unsigned kMaxProfiles = 6;

}  // namespace

CPlayersScreen::CPlayersScreen(const std::string& entityName, CQuestionListener* openerListener)
    : CScreenEntity(entityName), opener(openerListener) {
    window = MakeDialogWindow(this, 400.0f, 280.0f);
    background = MakeDialogPicture(window, 0.6f, 1.05f);

    list = new CListboxEntity("PL", this);
    list->AttachTo(window);
    list->SetPosition(0.0f, 10.0f);
    list->SetOrder(1.0f);
    list->SetHitSize(300.0f, 230.0f);
    list->SetSelectionColor(0x96823C14);
    AddEntity(list);
    FillList();

    // Each row carries the address of a member pointer, so the loop can store the button it makes
    // in the right field. Escape is the key of DELETE here and does not leave the screen.
    const struct {
        CMyButtonEntity** button;
        const char* buttonName;
        const char* caption;
        float px;
        DWORD tint;
        int hotKey;
    } buttons[] = {{&okButton, "OK", "OK", -90.0f, 0xFFFFE40E, HGEK_ENTER},
                   {&deleteButton, "DL", "DELETE", 90.0f, 0xFFD3F900, HGEK_ESCAPE}};
    for (const auto& b : buttons) {
        auto* button = new CMyButtonEntity(b.buttonName, this);
        button->AttachTo(window);
        button->SetSprite("ButtonWhite");
        button->SetCaption(b.caption);
        button->colour = b.tint;
        button->SetPosition(b.px, 160.0f);
        button->SetOrder(1.0f);
        button->SetHitSize(130.0f, 60.0f);
        button->hotKeys.push_back(b.hotKey);
        AddEntity(button);
        *b.button = button;
    }

    // Reports its press through OnButtonPressed as "NP", like the two real buttons.
    createLink = new CRefTextEntity("NP", this);
    createLink->AttachTo(window);
    createLink->textKey = "CREATENEW";
    createLink->colour = 0xFFFFEA02;
    createLink->SetPosition(0.0f, -130.0f);
    createLink->SetOrder(1.0f);
    createLink->SetHitSize(150.0f, 30.0f);
    AddEntity(createLink);

    // OnActivate and OnDeactivate use the controls without a null check, so the screen goes on the
    // stack only after all of them exist.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
}

void CPlayersScreen::AddEntity(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

void CPlayersScreen::FillList() {
    while (!list->items.empty()) list->RemoveItem(0);
    for (const SPlayerProfile* profile : GetGameData()->profiles) {
        list->AddItem(profile->name, 0);
        if (profile->active) {
            // Searched by name just after the row was added. The range check means that a failed
            // search leaves the selection as it was.
            const int row = list->FindItem(profile->name);
            if (row >= 0 && row < static_cast<int>(list->items.size())) list->selected = row;
        }
    }
}

// Returns an empty string when no valid row is selected, which callers take as "nothing chosen".
// With three rows the valid indices are 0 to 2, so -1 and 3 both give an empty name. The size is
// cast to int because -1 compared with an unsigned size would turn into a huge number.
std::string CPlayersScreen::SelectedName() const {
    if (list->selected < 0 || list->selected >= static_cast<int>(list->items.size())) return std::string();
    return list->items[static_cast<size_t>(list->selected)]->text;
}

// Used by the create link and after the last profile is deleted. The screen's name must stay "NP",
// since OnAnswer looks for it to refill the list.
void CPlayersScreen::OpenNewProfileScreen() {
    auto* screen = new CPNameScreen("NP", this);
    screen->SetLayer(15.0f);
    AddEntity(screen);
}

void CPlayersScreen::Update(float dt) { CScreenEntity::Update(dt); }

void CPlayersScreen::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    const char* title = LookupText(engine, "PLAYERS");
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->scale = 1.4f;
    font->Render(window->GetAbsoluteX(), window->GetAbsoluteY() - 210.0f, HGETEXT_CENTER, title ? title : "PLAYERS");
    // The registry hands the same font to other screens, so the enlarged scale must not stay set
    // for the next text.
    font->scale = 1.0f;
}

void CPlayersScreen::OnActivate() {
    if (closeWhenFaded) return;
    if (engine && engine->audio) engine->audio->PlayMusic("Music2", true);
    paused = false;
    for (CEntity* control : {static_cast<CEntity*>(window), static_cast<CEntity*>(createLink),
                             static_cast<CEntity*>(okButton), static_cast<CEntity*>(deleteButton),
                             static_cast<CEntity*>(list)})
        control->Resume();
}

void CPlayersScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    for (CEntity* control : {static_cast<CEntity*>(window), static_cast<CEntity*>(createLink),
                             static_cast<CEntity*>(okButton), static_cast<CEntity*>(deleteButton),
                             static_cast<CEntity*>(list)})
        control->Pause();
}

void CPlayersScreen::OnButtonEnter(const std::string&) {
    if (engine && engine->audio) engine->audio->PlaySound("MouseOver", false);
}

void CPlayersScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    if (engine && engine->audio) engine->audio->PlaySound("ButtonPress", false);
    CGameData* data = GetGameData();

    if (buttonName == "OK") {
        const std::string chosen = SelectedName();
        if (chosen.empty()) return;
        // The order matters: the profile is switched first, so the opener's OnAnswer already finds
        // the new one in the game data. The answer carries this screen's own name, by which the
        // opener can tell who replied.
        data->SelectProfile(chosen);
        Close();
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        if (opener) opener->OnAnswer(name, true);
        // Fetched after the switch, so the options applied belong to the current player and not to
        // the previous one.
        if (SPlayerProfile* player = data->GetCurrentPlayer()) player->options.Apply();
    } else if (buttonName == "DL") {
        if (SelectedName().empty()) return;
        auto* question = new CQuestionScreen("DL", this);
        question->SetText("Q_DELETE");
        question->SetLayer(15.0f);
        AddEntity(question);
    } else if (buttonName == "NP") {
        if (data->GetProfileCount() < kMaxProfiles) {
            OpenNewProfileScreen();
        } else {
            auto* message = new CWinMiniGameScreen("exist_user", this);
            const char* text = LookupText(engine, "TEXT_MUCH_PLAYER");
            message->SetText(text ? text : "TEXT_MUCH_PLAYER", hgeVector(0.0f, -90.0f));
            message->SetLayer(GetAbsoluteLayer() + 1.0f);
            AddEntity(message);
        }
    }
}

void CPlayersScreen::OnAnswer(const std::string& dialogName, bool answer) {
    if (dialogName == "DL") {
        if (!answer) return;
        // Read from the list when the answer comes, not remembered from the press: the row
        // highlighted at this moment is the one deleted.
        const std::string doomed = SelectedName();
        if (!doomed.empty()) GetGameData()->DeleteProfile(doomed);
        // When the last profile is gone the name screen opens at once, and the list is rebuilt
        // only when that screen answers.
        if (GetGameData()->HasProfiles())
            FillList();
        else
            OpenNewProfileScreen();
    } else if (dialogName == "NP") {
        // Done for either answer, since the rows follow the stored profiles alone.
        FillList();
    }
}

}  // namespace OrbinFramework
