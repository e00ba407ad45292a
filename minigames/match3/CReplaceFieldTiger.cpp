/*
 * Walks the tiger along the path characters of the cells to the chest, one cell per move. Update
 * calls StepTiger until tigerDone is set; it moves the tiger into a free cell ahead, or opens the
 * chest when that lies there. ReservePath flags the free stretch ahead, both before a step and
 * when a destroyed piece opens the way. ComputePathShapes, run at the end of a fill, derives the
 * shapes of the path from the same characters.
 */
#include "minigames/match3/CReplaceField.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/match3/CAimItem.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/CPathTrail.h"
#include "minigames/match3/CStoneEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

bool CReplaceField::NextPathCell(char pathChar, int x, int y, int& nx, int& ny) {
    nx = x;
    ny = y;
    switch (pathChar) {
        case 'L': nx -= 1; return true;
        case 'R': nx += 1; return true;
        case 'U': ny -= 1; return true;
        case 'D': ny += 1; return true;
        default: return false;
    }
}

// A shape joins the side the path comes from with the side it leaves by, so one corner serves both
// directions: 1 stands for leaving left after coming from above, and for leaving upwards after
// coming from the left. 3 is straight across, 6 straight up or down, and 10 to 13 give the start
// cell by its direction.
void CReplaceField::ComputePathShapes() {
    auto has = [this](int x, int y, char c) {
        CCellEntity* cell = GetCell(x, y);
        return cell && cell->pathChar == c;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            CCellEntity* cell = GetCell(x, y);
            if (!cell) continue;
            const bool start = x == tigerX && y == tigerY;
            switch (cell->pathChar) {
                case 'L':
                    cell->pathShape = start                ? 10
                                      : has(x, y - 1, 'D') ? 1
                                      : has(x, y + 1, 'U') ? 2
                                                           : 3;
                    break;
                case 'R':
                    cell->pathShape = start                ? 11
                                      : has(x, y - 1, 'D') ? 4
                                      : has(x, y + 1, 'U') ? 5
                                                           : 3;
                    break;
                case 'U':
                    cell->pathShape = start                ? 12
                                      : has(x, y + 1, 'U') ? 6
                                      : has(x - 1, y, 'R') ? 1
                                      : has(x + 1, y, 'L') ? 4
                                                           : 6;
                    break;
                case 'D':
                    cell->pathShape = start                ? 13
                                      : has(x, y - 1, 'D') ? 6
                                      : has(x - 1, y, 'R') ? 2
                                      : has(x + 1, y, 'L') ? 5
                                                           : 6;
                    break;
                default: break;
            }
        }
    }
}

void CReplaceField::WarnCircularPath() {
    if (circleWarned) return;
    // ReservePath runs repeatedly over the same path, so the flag limits the warning to one per
    // field.
    circleWarned = true;
    const std::string text =
        "The tiger's path of match-3 level " + std::to_string(levelIndex + 1) + " runs in a circle";
    if (engine && engine->hge) engine->hge->System_Log("-WARNING: %s", text.c_str());
    GetHtmlLog()->Warning(text);
}

void CReplaceField::ReservePath(int x, int y) {
    // No path that does not circle is longer than the board.
    for (int steps = 0;; ++steps) {
        if (steps >= width * height) {
            WarnCircularPath();
            return;
        }
        CCellEntity* cell = GetCell(x, y);
        if (!cell || GetItem(x, y) || GetStone(x, y)) return;
        cell->reserved = true;
        // The inputs are passed by value, so x and y can take the result directly.
        if (!NextPathCell(cell->pathChar, x, y, x, y)) return;
    }
}

void CReplaceField::OnItemDestroyed(int x, int y) {
    // Run first, so that the tests below see the grid as the base class leaves it.
    CMatch3Field::OnItemDestroyed(x, y);
    CCellEntity* destroyedOn = GetCell(x, y);
    // A cell without a path character leads nowhere, so nothing is reserved on its account.
    if (destroyedOn && !destroyedOn->pathChar) return;
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            CItemEntity* tiger = GetItem(tx, ty);
            CCellEntity* cell = GetCell(tx, ty);
            if (!tiger || tiger->unitChar != CCrabItem::kUnitChar || !cell) continue;
            int nx, ny;
            if (!NextPathCell(cell->pathChar, tx, ty, nx, ny)) continue;
            // Starts directly ahead of the tiger: a gap further along the path is reserved only
            // when the cells before it are free too.
            if (GetCell(nx, ny) && !GetItem(nx, ny) && !GetStone(nx, ny)) {
                ReservePath(nx, ny);
                return;
            }
        }
    }
}

void CReplaceField::StepTiger() {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            CItemEntity* tiger = GetItem(x, y);
            if (!tiger || tiger->unitChar != CCrabItem::kUnitChar || tiger->moveAnimation) continue;
            // The first idle tiger is the only one handled in this update.
            CCellEntity* cell = GetCell(x, y);
            int nx, ny;
            if (!cell || !NextPathCell(cell->pathChar, x, y, nx, ny)) return;
            CItemEntity* ahead = GetItem(nx, ny);
            if (GetCell(nx, ny) && !ahead && !GetStone(nx, ny)) {
                // Must come before the grid changes: ReservePath stops at an occupied cell and
                // would reserve nothing once the tiger is entered at (nx, ny).
                ReservePath(nx, ny);
                tiger->Move(cell->pathChar);
                // A step changes only the grid; tigerX and tigerY go on naming the start cell,
                // which the trail and the path shapes use.
                pieces.At(x, y) = nullptr;
                pieces.At(nx, ny) = tiger;
                cell->reserved = false;
            } else if (ahead && ahead->unitChar == CAimItem::kUnitChar) {
                // With anything else in the way the tiger waits, and the next update tries again.
                OpenChest(nx, ny);
            }
            return;
        }
    }
}

void CReplaceField::OpenChest(int x, int y) {
    auto* chest = dynamic_cast<CAimItem*>(GetItem(x, y));
    if (!chest) return;
    // The contents are handed over before they are cleared below, and tigerDone ends the calls to
    // StepTiger, so the chest pays out once.
    AddWinning(chestContent, chest->GetAbsoluteX(), chest->GetAbsoluteY());
    chest->Open();
    ShakeStones();
    tigerDone = true;
    chestContent.clear();
}

void CReplaceField::ShakeStones() {
    for (CStoneEntity* stone : stones.cells)
        if (stone) stone->Shake();
}

void CReplaceField::StartTrail() {
    // Without a tiger it starts outside the grid, finds no path and stops at once.
    auto* trail = new CPathTrail(tigerX, tigerY);
    // Attaching makes the trail build its particles in OnAttached.
    trail->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(trail);
}

}  // namespace OrbinFramework
