#include "app/XmlChildText.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// The text as the parser reads the file back: it drops blanks at either end
// and makes a run of blanks one. The printer writes every other control
// character as a reference, which reads back as it was. A blank kept would
// come back changed and fail the file's checksum at the next start.
std::string AsReadBack(const std::string& text) {
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (c == ' ') {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += c;
    }
    return out;
}

}  // namespace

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
    const std::string written = AsReadBack(text);
    if (!written.empty()) child->LinkEndChild(new TiXmlText(written));
    parent->LinkEndChild(child);
    return child;
}

}  // namespace OrbinFramework
