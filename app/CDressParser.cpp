#include "app/CDressParser.h"

#include "app/CDressCodeParser.h"
#include "app/RangeCheckedNumber.h"
#include "platform/hge/hge.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace OrbinFramework {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text as the profile store reads it back: no blanks at either end and
// single blanks inside. Kept as written, a blank would change between save
// and load and break the store's checksum.
std::string CondenseBlanks(const char* text) {
    std::string out;
    bool gap = false;
    for (; *text; ++text) {
        if (IsBlank(*text)) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += ' ';
        gap = false;
        out += *text;
    }
    return out;
}

}  // namespace

CDressParser::CDressParser(SDressItem* item, XMLParser* parent, const XML_Char** /*atts*/)
    : XMLParser(parent), m_item(item) {}

void CDressParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    if (std::strcmp(name, "color_dress") == 0) m_item->colour = CDressCodeParser::PackColour(atts);
}

void CDressParser::EndElement(const XML_Char* name) {
    if (std::strcmp(name, "type") == 0) {
        if (!ReadIntInRange(m_text, m_item->type)) {
            HGE* hge = hgeCreate(HGE_VERSION);
            hge->System_Log("ERORR: Dress type \"%s\" is out of range; the default is kept.", m_text);
            hge->Release();
        }
    }
    else if (std::strcmp(name, "correct") == 0)
        m_item->correct = CondenseBlanks(m_text);
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
