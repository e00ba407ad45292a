/*
 * Builds and runs the island's play screen: it creates the world, the HUD buttons, the edge arrows
 * and two looping timers, then keeps them in step with the world. Selection flags on members and
 * objects are the source of truth; Update reads them each frame and opens or closes the matching
 * panel, so other code only changes the selection. Button presses arrive by name in
 * OnButtonPressed, which checks fading and tutorial hints before it opens a window. The paused and
 * closeWhenFaded flags hold back task windows while another screen is on top or this one is going
 * away.
 */
#include "world/CTerrainScreen.h"

#include "app/CGameData.h"
#include "app/CSaveFailureNotice.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/MathConstants.h"
#include "framework/hge/hgeRect.h"
#include "frontend/CPlayMenuScreen.h"
#include "hud/info/CStatusObjectEntity.h"
#include "hud/map/CMapScreen.h"
#include "hud/member/CInfoHumanScreen.h"
#include "hud/member/CInfoMainHumanScreen.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CTaskManager.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "objects/CBuildScreen.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "hud/tools/CToolsScreen.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CChooseRegionEntity.h"
#include "world/CMouseBuildObject.h"
#include "world/CMovePointerEntity.h"
#include "world/CObject.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"

#include <cmath>

namespace OrbinFramework {

namespace {

constexpr int kTaskTimerId = 15;
constexpr int kAutosaveTimerId = 16;
constexpr int kTimerEvent = 101;
constexpr float kTaskSeconds = 9.0f;
constexpr float kAutosaveSeconds = 180.0f;
// Pixels per second for the arrow keys and the edge arrows.
constexpr float kScrollSpeed = 350.0f;
const DWORD kWhite = 0xFFFFFFFF;

// The timer loops, so its event comes again every given number of seconds until somebody kills it.
// Both timers use the same event number and are told apart by id in OnTimer.
CTimer* MakeTimer(int id, float seconds, CTerrainScreen* screen) {
    auto* timer = new CTimer(id, screen);
    timer->AttachTo(screen);
    timer->playMode = CTimer::PLAY_LOOP;
    timer->AddEvent(kTimerEvent, seconds);
    timer->Resume();
    if (GetEngine() && GetEngine()->entityManager) GetEngine()->entityManager->Add(timer);
    return timer;
}

// Hiding goes together with pausing, so a hidden button doesn't go on working unseen. Null is
// accepted, as some panels exist only part of the time.
void SetShown(CEntity* e, bool shown) {
    if (!e) return;
    if (shown) {
        e->Show();
        e->Resume();
    } else {
        e->Hide();
        e->Pause();
    }
}

// Without an engine the step is zero, so the edge arrows simply don't scroll.
float UnscaledDelta() { return GetEngine() && GetEngine()->hge ? GetEngine()->hge->Timer_GetDelta() : 0.0f; }

}  // namespace

CTerrainScreen::CTerrainScreen(const std::string& entityName) : CScreenEntity(entityName) {
    world = new CTerrainEntity;
    world->AttachTo(this);
    world->SetLayer(1.0f);
    AddToManager(world);

    menuButton = MakeButton("Menu", "ButtonWhite", 0xFFFF7200, "MENU", 75, 586, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, this);
    // Escape acts as a press of this button and so passes through the same checks in
    // OnButtonPressed.
    menuButton->hotKeys.push_back(HGEK_ESCAPE);
    mapButton = MakeButton("Map", "ButtonWhite", 0xFF8D70BF, "MAP", 182, 586, 80, 26, 0.65f, 0.55f, 0.7f, 0, 7, this);
    buildButton =
        MakeButton("Build", "ButtonWhite", 0xFFB0DE18, "BUILD", 631, 586, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, this);
    toolsButton =
        MakeButton("Tools", "ButtonWhite", 0xFFBF4899, "TOOLS", 737, 586, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, this);
    infoButton = MakeButton("Info", "ButtonInfo", kWhite, nullptr, 543, 517, 30, 30, 1, 1, 1, 0, 0, this);
    // The tip's rectangle is the button's centre plus and minus half its hit size: 543 and 517
    // with 15 each way give 528 to 558 and 502 to 532. Move the button and these numbers have to
    // move too.
    AddHoverTip(infoButton, 528, 502, 558, 532, "CHARACTER_INFO");
    SetShown(infoButton, false);
    // Half size and mirrored both ways: the corner points the other way.
    nextHumanButton =
        MakeButton("NextHuman", "ButtonCorner", kWhite, nullptr, 340, 547, 18, 18, -0.5f, -0.5f, 1, 0, 0, this);
    AddHoverTip(nextHumanButton, 331, 536, 349, 558, "TEXT_NEXT_HUMAN");
    SetShown(nextHumanButton, false);
    // Has neither sprite nor caption, so it is only a place to click.
    currentHumanButton = MakeButton("CurrHuman", nullptr, kWhite, nullptr, 284, 547, 54, 70, 1, 1, 1, 0, 0, this);

    taskButton = new CTaskButtonEntity("Task", this);
    taskButton->AttachTo(this);
    taskButton->SetSprite("ButtonWhite");
    taskButton->colour = 0xFF46A1D0;
    taskButton->SetCaption("TASK");
    taskButton->SetPosition(50, 20);
    taskButton->OnPositionChanged();
    taskButton->SetOrder(1.0f);
    taskButton->SetHitSize(90, 30);
    taskButton->hscale = 0.65f;
    taskButton->vscale = 0.55f;
    taskButton->OnScaleChanged();
    taskButton->captionScale = 0.7f;
    taskButton->captionOffsetX = 0;
    taskButton->captionOffsetY = 7;
    // Starts hidden; Update shows it once the world allows it.
    SetShown(taskButton, false);
    AddToManager(taskButton);

    // The skip button hangs on the play screen's root and not on this screen, so pausing this
    // screen doesn't reach it through its parent. Layer 47 keeps it above the pause menu at 45.
    CEntity* root = GetGameData()->playScreen;
    skipButton =
        MakeButton("SkipTutorial", "ButtonWhite", 0xFFF9DF00, "SKIP_TUTORIAL", 730, 30, 130, 60, 1, 1, 0.6f, 0, 0, root);
    skipButton->SetLayer(47.0f);
    SetShown(skipButton, false);
    locateButton = MakeButton("Locate", "ButtonLocate", kWhite, nullptr, 543, 547, 30, 30, 1, 1, 1, 0, 0, this);
    AddHoverTip(locateButton, 528, 532, 558, 562, "LOCATE");
    SetShown(locateButton, false);

    panel = new CPanelScreen(world);
    panel->AttachTo(this);
    panel->SetLayer(25.0f);
    AddToManager(panel);
    StartTaskTimer();
    autosaveTimer = MakeTimer(kAutosaveTimerId, kAutosaveSeconds, this);

    SetAlpha(0.2f);
    FadeIn();
    // Comes after the buttons are made, because OnActivate resumes the menu, map, build and tools
    // buttons without a null check.
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);

