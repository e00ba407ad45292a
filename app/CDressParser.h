// Nested reader of one dress or hair entry of a dress catalogue.
#pragma once

#include "app/SDressItem.h"
#include "framework/xml/XMLParser.h"

namespace OrbinFramework {

class CDressParser : public XMLParser {
public:
    // The item stays owned by the catalogue; the attributes are not used.
    CDressParser(SDressItem* item, XMLParser* parent, const XML_Char** atts);

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

private:
    SDressItem* m_item;
};

}  // namespace OrbinFramework
