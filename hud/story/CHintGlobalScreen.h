// A tutorial hint panel: a parchment with a string-table text, usually a
// pulsing arrow, sometimes a "click to continue" line. The island world makes
// every panel (ShowFastHint, ShowFastHintWithPointer) for a pending hint id;
// the panel is not on the screen stack. A panel about a place on the island
// scrolls the view there first and fades in when the scroll has ended.
// Owned by the entity manager; the world's list of open panels only points
// at it. Fields are public because the world and the windows that ask for
// hints set them directly.
#pragma once

#include "app/HintId.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeVector.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CBestTextEntity;
class CMyButtonEntity;
class CSpriteEntity;

class CHintGlobalScreen : public CScreenEntity, public CButtonListener {
public:
    // Invisible (alpha 0) with the parchment, the region and the default
    // pointer at (0, 50); shows the island screen's "SkipTutorial".
    CHintGlobalScreen();
    // Takes one entry of its id off the world's pending list (the hint has
    // been shown) and hides "SkipTutorial"; a running scroll stops where it is.
    ~CHintGlobalScreen() override;

    void Update(float dt) override;
    // The children draw.
    void Render() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    // Dies at once, without fading.
    virtual void CloseImmediately();

    // The region only swallows clicks.
    void OnButtonPressed(const std::string&) override {}
    void OnButtonEnter(const std::string&) override {}

    // The text of the key at the offset from the parchment; always drawn at
    // 0.85, whatever scale a caller passes.
    void SetText(const std::string& key, const hgeVector& offset, float unusedScale = 0.85f);
    // At a fixed screen position; fades in at once.
    void ShowAt(const hgeVector& screenPosition);
    // Scrolls the island so that the world point comes to the screen's
    // centre (distance / 400 seconds) and stands at the centre plus the
    // offset; fades in when the scroll has ended.
    void ScrollViewTo(const hgeVector& worldPoint, float offsetX, float offsetY);
    void SetPointer(const hgeVector& position, float angle);
    void RemovePointer();
    void SetClickToContinue(bool on);
    // The mouse is on the panel's region (its clicks never reach the island).
    bool IsMouseOverRegion() const;
    // Some live panel lies under the mouse.
    static bool AnyUnderMouse();

    int GetHintId() const { return hintId; }

    // Children of the panel / of the background; owned by the entity manager.
    CSpriteEntity* background = nullptr;
    CSpriteEntity* pointer = nullptr;
    // HINT_NONE until the creator sets it.
    int hintId = HINT_NONE;
    CBestTextEntity* text = nullptr;
    // While it exists a mouse click closes the panel.
    CBestTextEntity* clickText = nullptr;
    CMyButtonEntity* region = nullptr;
    // Scrolls the island for this panel; owned here, not by the entity
    // manager: the panel advances it.
    CAnimationEffector* scrollEffector = nullptr;
    // What the panel attaches to when its scroll has ended, so that it
    // follows the object it talks about; not owned.
    CEntity* anchor = nullptr;
    // The member the hint is about, by id so it cannot dangle; -1 for none.
    int humanId = -1;

    // Live panels; while not 0 the island holds back clicks and new hints.
    static int OpenCount;

private:
    // Every panel from its construction to its destruction.
    static std::vector<CHintGlobalScreen*> s_live;

    void AddToManager(CEntity* e);
    bool IsLive(const CEntity* e) const;
};

}  // namespace OrbinFramework
