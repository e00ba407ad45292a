#pragma once

#include "framework/xml/XMLParser.h"
#include "minigames/match3/SUnitType.h"

namespace OrbinFramework {

// Nested reader of one "unit": "char", "texture" and "rate" in any order,
// the last of each counting.
class CUnitParser : public XMLParser {
public:
    // The type stays owned by the field's unit list.
    CUnitParser(SUnitType* target, XMLParser* parent);

    void EndElement(const XML_Char* name) override;

    SUnitType* unit;
};

}  // namespace OrbinFramework
