#include "app/CMapParser.h"

#include "app/CUniqueObjectParser.h"

#include <cstring>

namespace OrbinFramework {

CMapParser::~CMapParser() {
    // The nesting base deletes the open reader after this body has run; it
    // must not hand over a description whose end tag was never read.
    if (m_openUnit) m_openUnit->Abandon();
}

void CMapParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    if (std::strcmp(name, "unit") == 0) m_openUnit = new CUniqueObjectParser(this, atts);
}

void CMapParser::UnitDone(CUniqueObjectParser* unit) {
    if (m_openUnit == unit) m_openUnit = nullptr;
}

}  // namespace OrbinFramework
