// One entry of a tribe member's family list: the relative's role and id.
#pragma once

#include <string>

class TiXmlElement;

namespace OrbinFramework {

struct SFamilyMember {
    // A FamilyRole.
    int role = 0;
    int id = 0;

    SFamilyMember() = default;
    SFamilyMember(int role_, int id_) : role(role_), id(id_) {}

    // Sets "MemberFamily" and "id" on the caller's element.
    void WriteXml(TiXmlElement* element) const;
    // False when the id cannot be read (reported): the link is to be left out.
    bool ReadXml(const TiXmlElement* element);
    // String-table key of the role's caption.
    std::string GetRoleTextKey() const;
};

}  // namespace OrbinFramework