    CTerrainEntity* w = world;
    // Makes the action for one arrow from its speed in pixels per second. The action holds a plain
    // pointer to the world, so the arrows must not run after the world is gone.
    auto shift = [w](float dx, float dy) {
        return [w, dx, dy]() {
            const float d = UnscaledDelta();
            // A diagonal is sent as two moves, vertical first, so each axis is handled by a call
            // of its own.
            if (dx != 0.0f && dy != 0.0f) {
                w->ScrollBy(hgeVector(0.0f, dy * d));
                w->ScrollBy(hgeVector(dx * d, 0.0f));
            } else {
                w->ScrollBy(hgeVector(dx * d, dy * d));
            }
        };
    };
    const float s = kScrollSpeed;
    // Rectangles are left, top, width and height: 100 plus 670 is 770, where the corner begins.
    // The strip starts at 100 and the left one at 40 to stay clear of the task button, which
    // reaches to x 95 and y 35. Signs match the arrow keys in Update: the top edge moves by plus
    // y, the right edge by minus x.
    AddEdgeArrow({100, 0, 670, 30}, 400, 37, kPi, shift(0, s));
    AddEdgeArrow({770, 0, 30, 30}, 770, 27, 5 * kPi / 4, shift(-s, s));
    AddEdgeArrow({770, 30, 30, 420}, 762, 250, -kPi / 2, shift(-s, 0));
    AddEdgeArrow({770, 450, 30, 30}, 772, 450, -kPi / 4, shift(-s, -s));
    // The bottom edge is cut into three strips that share one arrow position, 420, 420, and one
    // action.
    AddEdgeArrow({30, 450, 200, 30}, 420, 420, 0, shift(0, -s));
    AddEdgeArrow({570, 450, 200, 30}, 420, 420, 0, shift(0, -s));
    AddEdgeArrow({230, 450, 340, 30}, 420, 420, 0, shift(0, -s));
    // A second strip above the middle one, from y 420 to 450, that works only while a member is
    // selected.
    AddEdgeArrow({230, 420, 340, 30}, 420, 420, 0, shift(0, -s), [this]() { return IsHumanSelected(); });
    AddEdgeArrow({0, 450, 30, 30}, 27, 450, kPi / 4, shift(s, -s));
    AddEdgeArrow({0, 40, 30, 410}, 35, 250, kPi / 2, shift(s, 0));
}

