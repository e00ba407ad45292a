// Nested reader of a description's "texture_rect": x, y, width and height.
#pragma once

#include "app/SObjectDescription.h"
#include "framework/xml/XMLParser.h"

namespace OrbinFramework {

class CRectObjectParser : public XMLParser {
public:
    // The description belongs to the parent reader; the attributes are not used.
    CRectObjectParser(SObjectDescription* description, XMLParser* parent, const XML_Char** atts);

    void EndElement(const XML_Char* name) override;

private:
    SObjectDescription* m_description;
};

}  // namespace OrbinFramework
