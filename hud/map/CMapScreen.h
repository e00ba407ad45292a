// The overview map: the live island shrunk to 0.24 inside a framed window,
// the precious stones lying out marked over it, an outline of what the
// screen would show around the cursor (of what it shows now while the cursor
// is elsewhere), and a click that takes the view there. It is a root entity
// on layer 35 (not a child of the island screen, which is paused under it),
// pushed on the screen stack.
// During the tutorial it explains itself (hint 42) and points at the nest
// (hint 43); while either is pending it takes no closing input. The island's
// own hint panels and its "Skip tutorial" are hidden while it is open: none
// is drawn into the map.
// Owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CTimerListener.h"

#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CHintGlobalScreen;
class CMyButtonEntity;
class CMapClipEntity;
class CMapGemMarkers;
class CRegionMapEntity;
class CTerrainEntity;
class CTerrainScreen;
class CTimer;

class CMapScreen : public CEntity, public CButtonListener, public CTimerListener {
public:
    static constexpr float kFadeSeconds = 0.4f;

    CMapScreen();
    // Leaves the stack, lets go of the map's art and shows the island's
    // hint panels again.
    ~CMapScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    void OnButtonEnter(const std::string& buttonName) override;

    void FadeIn();
    void ShowWorldMap();
    // At most one closing fade; the world comes back at once.
    void Close();
    void RestoreWorld();
    // The map point to a view offset; closes the map.
    void MoveViewTo(float mx, float my);
    // The view offset a map point maps onto: the part of the island the
    // outline around that point shows.
    static void ViewFor(float mx, float my, float& vx, float& vy);
    void UpdateMapHints();
    bool CanAcceptInput() const;
    // The island screen's world while that screen is still the game's and
    // not closing; otherwise null.
    CTerrainEntity* GetWorld() const;

    CMyButtonEntity* doneButton = nullptr;
    // Not owned.
    CTerrainScreen* islandScreen = nullptr;
    // Stage objects, children owned by the entity manager; null when none.
    CAnimationEffector* closingFade = nullptr;
    CAnimationEffector* openingFade = nullptr;
    CTimer* worldFade = nullptr;
    float savedViewX = 0.0f;
    float savedViewY = 0.0f;
    CRegionMapEntity* outline = nullptr;
    // The clipping around the shrunk island while it is shown; null otherwise.
    CMapClipEntity* clipStart = nullptr;
    CMapClipEntity* clipEnd = nullptr;
    // The precious stones' marks over the shrunk island while it is shown;
    // null otherwise.
    CMapGemMarkers* gemMarkers = nullptr;

private:
    // Every hint panel alive, from the entity manager's lists.
    std::vector<CHintGlobalScreen*> LiveHintPanels() const;
    // The island's "Skip tutorial" waits hidden while the map is open; it
    // comes back with the island's panels.
    void HideSkipButton();
    // The ids of the panels it hid.
    std::vector<int> hiddenHints;
    CAnimationEffector* MakeFade(float from, float to);
    bool HasStage() const { return closingFade || openingFade || worldFade; }
};

}  // namespace OrbinFramework
