/*
 * Flies the pterodactyl from edge to edge under one order at a time and sends it to a nest when
 * one can be found. Update first clears a finished flight, which marks the order as not started,
 * then runs the order. An order that has not started and whose target is the present cell counts
 * as arrived and picks the next one; otherwise a flight begins. The cell jumps to the target at
 * take-off while the screen position catches up, so the started flag is what tells flying from
 * arrived.
 */
#include "objects/CPterodactylEntity.h"

#include "app/HumanState.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "objects/CNestPterodactlyEntity.h"
#include "platform/hge/hge.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Returns an entity even when the animation is missing, so the constructor can place and colour it
// without a null check.
CAnimEntity* FlyingCopy(CEngine* engine, CEntity* parent) {
    auto* anim = new CAnimEntity;
    hgeAnimation* source =
        engine && engine->resources ? engine->resources->GetAnimation("PterodactylAnimFly") : nullptr;
    if (source) {
        anim->SetAnimationCopy(*source);
        anim->animation->Play();
    }
    anim->AttachTo(parent);
    AddToManager(engine, anim);
    return anim;
}

// A position or facing; one that cannot be read leaves the pterodactyl out.
bool ReadValue(const TiXmlElement* e, const char* name, float& value) {
    return ReadPlace(e, name, -kMaxSavedPosition, kMaxSavedPosition, value);
}

