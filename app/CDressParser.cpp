#include "app/CDressParser.h"

#include "app/CDressCodeParser.h"

#include <cstdlib>
#include <cstring>

namespace OrbinFramework {

CDressParser::CDressParser(SDressItem* item, XMLParser* parent, const XML_Char** /*atts*/)
    : XMLParser(parent), m_item(item) {}

void CDressParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    if (std::strcmp(name, "color_dress") == 0) m_item->colour = CDressCodeParser::PackColour(atts);
}

void CDressParser::EndElement(const XML_Char* name) {
    if (std::strcmp(name, "type") == 0)
        m_item->type = static_cast<int>(std::strtol(m_text, nullptr, 10));
    else if (std::strcmp(name, "correct") == 0)
        m_item->correct = m_text;
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
