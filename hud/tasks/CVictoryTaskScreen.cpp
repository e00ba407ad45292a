/*
 * Shows the finished task's texts on a sliding band and moves the task chain on when the window is
 * destroyed. The constructor builds the children, joins the screen stack and starts the slide in;
 * pressing "OK" starts the slide out, and Update acts once either slide has paused. Killing the
 * window leads to the destructor, which runs the victory commands and stores the next task number.
 * Render and the destructor both read the manager's currentTask, so the finished task has to stay
 * loaded until then.
 */
#include "hud/tasks/CVictoryTaskScreen.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/hge/hge.h"
#include "world/CTerrainScreen.h"

namespace OrbinFramework {

namespace {

// Serves as the band's height and as the slide distance, so the window starts exactly one band
// height above y = 0.
constexpr float kBandHeight = 130.0f;
constexpr DWORD kBandColour = 0xA4FFFFFF;
constexpr DWORD kHintColour = 0xFFFF9BFF;
constexpr float kHintScale = 0.58f;
constexpr float kVictorySlideSeconds = 1.0f;
constexpr int kVictoryExperience = 50;
// The cross on the band's lower edge, right of the middle.
constexpr float kCloseX = 300.0f;
constexpr float kCloseY = 130.0f;

}  // namespace

CVictoryTaskScreen::CVictoryTaskScreen() {
    band = new CSpriteEntity;
    band->AttachTo(this);
    // No texture: the untextured 1 x 1 band, stretched below.
    band->CreateSprite(std::string());
    band->colour = kBandColour;
    band->SetOrder(-10.0f);
    band->SetScaleX(800.0f);
    band->SetScaleY(kBandHeight);
    // The window itself stands at x = 400, so a band 800 wide that starts at -400 covers x from 0
    // to 800.
    band->SetPosition(-400.0f, 0.0f);
    AddToManager(band);

    closeButton = new CMyButtonEntity("OK", this);
    closeButton->AttachTo(this);
    closeButton->SetSprite("ButtonCross");
    closeButton->SetHitSize(58.0f, 52.0f);
    closeButton->SetPosition(kCloseX, kCloseY);
    closeButton->SetOrder(110.0f);
    closeButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(closeButton);

    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // The position must be set before Slide is called, because Slide takes the present y as its
    // first key: here the keys run from -130 to 0.
    SetAbsolutePosition(400.0f, -kBandHeight);
    slideIn = Slide(slideIn, kBandHeight);
    PlayDialogSound(engine, "WindowCreate");
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->SetShowTask(false);
}

CVictoryTaskScreen::~CVictoryTaskScreen() {
    CTaskManager* tasks = GetTaskManager();
    CTask* task = tasks->currentTask;
    // Without a current task nothing is advanced: no commands, no new number and no experience.
    if (!task) return;
    task->RunVictoryCommands();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // After task 4 the next number is 5; without a player the look-ahead tries task 0. The victory
    // commands have already run, so they still saw the old number.
    const int next = player ? player->task + 1 : 0;
    if (player) player->SetTask(next);
    // A look-ahead: the next task is loaded again by the timer's event.
    if (tasks->LoadTask(next)) {
        // LoadTask has already deleted the finished task, so the local task pointer must not be
        // used from here on. What is deleted now is the one loaded as a test.
        tasks->DeleteCurrentTask();
        if (CTerrainScreen* screen = GetGameData()->GetTerrainScreen()) screen->StartTaskTimer();
    } else {
        // Past the end of the list LoadTask returns before it deletes, so the finished task is
        // still current and goes here. After an unreadable file the pointer is already null. No
        // timer is started in either case.
        tasks->DeleteCurrentTask();
    }
    if (player) player->SetExperience(player->experience + kVictoryExperience);
}

CAnimationEffector* CVictoryTaskScreen::Slide(CAnimationEffector* earlier, float dy) {
    // The earlier effector of the same slot goes first, so that it does not drive y along with the
    // new one.
    if (earlier) earlier->Kill();
    auto* slide = new CAnimationEffector;
    slide->playMode = CAnimationEffector::PLAY_ONCE;
    slide->AttachTo(this);
    slide->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    // The target is relative to the y at the time of the call: closing from y = 0 with dy = -130
    // ends at -130 after one second.
    slide->AddKey(CAnimationEffector::TRACK_Y, kVictorySlideSeconds, y + dy);
    slide->Start();
    AddToManager(slide);
    return slide;
}

void CVictoryTaskScreen::Update(float) {
    if (slideIn && slideIn->IsPaused()) {
        slideIn->Kill();
        // The pointer is cleared along with the kill, so later frames do not ask an effector that
        // may be gone.
        slideIn = nullptr;
    }
    if (slideOut && slideOut->IsPaused()) {
        // The destructor here does not leave the stack, so this has to happen before the window is
        // killed.
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        Kill();
    }
}

void CVictoryTaskScreen::Render() {
    CTask* task = GetTaskManager()->currentTask;
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!task || !font) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const std::string& winKey = task->GetText(true);
    if (!winKey.empty()) {
        const char* said = LookupText(engine, winKey);
        // A key without an entry in the texts is drawn as the key itself.
        const char* text = said ? said : winKey.c_str();
        font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
        font->scale = 0.7f;
        font->Render(t.x, t.y + 15, HGETEXT_CENTER | HGETEXT_MIDDLE, text);
        // The font comes from the registry and is shared, so the scale goes back to 1 for whoever
        // draws next.
        font->scale = 1.0f;
        const float w = font->GetLineWidth(text);
        if (hgeSprite* smile = LookupSprite(engine, "SmileIntercourse")) {
            smile->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
            // Half the line width goes to each side: a width of 200 puts the pictures 100 left and
            // 100 right of the middle.
            smile->Render(t.x - w / 2, t.y + 25);
            smile->Render(t.x + w / 2, t.y + 25);
        }
    }
    const std::string& hintKey = task->GetHintText(true);
    if (!hintKey.empty()) {
        const char* said = LookupText(engine, hintKey);
        font->SetColor(ScaleAlpha(kHintColour, t.alpha));
        font->scale = kHintScale;
        // The box is 700 wide and starts 350 to the left, which centres it on the window.
        font->RenderWrapped(t.x - 350, t.y - 50, 700, 200, HGETEXT_CENTER | HGETEXT_MIDDLE,
                            said ? said : hintKey.c_str());
        font->scale = 1.0f;
    }
}

void CVictoryTaskScreen::OnActivate() {
    paused = false;
    closeButton->Resume();
}

void CVictoryTaskScreen::OnDeactivate() {
    paused = true;
    closeButton->Pause();
}

void CVictoryTaskScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == "OK") slideOut = Slide(slideOut, -kBandHeight);
}

void CVictoryTaskScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
