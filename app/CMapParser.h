// Top-level reader of an object-description file: every "unit" becomes one
// description appended to the game data's list.
#pragma once

#include "framework/xml/XMLParser.h"

namespace OrbinFramework {

class CUniqueObjectParser;

class CMapParser : public XMLParser {
public:
    CMapParser() = default;
    // A unit still open here (the file broke off inside it) is dropped.
    ~CMapParser() override;

    void StartElement(const XML_Char* name, const XML_Char** atts) override;

    // Called by the unit reader when it finishes.
    void UnitDone(CUniqueObjectParser* unit);

private:
    CUniqueObjectParser* m_openUnit = nullptr;
};

}  // namespace OrbinFramework
