#include "app/XmlChildText.h"

#include "app/RangeCheckedNumber.h"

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

bool ReadChildIntInRange(const TiXmlElement* parent, const char* name, int lo, int hi, int& value) {
    std::string text;
    if (!ReadChildText(parent, name, text)) return true;
    int read = 0;
    if (!ReadIntInRange(text.c_str(), read) || read < lo || read > hi) return false;
    value = read;
    return true;
}

TiXmlElement* AppendTextChild(TiXmlElement* parent, const char* name, const std::string& text) {
    TiXmlElement* child = new TiXmlElement(name);
    if (!text.empty()) child->LinkEndChild(new TiXmlText(text));
    parent->LinkEndChild(child);
    return child;
}

}  // namespace OrbinFramework
