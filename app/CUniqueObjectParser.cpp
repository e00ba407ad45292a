#include "app/CUniqueObjectParser.h"

#include "app/CGameData.h"
#include "app/CMapParser.h"
#include "app/CRectObjectParser.h"
#include "platform/hge/hge.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace OrbinFramework {

namespace {

int ReadInt(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }
float ReadFloat(const char* text) { return std::strtof(text, nullptr); }
// A decimal number truncated toward zero.
int ReadTruncated(const char* text) { return static_cast<int>(std::strtod(text, nullptr)); }

unsigned ReadDimension(const XML_Char** atts, int index) {
    for (int i = 0; i <= index; ++i)
        if (!atts || !atts[2 * i]) return 0;
    double v = std::strtod(atts[2 * index + 1], nullptr);
    return v > 0.0 ? static_cast<unsigned>(v) : 0u;
}

}  // namespace

CUniqueObjectParser::CUniqueObjectParser(CMapParser* parent, const XML_Char** /*atts*/)
    : XMLParser(parent), m_map(parent) {}

CUniqueObjectParser::~CUniqueObjectParser() {
    if (m_abandoned) return;
    SObjectDescription* copy = new SObjectDescription();
    copy->CopyFrom(m_description);
    GetGameData()->objectDescriptions.push_back(copy);
    m_map->UnitDone(this);
}

void CUniqueObjectParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    if (std::strcmp(name, "field") == 0) {
        unsigned rows = ReadDimension(atts, 0);
        unsigned length = ReadDimension(atts, 1);
        if (rows > MaxFootprintSide || length > MaxFootprintSide) {
            HGE* hge = hgeCreate(HGE_VERSION);
            hge->System_Log("ERORR: Footprint %u x %u of description %d is too large.", rows,
                            length, m_description.id);
            hge->Release();
            rows = length = 0;
        }
        m_description.SetFootprintSize(rows, length);
    } else if (std::strcmp(name, "texture_rect") == 0) {
        new CRectObjectParser(&m_description, this, atts);
    }
    XMLParser::StartElement(name, atts);
}

void CUniqueObjectParser::EndElement(const XML_Char* name) {
    SObjectDescription& d = m_description;
    const char* t = m_text;
    if (std::strcmp(name, "texture") == 0) d.texture = t;
    else if (std::strcmp(name, "id") == 0) d.id = ReadInt(t);
    else if (std::strcmp(name, "hot_x") == 0) d.hot_x = static_cast<float>(ReadInt(t));
    else if (std::strcmp(name, "hot_y") == 0) d.hot_y = static_cast<float>(ReadInt(t));
    else if (std::strcmp(name, "type") == 0) d.SetTypeByName(t);
    else if (std::strcmp(name, "wood") == 0) d.contents.Wood = ReadTruncated(t);
    else if (std::strcmp(name, "wood_build") == 0) d.buildCost.Wood = ReadTruncated(t);
    else if (std::strcmp(name, "bananas") == 0) d.contents.Banans = ReadFloat(t);
    else if (std::strcmp(name, "coco") == 0) d.contents.Coco = ReadFloat(t);
    else if (std::strcmp(name, "eggs") == 0) d.contents.Eggs = ReadFloat(t);
    else if (std::strcmp(name, "fish") == 0) d.contents.Fish = ReadFloat(t);
    else if (std::strcmp(name, "bake") == 0) d.contents.Bake = ReadFloat(t);
    else if (std::strcmp(name, "stones") == 0) d.contents.Stones = ReadTruncated(t);
    else if (std::strcmp(name, "stones_build") == 0) d.buildCost.Stones = ReadTruncated(t);
    else if (std::strcmp(name, "skines") == 0) d.contents.Skines = ReadTruncated(t);
    else if (std::strcmp(name, "skines_build") == 0) d.buildCost.Skines = ReadTruncated(t);
    else if (std::strcmp(name, "res_group") == 0) d.res_group = ReadInt(t);
    else if (std::strcmp(name, "max_build") == 0) d.max_build = ReadFloat(t);
    else if (std::strcmp(name, "curr_state_build") == 0) d.curr_state_build = unsigned(ReadInt(t));
    else if (std::strcmp(name, "max_state_build") == 0) d.max_state_build = unsigned(ReadInt(t));
    else if (std::strcmp(name, "offProgressBuild_x") == 0) d.offProgressBuild_x = float(ReadInt(t));
    else if (std::strcmp(name, "offProgressBuild_y") == 0) d.offProgressBuild_y = float(ReadInt(t));
    else if (std::strcmp(name, "field") == 0) {
        // Written position by position: character k goes to row k mod R,
        // position k div R. A short text leaves the rest of the grid '-'.
        unsigned rows = d.fieldRows;
        size_t total = size_t(rows) * d.fieldRowLength;
        size_t length = std::strlen(t);
        for (size_t k = 0; k < total && k < length; ++k) d.field[k % rows][k / rows] = t[k];
    }
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
