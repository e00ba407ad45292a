#pragma once

#include "framework/xml/XMLParser.h"
#include "minigames/match3/SStoneType.h"

namespace OrbinFramework {

// Nested reader of one "stone": "char", "texture", "key", "dkey", "content".
class CStoneParser : public XMLParser {
public:
    // The type stays owned by the field's stone list.
    CStoneParser(SStoneType* target, XMLParser* parent);

    void EndElement(const XML_Char* name) override;

    SStoneType* stone;
};

}  // namespace OrbinFramework