// The root's pointer is cleared only if it still names this screen, so a successor already stored
// there is kept.
CTerrainScreen::~CTerrainScreen() {
    if (CPlayScreen* root = GetGameData()->playScreen)
        if (root->gameScreen == this) root->gameScreen = nullptr;
    // No window dying after the island may run task commands against it.
    GetTaskManager()->DeleteCurrentTask();
    arrows.clear();
}

void CTerrainScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// Shared set-up for the HUD buttons. The name is what OnButtonPressed compares, so renaming a
// button here means changing it there as well. A null sprite, caption or parent is skipped.
// OnPositionChanged and OnScaleChanged follow the values they report, so keep that order.
CMyButtonEntity* CTerrainScreen::MakeButton(const std::string& name, const char* sprite, DWORD tint,
                                            const char* caption, float px, float py, float hitW, float hitH, float sx,
                                            float sy, float captionScale, float captionDx, float captionDy,
                                            CEntity* parent) {
    auto* button = new CMyButtonEntity(name, this);
    if (parent) button->AttachTo(parent);
    if (sprite) button->SetSprite(sprite);
    button->colour = tint;
    if (caption) button->SetCaption(caption);
    button->SetPosition(px, py);
    button->OnPositionChanged();
    button->SetOrder(1.0f);
    button->SetHitSize(hitW, hitH);
    button->hscale = sx;
    button->vscale = sy;
    button->OnScaleChanged();
    button->captionScale = captionScale;
    button->captionOffsetX = captionDx;
    button->captionOffsetY = captionDy;
    AddToManager(button);
    return button;
}

// Attached to the button, so the tip belongs to it rather than to the screen. Layer 32.1 puts it
// just above the member and object panels at 32. A missing text gives an empty tip.
void CTerrainScreen::AddHoverTip(CMyButtonEntity* button, float left, float top, float right, float bottom,
                                 const char* key) {
    auto* tip = new CPanelSmileEntity(hgeRect(left, top, right, bottom));
    tip->AttachTo(button);
    tip->SetLayer(32.1f);
    const char* text = LookupText(engine, key);
    tip->ShowDetail(text ? text : "");
    AddToManager(tip);
}

// An arrow without a condition has none set on it. The list kept here lets Update see whether one
// of them is scrolling.
void CTerrainScreen::AddEdgeArrow(const SPointerRect& rect, float px, float py, float angleRad,
                                  std::function<void()> action, std::function<bool()> condition) {
    auto* arrow = new CMovePointerEntity(std::move(action), rect);
    arrow->AttachTo(this);
    arrow->SetOrder(10.0f);
    arrow->SetAngle(angleRad);
    arrow->SetPosition(px, py);
    if (condition) arrow->SetCondition(std::move(condition));
    AddToManager(arrow);
    arrows.push_back(arrow);
}

bool CTerrainScreen::IsHumanSelected() const {
    if (!world) return false;
    for (CHumanEntity* h : world->humans)
        if (h->selected) return true;
    return false;
}

// ---- Frame ----------------------------------------------------------------

void CTerrainScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (!world) return;

    bool arrowScrolling = false;
    for (CMovePointerEntity* arrow : arrows)
        if (arrow->scrollTime > 0.0f) arrowScrolling = true;
    // Keys are ignored while a scroll effect runs, a region is being chosen or an edge arrow is at
    // work, so two sources never add up in one frame. At 350 pixels per second, a frame of 0.02
    // seconds moves the view by 7 pixels.
    if (!world->GetScrollEffector() && CChooseRegionEntity::LiveCount == 0 && !arrowScrolling && engine &&
        engine->hge) {
        HGE* hge = engine->hge;
        const float step = kScrollSpeed * dt;
        if (hge->Input_GetKeyState(HGEK_UP)) world->ScrollBy(hgeVector(0.0f, step));
        if (hge->Input_GetKeyState(HGEK_DOWN)) world->ScrollBy(hgeVector(0.0f, -step));
        if (hge->Input_GetKeyState(HGEK_RIGHT)) world->ScrollBy(hgeVector(-step, 0.0f));
        if (hge->Input_GetKeyState(HGEK_LEFT)) world->ScrollBy(hgeVector(step, 0.0f));
    }

    // Repeated each frame, which also wakes the button after OnDeactivate has paused it.
    SetShown(taskButton, world->IsTaskButtonAllowed());

    // A panel is rebuilt only when the selected id differs from the one it shows; otherwise it
    // would be made anew every frame.
    CHumanEntity* selected = world->FindSelectedHuman();
    if (selected) {
        if (!HasHumanPanel() || humanPanel->GetHumanId() != selected->id) OpenHumanPanel(selected);
    } else if (HasHumanPanel()) {
        CloseHumanPanel();
    }

    // If several objects are selected, the first in the list gets the panel.
    CObject* selectedObject = nullptr;
    for (CObject* o : world->objects)
        if (o->selected) {
            selectedObject = o;
            break;
        }
    if (selectedObject) {
        if (!HasObjectPanel() || objectPanel->object != selectedObject) OpenObjectPanel(selectedObject);
    } else if (HasObjectPanel()) {
        CloseObjectPanel();
    }
}

// ---- Panels -----------------------------------------------------------------

int CTerrainScreen::GetPanelHumanId() const { return humanPanel ? humanPanel->GetHumanId() : -1; }

CObject* CTerrainScreen::GetPanelObject() const { return objectPanel ? objectPanel->object : nullptr; }

// Looks the member up again by id, so a panel whose member has been removed gives null and not a
// dead pointer.
CHumanEntity* CTerrainScreen::PanelHuman() const {
    return world && HasHumanPanel() ? world->FindHumanById(GetPanelHumanId()) : nullptr;
}

// Replaces an open panel and switches on the buttons that need a member. CloseHumanPanel is its
// mirror, so a button added to one belongs in the other.
void CTerrainScreen::OpenHumanPanel(CHumanEntity* human) {
    if (HasHumanPanel()) CloseHumanPanel();
    humanPanel = new CInfoHumanScreen(*human);
    humanPanel->AttachTo(this);
    humanPanel->SetLayer(32.0f);
    AddToManager(humanPanel);
    if (panel && panel->statusLine) panel->statusLine->SetHuman(human);
    SetShown(infoButton, true);
    SetShown(locateButton, true);
    SetShown(nextHumanButton, true);
    currentHumanButton->Resume();
}

// The status line is told to forget the member here, since it was handed the pointer when the
// panel opened.
void CTerrainScreen::CloseHumanPanel() {
    if (humanPanel) humanPanel->Close();
    humanPanel = nullptr;
    if (panel && panel->statusLine) panel->statusLine->SetHuman(nullptr);
    SetShown(infoButton, false);
    SetShown(locateButton, false);
    SetShown(nextHumanButton, false);
    currentHumanButton->Pause();
}

void CTerrainScreen::OpenObjectPanel(CObject* object) {
    if (HasObjectPanel()) CloseObjectPanel();
    objectPanel = new CStatusObjectEntity(object);
    objectPanel->AttachTo(this);
    objectPanel->SetLayer(32.0f);
    AddToManager(objectPanel);
    // The panel can end up without an object after it is built; it is then closed at once and no
    // destroy button is made.
    if (!objectPanel->object) {
        CloseObjectPanel();
        return;
    }
    // From here on the panel stays open, but only an object that can be destroyed gets the button.
    // Elsewhere destroyButton has to be tested for null.
    if (!object->CanBeDestroyed()) return;
    destroyButton =
        MakeButton("DestroyObject", "ButtonWhite", 0xFFFF0000, "DESTROY", 524, 554, 70, 26, 0.55f, 0.47f, 0.47f, 0, 11,
                   this);
}

void CTerrainScreen::CloseObjectPanel() {
    if (objectPanel) objectPanel->Close();
    objectPanel = nullptr;
    // The button lives only as long as its panel, so a press can't reach an object that is no
    // longer shown.
    if (destroyButton) destroyButton->Remove();
    destroyButton = nullptr;
}

