// Nested reader of one "unit" of an object-description file. When the unit
// closes, its destructor appends the finished description to the game data.
#pragma once

#include "app/SObjectDescription.h"
#include "framework/xml/XMLParser.h"

namespace OrbinFramework {

class CMapParser;

class CUniqueObjectParser : public XMLParser {
public:
    // The attributes are not used.
    CUniqueObjectParser(CMapParser* parent, const XML_Char** atts);
    ~CUniqueObjectParser() override;

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    // The unit never closed: drop it instead of appending it.
    void Abandon() { m_abandoned = true; }

    // Footprint dimensions above this are refused as damaged data.
    static constexpr unsigned MaxFootprintSide = 1024;

private:
    SObjectDescription m_description;
    CMapParser* m_map;
    bool m_abandoned = false;
};

}  // namespace OrbinFramework
