#include "app/XmlChildText.h"

#include <tinyxml.h>

namespace OrbinFramework {

bool ReadChildText(const TiXmlElement* parent, const char* name, std::string& text) {
    if (!parent) return false;
    const TiXmlElement* child = parent->FirstChildElement(name);
    if (!child) return false;
    const char* value = child->GetText();
    text = value ? value : "";
    return true;
}

TiXmlElement* AppendTextChild(TiXmlElement* parent, const char* name, const std::string& text) {
    TiXmlElement* child = new TiXmlElement(name);
    if (!text.empty()) child->LinkEndChild(new TiXmlText(text));
    parent->LinkEndChild(child);
    return child;
}

}  // namespace OrbinFramework
