// The screen of a game in progress: owns the island world as its child and
// builds the HUD around it (command buttons, task and skip buttons, member
// buttons, edge arrows), turns HUD presses into the game's windows, scrolls
// by keys, makes the HUD follow the selection and runs the task and autosave
// timers. The play root creates it under the name "terrain"; everything it
// points at is owned by the entity manager. Fields are public because the
// windows of the HUD and the tests read them directly.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CTimerListener.h"
#include "framework/hge/hgeVector.h"
#include "platform/hge/hge.h"
#include "world/SPointerRect.h"

#include <functional>
#include <string>
#include <vector>

namespace OrbinFramework {

class CHumanEntity;
class CInfoHumanScreen;
class CMovePointerEntity;
class CMyButtonEntity;
class CObject;
class CPanelSmileEntity;
class CStatusObjectEntity;
class CPanelScreen;
class CTaskButtonEntity;
class CTerrainEntity;
class CTimer;

class CTerrainScreen : public CScreenEntity, public CButtonListener, public CTimerListener {
public:
    explicit CTerrainScreen(const std::string& entityName);
    ~CTerrainScreen() override;

    void Update(float dt) override;
    void Render() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    void Close() override;

    void OnButtonPressed(const std::string& name) override;
    void OnButtonEnter(const std::string& name) override;
    void OnTimer(int timerId, int eventId) override;

    bool ShowTaskScreen(bool victory, bool forced);
    void StartTaskTimer();
    // What belongs to the island's layer: the bar, the member's and the
    // object's panels, the HUD buttons with their hover tips, the edge
    // arrows. Any screen pushed over the island (a window, a band, a story)
    // hides it until the island is the top screen again, with Skip
    // tutorial and the hint panels opened over the island.
    void HideHud();
    void ShowHud();
    // Another screen stands above the island on the screen stack.
    bool IsCovered() const;
    // Skip tutorial shows while a hint panel is open and the island is not
    // covered.
    void UpdateSkipButton();
    void OpenTakeToolsScreen(int toolType);
    bool IsMouseOverTaskButton() const;
    // The Task or the Skip tutorial button, both over the island.
    bool IsMouseOverOwnButton() const;
    void OpenHumanPanel(CHumanEntity* human);
    void CloseHumanPanel();
    void OpenObjectPanel(CObject* object);
    void CloseObjectPanel();
    void OpenHumanInfo();
    // The pause menu over the island, unless the island is closing; true
    // when a menu was made.
    bool OpenPauseMenu();
    // The member the bar's arrow goes to after the panel's one: the next in
    // the tribe that can be selected, wrapping round; null when none.
    CHumanEntity* FindNextHuman() const;
    // Outside the huts, alive, and no swing hint holding the selection.
    bool CanCycleTo(const CHumanEntity& human) const;
    // Moves the selection to FindNextHuman(); keeps it when there is none.
    void SelectNextHuman();
    void UpdateNextHumanButton();
    bool IsHumanSelected() const;
    void AddEdgeArrow(const SPointerRect& rect, float px, float py, float angle, std::function<void()> action,
                      std::function<bool()> condition = nullptr);

    bool HasHumanPanel() const { return humanPanel != nullptr; }
    bool HasObjectPanel() const { return objectPanel != nullptr; }
    // The resource panel's status line exists and is not sliding
    // (world/CTerrainScreenStatusLine.cpp).
    bool IsStatusLineSettled() const;
    // The panel's member id, -1 without a panel.
    int GetPanelHumanId() const;
    // The object the object panel shows, null without a panel.
    CObject* GetPanelObject() const;

    // Child of the screen, layer 1.
    CTerrainEntity* world = nullptr;
    CMyButtonEntity* infoButton = nullptr;
    CMyButtonEntity* currentHumanButton = nullptr;
    CMyButtonEntity* nextHumanButton = nullptr;
    CTaskButtonEntity* taskButton = nullptr;
    CMyButtonEntity* menuButton = nullptr;
    CMyButtonEntity* mapButton = nullptr;
    CMyButtonEntity* buildButton = nullptr;
    CMyButtonEntity* toolsButton = nullptr;
    // Null unless the object panel shows an object the player may destroy.
    CMyButtonEntity* destroyButton = nullptr;
    // The needs window of the first selected member, a child; null when none.
    CInfoHumanScreen* humanPanel = nullptr;
    // The selected object's panel, a child; null when none.
    CStatusObjectEntity* objectPanel = nullptr;
    CMyButtonEntity* locateButton = nullptr;
    // Child of the play root, not of the island screen.
    CMyButtonEntity* skipButton = nullptr;
    // Null when stopped.
    CTimer* taskTimer = nullptr;
    CTimer* autosaveTimer = nullptr;
    // The bottom bar with the status line, a child at layer 25.
    CPanelScreen* panel = nullptr;
    // Between HideHud and ShowHud: the Task button stays hidden too.
    bool hudHidden = false;
    // The next-member arrow's hover tip, its child; it dies with the arrow.
    CPanelSmileEntity* nextHumanTip = nullptr;
    // The arrow's tip has been told that it passes members inside huts.
    bool toldHutsPassed = false;
    // The ten edge arrows in creation order; they die as children.
    std::vector<CMovePointerEntity*> arrows;

private:
    // A right press, or a left click that did not drag, on the island where
    // no object or member lies under the mouse and nothing above takes it.
    bool BareGroundClicked();
    static constexpr float kGroundClickReach = 10.0f;
    bool groundPressed = false;
    hgeVector groundPressAt;

    CMyButtonEntity* MakeButton(const std::string& name, const char* sprite, DWORD tint, const char* caption,
                                float px, float py, float hitW, float hitH, float sx, float sy, float captionScale,
                                float captionDx, float captionDy, CEntity* parent);
    void AddToManager(CEntity* e);
    // A hover tip over a HUD button, following it when it hides or pauses.
    // The tip's lower left corner stands at the button's place moved by
    // (tipDx, tipDy) screen pixels.
    CPanelSmileEntity* AddHoverTip(CMyButtonEntity* button, float left, float top, float right, float bottom,
                                   const char* key, float tipDx = 0.0f, float tipDy = 0.0f);
    void ScrollToHuman(CHumanEntity* human);
    CHumanEntity* PanelHuman() const;
};

}  // namespace OrbinFramework
