/*
 * Draws one board square and turns mouse input and finished animations into listener reports
 * carrying its grid position. The field starts Appear or Vanish; Update polls both animations,
 * kills a finished one and then reports it. A vanished cell also kills itself. Hover and path
 * shape are plain state that Render reads each frame, while the selection frame is a separate
 * child entity.
 */
#include "minigames/match3/CCellEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/hge/MathConstants.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/match3/CCellListener.h"
#include "minigames/match3/Match3Parts.h"

#include <cmath>

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

// Indices into the pictures array in Render; the two orders must match.
enum { kTurn, kDirect, kPoint };

struct SPathPicture {
    int shape;
    int picture;
    // In radians, added to the cell's own angle.
    float turn;
};

// The path picture of each shape and the turn it is drawn with.
constexpr SPathPicture kPathPictures[] = {
    {1, kTurn, kPi / 2}, {2, kTurn, 0.0f},    {3, kDirect, -kPi / 2}, {4, kTurn, kPi},       {5, kTurn, -kPi / 2},
    {6, kDirect, 0.0f},  {10, kPoint, 0.0f},  {11, kPoint, kPi},      {12, kPoint, kPi / 2}, {13, kPoint, -kPi / 2},
};

}  // namespace

CCellEntity::CCellEntity(CCellListener* cellListener, int x, int y)
    : listener(cellListener), cellX(x), cellY(y), size(Match3CellSize(engine)),
      highlight(std::make_unique<hgeSprite>(0, 0.0f, 0.0f, 1.0f, 1.0f)) {
    highlight->SetColor(0x14FFFFFF);
    highlight->SetBlendMode(0);
    // Sets the first hit rectangle, which needs the size initialised above.
    OnPositionChanged();
}

CCellEntity::~CCellEntity() = default;

void CCellEntity::OnPositionChanged() {
    CEntity::OnPositionChanged();
    // The position is the cell's centre: with a size of 60, a cell at (300, 200) takes the mouse
    // from (270, 170) to (330, 230).
    SetHitRect(GetAbsoluteX() - size / 2, GetAbsoluteY() - size / 2, size, size);
}

void CCellEntity::OnMouseOver(bool over) {
    hovered = over;
    if (!listener) return;
    if (over) {
        listener->OnCellEnter(cellX, cellY);
    } else {
        listener->OnCellLeave(cellX, cellY);
    }
}

void CCellEntity::OnLeftButton(bool down) {
    if (!listener) return;
    if (down) {
        listener->OnCellPressed(cellX, cellY);
    } else {
        listener->OnCellReleased(cellX, cellY);
    }
}

void CCellEntity::SetSelected(bool on) {
    // The frame's existence guards both branches, so selecting twice neither adds a second frame
    // nor restarts the animation. The frame snaps from 1.5 to normal size in 0.1 s.
    if (on && !selectionFrame) {
        selectionFrame = new CSpriteEntity;
        selectionFrame->CreateSprite("CellSelect");
        selectionFrame->AttachTo(this);
        selectionFrame->SetOrder(20.0f);
        if (engine && engine->entityManager) engine->entityManager->Add(selectionFrame);
        StartMatch3Animation(selectionFrame, {{A::TRACK_SCALE, 0.0f, 1.5f},
                                              {A::TRACK_SCALE, 0.1f, 1.0f},
                                              {A::TRACK_ALPHA, 0.0f, 0.0f},
                                              {A::TRACK_ALPHA, 0.05f, 1.0f}});
    } else if (!on && selectionFrame) {
        // The manager owns the frame, so it is killed and only the pointer is cleared.
        selectionFrame->Kill();
        selectionFrame = nullptr;
    }
    selected = on;
}

