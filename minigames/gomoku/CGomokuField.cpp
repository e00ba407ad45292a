/*
 * Runs the game between the mouse and the computer, with the rules held in a CField and the
 * pictures in one child entity per cell. Each turn writes the stone to the model first and shows
 * it only if the model accepts it, then passes the turn and starts a timer that blocks both sides
 * for a moment. Fives do not end the game: they are marked and play continues until the board is
 * full. The outcome goes to the listener as text messages, the last one after the cells have faded
 * out. Build must run before turns can be played.
 */
#include "minigames/gomoku/CGomokuField.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/MathConstants.h"
#include "minigames/gomoku/CField.h"
#include "minigames/gomoku/CGomokuEntity.h"

namespace OrbinFramework {

namespace {

constexpr float kCellStepX = 48.0f;
constexpr float kCellStepY = 54.0f;

const char* const kLineSpriteNames[4][2] = {
    {"EW", "EW_2"}, {"SN", "SN_2"}, {"SW_NE", "SW_NE_2"}, {"SE_NW", "SE_NW_2"}};

}  // namespace

const DWORD CGomokuField::kLineColours[10] = {0xffd40606, 0xff040eda, 0xff04da13, 0xffe24d04, 0xffe204d0,
                                              0xff9604e2, 0xff04e2d5, 0xffdfe204, 0xffef9800, 0xfff0ff00};

CGomokuField::CGomokuField(CQuestionListener* questionListener) : listener(questionListener) {
    for (int d = 0; d < 4; ++d)
        for (int k = 0; k < 2; ++k) lineSprites[d][k] = LookupSprite(engine, kLineSpriteNames[d][k]);
    SetVisible(false);
}

CGomokuField::~CGomokuField() = default;

void CGomokuField::Build(int n, const std::string& win0, const std::string& win1, const std::string& chip0,
                         const std::string& chip1) {
    model = std::make_unique<CField>(n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            auto* cell = new CGomokuEntity(x, y);
            cell->AttachTo(this);
            cell->winAnimation[0] = win0;
            cell->winAnimation[1] = win1;
            cell->chipSprite[0] = chip0;
            cell->chipSprite[1] = chip1;
            cell->SetOrder(100.0f * static_cast<float>(x) + static_cast<float>(y) + 0.1f);
            cell->SetPosition(kCellStepX * static_cast<float>(x), kCellStepY * static_cast<float>(y));
            // Cells appear column by column: on a board of 10, cell (2, 3) is number 23, gets a
            // delay of 0.23 and is fully visible at 0.53.
            cell->FadeIn(0.01f * static_cast<float>(n * x + y));
            AddToManager(cell);
            cells.push_back(cell);
        }
}

CGomokuEntity* CGomokuField::FindCell(int x, int y) const {
    for (CGomokuEntity* cell : cells)
        if (cell->cellX == x && cell->cellY == y) return cell;
    return nullptr;
}

void CGomokuField::PlaceChip(int x, int y, int side) {
    if (CGomokuEntity* cell = FindCell(x, y)) {
        // ShowChip picks its sprite by owner, so the owner is set first.
        cell->owner = side;
        cell->ShowChip();
    }
}

// Changes pictures only; the stones stay in the model, keep their cells taken and can be part of
// later fives.
void CGomokuField::MarkCells(const std::vector<std::pair<int, int>>& list) {
    for (const auto& at : list)
        if (CGomokuEntity* cell = FindCell(at.first, at.second)) cell->ShowWin();
}

void CGomokuField::DrawLine(const std::vector<std::pair<int, int>>& list, int direction) {
    if (direction < 1 || direction > 4) return;
    const DWORD colour = kLineColours[colourIndex];
    for (size_t i = 0; i < list.size(); ++i) {
        CGomokuEntity* cell = FindCell(list[i].first, list[i].second);
        if (!cell) continue;
        const bool first = i == 0;
        const bool last = i + 1 == list.size();
        // The end piece serves both ends, turned by half a circle at the last cell. In a line of
        // five, cell 0 gets it unturned, cells 1 to 3 get the middle piece and cell 4 gets it
        // turned.
        hgeSprite* sprite = lineSprites[direction - 1][first || last ? 0 : 1];
        cell->SetLinePicture(sprite, last && !first ? kPi : 0.0f, colour, direction - 1);
    }
    // Each drawn line takes the next of the ten colours, then the first again.
    colourIndex = (colourIndex + 1) % 10;
}

void CGomokuField::ShowAllLines() {
    for (CGomokuEntity* cell : cells) cell->ShowLines();
}

void CGomokuField::FadeOutAll() {
    // The product makes the fade run from the far corner back: cell (4, 5) gets 0.3 and ends at
    // 1.7, while cells in row or column 0 end last, at 2.0.
    for (CGomokuEntity* cell : cells) cell->FadeOut(0.015f * static_cast<float>(cell->cellX * cell->cellY));
}

// Counts cells, not lines: two fives crossing in one cell give 9. Only the player's fives are
// drawn as lines, so the computer's add nothing.
int CGomokuField::CountLineCells() const {
    int count = 0;
    for (const CGomokuEntity* cell : cells)
        if (cell->inLine) ++count;
    return count;
}

void CGomokuField::SetState(int s) {
    state = s;
    // Other states need no more than the assignment; the end of the game also brings the lines
    // back and reports "win" five seconds later.
    if (s != STATE_OVER) return;
    ShowAllLines();
    timer = new CTimer(kTimerId, this);
    timer->AttachTo(this);
    timer->playMode = 0;
    timer->AddEvent(kEventWin, 5.0f);
    timer->Resume();
    AddToManager(timer);
}

void CGomokuField::OnTimer(int timerId, int eventId) {
    // Move timers and the final timer share one id, so the event tells them apart. A move timer
    // still running when the game ends merely clears busy.
    if (timerId != kTimerId) return;
    if (eventId == kEventWin) Tell("win");
    if (eventId == kEventMoveDone) busy = false;
}

void CGomokuField::Tell(const std::string& message) {
    if (listener) listener->OnAnswer(message, false);
}

void CGomokuField::StartMoveTimer() {
    // Each move gets its own timer; the earlier ones stay as idle children.
    timer = new CTimer(kTimerId, this);
    timer->AttachTo(this);
    timer->playMode = 0;
    timer->AddEvent(kEventMoveDone, kMovePause);
    timer->Resume();
    AddToManager(timer);
    busy = true;
}

void CGomokuField::TestFull() {
    if (!model->IsFull()) return;
    // Both move methods pass the turn before calling this, so the final state replaces the next
    // side's turn and neither can move again.
    SetState(STATE_OVER);
    Tell("SkipDisable");
}

void CGomokuField::Update(float dt) {
    CEntity::Update(dt);
    int faded = 0;
    for (const CGomokuEntity* cell : cells)
        if (cell->fadeOut && cell->fadeOut->paused) ++faded;
    // The test for zero keeps a field without cells from counting as faded. Pausing after the
    // message keeps it from being sent again on the next update.
    if (faded != 0 && faded == static_cast<int>(cells.size())) {
        Tell("Destroy");
        Pause();
        return;
    }
    if (!model) return;
    // The order does not give the player a move in the same frame, because a computer move sets
    // busy before PlayerMove looks at it.
    ComputerMove();
    PlayerMove();
}

void CGomokuField::ComputerMove() {
    if (state != STATE_COMPUTER || busy) return;
    // Any stone on the board, win pictures included: with every stone in a
    // five the computer would otherwise never move again.
    bool anyStone = false;
    for (const auto& column : model->board)
        for (int v : column) anyStone = anyStone || v != CField::kEmpty;
    // On an empty board the search has no candidates and would leave bestX and bestY unset by this
    // turn, so the computer waits for a first stone.
    if (!anyStone) return;
    // The search starts with the widest bounds and delivers its move through bestX and bestY; the
    // returned score is not needed.
    model->AlphaBeta(CField::kComputer, model->searchDepth, 0, -999999, 999999);
    const int x = model->bestX;
    const int y = model->bestY;
    if (model->SetCell(x, y, CField::kComputer)) {
        state = STATE_PLAYER;
        PlaceChip(x, y, CField::kComputer);
        StartMoveTimer();
        if (model->IsFive(x, y, CField::kComputer)) {
            std::vector<std::pair<int, int>> list;
            // Direction 0 takes the first five found in any direction. The computer's five gets
            // win pictures but no line.
            model->FindLine(CField::kComputer, x, y, list, 0);
            MarkCells(list);
            PlayDialogSound(engine, "Eggs_Collect_2");
        }
    }
    TestFull();
}

void CGomokuField::PlayerMove() {
    if (state != STATE_PLAYER || busy) return;
    if (!engine || !engine->hge || !engine->hge->Input_KeyDown(HGEK_LBUTTON)) return;
    CGomokuEntity* target = nullptr;
    for (CGomokuEntity* cell : cells)
        if (cell->IsUnderCursor()) {
            target = cell;
            break;
        }
    if (!target) return;
    const int x = target->cellX;
    const int y = target->cellY;
    // A click on a taken cell changes nothing, so it stays the player's turn.
    if (model->SetCell(x, y, CField::kPlayer)) {
        state = STATE_COMPUTER;
        PlaceChip(x, y, CField::kPlayer);
        StartMoveTimer();
        if (model->IsFive(x, y, CField::kPlayer)) {
            // One stone can complete fives in several directions, and each gets its own line and
            // colour. A direction without a five yields 0 and an empty list, on which MarkCells
            // and DrawLine do nothing.
            for (int d = 1; d <= 4; ++d) {
                std::vector<std::pair<int, int>> list;
                const int r = model->FindLine(CField::kPlayer, x, y, list, d);
                MarkCells(list);
                DrawLine(list, r);
                PlayDialogSound(engine, "Eggs_Collect");
            }
        }
    }
    TestFull();
}

}  // namespace OrbinFramework