// The first group is only hidden and keeps its paused or running state; the object panel and its
// destroy button are paused as well, and ShowHud resumes them.
void CTerrainScreen::HideHud() {
    for (CEntity* e : {static_cast<CEntity*>(infoButton), static_cast<CEntity*>(nextHumanButton),
                       static_cast<CEntity*>(taskButton), static_cast<CEntity*>(menuButton),
                       static_cast<CEntity*>(mapButton), static_cast<CEntity*>(buildButton),
                       static_cast<CEntity*>(toolsButton), static_cast<CEntity*>(locateButton),
                       static_cast<CEntity*>(humanPanel), static_cast<CEntity*>(panel)})
        if (e) e->Hide();
    for (CEntity* e : {static_cast<CEntity*>(objectPanel), static_cast<CEntity*>(destroyButton)}) {
        if (!e) continue;
        e->Hide();
        e->Pause();
    }
}

// The member buttons come back only if a member panel is open, so hiding and showing the HUD
// doesn't bring up buttons for nobody.
void CTerrainScreen::ShowHud() {
    if (world && world->IsTaskButtonAllowed()) SetShown(taskButton, true);
    for (CEntity* e : {static_cast<CEntity*>(menuButton), static_cast<CEntity*>(mapButton),
                       static_cast<CEntity*>(buildButton), static_cast<CEntity*>(toolsButton)})
        if (e) e->Show();
    const bool member = HasHumanPanel();
    if (member) humanPanel->Show();
    SetShown(infoButton, member);
    SetShown(locateButton, member);
    SetShown(nextHumanButton, member);
    if (panel) panel->Show();
    SetShown(objectPanel, true);
    SetShown(destroyButton, true);
}

void CTerrainScreen::OpenTakeToolsScreen(int toolType) {
    auto* message = new CTakeToolsScreen(toolType);
    message->SetLayer(35.0f);
    AddToManager(message);
}

bool CTerrainScreen::IsMouseOverTaskButton() const {
    return taskButton && engine && taskButton->IsShown() && taskButton->IsOverBackground(engine->mouseX, engine->mouseY);
}

void CTerrainScreen::EnableSkipButton(bool enabled) {
    if (!skipButton) return;
    if (enabled)
        skipButton->Enable();
    else
        skipButton->Disable();
}

void CTerrainScreen::OpenHumanInfo() {
    if (!HasHumanPanel()) return;
    auto* window = new CInfoMainHumanScreen(humanPanel->GetHumanId());
    window->SetLayer(35.0f);
    AddToManager(window);
}

bool CTerrainScreen::OpenPauseMenu() {
    // A screen that is already closing opens no menu, and the result tells the caller so.
    if (closeWhenFaded || !engine || !engine->entityManager) return false;
    auto* menu = new CPlayMenuScreen("MENU");
    menu->SetLayer(45.0f);
    engine->entityManager->Add(menu);
    return true;
}

// Walks the members outside huts in list order and wraps round: with three of them, index 2 leads
// to (2 + 1) % 3, which is 0. A lone member is its own successor. Null comes back if no panel is
// open or the panel's member is in a hut.
CHumanEntity* CTerrainScreen::FindNextHuman() const {
    if (!world || !HasHumanPanel()) return nullptr;
    std::vector<CHumanEntity*> outside;
    for (CHumanEntity* human : world->humans)
        if (!human->inHut) outside.push_back(human);
    for (size_t n = 0; n < outside.size(); ++n)
        if (outside[n]->id == GetPanelHumanId()) return outside[(n + 1) % outside.size()];
    return nullptr;
}

// Cancels a running scroll first, except one named "forcibly". The target is the cell times
// kCellSize, since the view is moved in pixels and not in cells. Callers make sure that world and
// human exist.
void CTerrainScreen::ScrollToHuman(CHumanEntity* human) {
    CAnimationEffector* running = world->GetScrollEffector();
    if (running && running->name != "forcibly") world->CancelScroll();
    world->ScrollViewTo(hgeVector(human->cell.x * CTerrainEntity::kCellSize, human->cell.y * CTerrainEntity::kCellSize), false);
}

// ---- Presses ----------------------------------------------------------------

