#include "world/SCommand.h"

#include "framework/hge/Conversions.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

void ReadInt(const TiXmlElement* e, const char* name, int& field) {
    if (const char* text = e->Attribute(name)) field = StringToInt(text);
}

void ReadFloat(const TiXmlElement* e, const char* name, float& field) {
    if (const char* text = e->Attribute(name)) field = StringToFloat(text);
}

}  // namespace

SCommand::SCommand(int orderMode, int orderState, const hgeVector& orderTarget)
    : state(orderState), target(orderTarget), mode(orderMode) {}

SCommand::SCommand(int orderMode, int orderState, CHumanEntity* orderPartner)
    : state(orderState), mode(orderMode), partner(orderPartner) {}

void SCommand::CountDown(float dt) {
    countdown -= dt;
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

void SCommand::ReadXml(const TiXmlElement* e) {
    if (!e) return;
    ReadInt(e, "HumanState", state);
    ReadFloat(e, "pos_x", target.x);
    ReadFloat(e, "pos_y", target.y);
    ReadFloat(e, "cell_x", cell.x);
    ReadFloat(e, "cell_y", cell.y);
    ReadInt(e, "State", mode);
    ReadFloat(e, "approach_x", approach.x);
    ReadFloat(e, "approach_y", approach.y);
}

}  // namespace OrbinFramework
