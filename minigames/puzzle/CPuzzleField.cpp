/*
 * Runs the puzzle board from the scattering of the pieces to their fade-out. Update turns the
 * mouse buttons into grabs and drops, while the pieces find their joins themselves and then call
 * CheckComplete. Once no neighbour link is left, that starts the win timer, whose event tells the
 * listener the level is complete. FadeOutAll begins the end, and when the fade of every piece has
 * paused, Update reports the field closed. All pieces must be added before Shuffle, since it links
 * only those it can find.
 */
#include "minigames/puzzle/CPuzzleField.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/MathConstants.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/kit/CFieldListener.h"
#include "minigames/puzzle/CPuzzleEntity.h"
#include "platform/hge/ButtonPos.h"
#include "platform/hge/hge.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

CPuzzleField::CPuzzleField(CFieldListener* fieldListener) : listener(fieldListener) {}

CPuzzleField::~CPuzzleField() = default;

CPuzzleEntity* CPuzzleField::AddPiece(const std::string& textureName, int kx, int ky) {
    auto* piece = new CPuzzleEntity(this, textureName, kx, ky);
    piece->AttachTo(this);
    AddToManager(piece);
    pieces.push_back(piece);
    return piece;
}

CPuzzleEntity* CPuzzleField::FindPiece(int kx, int ky) const {
    for (CPuzzleEntity* piece : pieces)
        if (piece->kx == kx && piece->ky == ky) return piece;
    return nullptr;
}

void CPuzzleField::Shuffle() {
    // A place outside the grid gives null, which AddNeighbour ignores, so edge pieces get fewer
    // links. Links are mutual, because each piece looks up all four sides.
    for (CPuzzleEntity* piece : pieces) {
        piece->AddNeighbour(FindPiece(piece->kx + 1, piece->ky));
        piece->AddNeighbour(FindPiece(piece->kx - 1, piece->ky));
        piece->AddNeighbour(FindPiece(piece->kx, piece->ky - 1));
        piece->AddNeighbour(FindPiece(piece->kx, piece->ky + 1));
    }
    HGE* hge = engine ? engine->hge : nullptr;
    for (CPuzzleEntity* piece : pieces) {
        if (!hge) break;
        const float px = hge->Random_Float(0.0f, 700.0f);
        const float py = hge->Random_Float(0.0f, 500.0f);
        piece->SetAbsolutePosition(px, py);
        // Zero, one or two quarter turns. Rotate works here because nothing is joined yet.
        const int turns = hge->Random_Int(0, 2);
        for (int i = 0; i < turns; ++i) piece->Rotate();
    }
    // Each piece gets an order of its own (12.00, 12.01, 12.02 and so on), so that overlapping
    // pieces have a definite top one.
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->SetGroupOrder(12.0f + 0.01f * static_cast<float>(i));
}

// A join takes the link off both pieces' lists, so empty lists mean that every shared side is
// coupled. It is also true for a field without pieces.
bool CPuzzleField::IsComplete() const {
    for (const CPuzzleEntity* piece : pieces)
        if (!piece->neighbours.empty()) return false;
    return true;
}

void CPuzzleField::FadeOutAll() {
    for (CPuzzleEntity* piece : pieces) piece->FadeOut();
    finishing = true;
}

CPuzzleEntity* CPuzzleField::GetTopPieceUnderCursor() const {
    float mx = 0.0f, my = 0.0f;
    if (!engine || !engine->hge) return nullptr;
    engine->hge->Input_GetMousePos(&mx, &my);
    return GetTopPieceAt(mx, my);
}

// Tests the drawn boxes, so transparent parts of a texture count as hits too. Among equal orders
// the piece added first wins.
CPuzzleEntity* CPuzzleField::GetTopPieceAt(float x, float y) const {
    CPuzzleEntity* top = nullptr;
    for (CPuzzleEntity* piece : pieces)
        if (piece->IsUnder(x, y) && (!top || piece->order > top->order)) top = piece;
    return top;
}

CPuzzleEntity* CPuzzleField::GetGrabbedPiece() const {
    for (CPuzzleEntity* piece : pieces)
        if (piece->grabbed) return piece;
    return nullptr;
}

float CPuzzleField::GetMaxOrder() const {
    float top = pieces.empty() ? 0.0f : pieces.front()->order;
    for (const CPuzzleEntity* piece : pieces) top = std::fmax(top, piece->order);
    return top;
}

