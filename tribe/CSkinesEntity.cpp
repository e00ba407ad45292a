/*
 * A repeating timer calls OnTimer, which moves the skin when it is out of view. MoveToRandomCell
 * looks for a suitable cell and SetCell puts the skin there; Load goes through SetCell as well, so
 * cell and pixel position stay in step.
 */
#include "tribe/CSkinesEntity.h"

#include "app/CLoadRepairs.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/Conversions.h"
#include "objects/CStableEntity.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"

#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

CSkinesEntity::CSkinesEntity() {
    SetLayer(10.0f);
    SetSprite("SkinsMap");
    moveTimer = new CTimer(kTimerId, this);
    moveTimer->AttachTo(this);
    moveTimer->playMode = 4;
    moveTimer->AddEvent(kMoveEvent, kMoveSeconds);
    moveTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(moveTimer);
}

CSkinesEntity::~CSkinesEntity() = default;

int CSkinesEntity::GetType() const { return SKINS; }

void CSkinesEntity::SetCell(const hgeVector& c) {
    cell = c;
    // Cell (5, 3) becomes pixel (100, 60). A parked skin is shown like any other, but at (-2000,
    // -2000).
    SetPosition(c.x * 20.0f, c.y * 20.0f);
    hidden = false;
    UpdateRenderList();
}

void CSkinesEntity::MoveToRandomCell() {
    if (!world || !world->net) return;
    CHumanEntity* shaman = world->FindShaman();
    // Reachability is measured from the shaman, so without one the skin stays where it is.
    if (!shaman) return;
    HGE* hge = engine ? engine->hge : nullptr;
    const int w = world->GetColumns();
    const int h = world->GetRows();
    CStableEntity* stable = world->stable;
    // The count drops before the test, so it runs from 49 down to 1: exactly kTries passes.
    for (int tries = kTries + 1; --tries > 0;) {
        // Random_Int includes both ends, hence w - 1.
        const int x = hge ? hge->Random_Int(0, w - 1) : 0;
        const int y = hge ? hge->Random_Int(0, h - 1) : 0;
        // The cheap tests first: each reachability test is a full wave.
        if (!world->IsAreaFree(x, y)) continue;
        const hgeVector at{float(x), float(y)};
        if (world->IsPointOnScreen(at * 20.0f)) continue;
        if (stable && stable->IsInside(at)) continue;
        if (!world->net->IsReachable(at, shaman->GetCell())) continue;
        SetCell(at);
        return;
    }
    SetCell(hgeVector(kParked, kParked));
}

void CSkinesEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId != kTimerId || eventId != kMoveEvent || !world) return;
    // A parked skin lies out of view too, so each timer event gives it another try.
    if (!world->IsPointOnScreen(cell * 20.0f)) MoveToRandomCell();
}

bool CSkinesEntity::Save(TiXmlElement* parent) {
    if (!parent) return false;
    auto* e = new TiXmlElement("skin");
    e->SetAttribute("x", IntToString(static_cast<int>(cell.x)));
    e->SetAttribute("y", IntToString(static_cast<int>(cell.y)));
    parent->LinkEndChild(e);
    return true;
}

bool CSkinesEntity::Load(const TiXmlElement* element) {
    const char* x = element ? element->Attribute("x") : nullptr;
    const char* y = element ? element->Attribute("y") : nullptr;
    // Starts from the current cell, which is what a missing attribute is meant to keep.
    double fx = cell.x, fy = cell.y;
    // The game places skins itself: a cell that cannot be read parks the
    // skin rather than leave it out.
    const NumberText readX = ParseNumber(x, -kMaxSavedPosition, kMaxSavedPosition, false, fx);
    const NumberText readY = ParseNumber(y, -kMaxSavedPosition, kMaxSavedPosition, false, fy);
    // One unusable coordinate parks the skin on both axes, so a good x is not paired with a
    // made-up y.
    if ((readX != NumberText::Good && readX != NumberText::Missing) ||
        (readY != NumberText::Good && readY != NumberText::Missing)) {
        CLoadRepairs::Report("Skin at " + QuotedForLog(x ? x : "") + ", " + QuotedForLog(y ? y : "") + " not usable: parked");
        fx = fy = kParked;
    }
    // Cut to whole cells, as Save does: 12.7 becomes 12.
    SetCell(hgeVector(float(static_cast<int>(fx)), float(static_cast<int>(fy))));
    return true;
}

}  // namespace OrbinFramework
