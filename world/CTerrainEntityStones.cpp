/*
 * Looks after the precious stones lying on an island: adding, finding and removing them, tracking
 * which of a totem's stones are found, and moving stones out from under objects. A stone is held
 * in preciousStones and also handed to the entity manager, so removal kills the entity and drops
 * it from the list as well. For covered stones, MoveCoveredStonesOut tests each lying stone with
 * IsStoneCoveredAt, lets FindOpenStoneSpot search nearby cells and places the stone there. The
 * cover test works by moving the mouse, because it reuses the objects' own hit test.
 */
#include "world/CTerrainEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CReachMap.h"
#include "world/CScopedMouse.h"

#include <algorithm>
#include <vector>

namespace OrbinFramework {

CPuzzlePartEntity* CTerrainEntity::AddPreciousStone(const std::string& texture, const hgeVector& centre, bool found,
                                                    bool taken, int totem) {
    // A totem's stone is known by its texture, so a second one with the same texture is refused
    // with nullptr, whichever totem the first belongs to. With totem 0 or below, repeats are
    // allowed.
    if (totem > 0)
        for (const CPuzzlePartEntity* stone : preciousStones)
            if (stone->GetTexture() == texture) return nullptr;
    auto* stone = new CPuzzlePartEntity;
    stone->AttachTo(this);
    stone->world = this;
    stone->SetTexture(texture);
    stone->found = found;
    stone->taken = taken;
    stone->totem = totem;
    stone->SetCentre(centre);
    AddToManager(stone);
    preciousStones.push_back(stone);
    return stone;
}

CPuzzlePartEntity* CTerrainEntity::FindPreciousStoneAt(const hgeVector& at) const {
    for (CPuzzlePartEntity* stone : preciousStones)
        if (stone->IsLyingAt(at)) return stone;
    return nullptr;
}

CPuzzlePartEntity* CTerrainEntity::FindTakenPreciousStone() const {
    for (CPuzzlePartEntity* stone : preciousStones)
        if (stone->taken) return stone;
    return nullptr;
}

void CTerrainEntity::RemovePreciousStoneAt(const hgeVector& centre) {
    // The centre must match exactly, so pass the stone's own value and not one worked out anew.
    // One stone at most is removed per call.
    for (auto it = preciousStones.begin(); it != preciousStones.end(); ++it)
        if ((*it)->centre == centre) {
            (*it)->Kill();
            preciousStones.erase(it);
            return;
        }
}

void CTerrainEntity::RemovePreciousStonesOfTotem(int totem) {
    // Killing has to come first, as remove_if leaves no usable pointers behind the kept ones. The
    // second pass still reads totem from killed stones, so it relies on Kill not freeing them at
    // once.
    for (CPuzzlePartEntity* stone : preciousStones)
        if (stone->totem == totem) stone->Kill();
    preciousStones.erase(std::remove_if(preciousStones.begin(), preciousStones.end(),
                                        [totem](const CPuzzlePartEntity* s) { return s->totem == totem; }),
                         preciousStones.end());
}

// Also true when the list holds no stone of this totem, so a true result does not prove that there
// are any.
bool CTerrainEntity::AreTotemStonesFound(int totem) const {
    for (const CPuzzlePartEntity* stone : preciousStones)
        if (stone->totem == totem && !stone->found) return false;
    return true;
}

void CTerrainEntity::OpenPreciousStones(int totem) {
    int k = 1;
    for (CPuzzlePartEntity* stone : preciousStones) {
        if (stone->totem != totem || stone->found) continue;
        // Each stone still to be found starts 100 later than the one before. Found ones do not use
        // up a step: if the second of three is found, the first gets 100 and the third 200.
        stone->StartShowTimer(static_cast<float>(k) * 100.0f, 0.0f);
        ++k;
    }
}

bool CTerrainEntity::IsStoneCoveredAt(const CPuzzlePartEntity& stone, const hgeVector& cell, CObject* only) {
    // The stone's picture as it would lie there.
    const float px = GetAbsoluteX() + cell.x * kCellSize, py = GetAbsoluteY() + cell.y * kCellSize;
    // One cell serves as the box when the stone has no sprite; otherwise the sprite's scaled
    // bounds replace it.
    hgeRect box(px, py, px + kCellSize, py + kCellSize);
    if (stone.sprite) stone.sprite->GetBoundingBoxEx(px, py, 0.0f, stone.hscale, stone.vscale, &box);
    const float cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
    // A quarter of the size puts the outer probes halfway between centre and corners. For a box
    // from 100 to 140 the probes lie at x 110, 120 and 130, so an object touching just the rim
    // does not count.
    const float qx = (box.x2 - box.x1) / 4, qy = (box.y2 - box.y1) / 4;
    const hgeVector probes[] = {{cx, cy}, {cx - qx, cy - qy}, {cx + qx, cy - qy}, {cx - qx, cy + qy}, {cx + qx, cy + qy}};
    // The click's own test. Any picture counts, whichever is drawn on top:
    // over the stone it takes the click, under it the stone seems to lie
    // on the building's roof, half crossed by its parts.
    CScopedMouse mouse(engine, probes[0]);
    for (const hgeVector& p : probes) {
        mouse.MoveTo(p);
        for (CObject* o : objects)
            if ((!only || o == only) && o->IsMouseOver()) return true;
    }
    return false;
}

bool CTerrainEntity::FindOpenStoneSpot(const CPuzzlePartEntity& stone, const hgeVector& from, hgeVector& spot) {
    const int reachCells = 2 * CPuzzlePartEntity::kSearchReach;
    const int a = static_cast<int>(from.x), b = static_cast<int>(from.y);
    std::vector<hgeVector> near;
    // The square is cut off at the grid's edges: with from.x at 2 and a reach of 6, i runs from 0
    // to 8 and not from -4.
    for (int i = std::max(a - reachCells, 0); i <= std::min(a + reachCells, GetColumns() - 1); ++i)
        for (int j = std::max(b - reachCells, 0); j <= std::min(b + reachCells, GetRows() - 1); ++j)
            near.emplace_back(float(i), float(j));
    // The squared distance is enough for sorting and saves the root.
    const auto distance = [&](const hgeVector& c) { return (c.x - a) * (c.x - a) + (c.y - b) * (c.y - b); };
    // Stable sorting keeps equally near cells in scan order, so the same map gives the same spot.
    // Among the four direct neighbours, the one with the smaller x comes first.
    std::stable_sort(near.begin(), near.end(),
                     [&](const hgeVector& p, const hgeVector& q) { return distance(p) < distance(q); });
    const CHumanEntity* shaman = FindShaman();
    CReachMap reach;
    // Without a shaman, or when the map cannot be built, reach is not tested and any free,
    // uncovered cell will do.
    const bool reachKnown = shaman && reach.Build(*this, shaman->cell);
    for (const hgeVector& c : near) {
        if (!IsAreaFree(static_cast<int>(c.x), static_cast<int>(c.y))) continue;
        if (reachKnown && !reach.Reaches(c)) continue;
        // Tested last, since it may ask every object five times. No object is singled out, so the
        // spot must be clear of all of them.
        if (IsStoneCoveredAt(stone, c)) continue;
        spot = c;
        return true;
    }
    return false;
}

// With an object given, only stones under that one are moved; with null, any object counts.
// Hidden, found and taken stones stay untouched, and so does a covered stone for which no open
// spot exists.
void CTerrainEntity::MoveCoveredStonesOut(CObject* only) {
    for (CPuzzlePartEntity* stone : preciousStones) {
        if (stone->IsHidden() || stone->found || stone->taken) continue;
        if (!IsStoneCoveredAt(*stone, stone->GetCell(), only)) continue;
        hgeVector spot;
        if (FindOpenStoneSpot(*stone, stone->GetCell(), spot)) stone->Place(spot);
    }
}

}  // namespace OrbinFramework
