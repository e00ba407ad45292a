// Top-level reader of a dress catalogue: dresses, hair styles and body
// colours offered to one sex, appended to the caller's lists in file order.
#pragma once

#include "app/SDressItem.h"
#include "framework/xml/XMLParser.h"

#include <cstdint>
#include <vector>

namespace OrbinFramework {

class CDressCodeParser : public XMLParser {
public:
    CDressCodeParser(std::vector<SDressItem*>* dress, std::vector<SDressItem*>* hair,
                     std::vector<uint32_t>* bodyColours);

    void StartElement(const XML_Char* name, const XML_Char** atts) override;

    // 0xAARRGGBB from the first four attribute values (names ignored); a
    // missing value counts as 0.
    static uint32_t PackColour(const XML_Char** atts);

private:
    std::vector<SDressItem*>* m_dress;
    std::vector<SDressItem*>* m_hair;
    std::vector<uint32_t>* m_bodyColours;
};

}  // namespace OrbinFramework
