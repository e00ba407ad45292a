// A tutorial hint panel: a parchment with a string-table text, usually a
// pulsing arrow, sometimes a "click to continue" line. The island world makes
// every panel (ShowFastHint, ShowFastHintWithPointer) for a pending hint id;
// the panel is not on the screen stack. A panel about a place on the island
// never moves the view: it stands by the place while the place is in view,
// and otherwise leaves an arrow at the view's edge that takes the view there
// when the player clicks it. Owned by the entity manager; the
// world's list of open panels only points at it. Fields are public because
// the world and the windows that ask for hints set them directly.
#pragma once

#include "app/HintId.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeVector.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CBestTextEntity;
class CMyButtonEntity;
class COffViewArrow;
class CSpriteEntity;

class CHintGlobalScreen : public CScreenEntity, public CButtonListener {
public:
    // Invisible (alpha 0) with the parchment, the region and the default
    // pointer at (0, 50); shows the island screen's "SkipTutorial".
    CHintGlobalScreen();
    // Leaves the world's list of open panels and takes one entry of its id
    // off the pending list (the hint has been shown); hides "SkipTutorial".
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
    // At a fixed screen position, or the nearest one that leaves the
    // keepClearOf entity's drawn shape in sight; without one, raised above
    // the member's status line where it would cover it. Fades in at once.
    void ShowAt(const hgeVector& screenPosition);
    // About the world point: stands at the point's place on the screen plus
    // the offset while the point is in view (kept on the screen, its arrow
    // turned to the point). Off the view the edge arrow points there; a
    // click-to-continue panel stands inside the view beside it, any other
    // hides its parchment until the point is in view again. Wherever the
    // screen has room, the parchment leaves what the panel is about in
    // sight (Subject), then standing above, beside or below it with its
    // arrow on the edge that faces it.
    // Fades in at once. The point follows the anchor from the first update.
    void PointAt(const hgeVector& worldPoint, float offsetX, float offsetY);
    // Where a panel about a point at that screen position stands, and
    // whether the point lies in view (the panel's arrow points at it) or off
    // it (the edge arrow does), then clear of the rectangle the edge arrow
    // and its caption take (none: all 0).
    static hgeVector PlaceFor(const hgeVector& screenPoint, const hgeVector& offset, bool inView,
                              const hgeRect& arrow = hgeRect());
    // The panel's parchment on the screen as it stands now.
    hgeRect ParchmentRect() const;
    // The screen rectangle of the drawn shape the panel keeps in sight:
    // keepClearOf's, else the anchor's, else the member's; empty (all 0)
    // without one.
    hgeRect SubjectRect() const;
    // The arrow at the scale (1: the full arrow), pulsing along its length.
    void SetPointer(const hgeVector& position, float angle, float scale = 1.0f);
    void RemovePointer();
    void SetClickToContinue(bool on);
    // A press of either mouse button now closes the panel (or, in the frame
    // it did, closed it): the press is the panel's, the island leaves it.
    bool TakesPress() const;
    // The mouse is on the parchment as it shows now.
    bool IsMouseOverParchment() const;
    // Some live panel takes the press that went down in this frame: one
    // that closes on it, or any whose parchment lies under the mouse (a
    // click there is never an order on the island under it).
    static bool AnyTakesPress();

    int GetHintId() const { return hintId; }

    // Children of the panel / of the background; owned by the entity manager.
    CSpriteEntity* background = nullptr;
    CSpriteEntity* pointer = nullptr;
    // The pointer's place on the parchment and angle as set, in radians; a
    // panel kept on the screen away from its point turns the pointer to it
    // instead, and one moved off its subject's shape puts it on the edge
    // that faces the subject.
    hgeVector pointerPosition;
    float pointerAngle = 0.0f;
    // HINT_NONE until the creator sets it.
    int hintId = HINT_NONE;
    CBestTextEntity* text = nullptr;
    // While it exists a mouse click closes the panel.
    CBestTextEntity* clickText = nullptr;
    CMyButtonEntity* region = nullptr;
    // What the panel's world point follows; not owned. The panel attaches to
    // it at its first update if it is still alive in the entity manager then,
    // and so dies with it.
    CEntity* anchor = nullptr;
    // A panel about a world point: the point (following the anchor), the
    // offset from it, and the edge arrow, a child, null for a screen panel.
    bool aboutWorldPoint = false;
    hgeVector worldPoint;
    hgeVector panelOffset;
    COffViewArrow* offViewArrow = nullptr;
    // The member the hint is about, by id so it cannot dangle; -1 for none.
    int humanId = -1;
    // What the panel leaves in sight when it is about no anchor or member
    // (a site being built under a panel placed on the screen); not owned,
    // looked for among the live entities each frame.
    CEntity* keepClearOf = nullptr;

    // The screen on top of the stack when the panel was made (the island,
    // or a window over it); not owned, only compared. The island hides its
    // own panels while a window, band or story stands over it.
    const CEntity* openedOver = nullptr;
    // Hidden and paused by the island under a window; shown again with it.
    bool waitsUnderWindow = false;

    // Live panels; while not 0 the island holds back clicks and new hints.
    static int OpenCount;
    // Every panel from its construction to its destruction.
    static const std::vector<CHintGlobalScreen*>& Live() { return s_live; }

private:
    // Every panel from its construction to its destruction, for the press
    // check that runs each frame while the map is open.
    static std::vector<CHintGlobalScreen*> s_live;

    void AddToManager(CEntity* e);
    bool IsLive(const CEntity* e) const;
    bool AnchorIsAlive() const { return IsLive(anchor); }
    // Follows the anchor and stands by the point or by the edge arrow.
    void PlaceByPoint();
    // The place moved where the parchment leaves the subject (SubjectRect),
    // the edge arrow's footprint and the island's buttons and status line
    // in sight.
    hgeVector ClearPlace(const hgeVector& place, const hgeRect& arrow, const hgeRect& subject) const;
    // The pointer on the parchment's edge that faces the subject, turned
    // to it; false when the parchment covers the subject.
    bool PointAtSubject(const hgeRect& subject);
    // A placed panel over the member's status line stands higher by this,
    // its pointer as much lower on the parchment.
    void KeepOffStatusLine();
    float pointerRaise = 0.0f;
    // Where ShowAt put the panel; a panel with keepClearOf starts from it.
    hgeVector shownAt;
    bool placedOnScreen = false;
    // The anchor was looked at; the point's offset from it then.
    bool anchorTaken = false;
    hgeVector pointFromAnchor;
    // Closed by a press: it stays that press's owner while it fades.
    bool closedByPress = false;
};

}  // namespace OrbinFramework