void CTerrainScreen::OnButtonPressed(const std::string& name) {
    if (engine && engine->audio) engine->audio->PlaySound("ButtonPress", false);
    if (!world) return;
    // Any HUD press drops the building being placed.
    if (world->buildCursor) {
        world->buildCursor->Kill();
        world->buildCursor = nullptr;
    }
    // While the world is still fading, a press makes its sound and drops the building cursor but
    // goes no further.
    if (world->GetAbsoluteAlpha() != 1.0f) return;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    const bool hints = player && player->use_hint;
    // The hint on show, or null. The branches below use it so that, during the tutorial, a press
    // can't run ahead of the hint being explained.
    CHintGlobalScreen* h = world->GetActiveHint();

    // The destroy button comes and goes with the object panel, so both are checked before the
    // object is asked to delete itself.
    if (destroyButton && name == destroyButton->name && HasObjectPanel()) {
        objectPanel->object->AskDelete();
    } else if (name == "Menu") {
        OpenPauseMenu();
    } else if (name == "Map") {
        // As long as the map hint is pending and hints are on, the map opens only when that very
        // hint is on show.
        if (world->IsHintPending(HINT_FAST_BTTN_MAP) && hints && !(h && h->hintId == HINT_FAST_BTTN_MAP)) return;
        // A root entity: attached here it would be paused with this screen.
        auto* map = new CMapScreen;
        map->SetLayer(35.0f);
        AddToManager(map);
        world->CloseFastHint(HINT_FAST_BTTN_MAP);
    } else if (name == "Build") {
        // Stricter than the map: any other active hint blocks building, pending or not. The next
        // test also blocks when a hint window is open that the world doesn't report as active.
        if (hints && h && h->hintId != HINT_FAST_BTTN_BUILD) return;
        if (CHintGlobalScreen::OpenCount != 0 && !h) return;
        world->CloseFastHint(HINT_FAST_BTTN_BUILD);
        auto* menu = new CBuildScreen;
        menu->SetLayer(35.0f);
        AddToManager(menu);
    } else if (name == "Tools") {
        // Blocks only if the tools hint is still pending and a different one is on show.
        if (hints && world->IsHintPending(HINT_FAST_BTTN_TOOL) && h && h->hintId != HINT_FAST_BTTN_TOOL) return;
        if (CHintGlobalScreen::OpenCount != 0 && !h) return;
        world->CloseFastHint(HINT_FAST_BTTN_TOOL);
        auto* tools = new CToolsScreen;
        tools->SetLayer(35.0f);
        AddToManager(tools);
    } else if (name == "Info") {
        world->CloseFastHint(HINT_FAST_INFORMATION_BUTTON);
        OpenHumanInfo();
    } else if (name == "Locate") {
        if (CHumanEntity* human = world->FindSelectedHuman()) ScrollToHuman(human);
    } else if (name == "Task") {
        world->CloseFastHint(HINT_BTTN_TASK);
        // The player has asked for the task, so the timer that would have offered it is no longer
        // needed.
        if (taskTimer) taskTimer->Kill();
        taskTimer = nullptr;
        ShowTaskScreen(false, true);
    } else if (name == "SkipTutorial") {
        // Hints are switched off before the current one is closed.
        if (player) player->use_hint = false;
        if (h) world->CloseFastHint(h->hintId);
    } else if (name == "NextHuman") {
        if (!HasHumanPanel()) return;
        if (CHumanEntity* next = FindNextHuman()) {
            // Only the selection changes here; Update then notices the new id and swaps the panel.
            for (CHumanEntity* human : world->humans) human->SetSelected(false);
            next->SetSelected(true);
        }
        if (h && h->hintId == HINT_FAST_NEXT_HUMAN_BTTN) world->CloseFastHint(HINT_FAST_NEXT_HUMAN_BTTN);
    } else if (name == "CurrHuman") {
        CHumanEntity* human = PanelHuman();
        if (human && !human->inHut && human->selected) ScrollToHuman(human);
    }
}

void CTerrainScreen::OnButtonEnter(const std::string&) {
    if (engine && engine->audio) engine->audio->PlaySound("MouseOver", false);
}

// ---- Task windows and timers ----------------------------------------------

