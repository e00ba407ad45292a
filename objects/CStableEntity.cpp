/*
 * Builds the pen from three child entities and keeps the gate's map cells and the bar's angle in
 * step with one flag, barrierOpen. SetBarrier changes the flag and the cells at once; Update then
 * sees that the bar's angle disagrees and runs a swing. The cells come from a single footprint
 * scan that needs a world, so it is started by the constructor or by a later BindStableToWorld.
 * Mouse, type and save calls are shared out among the stable, the decoy and the nest.
 */
#include "objects/CStableEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeSprite.h"
#include "objects/CLassoEntity.h"
#include "objects/CNestEntity.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

const hgeVector kBarrierAt(-267.0f, 302.0f);
const hgeVector kDecoyAt(-280.0f, 290.0f);
const hgeVector kNestAt(-200.0f, 100.0f);

// The decoy's and the nest's order: the stable's less this (a child's order
// adds to its parent's, as for the bar).
constexpr float kPartOrderBelow = 1.5f;

}  // namespace

CStableEntity::CStableEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    // A cell is 20 pixels wide: position (400, 600) gives cell (20, 30).
    const hgeVector anchor = position * (1.0f / 20.0f);
    cell = anchor;
    barrier = new CSpriteEntity;
    if (hgeSprite* s = LookupSprite(engine, "StableBarrier")) barrier->SetSpriteCopy(*s);
    barrier->SetPosition(kBarrierAt.x, kBarrierAt.y);
    // Children's orders add to the stable's own, as with the palm's leaves.
    barrier->SetOrder(objectOrder + 0.8f);
    barrier->AttachTo(this);
    AddToManager(engine, barrier);

    decoy = new CLassoEntity;
    decoy->AttachTo(this);
    decoy->SetOrder(objectOrder - kPartOrderBelow);
    decoy->SetPosition(kDecoyAt.x, kDecoyAt.y);
    decoy->SetCell(anchor);
    AddToManager(engine, decoy);

    nest = new CNestEntity;
    nest->AttachTo(this);
    nest->SetOrder(objectOrder - kPartOrderBelow);
    nest->SetPosition(kNestAt.x, kNestAt.y);
    nest->SetCell(anchor);
    AddToManager(engine, nest);

    // Without a world there are no barrier cells yet, so the SetBarrier call below sets only the
    // flag.
    if (world) BindStableToWorld(*world);
    SetBarrier(true);
}

CStableEntity::~CStableEntity() = default;

void CStableEntity::BindStableToWorld(CTerrainEntity& terrain) {
    world = &terrain;
    decoy->world = &terrain;
    nest->world = &terrain;
    // A second call still passes the new world to the parts, but must not scan again: the cells
    // would be appended twice.
    if (scanned) return;
    scanned = true;
    ScanFootprint();
    if (GetGameData()->GetCurrentPlayer() && description && description->type == STABLE)
        if (SLevelProgress* progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_ANIMALS))
            progress->open = true;
}

// Rows of the field run along x and columns along y, counted from the first footprint cell. With
// the stable at (20, 30) and that first cell at row 1, column 2, the letter at row 3, column 4
// lands on (22, 32). Cells off the grid are dropped.
void CStableEntity::ScanFootprint() {
    if (!description || !world) return;
    float xr, xc;
    description->FindFirstFootprintCell(xr, xc);
    for (unsigned r = 0; r < description->field.size(); ++r) {
        const std::string& row = description->field[r];
        for (unsigned c = 0; c < row.size(); ++c) {
            const hgeVector at(cell.x - xr + float(r), cell.y - xc + float(c));
            if (!world->IsCellInGrid(int(at.x), int(at.y))) continue;
            if (row[c] == 'B') barrierCells.push_back(at);
            else if (row[c] == 'P') penCells.push_back(at);
        }
    }
}

void CStableEntity::SetBarrier(bool open) {
    if (world)
        for (const hgeVector& c : barrierCells) world->SetCellType(c, open ? NONE : IMPASSABILITY);
    barrierOpen = open;
}

// Compares floats exactly, so a position a fraction off a scanned cell counts as outside.
bool CStableEntity::IsInside(const hgeVector& c) const {
    for (const hgeVector& p : penCells)
        if (p.x == c.x && p.y == c.y) return true;
    return false;
}

bool CStableEntity::IsHumanInside() const {
    if (!world) return false;
    for (CHumanEntity* human : world->humans)
        if (human && IsInside(human->GetCell())) return true;
    return false;
}

// Overwrites the swing pointer, so call it only while that is null.
void CStableEntity::StartSwing(float from, float to) {
    swing = new CAnimationEffector;
    swing->AttachTo(barrier);
    swing->playMode = 0;
    swing->AddKey(CAnimationEffector::TRACK_ANGLE, 0.0f, from);
    swing->AddKey(CAnimationEffector::TRACK_ANGLE, kSwingSeconds, to);
    swing->Start();
    AddToManager(engine, swing);
}

void CStableEntity::Update(float dt) {
    CObject::Update(dt);
    if (swing && swing->IsPaused()) {
        swing->Kill();
        swing = nullptr;
    }
    if (!swing) {
        const float angle = barrier->GetAbsoluteAngle();
        // Only the two exact end angles start a swing, so a finished one has to leave the bar on
        // its last key. The angle also stands for the bar's state: an open stable whose bar is
        // still at 0 swings to -1 here.
        if (barrierOpen && angle == 0.0f) StartSwing(0.0f, kOpenAngle);
        else if (!barrierOpen && angle == kOpenAngle) StartSwing(kOpenAngle, 0.0f);
    }
    // The arrows also scroll the island; the bar's order is not saved.
    if (HGE* hge = engine ? engine->hge : nullptr) {
        if (hge->Input_KeyDown(HGEK_UP)) barrier->SetOrder(barrier->order + 0.1f);
        if (hge->Input_KeyDown(HGEK_DOWN)) barrier->SetOrder(barrier->order - 0.1f);
    }
}

bool CStableEntity::IsMouseOver() {
    if (decoy->IsMouseOver()) return true;
    if (nest->CObject::IsMouseOver()) return true;
    return CObject::IsMouseOver();
}

void CStableEntity::StartBlink() {
    if (decoy->IsMouseOver()) decoy->StartBlink();
    if (nest->CObject::IsMouseOver()) nest->StartBlink();
    CObject::StartBlink();
}

// The answer follows the cursor and tests the decoy before the nest. Where the type must not
// depend on the mouse, read description->type, as BindStableToWorld does.
int CStableEntity::GetType() const {
    if (decoy->IsMouseOver()) return STABLE_LASSO;
    if (nest->CObject::IsMouseOver()) return STABLE_NEST;
    return STABLE;
}

bool CStableEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    auto* own = new TiXmlElement("stable");
    own->SetAttribute("state_barrier", BoolToString(barrierOpen));
    decoy->Save(own);
    nest->Save(own);
    element->LinkEndChild(own);
    return true;
}

bool CStableEntity::Load(const TiXmlElement* element) {
    CObject::Load(element);
    const TiXmlElement* own = element ? element->FirstChildElement("stable") : nullptr;
    if (!own) return true;
    const char* open = own->Attribute("state_barrier");
    // Rewrites the barrier cells as well as the flag. The bar's angle is not in the save; Update
    // swings it if needed.
    SetBarrier(open ? StringToBool(open) : true);
    decoy->Load(own);
    nest->Load(own);
    return true;
}

}  // namespace OrbinFramework
