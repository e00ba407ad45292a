/*
 * Runs the swap field from frame to frame: the tiger steps first, then the base class updates,
 * lines are destroyed, a swap that made none is undone, and the board is searched for a possible
 * move. Three looping timers report to OnTimer, which starts the path trail, the move hint and the
 * refill. The refill needs two things together: reshufflePending, set by Update on an idle board
 * without moves, and the reshuffle timer, which Update rewinds for as long as a move exists.
 */
#include "minigames/match3/CReplaceField.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "minigames/match3/CAimItem.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/Match3Parts.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

namespace {

constexpr int kTrailTimer = 1;
constexpr int kReplaceHintTimer = 2;
constexpr int kReshuffleTimer = 3;
constexpr int kFirstEvent = 101;
constexpr int kSecondEvent = 102;
constexpr int kF1 = 112;

// Restarts a running timer from its start.
void Rewind(CTimer* timer) {
    // Both are needed: with only the time set back, the index would still point past the events
    // already fired.
    timer->time = 0.0f;
    timer->nextIndex = 0;
}

}  // namespace

CReplaceField::CReplaceField(const std::string& fieldName, CFieldListener* fieldListener)
    : CMatch3Field(fieldName, fieldListener) {
    // The trail starts 5 seconds into each 20-second loop; the move hint runs from second 31 to
    // second 33 of its own.
    trailTimer = MakeTimer(kTrailTimer, 20.0f, {{kFirstEvent, 5.0f}});
    hintTimer = MakeTimer(kReplaceHintTimer, 33.0f, {{kFirstEvent, 31.0f}, {kSecondEvent, 33.0f}});
    reshuffleTimer = MakeTimer(kReshuffleTimer, 1.5f, {{kFirstEvent, 1.5f}});
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("FldOpen", false);
}

CReplaceField::~CReplaceField() {
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("FldClose", false);
}

CTimer* CReplaceField::MakeTimer(int id, float length, std::initializer_list<std::pair<int, float>> events) {
    auto* timer = new CTimer(id, this);
    timer->AttachTo(this);
    timer->playMode = CTimer::PLAY_LOOP;
    timer->duration = length;
    for (const auto& e : events) timer->AddEvent(e.first, e.second);
    timer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(timer);
    return timer;
}

bool CReplaceField::HasPendingSwap() const { return swapX1 != -1 || swapY1 != -1 || swapX2 != -1 || swapY2 != -1; }

void CReplaceField::ClearPendingSwap() { swapX1 = swapY1 = swapX2 = swapY2 = -1; }

// False for an empty cell too, so callers may use the piece without a null check.
bool CReplaceField::IsLoosePiece(int x, int y) const {
    CItemEntity* piece = GetItem(x, y);
    return piece && !GetStone(x, y) && piece->unitChar != CCrabItem::kUnitChar &&
           piece->unitChar != CAimItem::kUnitChar;
}

void CReplaceField::Update(float dt) {
    if (playing && !tigerDone) StepTiger();
    CMatch3Field::Update(dt);
    if (!playing || dead) return;

    DestroyMatches();

    // Both moves are in and no line took either piece: the swap goes back.
    if (HasPendingSwap() && movesOutstanding == 0) {
        // Swapping the same cells again restores the grid. Swap records itself as pending, so the
        // record must be cleared after it, or the way back would be undone in turn.
        Swap(swapX1, swapY1, swapX2, swapY2);
        ClearPendingSwap();
        if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("ItemMism", false);
    }

    const bool idle = AreAllPiecesIdle();
    if (idle) ShowTutorialHints();

    int ax, ay, bx, by;
    const bool found = FindPossibleMove(ax, ay, bx, by);

    if (idle) {
        // The flag keeps later updates from starting the shaking again on the same board.
        if (!found && !reshufflePending) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    if (!IsLoosePiece(x, y)) continue;
                    CItemEntity* piece = GetItem(x, y);
                    piece->SetShake(40.0f, false);
                    piece->SetShaking(true);
                }
            }
            reshufflePending = true;
        }
    } else {
        StopHintShake();
    }

    if (found) {
        // Rewound in every update that finds a move, so the event at 1.5 seconds comes only after
        // that long without one.
        Rewind(reshuffleTimer);
        // The trembling stops; the refill still waits for the next board without moves.
        if (reshufflePending) {
            for (CItemEntity* piece : pieces.cells) {
                if (!piece || !piece->shaking) continue;
                piece->SetShake(30.0f, true);
                piece->SetShaking(false);
            }
        }
    }
}

bool CReplaceField::AreAllPiecesIdle() const {
    // A marked piece is due to be destroyed, so the board is not at rest yet.
    for (const CItemEntity* piece : pieces.cells)
        if (piece && (!piece->IsIdle() || piece->marked)) return false;
    return true;
}

void CReplaceField::StopHintShake() {
    for (CItemEntity* piece : pieces.cells) {
        if (!piece || !piece->shaking) continue;
        piece->SetShake(30.0f, true);
        piece->SetShaking(false);
    }
}

bool CReplaceField::IsChestOpen() const {
    auto* chest = dynamic_cast<CAimItem*>(GetItem(chestX, chestY));
    return chest && chest->opened;
}

bool CReplaceField::IsLevelComplete() {
    HGE* hge = engine ? engine->hge : nullptr;
    if (hge && hge->Input_KeyDown(kF1) && hge->Ini_GetInt("DEBUG", "DebugInfo", 0) != 0) return true;
    // A level without a chest passes this test. An unopened chest holds the level up, as do
    // entries in winningsTexts and remaining stones.
    auto* chest = dynamic_cast<CAimItem*>(GetItem(chestX, chestY));
    if (chest && !chest->opened) return false;
    if (!winningsTexts.empty()) return false;
    return !HasStones();
}

void CReplaceField::OnTimer(int timerId, int eventId) {
    if (timerId == kReplaceHintTimer && eventId == kFirstEvent) {
        int ax, ay, bx, by;
        if (!FindPossibleMove(ax, ay, bx, by)) return;
        for (CItemEntity* piece : {GetItem(ax, ay), GetItem(bx, by)}) {
            piece->SetShake(10.0f, false);
            piece->SetShaking(true);
            piece->SetShake(30.0f, false);
        }
    } else if (timerId == kReplaceHintTimer && eventId == kSecondEvent) {
        StopHintShake();
    } else if (timerId == kReshuffleTimer && eventId == kFirstEvent) {
        // The timer loops whether or not a refill is wanted, so the flag decides.
        if (reshufflePending) Reshuffle();
    } else if (timerId == kTrailTimer && eventId == kFirstEvent) {
        StartTrail();
    }
}

void CReplaceField::Reshuffle() {
    // Killed pieces never report; a swap in flight keeps its stale
    // coordinates until the next swap replaces them.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!IsLoosePiece(x, y)) continue;
            pieces.At(x, y)->Kill();
            // Emptied here because FillField passes over cells that still hold a piece.
            pieces.At(x, y) = nullptr;
        }
    }
    FillField();
    // The value passed grows with both coordinates: the piece at (4, 6) gets 0.36, while the first
    // row and the first column get 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsLoosePiece(x, y)) GetItem(x, y)->Appear(x * 0.015f * y);
    reshufflePending = false;
    // The next trail then comes 5 seconds after the refill.
    Rewind(trailTimer);
}

}  // namespace OrbinFramework
