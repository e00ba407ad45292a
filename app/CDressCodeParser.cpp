/*
 * Sorts the top-level elements of a dress catalogue: a dress or hair element adds a fresh item to
 * the caller's list and starts a nested CDressParser to fill it, while a body element becomes a
 * packed colour at once. CDressParser comes back to PackColour for an item's own colour.
 */
#include "app/CDressCodeParser.h"

#include "app/CDressParser.h"

#include <cstring>

namespace OrbinFramework {

namespace {

// Leading blanks skipped, digits only; no number gives 0. Larger values
// spill into the next byte, as the packing adds them.
uint32_t ReadDigits(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + uint32_t(*text - '0');
    return value;
}

}  // namespace

CDressCodeParser::CDressCodeParser(std::vector<SDressItem*>* dress, std::vector<SDressItem*>* hair,
                                   std::vector<uint32_t>* bodyColours)
    : m_dress(dress), m_hair(hair), m_bodyColours(bodyColours) {}

uint32_t CDressCodeParser::PackColour(const XML_Char** atts) {
    uint32_t parts[4] = {0, 0, 0, 0};
    // The array alternates names and values and ends with a null name, so a short list stops the
    // loop early. Values 255, 128, 0 and 64 give 0xFF800040.
    for (int i = 0; i < 4 && atts && atts[2 * i]; ++i) parts[i] = ReadDigits(atts[2 * i + 1]);
    return (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
}

void CDressCodeParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    std::vector<SDressItem*>* list = nullptr;
    if (std::strcmp(name, "dress") == 0) list = m_dress;
    else if (std::strcmp(name, "hair") == 0) list = m_hair;
    if (list) {
        SDressItem* item = new SDressItem();
        list->push_back(item);
        // Deletes itself when the element closes.
        new CDressParser(item, this, atts);
    } else if (std::strcmp(name, "body") == 0) {
        m_bodyColours->push_back(PackColour(atts));
    }
}

}  // namespace OrbinFramework
