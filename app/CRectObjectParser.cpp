/*
 * Fills the texture rectangle of a description owned elsewhere, one number at each closing tag.
 */
#include "app/CRectObjectParser.h"

#include <cstdlib>
#include <cstring>

namespace OrbinFramework {

CRectObjectParser::CRectObjectParser(SObjectDescription* description, XMLParser* parent,
                                     const XML_Char** /*atts*/)
    : XMLParser(parent), m_description(description) {}

void CRectObjectParser::EndElement(const XML_Char* name) {
    hgeRect& r = m_description->textureRect;
    // Text that does not start with a number gives 0.
    float value = std::strtof(m_text, nullptr);
    // Width and height go into x2 and y2 unadded: x 10 with width 32 leaves x2 at 32, not 42.
    if (std::strcmp(name, "x") == 0) r.x1 = value;
    else if (std::strcmp(name, "y") == 0) r.y1 = value;
    else if (std::strcmp(name, "width") == 0) r.x2 = value;
    else if (std::strcmp(name, "height") == 0) r.y2 = value;
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
