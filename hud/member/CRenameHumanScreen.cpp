/*
 * Edits a copy of a member's name one character at a time and hands the result to a listener once
 * it passes the duplicate check. Update puts typed input into editedName, and Render draws
 * whatever that string holds. OnButtonPressed compares the edit with oldName and with the names on
 * the island, then either raises a message and stays open or answers and closes. Once
 * closeWhenFaded is set, activation, deactivation and presses are ignored.
 */
#include "hud/member/CRenameHumanScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "hud/member/WindowPainter.h"
#include "hud/story/CHintGlobalScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"

namespace OrbinFramework {

namespace {

constexpr char kBackspaceChar = 8;
// Nine places 22 px apart, centred on the window.
constexpr float kPlaceStep = 22.0f;
// Tied to kMaxNameLength as well as to the step: the ninth place lies at -89 + 8 x 22 = 87, which
// balances the first.
constexpr float kFirstPlace = -89.0f;
const hgeVector kHintPlace(440.0f, 470.0f);
const hgeVector kHintPointer(-120.0f, -30.0f);
constexpr float kRenameMessageLayer = 46.0f;

}  // namespace

CRenameHumanScreen::CRenameHumanScreen(CQuestionListener* listener, const std::string& memberName)
    : answerListener(listener), editedName(memberName), oldName(memberName) {
    window = MakeDialogWindow(this, 220.0f, 170.0f);
    background = MakeDialogPicture(window, 0.55f, 0.63f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFB0DE18, 0.0f, 85.0f, HGEK_ENTER);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
}

CRenameHumanScreen::~CRenameHumanScreen() {
    // The member window below becomes the top screen only now.
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

void CRenameHumanScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (paused) return;
    // One character at most is taken per update, and none while paused. Zero means nothing was
    // typed and also stands in for a missing engine.
    const char c = engine && engine->hge ? static_cast<char>(engine->hge->Input_GetChar()) : 0;
    // Backspace has its own branch outside the length limit, so it works on a full name. The empty
    // test is needed because pop_back on an empty string is undefined.
    if (c == kBackspaceChar) {
        if (!editedName.empty()) editedName.pop_back();
    } else if (c != 0 && CGameData::IsAlphanumeric(c) && editedName.size() < kMaxNameLength) {
        // At eight characters a ninth still goes in; at nine the size test fails and the key is
        // dropped.
        editedName += c;
    }
    // Repeated on every unpaused update, so deleting the last letter pauses OK and typing a new
    // one resumes it.
    if (editedName.empty())
        okButton->Pause();
    else
        okButton->Resume();
    ShowHint();
}

void CRenameHumanScreen::ShowHint() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The exact comparison holds the hint back until the fade-in has reached full alpha. After
    // that the request is repeated on each unpaused update.
    if (GetAbsoluteAlpha() != 1.0f || !world) return;
    CHintGlobalScreen* panel = world->ShowFastHintWithPointer(
        HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK, "TEXT_HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK",
        hgeVector(0.0f, -35.0f), false, kHintPlace, kHintPointer, 2.3561945f);
    if (!panel) return;
    panel->SetLayer(GetAbsoluteLayer() + 1.0f);
    // The tutorial's hammer: its burst plays once the island runs again.
    if (CToolsEntity* hammer = world->FindTool(TOOLS_MOLOT)) hammer->Appear();
}

void CRenameHumanScreen::Render() {
    const float wx = window->GetAbsoluteX();
    const float wy = window->GetAbsoluteY();
    const WindowPainter paint(GetAbsoluteAlpha());
    paint.Sprite("WindowOptimal", wx, wy - 40.0f, 0.3f, 0.3f);
    paint.KeyText("Zombi_1", 1.2f, wx, wy - 90.0f, "ENTER_NEW_NAME");
    // Free places get a mark and used ones a letter. For "Tom" the letters stand at -89, -67 and
    // -45, and the marks run from -23 to 87.
    for (size_t i = editedName.size(); i < kMaxNameLength; ++i)
        paint.Sprite("LoadPart", wx + kFirstPlace + kPlaceStep * static_cast<float>(i), wy + 10.0f, 0.7f, 0.4f);
    for (size_t i = 0; i < editedName.size(); ++i)
        paint.Text("Doriv_0", 0.9f, wx + kFirstPlace + kPlaceStep * static_cast<float>(i), wy - 25.0f,
                   std::string(1, editedName[i]));
}

void CRenameHumanScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
}

void CRenameHumanScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
}

void CRenameHumanScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CRenameHumanScreen::OnButtonPressed(const std::string& buttonName) {
    // Presses while fading out would answer twice.
    if (closeWhenFaded || buttonName != "OK") return;
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (world) {
        CHintGlobalScreen* active = world->GetActiveHint();
        if (active && active->hintId == HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK)
            world->CloseFastHint(HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK);
        // An unchanged name is let through although the member itself still bears it. Without a
        // world there is nothing to compare with, and the name is accepted.
        if (world->CountHumansNamed(editedName) != 0 && editedName != oldName) {
            auto* message = new CWinMiniGameScreen("exist_user", this);
            const char* said = LookupText(engine, "TEXT_HUMAN_EXIST");
            message->SetText(said ? said : "TEXT_HUMAN_EXIST", hgeVector(0.0f, -90.0f));
            message->SetLayer(kRenameMessageLayer);
            if (engine && engine->entityManager) engine->entityManager->Add(message);
            // The dialog stays open with editedName untouched, so the player can go on editing the
            // refused name.
            return;
        }
    }
    if (answerListener) answerListener->OnTextAnswer(name, editedName);
    PlayDialogSound(engine, "ButtonPress");
    Close();
}

}  // namespace OrbinFramework
