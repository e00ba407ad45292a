// The overview map: the live island shrunk to 0.24 inside a framed window,
// an outline of what the screen would show around the cursor while it lies
// over the map, and a click that takes the view there. It is a root entity
// on layer 35 (not a child of the island screen, which is paused under it),
// pushed on the screen stack.
// During the tutorial it explains itself (hint 42) and points at the nest
// (hint 43); while either is pending it takes no closing input. The island's
// open hint panel is hidden while it is open.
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
    // The view offset a map point maps onto: 2672 / 702 view pixels per map
    // pixel across, 1828 / 460 down, (131, 112) giving (0, 0).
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

private:
    CAnimationEffector* MakeFade(float from, float to);
    bool HasStage() const { return closingFade || openingFade || worldFade; }
};

}  // namespace OrbinFramework
