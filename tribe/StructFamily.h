// A tribe member's family links (role of the other, the other's id); a base
// of the member.
#pragma once

#include "app/SFamilyMember.h"

#include <vector>

class TiXmlElement;

namespace OrbinFramework {

struct StructFamily {
    void AddMember(const SFamilyMember& link) { members.push_back(link); }
    // The first link with the id; nothing when there is none.
    void RemoveMember(int id);
    void Clear() { members.clear(); }

    // Appends "family" with one "member" per link, in list order.
    void Save(TiXmlElement* parent) const;
    // Appends every "member" child of the first "family" child, in order.
    void Load(const TiXmlElement* parent);

    std::vector<SFamilyMember> members;
};

}  // namespace OrbinFramework
