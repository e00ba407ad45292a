#include "app/SFamilyMember.h"

#include "app/CGameData.h"
#include "app/FamilyRole.h"
#include "framework/hge/Conversions.h"

#include <tinyxml.h>

namespace OrbinFramework {

void SFamilyMember::WriteXml(TiXmlElement* element) const {
    element->SetAttribute("MemberFamily", GetGameData()->GetFamilyRoleName(role));
    element->SetAttribute("id", IntToString(id));
}

void SFamilyMember::ReadXml(const TiXmlElement* element) {
    if (!element) return;
    if (const char* r = element->Attribute("MemberFamily")) role = GetGameData()->GetFamilyRoleId(r);
    if (const char* i = element->Attribute("id")) id = StringToInt(i);
}

std::string SFamilyMember::GetRoleTextKey() const {
    switch (role) {
        case WIFE: return "TEXT_FAMILY_WIFE";
        case PARENT: return "TEXT_FAMILY_PARENT";
        case KINDER: return "TEXT_FAMILY_KINDER";
        default: return "TEXT_FAMILY_HUSBAND";
    }
}

}  // namespace OrbinFramework