// Exact comparison is enough, because FlyTo sets the cell from the very target it is later
// compared with.
bool SameCell(const hgeVector& a, const hgeVector& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

CPterodactylEntity::CPterodactylEntity() {
    SetOrder(1000.0f);
    body = FlyingCopy(engine, this);
    body->SetPosition(0.0f, -70.0f);
    // The shadow stays on the pterodactyl's own point, below the body.
    shadow = FlyingCopy(engine, body);
    shadow->SetPosition(0.0f, 70.0f);
    shadow->SetOrder(-50.0f);
    shadow->colour = 0x70000000;
    shadow->SetScaleX(0.8f);
}

// The orders are plain pointers owned here, so they are freed by hand.
CPterodactylEntity::~CPterodactylEntity() { ClearCommands(); }

// Without an engine it returns the lower bound: the row is then 0 and the cry is never played.
int CPterodactylEntity::Random(int from, int to) const {
    return engine && engine->hge ? engine->hge->Random_Int(from, to) : from;
}

// Replaces the present order and frees it, so a reference to the old front is dead after this
// call.
void CPterodactylEntity::AddCommand(const SCommand& order) {
    ClearCommands();
    commands.push_back(new SCommand(order));
}

void CPterodactylEntity::ClearCommands() {
    for (SCommand* c : commands) delete c;
    commands.clear();
}

// Looks through all the world's pterodactyls, this one included, so a new nest trip waits until
// nobody is on one.
bool CPterodactylEntity::AnyHasCommand(int state) const {
    if (!world) return false;
    for (const CPterodactylEntity* p : world->pterodactyls)
        for (const SCommand* c : p->commands)
            if (c->state == state) return true;
    return false;
}

void CPterodactylEntity::FlyTo(const hgeVector& target) {
    if (flight) return;
    // Compares with the old cell, so it must come before SetCell. Scale 1 faces west, -1 east.
    SetScaleX(target.x < cell.x ? 1.0f : -1.0f);
    // The cell moves first because the flight's target is computed from it in the next steps.
    CObject::SetCell(target);
    flight = new CTMovEffector;
    flight->AttachTo(this);
    flight->target = GetCellPixelPosition();
    flight->speed = kSpeed;
    flight->active = true;
    AddToManager(engine, flight);
}

// Between the edges it goes on the way it faces, on the same row. At an edge it heads for the
// opposite one on a random row: row 3 puts it at y 60 before the flight starts.
void CPterodactylEntity::StartNextPass() {
    hgeVector next(hscale > 0.0f ? kWestEnd : kEastEnd, cell.y);
    if (cell.x == kEastEnd || cell.x == kWestEnd) {
        // Beyond the far edge it turns back on a new row.
        const int row = Random(0, kLastRow);
        next = hgeVector(cell.x == kEastEnd ? kWestEnd : kEastEnd, float(row));
        SetY(float(row) * 20.0f);
    }
    AddCommand(SCommand(0, WALK_STATE, next));
}

bool CPterodactylEntity::SeekNest() {
    if (!world || !world->net || AnyHasCommand(LAY_EGG_STATE)) return false;
    hgeVector nest;
    if (!world->net->FindNearestPterodactylNest(cell, nest)) return false;
    AddCommand(SCommand(0, LAY_EGG_STATE, nest));
    return true;
}

void CPterodactylEntity::FlightStep() {
    if (!flight || flight->active) return;
    flight->Kill();
    flight = nullptr;
    // Wakes the order for RunOrder, which would otherwise skip it for good and leave the
    // pterodactyl hanging.
    if (!commands.empty()) commands.front()->started = false;
}

void CPterodactylEntity::RunOrder() {
    if (commands.empty() || commands.front()->started) return;
    SCommand& order = *commands.front();
    // Copied, since the arrival branches replace the order and free what the reference points to.
    const hgeVector target = order.target;
    if (order.state == WALK_STATE) {
        if (SameCell(cell, target)) {
            // A nest is looked for on each arrival of a walk. The new order takes off at the next
            // Update, since this call returns.
            if (!SeekNest()) StartNextPass();
            return;
        }
    } else if (order.state == LAY_EGG_STATE) {
        if (SameCell(cell, target)) {
            // A nest gone meanwhile (a hand-made file): on without gold.
            CObject* o = world ? world->GetObjectAt(int(target.x), int(target.y)) : nullptr;
            if (auto* nest = dynamic_cast<CNestPterodactlyEntity*>(o)) nest->PutGold(true);
            StartNextPass();
            return;
        }
        // Moves to the nest's row before take-off: row 4 gives y 80.
        SetY(target.y * 20.0f);
    } else {
        return;
    }
    FlyTo(target);
    order.started = true;
}

void CPterodactylEntity::Update(float dt) {
    CObject::Update(dt);
    FlightStep();
    RunOrder();
    // 39 of the 1000 values pass, about a 4% chance per Update, so the cry depends on the update
    // rate and not on dt.
    if (world && Random(0, 999) > 960) {
        CSoundTrack* track = engine && engine->audio ? engine->audio->GetSound("Pterodactyl") : nullptr;
        if (track) world->PlayObjectSound(track, this);
    }
}

// In flight the saved cell is already the destination, while the screen position is where the
// pterodactyl is now. The kind of order is not written.
bool CPterodactylEntity::Save(TiXmlElement* parent) {
    if (!parent) return false;
    auto* e = new TiXmlElement("ptero");
    e->SetAttribute("scr_x", FloatToString(GetAbsoluteX()));
    e->SetAttribute("scr_y", FloatToString(GetAbsoluteY()));
    e->SetAttribute("pos_map_x", FloatToString(cell.x));
    e->SetAttribute("pos_map_y", FloatToString(cell.y));
    e->SetAttribute("scaleX", FloatToString(hscale));
    parent->LinkEndChild(e);
    return true;
}

bool CPterodactylEntity::Load(const TiXmlElement* element) {
    float sx = 0, sy = 0, mx = 0, my = 0, facing = 0;
    // Reads every value before changing anything, so a failed load leaves the pterodactyl as it
    // was.
    if (!element || !ReadValue(element, "scr_x", sx) || !ReadValue(element, "scr_y", sy) ||
        !ReadValue(element, "pos_map_x", mx) || !ReadValue(element, "pos_map_y", my) ||
        !ReadValue(element, "scaleX", facing))
        return false;
    SetAbsolutePosition(sx, sy);
    // A saved nest trip comes back as a plain walk to the nest's cell; on arrival the usual search
    // can choose a nest again.
    AddCommand(SCommand(0, WALK_STATE, hgeVector(mx, my)));
    RunOrder();
    // Set last, because the take-off in RunOrder turns the pterodactyl by comparing the target
    // with its cell from before the load.
    SetScaleX(facing);
    return true;
}

}  // namespace OrbinFramework
