/*
 * Stores a family link as two attributes, the role by its game-data name and the relative's id as
 * a number, and maps the role to a caption key.
 */
#include "app/SFamilyMember.h"

#include "app/CGameData.h"
#include "app/FamilyRole.h"
#include "app/PlayerFileNumbers.h"
#include "framework/hge/Conversions.h"

#include <climits>
#include <tinyxml.h>

namespace OrbinFramework {

void SFamilyMember::WriteXml(TiXmlElement* element) const {
    element->SetAttribute("MemberFamily", GetGameData()->GetFamilyRoleName(role));
    element->SetAttribute("id", IntToString(id));
}

bool SFamilyMember::ReadXml(const TiXmlElement* element) {
    if (!element) return false;
    // A missing role keeps the value already there. The role is set even when a bad id then makes
    // the method return false.
    if (const char* r = element->Attribute("MemberFamily")) role = GetGameData()->GetFamilyRoleId(r);
    // The id names the other member: a link without one is left out.
    return !element->Attribute("id") || ReadPlace(element, "id", INT_MIN, INT_MAX, id);
}

std::string SFamilyMember::GetRoleTextKey() const {
    switch (role) {
        case WIFE: return "TEXT_FAMILY_WIFE";
        case PARENT: return "TEXT_FAMILY_PARENT";
        case KINDER: return "TEXT_FAMILY_KINDER";
        // A role number outside the cases above also gets the husband's caption.
        default: return "TEXT_FAMILY_HUSBAND";
    }
}

}  // namespace OrbinFramework
