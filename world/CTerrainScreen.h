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
    // The island map hides the bar, the panels and the HUD buttons while it
    // is open.
    void HideHud();
    void ShowHud();
    // Every hint panel enables Skip tutorial when it opens and disables it
    // when it goes.
    void EnableSkipButton(bool enabled);
    void OpenTakeToolsScreen(int toolType);
    bool IsMouseOverTaskButton() const;
    void OpenHumanPanel(CHumanEntity* human);
    void CloseHumanPanel();
    void OpenObjectPanel(CObject* object);
    void CloseObjectPanel();
    void OpenHumanInfo();
    // The pause menu over the island, unless the island is closing; true
    // when a menu was made.
    bool OpenPauseMenu();
    // The member after the panel's one among those outside the huts,
    // wrapping round; null when the panel's member is not among them.
    CHumanEntity* FindNextHuman() const;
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
    // The ten edge arrows in creation order; they die as children.
    std::vector<CMovePointerEntity*> arrows;

private:
    CMyButtonEntity* MakeButton(const std::string& name, const char* sprite, DWORD tint, const char* caption,
                                float px, float py, float hitW, float hitH, float sx, float sy, float captionScale,
                                float captionDx, float captionDy, CEntity* parent);
    void AddToManager(CEntity* e);
    // A hover tip over a HUD button, its child at the button's own place:
    // it hides and pauses with it.
    void AddHoverTip(CMyButtonEntity* button, float left, float top, float right, float bottom, const char* key);
    void ScrollToHuman(CHumanEntity* human);
    CHumanEntity* PanelHuman() const;
};

}  // namespace OrbinFramework
