/*
 * Shows the current task in a window that fades in and closes on OK. The constructor builds the
 * button, the panel, the twigs and the corner pictures, then pushes the window on the screen stack
 * and raises OpenCount. Update waits for full alpha before asking the island for tutorial hints.
 * The destructor lowers OpenCount and runs the task's start commands, so they run whichever way
 * the window was closed. The flag closeWhenFaded marks a window on its way out, whose stack
 * callbacks must leave the button alone.
 */
#include "hud/tasks/CNewTaskScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTwigEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CPanelTaskEntity.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

// The window's art; purged again when it goes.
constexpr int kWindowGroup = 109;

struct STwigRow {
    float hscale, vscale, order, startAngle, x, y;
};

// Positions are relative to the window, since the twigs are its children. The order rises from row
// to row, 1.03 to 1.13, which keeps overlapping twigs in a fixed sequence.
const STwigRow kTaskTwigs[] = {
    {0.8f, 1.0f, 1.03f, 1.55f, -361, -255}, {-0.9f, 1.0f, 1.04f, 0.86f, -363, 235},
    {0.9f, 1.0f, 1.05f, 0.1f, -358, 296},   {-0.8f, 0.9f, 1.06f, 0.15f, -32, 337},
    {0.7f, 0.8f, 1.07f, -0.2f, -32, 337},   {-0.9f, 1.0f, 1.08f, 0.3f, 284, 318},
    {-1.0f, 1.0f, 1.09f, 0.2f, 384, 240},   {-0.9f, 0.9f, 1.1f, -0.45f, 451, 146},
    {0.9f, 0.9f, 1.11f, 4.5f, 366, 62},     {1.0f, 1.0f, 1.12f, 3.6f, 309, -263},
    {1.0f, 1.0f, 1.13f, 3.2f, 413, -264},
};

}  // namespace

int CNewTaskScreen::OpenCount = 0;

CNewTaskScreen::CNewTaskScreen() {
    if (engine && engine->resources) engine->resources->Precache(kWindowGroup);

    okButton = new CMyButtonEntity("OK", this);
    okButton->AttachTo(this);
    okButton->SetSprite("ButtonWhite");
    okButton->colour = 0xFFD3F900;
    okButton->SetCaption("OK");
    okButton->SetPosition(0.0f, 250.0f);
    okButton->SetOrder(110.0f);
    okButton->SetHitSize(120.0f, 50.0f);
    okButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(okButton);

    auto* panel = new CPanelTaskEntity;
    panel->AttachTo(this);
    panel->SetOrder(0.5f);
    AddToManager(panel);

    for (const STwigRow& t : kTaskTwigs) AddTwig(t.hscale, t.vscale, t.order, t.startAngle, t.x, t.y);

    AddCornerPicture("FlowersTaskBackground_1", 0.0f, 0.0f);
    AddCornerPicture("FlowersTaskBackground_2", 800.0f, 0.0f);
    AddCornerPicture("FlowersTaskBackground_3", 0.0f, 600.0f);
    AddCornerPicture("FlowersTaskBackground_4", 800.0f, 600.0f);

    // OnActivate and OnDeactivate use okButton without a null check, so the button has to exist
    // before the window goes on the stack.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    // The fade starts from 0.2 rather than from nothing; Update holds back the hints until alpha
    // is exactly 1.
    SetAlpha(0.2f);
    FadeIn();
    ++OpenCount;
    PlayDialogSound(engine, "TaskCreate");
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->SetShowTask(true);
}

CNewTaskScreen::~CNewTaskScreen() {
    // The button may be deleted already: leaving the stack must not touch it.
    closeWhenFaded = true;
    // Lowered before the start commands run, so this window no longer counts as open while they
    // do.
    --OpenCount;
    if (engine && engine->resources) engine->resources->Purge(kWindowGroup);
    if (CTask* task = GetTaskManager()->currentTask) task->RunStartCommands();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    twigs.clear();
}

void CNewTaskScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

