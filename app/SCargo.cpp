/*
 * Adds three whole-number goods to the food amounts of SFood and passes bulk operations on to that
 * food part. The two halves differ below zero: taking 8 Wood from 5 leaves -3, while the float
 * foods stop at 0.
 */
#include "app/SCargo.h"

#include "app/PlayerFileNumbers.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"

#include <algorithm>
#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

void SCargo::Clear() {
    Wood = Stones = Skines = 0;
    SFood::Clear();
}

void SCargo::AddWood(int amount) { Wood += amount; }
void SCargo::AddStones(int amount) { Stones += amount; }
void SCargo::AddSkins(int amount) { Skines += amount; }

void SCargo::Add(const SCargo& o) {
    AddWood(o.Wood);
    AddStones(o.Stones);
    AddSkins(o.Skines);
    // The SFood:: prefix is needed: a bare Add(o) would pick this method again and recurse without
    // end.
    SFood::Add(o);
}

void SCargo::Subtract(const SCargo& o) {
    AddWood(-o.Wood);
    AddStones(-o.Stones);
    AddSkins(-o.Skines);
    SFood::Subtract(o);
}

SCargo SCargo::operator-(const SCargo& other) const {
    SCargo result(*this);
    result.Subtract(other);
    return result;
}

void SCargo::ClampTo(const SCargo& limit) {
    Wood = std::min(Wood, limit.Wood);
    Stones = std::min(Stones, limit.Stones);
    Skines = std::min(Skines, limit.Skines);
    SFood::ClampTo(limit);
}

void SCargo::WriteXml(TiXmlElement* parent) const {
    TiXmlElement* cargo = new TiXmlElement("Cargo");
    parent->LinkEndChild(cargo);
    // A negative count is written as it stands, but the lower bound in ReadXml turns it into 0.
    AppendTextChild(cargo, "Wood", IntToString(Wood));
    AppendTextChild(cargo, "Stones", IntToString(Stones));
    AppendTextChild(cargo, "Skines", IntToString(Skines));
    SFood::WriteXml(cargo);
}

void SCargo::ReadXml(const TiXmlElement* cargo) {
    if (!cargo) return;
    ReadChildAmount(cargo, "Wood", 0, kMaxSavedCount, Wood);
    ReadChildAmount(cargo, "Stones", 0, kMaxSavedCount, Stones);
    ReadChildAmount(cargo, "Skines", 0, kMaxSavedCount, Skines);
    // Without a "Food" child the pointer is null and the food part stays as it was.
    SFood::ReadXml(cargo->FirstChildElement("Food"));
}

}  // namespace OrbinFramework
