/*
 * Copies the text of each closing tag into the unit type, with the rate converted to a number.
 */
#include "minigames/match3/CUnitParser.h"

#include "framework/hge/Conversions.h"

#include <cstring>

namespace OrbinFramework {

CUnitParser::CUnitParser(SUnitType* target, XMLParser* parent) : XMLParser(parent), unit(target) {}

void CUnitParser::EndElement(const XML_Char* name) {
    if (std::strcmp(name, "char") == 0)
        unit->unitChar = m_text[0];
    else if (std::strcmp(name, "texture") == 0)
        unit->texture = m_text;
    else if (std::strcmp(name, "rate") == 0)
        unit->rate = StringToFloat(m_text);
    // Runs for unknown tags too, once the text has been read.
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
