/*
 * Runs one piece's life on the board as three keyframe animations (appear, move, destroy), each
 * held by a pointer that is null while nothing plays. Update looks for finished animations and
 * turns them into reports to the listener. The field answers a report by nudging the neighbours
 * through FinishNearlyDone, which can send further reports, so control may come back to a piece in
 * the middle of its own report. The grid coordinates change when a move starts, not when it ends,
 * and the field has to keep its piece slots in step with them.
 */
#include "minigames/match3/CItemEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "minigames/match3/CItemListener.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

// Past this share of its length an animation counts as done when nudged.
constexpr float kNearlyDone = 0.95f;

// Null gives false and a zero length counts as done. A straight move of 0.2 s is nearly done once
// its time is past 0.19 s.
bool NearlyDone(const CAnimationEffector* a) {
    return a && (a->duration == 0.0f || a->time > kNearlyDone * a->duration);
}

}  // namespace

CItemEntity::CItemEntity(CItemListener* itemListener, int x, int y, int unit, const std::string& texture)
    : listener(itemListener), size(Match3CellSize(engine)), unitChar(unit), gridX(x), gridY(y) {
    // Without a texture picture stays null, so code that uses it has to check.
    if (!texture.empty()) {
        picture = new CSpriteEntity;
        picture->CreateSpriteFromRect(texture, 0.0f, 0.0f, 50.0f, 50.0f);
        picture->AttachTo(this);
        picture->SetOrder(-0.5f);
        if (engine && engine->entityManager) engine->entityManager->Add(picture);
    }
    SetPosition(gridX * size, gridY * size);
    // Hidden until Appear(), so a piece can wait in the grid before its turn to show.
    Hide();
}

CItemEntity::~CItemEntity() = default;

void CItemEntity::SetShaking(bool) {}
void CItemEntity::SetShake(float, bool) {}
bool CItemEntity::CanSwap() { return true; }
bool CItemEntity::CanFall() { return true; }
void CItemEntity::OnMoveFinished() {}

// A null pointer is the only sign that an animation is over, so whoever kills one must also leave
// its pointer null.
bool CItemEntity::IsIdle() const { return !appearAnimation && !moveAnimation && !destroyAnimation; }

// The delay only shifts the later keys: with -0.1 the scale peaks at 0.2 s and settles at 0.4 s. A
// delay below -0.3 would put keys before time 0. A second call during the animation is ignored.
void CItemEntity::Appear(float delay) {
    if (appearAnimation) return;
    appearAnimation = StartMatch3Animation(this, {{A::TRACK_SCALE, 0.0f, 0.0f},
                                                  {A::TRACK_ANGLE, 0.0f, -2.5f},
                                                  {A::TRACK_ALPHA, 0.0f, 0.0f},
                                                  {A::TRACK_SCALE, delay + 0.3f, 1.2f},
                                                  {A::TRACK_ANGLE, delay + 0.3f, 0.0f},
                                                  {A::TRACK_ALPHA, delay + 0.3f, 1.0f},
                                                  {A::TRACK_SCALE, delay + 0.5f, 1.0f}});
    Show();
}

void CItemEntity::Destroy() {
    if (destroyAnimation) return;
    KillMatch3Animation(appearAnimation);
    KillMatch3Animation(moveAnimation);
    // gridY already names the target row, so a piece destroyed during a move plays its hop from
    // the cell it was heading for. With y0 = 100 it goes to 85, then down to 130.
    const float y0 = gridY * size;
    destroyAnimation = StartMatch3Animation(this, {{A::TRACK_Y, 0.0f, y0},
                                                   {A::TRACK_Y, 0.2f, y0 - 15.0f},
                                                   {A::TRACK_Y, 0.5f, y0 + 30.0f},
                                                   {A::TRACK_ANGLE, 0.0f, 0.0f},
                                                   {A::TRACK_ANGLE, 0.5f, RandomOrZero(engine, -4.0f, 4.0f)},
                                                   {A::TRACK_SCALE, 0.0f, 1.0f},
                                                   {A::TRACK_SCALE, 0.5f, 0.3f},
                                                   {A::TRACK_ALPHA, 0.3f, 1.0f},
                                                   {A::TRACK_ALPHA, 0.5f, 0.0f}});
    marked = false;
}

// A hit on a piece that is still animating has no effect and is not remembered.
void CItemEntity::Hit() {
    if (IsIdle()) Destroy();
}

// Neither the board's edge nor the target cell is checked here; the caller does that first. A
// diagonal takes 0.2 * 1.2 = 0.24 s. An unknown direction keeps the cell but still runs the
// animation and its report.
void CItemEntity::Move(char direction) {
    if (moveAnimation) return;
    const float fromX = gridX * size;
    const float fromY = gridY * size;
    float f = 1.0f;
    switch (direction) {
        case 'L': gridX -= 1; break;
        case 'R': gridX += 1; break;
        case 'U': gridY -= 1; break;
        case 'D': gridY += 1; break;
        case '<': gridX -= 1; gridY += 1; f = 1.2f; break;
        case '>': gridX += 1; gridY += 1; f = 1.2f; break;
        default: break;
    }
    const float t = moveTime * f;
    moveAnimation = StartMatch3Animation(this, {{A::TRACK_X, 0.0f, fromX},
                                                {A::TRACK_Y, 0.0f, fromY},
                                                {A::TRACK_X, t, gridX * size},
                                                {A::TRACK_Y, t, gridY * size}});
}

// The animation goes before the report, so a chain of nudges that leads back here finds no move to
// finish twice.
void CItemEntity::ReportMoved() {
    KillMatch3Animation(moveAnimation);
    if (listener) listener->OnItemMoved(gridX, gridY);
    OnMoveFinished();
}

void CItemEntity::ReportAppeared() {
    KillMatch3Animation(appearAnimation);
    if (listener) listener->OnItemAppeared(gridX, gridY);
}

// The listener hears first, while the piece is still alive, so that the field can empty its slot
// before the piece dies.
void CItemEntity::ReportDestroyed() {
    KillMatch3Animation(destroyAnimation);
    if (listener) listener->OnItemDestroyed(gridX, gridY);
    Kill();
}

void CItemEntity::Update(float) {
    // A report may end this piece (a nudged neighbour's destruction reaches
    // back here), so each step checks again.
    if (!dead && Match3AnimationDone(moveAnimation)) ReportMoved();
    if (!dead && Match3AnimationDone(appearAnimation)) ReportAppeared();
    if (!dead && Match3AnimationDone(destroyAnimation)) ReportDestroyed();
}

// Lets neighbours that started almost together end in the same update instead of a frame apart.
// GoToEnd() comes before each kill so that the piece stops on its last keys, not just short of
// them.
void CItemEntity::FinishNearlyDone() {
    if (dead) return;
    if (NearlyDone(moveAnimation)) {
        moveAnimation->GoToEnd();
        KillMatch3Animation(moveAnimation);
        OnMoveFinished();
        if (listener) listener->OnItemMoved(gridX, gridY);
    }
    if (!dead && NearlyDone(appearAnimation)) {
        appearAnimation->GoToEnd();
        ReportAppeared();
    }
    if (!dead && NearlyDone(destroyAnimation)) {
        destroyAnimation->GoToEnd();
        ReportDestroyed();
    }
}

}  // namespace OrbinFramework
