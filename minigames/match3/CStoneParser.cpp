/*
 * Copies the text of each closing tag into the stone type; a tag with an unknown name changes
 * nothing there.
 */
#include "minigames/match3/CStoneParser.h"

#include <cstring>

namespace OrbinFramework {

CStoneParser::CStoneParser(SStoneType* target, XMLParser* parent) : XMLParser(parent), stone(target) {}

void CStoneParser::EndElement(const XML_Char* name) {
    if (std::strcmp(name, "char") == 0) {
        // Only the first character counts, so "AB" gives 'A'.
        stone->stoneChar = m_text[0];
    } else if (std::strcmp(name, "texture") == 0) {
        stone->sprite = m_text;
    } else if (std::strcmp(name, "key") == 0) {
        stone->key = m_text[0];
    } else if (std::strcmp(name, "dkey") == 0) {
        // Stays set when a later "key" changes the character.
        stone->key = m_text[0];
        stone->doubleKey = true;
    } else if (std::strcmp(name, "content") == 0) {
        stone->content = m_text;
    }
    // Called for every tag, after the branches have read the text.
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