bool CTerrainScreen::ShowTaskScreen(bool victory, bool forced) {
    if (closeWhenFaded) return false;
    CTaskManager* tasks = GetTaskManager();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Loads the player's task only when none is current, so one in progress is not replaced.
    if (!victory && !tasks->currentTask && !paused && player) tasks->LoadTask(player->task);
    if (victory && !paused) {
        auto* window = new CVictoryTaskScreen;
        window->SetLayer(35.0f);
        AddToManager(window);
        return true;
    }
    const bool hints = player && player->use_hint;
    // With hints on, an unforced window waits until the button is allowed, its hint is done and no
    // hint is open. With hints off, or without a player, this never holds it back.
    const bool allowed = (world && world->IsTaskButtonAllowed() && !world->IsHintPending(HINT_BTTN_TASK) &&
                          CHintGlobalScreen::OpenCount == 0) ||
                         forced || !hints;
    // Without force there must be a player whose show_task is still false.
    const bool wanted = forced || (player && !player->show_task);
    if (paused || !world || !allowed || CNewTaskScreen::OpenCount != 0 || !wanted || !tasks->currentTask)
        return false;
    if (!victory) {
        // The offer has been made, so the timer stops; until then it tries again every 9 seconds.
        if (taskTimer) taskTimer->Kill();
        taskTimer = nullptr;
    }
    auto* window = new CNewTaskScreen;
    window->SetPosition(400.0f, 300.0f);
    window->SetLayer(35.0f);
    AddToManager(window);
    return true;
}

void CTerrainScreen::StartTaskTimer() {
    // The old timer goes first, so that there are never two offering the task.
    if (taskTimer) taskTimer->Kill();
    taskTimer = MakeTimer(kTaskTimerId, kTaskSeconds, this);
}

void CTerrainScreen::OnTimer(int timerId, int eventId) {
    if (eventId != kTimerEvent) return;
    if (timerId == kTaskTimerId) {
        if (ShowTaskScreen(false, false) && taskTimer) {
            taskTimer->Kill();
            taskTimer = nullptr;
        }
    } else if (timerId == kAutosaveTimerId) {
        SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        if (!player || !world) return;
        // Set before Save and SaveProfiles, so the profile written at the end carries the mark.
        player->SetSave(true);
        const bool written = world->Save(player->GetSaveFile());
        // Called after success and failure alike, with the reason taken from the world right after
        // its Save.
        GetSaveFailureNotice()->RecordIslandSave(player->GetSaveFile(), written, world->lastSaveFailure);
        GetGameData()->SaveProfiles();
    }
}

// ---- Activation -------------------------------------------------------------

void CTerrainScreen::OnActivate() {
    if (closeWhenFaded) return;
    const int r = engine && engine->hge ? engine->hge->Random_Int(0, 3) : 0;
    // Random_Int includes both ends, so 0 and 3 both give Music1: it plays two times in four, the
    // others once each. Without an engine r is 0.
    const char* music = r == 1 ? "Music2" : r == 2 ? "Music3" : "Music1";
    if (engine && engine->audio) engine->audio->PlayMusic(music, true);
    paused = false;
    if (world) world->Resume();
    // These buttons belong to an open member panel; without one they stay paused.
    if (HasHumanPanel())
        for (CEntity* e : {static_cast<CEntity*>(infoButton), static_cast<CEntity*>(nextHumanButton),
                           static_cast<CEntity*>(currentHumanButton), static_cast<CEntity*>(locateButton)})
            e->Resume();
    for (CEntity* e : {static_cast<CEntity*>(menuButton), static_cast<CEntity*>(mapButton),
                       static_cast<CEntity*>(buildButton), static_cast<CEntity*>(toolsButton)})
        e->Resume();
    // Resuming starts the timer over: the count begins again on top.
    if (autosaveTimer) autosaveTimer->Resume();
}

// Besides stopping the controls, this sets the flag that ShowTaskScreen checks. The task timer is
// not in the list, but an event from it while paused opens nothing. The autosave timer does stop,
// and OnActivate starts its 180 seconds afresh, so only an unbroken stretch on top leads to a
// save.
void CTerrainScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    for (CEntity* e : {static_cast<CEntity*>(world), static_cast<CEntity*>(infoButton),
                       static_cast<CEntity*>(currentHumanButton), static_cast<CEntity*>(taskButton),
                       static_cast<CEntity*>(menuButton), static_cast<CEntity*>(mapButton),
                       static_cast<CEntity*>(buildButton), static_cast<CEntity*>(toolsButton),
                       static_cast<CEntity*>(locateButton), static_cast<CEntity*>(autosaveTimer)})
        if (e) e->Pause();
}

void CTerrainScreen::Close() {
    CScreenEntity::Close();
    if (!world) return;
    // Works on a copy, because closing a hint may change the world's own list during the loop.
    const std::vector<CHintGlobalScreen*> panels = world->openHintPanels;
    for (CHintGlobalScreen* panel : panels) world->CloseFastHint(panel->hintId);
}

}  // namespace OrbinFramework
