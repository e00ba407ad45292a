/*
 * Keeps the links in a plain list and turns it into XML and back, each link reading and writing
 * its own element.
 */
#include "tribe/StructFamily.h"

#include <cstring>
#include <tinyxml.h>

namespace OrbinFramework {

// Returns right after erasing, because erase invalidates the iterator; a second link with the same
// id stays.
void StructFamily::RemoveMember(int id) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->id == id) {
            members.erase(it);
            return;
        }
    }
}

void StructFamily::Save(TiXmlElement* parent) const {
    TiXmlElement family("family");
    for (const SFamilyMember& link : members) {
        TiXmlElement member("member");
        link.WriteXml(&member);
        family.InsertEndChild(member);
    }
    parent->InsertEndChild(family);
}

// Does not clear first, so a second load doubles the list; a link that fails to read is skipped.
void StructFamily::Load(const TiXmlElement* parent) {
    const TiXmlElement* family = parent ? parent->FirstChildElement("family") : nullptr;
    if (!family) return;
    for (const TiXmlElement* e = family->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Value(), "member") != 0) continue;
        SFamilyMember link;
        if (link.ReadXml(e)) members.push_back(link);
    }
}

}  // namespace OrbinFramework