void CNewTaskScreen::AddTwig(float hscale, float vscale, float twigOrder, float startAngle, float px, float py) {
    HGE* hge = engine ? engine->hge : nullptr;
    // Random values let the twigs swing out of step; without an HGE object they share a period of
    // 10 and an amplitude of 0.2.
    const float period = hge ? hge->Random_Float(8.0f, 12.0f) : 10.0f;
    const float amplitude = hge ? hge->Random_Float(0.1f, 0.3f) : 0.2f;
    auto* twig = new CTwigEntity(startAngle, amplitude, period);
    twig->AttachTo(this);
    twig->hscale = hscale;
    twig->vscale = vscale;
    twig->OnScaleChanged();
    twig->SetOrder(twigOrder);
    twig->SetPosition(px, py);
    AddToManager(twig);
    twigs.push_back(twig);
}

void CNewTaskScreen::AddCornerPicture(const char* spriteName, float cornerX, float cornerY) {
    auto* picture = new CSpriteEntity;
    picture->AttachTo(this);
    picture->SetOrder(10.0f);
    // Corners are measured from (400, 300), the point where the window is placed after
    // construction: the corner (800, 600) becomes (400, 300) and (0, 0) becomes (-400, -300).
    picture->SetAbsolutePosition(cornerX - 400.0f, cornerY - 300.0f);
    picture->SetSprite(LookupSprite(engine, spriteName));
    AddToManager(picture);
}

void CNewTaskScreen::Render() {
    const float x = GetAbsoluteX();
    const float y = GetAbsoluteY();
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha());
    if (hgeSprite* background = LookupSprite(engine, "WindowTaskBackground")) {
        background->SetColor(colour);
        background->Render(x, y);
    }
    // Two boards that stand mostly off the screen: the left edge and the foot.
    if (hgeSprite* board = LookupSprite(engine, "WindowOptimal")) {
        board->SetColor(colour);
        // With the window at (400, 300) the two boards are drawn at (-270, 300) and (400, 750).
        board->RenderEx(x - 670.0f, y, 0.0f, 1.0f, 1.1f);
        board->RenderEx(x, y + 450.0f, 0.0f, 1.0f, 1.0f);
    }
}

void CNewTaskScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (GetAbsoluteAlpha() != 1.0f || !world) return;
    const float above = GetAbsoluteLayer() + 1.0f;
    // While this call returns a hint, the materials hint below is not asked for in the same
    // update. The hint is lifted one layer above the window so that the window does not cover it.
    if (CHintGlobalScreen* hint = world->ShowFastHintWithPointer(
            HINT_FAST_NEW_TASK_SCREEN, "TEXT_HINT_FAST_NEW_TASK_SCREEN", hgeVector(0.0f, -45.0f), true,
            hgeVector(250.0f, 250.0f), hgeVector(0.0f, 50.0f), 0.0f)) {
        hint->SetLayer(above);
        hint->RemovePointer();
        return;
    }
    CTask* task = GetTaskManager()->currentTask;
    // The second hint is for build tasks alone, whose panel lists materials.
    if (!task || task->kindName != "build") return;
    if (CHintGlobalScreen* hint = world->ShowFastHintWithPointer(
            HINT_FAST_CERTAIN_MATERAIL, "TEXT_HINT_FAST_CERTAIN_MATERAIL", hgeVector(0.0f, -55.0f), true,
            hgeVector(460.0f, 470.0f), hgeVector(0.0f, 50.0f), 0.0f))
        hint->SetLayer(above);
}

void CNewTaskScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
    okButton->Resume();
}

void CNewTaskScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    okButton->Pause();
}

// Killing skips the fade, yet the destructor still runs the start commands.
void CNewTaskScreen::CloseImmediately() { Kill(); }

void CNewTaskScreen::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "OK" || closeWhenFaded) return;
    CTerrainEntity* world = GetGameData()->GetTerrain();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // OK is ignored while the materials hint is pending and use_hint is set, so the window stays
    // until that hint is no longer pending.
    if (world && world->IsHintPending(HINT_FAST_CERTAIN_MATERAIL) && player && player->use_hint) return;
    PlayDialogSound(engine, "ButtonPress");
    Close();
}

void CNewTaskScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
