/*
 * Lets a puzzle piece be dragged, turned and coupled to its grid neighbours. Render follows the
 * mouse while the piece is grabbed, Update looks for a neighbour at the right distance, and a join
 * moves each piece from the other's neighbours list to its joined list. The joined lists form a
 * graph that SetGroupOrder and MoveGroup walk recursively. The order itself ends the first walk
 * and the moved flags end the second, so those flags must be cleared before a group is moved.
 */
#include "minigames/puzzle/CPuzzleEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/puzzle/CPuzzleField.h"
#include "platform/hge/hge.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kQuarterTurn = 1.5707964f;
// Three quarter turns. From here Rotate goes back to zero instead of reaching a full turn, because
// joining tests the angle for exactly 0.
constexpr float kLastTurn = 4.712389f;
// Pixels the corners' distances may be off their homes' in x and y
// together; tested every frame, so a piece dragged across its place joins.
constexpr float kJoinError = 4.0f;

}  // namespace

CPuzzleEntity::CPuzzleEntity(CPuzzleField* owner, const std::string& textureName, int cellX, int cellY)
    : kx(cellX), ky(cellY), field(owner) {
    const HTEXTURE texture = LookupTexture(engine, textureName);
    float w = 0.0f, h = 0.0f;
    if (texture && engine && engine->hge) {
        w = static_cast<float>(engine->hge->Texture_GetWidth(texture));
        h = static_cast<float>(engine->hge->Texture_GetHeight(texture));
    }
    sprite = std::make_unique<hgeSprite>(texture, 0.0f, 0.0f, w, h);
    // With the hot spot in the middle, a position means the piece's centre, as the home does. Grab
    // and MoveGroup change this later.
    sprite->SetHotSpot(w / 2.0f, h / 2.0f);
}

CPuzzleEntity::~CPuzzleEntity() = default;

void CPuzzleEntity::SetHome(float hx, float hy) {
    homeX = hx;
    homeY = hy;
}

void CPuzzleEntity::AddNeighbour(CPuzzleEntity* piece) {
    if (piece) neighbours.push_back(piece);
}

// The flag stays on this piece alone; the rest of the group follows through MoveGroup.
// Lower-ordered joined pieces are lifted on release as well as on a grab.
void CPuzzleEntity::SetGrabbed(bool flag) {
    grabbed = flag;
    for (CPuzzleEntity* piece : joined)
        if (piece->order < order) piece->SetGroupOrder(order);
}

// The order is set before the recursion, so a ring of joined pieces ends the walk: coming back, it
// finds this piece no longer lower.
void CPuzzleEntity::SetGroupOrder(float newOrder) {
    SetOrder(newOrder);
    for (CPuzzleEntity* piece : joined)
        if (piece->order < newOrder) piece->SetGroupOrder(newOrder);
}

hgeRect CPuzzleEntity::DrawnBox() const {
    const SAbsTransform t = GetAbsoluteTransform();
    hgeRect box;
    sprite->GetBoundingBoxEx(t.x, t.y, t.angle, t.sx, t.sy, &box);
    return box;
}

// The drawn corner does not depend on where the hot spot lies, so it can be compared between
// pieces after grabs and group moves have changed their hot spots.
void CPuzzleEntity::GetCorner(float& cx, float& cy) const {
    const hgeRect box = DrawnBox();
    cx = box.x1;
    cy = box.y1;
}

bool CPuzzleEntity::IsUnderCursor() const {
    if (!engine || !engine->hge) return false;
    float mx = 0.0f, my = 0.0f;
    engine->hge->Input_GetMousePos(&mx, &my);
    return IsUnder(mx, my);
}

bool CPuzzleEntity::IsUnder(float x, float y) const {
    return DrawnBox().TestPoint(x, y);
}

void CPuzzleEntity::DragTo(float x, float y) {
    SetAbsolutePosition(std::clamp(x, 30.0f, 770.0f), std::clamp(y, 30.0f, 570.0f));
    if (field)
        for (CPuzzleEntity* piece : field->pieces) piece->moved = false;
    // Marking this piece makes it the fixed point: MoveGroup places the others around it and does
    // not come back to shift it.
    moved = true;
    MoveGroup();
}

