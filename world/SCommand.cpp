/*
 * Builds an order for a place or a partner, runs down its wait, and moves its saved fields to and
 * from XML attributes. The started flag, countdown, retries and partner are not written, so a
 * loaded order keeps whatever the record held for them.
 */
#include "world/SCommand.h"

#include "app/PlayerFileNumbers.h"
#include "framework/hge/Conversions.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// What an order is and where it goes are its place: one that cannot be
// read leaves the order out. A missing one keeps the field.
template <typename T>
bool ReadField(const TiXmlElement* e, const char* name, T lo, T hi, T& field) {
    return !e->Attribute(name) || ReadPlace(e, name, lo, hi, field);
}

}  // namespace

SCommand::SCommand(int orderMode, int orderState, const hgeVector& orderTarget)
    : state(orderState), target(orderTarget), mode(orderMode) {}

// The target stays at its default of -1, -1.
SCommand::SCommand(int orderMode, int orderState, CHumanEntity* orderPartner)
    : state(orderState), mode(orderMode), partner(orderPartner) {}

void SCommand::CountDown(float dt) {
    countdown -= dt;
    // Exactly 0 does not count yet. With 0.25 left and dt 0.5 the result is -0.25, reset to 0 with
    // one retry; unless the timer is set again, each later call with a positive dt adds another.
    if (countdown < 0.0f) {
        countdown = 0.0f;
        ++retries;
    }
}

void SCommand::WriteXml(TiXmlElement* e) const {
    if (!e) return;
    e->SetAttribute("HumanState", IntToString(state));
    e->SetAttribute("pos_x", FloatToString(target.x));
    e->SetAttribute("pos_y", FloatToString(target.y));
    e->SetAttribute("cell_x", FloatToString(cell.x));
    e->SetAttribute("cell_y", FloatToString(cell.y));
    e->SetAttribute("State", IntToString(mode));
    e->SetAttribute("approach_x", FloatToString(approach.x));
    e->SetAttribute("approach_y", FloatToString(approach.y));
}

bool SCommand::ReadXml(const TiXmlElement* e) {
    if (!e) return false;
    // Reading stops at the first bad value, and fields read before it keep their new values.
    return ReadField(e, "HumanState", 0, static_cast<int>(NONE_STATE), state) &&
           ReadField(e, "pos_x", -kMaxSavedPosition, kMaxSavedPosition, target.x) &&
           ReadField(e, "pos_y", -kMaxSavedPosition, kMaxSavedPosition, target.y) &&
           ReadField(e, "cell_x", -kMaxSavedPosition, kMaxSavedPosition, cell.x) &&
           ReadField(e, "cell_y", -kMaxSavedPosition, kMaxSavedPosition, cell.y) && ReadField(e, "State", 0, 1, mode) &&
           ReadField(e, "approach_x", -kMaxSavedPosition, kMaxSavedPosition, approach.x) &&
           ReadField(e, "approach_y", -kMaxSavedPosition, kMaxSavedPosition, approach.y);
}

}  // namespace OrbinFramework