void CCellEntity::Appear(float delay) {
    if (appearAnimation) return;
    // Positions are relative to the field, so the flight ends at (cellX * size, cellY * size). The
    // delay does not hold back the start; it stretches the leg after 0.5 s. With delay 0 that leg
    // takes 0.2 s, with delay 0.3 it takes 0.5 s and the cell lands at 1.0 s.
    appearAnimation = StartMatch3Animation(this, {{A::TRACK_X, 0.0f, 0.0f},
                                                  {A::TRACK_Y, 0.0f, 0.0f},
                                                  {A::TRACK_SCALE, 0.0f, 0.0f},
                                                  {A::TRACK_ANGLE, 0.0f, -2.5f},
                                                  {A::TRACK_ALPHA, 0.0f, 0.0f},
                                                  {A::TRACK_X, 0.5f, -60.0f},
                                                  {A::TRACK_Y, 0.5f, 200.0f},
                                                  {A::TRACK_ALPHA, 0.5f, 0.1f},
                                                  {A::TRACK_X, delay + 0.7f, cellX * size},
                                                  {A::TRACK_Y, delay + 0.7f, cellY * size},
                                                  {A::TRACK_SCALE, delay + 0.7f, 1.0f},
                                                  {A::TRACK_ANGLE, delay + 0.7f, 0.0f},
                                                  {A::TRACK_ALPHA, delay + 0.7f, 1.0f}});
}

void CCellEntity::Vanish(float delay) {
    if (vanishAnimation) return;
    // An unfinished flight is killed first, or two animations would drive the scale and alpha of
    // the same cell.
    KillMatch3Animation(appearAnimation);
    // Long delays are capped, so they end sooner than short ones.
    const float d = delay > 1.0f ? 0.95f : delay;
    // Shrinking starts at 1 s and ends at 2 - d, so a larger delay means a faster shrink: 0.25
    // ends at 1.75 s and 0.75 at 1.25 s. A delay of 3 is taken as 0.95 and ends at 1.05 s.
    vanishAnimation = StartMatch3Animation(this, {{A::TRACK_SCALE, 1.0f, 1.0f},
                                                  {A::TRACK_ALPHA, 1.0f, 1.0f},
                                                  {A::TRACK_SCALE, 2.0f - d, 0.0f},
                                                  {A::TRACK_ALPHA, 2.0f - d, 0.0f}});
}

void CCellEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    // The base update may have ended this cell; a dead one must not report any more.
    if (dead) return;
    if (Match3AnimationDone(appearAnimation)) {
        KillMatch3Animation(appearAnimation);
        if (listener) listener->OnCellAppeared(cellX, cellY);
    }
    if (Match3AnimationDone(vanishAnimation)) {
        KillMatch3Animation(vanishAnimation);
        if (listener) listener->OnCellVanished(cellX, cellY);
        // Comes after the report, so the cell is still alive while the listener handles it.
        Kill();
    }
}

void CCellEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    hgeResourceManager* resources = engine ? engine->resources : nullptr;
    if (hgeSprite* cell = resources ? resources->GetSprite("Cell") : nullptr) {
        // All cells draw with the same "Cell" resource, so the colour is set before each draw and
        // not relied on from the last one.
        cell->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
        cell->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
    }
    if (hovered) {
        highlight->SetColor(ScaleAlpha(0x14FFFFFF, t.alpha));
        highlight->RenderStretch(t.x - size / 2, t.y - size / 2, t.x + size / 2, t.y + size / 2);
    }
    if (!resources || pathShape == 0) return;
    hgeSprite* pictures[] = {resources->GetSprite("PathTurn"), resources->GetSprite("PathDirect"),
                             resources->GetSprite("PathPoint")};
    // A shape that is not in the table, such as 7, draws nothing. Shape 3 draws the straight
    // picture turned by a quarter circle, shape 6 the same picture unturned.
    for (const SPathPicture& p : kPathPictures) {
        hgeSprite* path = p.shape == pathShape ? pictures[p.picture] : nullptr;
        if (!path) continue;
        path->SetColor(ScaleAlpha(0xA0FFFFFF, t.alpha));
        path->RenderEx(t.x, t.y, t.angle + p.turn, t.sx, t.sy);
    }
}

}  // namespace OrbinFramework