void CPuzzleEntity::Rotate() {
    // JoinNearNeighbour couples pieces at angle zero only, so refusing to turn a joined piece
    // keeps the group upright, as MoveGroup's plain x and y offsets need.
    if (!joined.empty()) return;
    // Single precision throughout: four turns land exactly on 0 again.
    const float now = GetAbsoluteAngle();
    SetAngle(now >= kLastTurn ? 0.0f : now + kQuarterTurn);
    PlayDialogSound(engine, "PuzzleRotate");
}

// Couples one direction only, so the caller must join both ways. SetGrabbed is called with
// unchanged flags for its other effect, lifting the lower-ordered joined pieces.
void CPuzzleEntity::Join(CPuzzleEntity* piece) {
    joined.push_back(piece);
    neighbours.erase(std::remove(neighbours.begin(), neighbours.end(), piece), neighbours.end());
    piece->SetGrabbed(piece->grabbed);
    SetGrabbed(grabbed);
    PlayDialogSound(engine, "PuzzleCoupling");
}

void CPuzzleEntity::MoveGroup() {
    for (CPuzzleEntity* piece : joined) {
        if (piece->moved) continue;
        float cx = 0.0f, cy = 0.0f;
        GetCorner(cx, cy);
        // A zero hot spot makes the position set next the top-left corner. With this corner at x
        // 120 and homes at 300 and 400, the other piece's corner goes to 120 - (300 - 400) = 220.
        piece->sprite->SetHotSpot(0.0f, 0.0f);
        piece->SetAbsolutePosition(cx - (homeX - piece->homeX), cy - (homeY - piece->homeY));
        piece->moved = true;
        piece->MoveGroup();
    }
}

void CPuzzleEntity::FadeOut() {
    // A second call changes nothing. The pointer is kept because CPuzzleField::Update counts the
    // finished fades by its paused flag.
    if (fadeEffector) return;
    fadeEffector = new CAnimationEffector;
    fadeEffector->AttachTo(this);
    fadeEffector->playMode = 0;
    fadeEffector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 1.0f);
    fadeEffector->AddKey(CAnimationEffector::TRACK_ALPHA, 1.0f, 0.0f);
    fadeEffector->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(fadeEffector);
}

void CPuzzleEntity::Update(float dt) {
    CEntity::Update(dt);
    JoinNearNeighbour();
}

CPuzzleEntity* CPuzzleEntity::JoinNearNeighbour() {
    if (GetAbsoluteAngle() != 0.0f || neighbours.empty()) return nullptr;
    float cx = 0.0f, cy = 0.0f;
    GetCorner(cx, cy);
    for (CPuzzleEntity* other : neighbours) {
        if (other->GetAbsoluteAngle() != 0.0f) continue;
        float nx = 0.0f, ny = 0.0f;
        other->GetCorner(nx, ny);
        // Distances only: a piece on the mirror side joins too and the next
        // group move puts it on its home side.
        const float ex = std::fabs(cx - nx) - std::fabs(homeX - other->homeX);
        const float ey = std::fabs(cy - ny) - std::fabs(homeY - other->homeY);
        // With homes 100 px apart in x and 0 in y, corners 102 and 1 apart give errors 2 + 1 = 3
        // and join; 97 and 2 apart give 3 + 2 = 5 and do not.
        if (std::fabs(ex) + std::fabs(ey) < kJoinError) {
            // The second Join erases from the list this loop walks, so the loop must be left
            // straight after. CheckComplete comes last because it needs both lists up to date.
            other->Join(this);
            Join(other);
            if (field) field->CheckComplete();
            return other;
        }
    }
    return nullptr;
}

void CPuzzleEntity::Render() {
    bool dragged = false;
    if (grabbed && !IsPaused() && engine && engine->hge) {
        float mx = 0.0f, my = 0.0f;
        engine->hge->Input_GetMousePos(&mx, &my);
        DragTo(mx, my);
        dragged = true;
    }
    // Read after DragTo, so that a dragged piece is drawn where the mouse is in this frame and not
    // one frame behind.
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD a = static_cast<DWORD>(static_cast<int>(t.alpha * 255.0f)) << 24;
    if (dragged) {
        // In add mode the small grey brightens the dragged piece; in multiply mode below, white
        // leaves the texture's colours as they are.
        sprite->SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND);
        sprite->SetColor(a + 0x161616);
    } else {
        sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHABLEND);
        sprite->SetColor(a + 0xffffff);
    }
    sprite->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
}

}  // namespace OrbinFramework