void CPuzzleField::Grab(CPuzzleEntity* piece, float x, float y) {
    const float top = GetMaxOrder();
    piece->SetGrabbed(true);
    // Just above the highest order in the field, so every joined piece is lower and gets lifted
    // along with this one.
    piece->SetGroupOrder(top + 0.01f);
    piece->SetGrabbed(true);

    const CEntity::SAbsTransform t = piece->GetAbsoluteTransform();
    const hgeRect box = piece->DrawnBox();
    // The angles Rotate writes only approximate the quarter turns: take the
    // nearest one, with exact sines, so that the piece does not creep.
    const int quarter = ((static_cast<int>(std::lround(t.angle / kHalfPi)) % 4) + 4) % 4;
    static const float kCos[4] = {1.0f, 0.0f, -1.0f, 0.0f};
    static const float kSin[4] = {0.0f, 1.0f, 0.0f, -1.0f};
    // The corner of the drawn box where the texture's own top-left lies after each quarter turn:
    // top-right after one, bottom-right after two, bottom-left after three.
    const float cornerX[4] = {box.x1, box.x2, box.x2, box.x1};
    const float cornerY[4] = {box.y1, box.y1, box.y2, box.y2};
    const float dx = x - cornerX[quarter];
    const float dy = y - cornerY[quarter];
    const float c = kCos[quarter], s = kSin[quarter];
    // Turns the offset back into texture coordinates. For a box from (100, 50) to (200, 130) after
    // one quarter turn, a grab at (180, 60) gives dx -20 and dy 10, so the hot spot is (10, 20).
    piece->sprite->SetHotSpot(dx * c + dy * s, -dx * s + dy * c);
}

void CPuzzleField::CheckComplete() {
    // The timer pointer also guards against a second start, which would report the win twice.
    if (!IsComplete() || winTimer) return;
    // Released first, or Render would go on dragging a piece. The flags are cleared once for all
    // walks: the first walk lays out the group of the first piece, and later ones skip what is
    // already placed.
    for (CPuzzleEntity* piece : pieces) piece->SetGrabbed(false);
    for (CPuzzleEntity* piece : pieces) piece->moved = false;
    for (CPuzzleEntity* piece : pieces) piece->MoveGroup();
    winTimer = new CTimer(kWinTimerId, this);
    winTimer->AttachTo(this);
    winTimer->playMode = 0;
    winTimer->AddEvent(kWinEvent, kWinDelay);
    winTimer->Resume();
    AddToManager(winTimer);
}

void CPuzzleField::GrabTop(float x, float y, bool turn) {
    CPuzzleEntity* piece = GetTopPieceAt(x, y);
    if (!piece) return;
    piece->SetGrabbed(false);
    Grab(piece, x, y);
    // Turned after Grab, so that the piece swings round the point under the pointer.
    if (turn) piece->Rotate();
}

// Needs an engine with HGE, which Update checks before calling. A press and release within one
// frame, with the button up at the end, runs the grab first and the drop after it.
bool CPuzzleField::FollowButton(int key, bool turn) {
    HGE* hge = engine->hge;
    const bool down = hge->Input_KeyDown(key), up = hge->Input_KeyUp(key), held = hge->Input_GetKeyState(key);
    float x = 0.0f, y = 0.0f;
    // Both edges in one frame and still held: the release came first.
    if (up && held) {
        Input_GetButtonPos(hge, key, false, &x, &y);
        Drop(x, y);
    }
    if (down) {
        Input_GetButtonPos(hge, key, true, &x, &y);
        GrabTop(x, y, turn);
    }
    if (up && !held) {
        Input_GetButtonPos(hge, key, false, &x, &y);
        Drop(x, y);
    }
    return up;
}

void CPuzzleField::Drop(float x, float y) {
    CPuzzleEntity* piece = GetGrabbedPiece();
    if (!piece) return;
    // The moves before a release in the same frame were never drawn: the
    // piece goes where the pointer let go.
    piece->DragTo(x, y);
    piece->SetGrabbed(false);
}

void CPuzzleField::OnTimer(int timerId, int eventId) {
    if (timerId == kWinTimerId && eventId == kWinEvent && listener) listener->OnLevelComplete();
}

void CPuzzleField::Update(float dt) {
    CEntity::Update(dt);
    size_t faded = 0;
    // Pieces without a fade do not count, so during play the total stays below the number of
    // pieces.
    for (const CPuzzleEntity* piece : pieces)
        if (piece->fadeEffector && piece->fadeEffector->paused) ++faded;
    if (faded == pieces.size()) {
        // Also at once for a field without pieces.
        if (listener) listener->OnFieldClosed();
        // The puzzle screen kills this field in OnFieldClosed, so no mouse handling may follow the
        // report.
        return;
    }
    // Once the win timer exists the mouse is ignored, which keeps the aligned picture in place.
    if (winTimer || !engine || !engine->hge) return;
    const bool leftUp = FollowButton(HGEK_LBUTTON, false);
    const bool rightUp = FollowButton(HGEK_RBUTTON, true);
    // A release the field did not see (it was paused under a window) would
    // leave the piece stuck to the pointer with no button held.
    HGE* hge = engine->hge;
    if (!leftUp && !rightUp && !hge->Input_GetKeyState(HGEK_LBUTTON) && !hge->Input_GetKeyState(HGEK_RBUTTON))
        if (GetGrabbedPiece()) {
            float x = 0.0f, y = 0.0f;
            hge->Input_GetMousePos(&x, &y);
            Drop(x, y);
        }
}

}  // namespace OrbinFramework
