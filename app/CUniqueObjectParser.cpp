/*
 * Turns the elements of one unit into an SObjectDescription and hands it over on destruction.
 * StartElement acts where attributes matter: it sizes the footprint grid, or starts a
 * CRectObjectParser on the same description. EndElement stores an element's text in the field its
 * name selects; the grid text relies on the size set when that element opened. The destructor then
 * puts a copy into the shared game data and reports to the map parser, unless Abandon was called
 * first.
 */
#include "app/CUniqueObjectParser.h"

#include "app/CGameData.h"
#include "app/CMapParser.h"
#include "app/CRectObjectParser.h"
#include "app/RangeCheckedNumber.h"
#include "platform/hge/hge.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace OrbinFramework {

namespace {

// Text that starts with no number gives 0, and unlike the whole-number fields nothing is logged.
float ReadFloat(const char* text) { return std::strtof(text, nullptr); }

// Footprint side given by attribute `index`, truncated toward zero; 0 when
// missing or not positive. Compared while still a double: a side beyond any
// unsigned has no converted value to test.
double ReadDimension(const XML_Char** atts, int index) {
    // Attributes come as name and value pairs ended by a null name, so each name up to the wanted
    // one is tested before its value is touched; index 1 reads atts[3].
    for (int i = 0; i <= index; ++i)
        if (!atts || !atts[2 * i]) return 0.0;
    // "4.9" gives 4, while "0.5" and "-3" give 0. A NaN fails the comparison and becomes 0 too;
    // infinity passes and is left to the caller's upper limit.
    double v = std::trunc(std::strtod(atts[2 * index + 1], nullptr));
    return v > 0.0 ? v : 0.0;
}

void LogBrokenValue(const char* element, const char* text, int id) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("ERORR: Value \"%s\" of %s in description %d is out of range; the default is kept.", text,
                    element, id);
    hge->Release();
}

}  // namespace

CUniqueObjectParser::CUniqueObjectParser(CMapParser* parent, const XML_Char** /*atts*/)
    : XMLParser(parent), m_map(parent) {}

CUniqueObjectParser::~CUniqueObjectParser() {
    if (m_abandoned) return;
    // The list stores a pointer, and m_description ends with this parser, so the list needs an
    // object of its own.
    SObjectDescription* copy = new SObjectDescription();
    copy->CopyFrom(m_description);
    GetGameData()->objectDescriptions.push_back(copy);
    m_map->UnitDone(this);
}

void CUniqueObjectParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    if (std::strcmp(name, "field") == 0) {
        double rows = ReadDimension(atts, 0);
        double length = ReadDimension(atts, 1);
        // Tested after truncation, so 1024.9 passes as 1024 and 1025 is refused. One bad side
        // zeroes both, and the casts below stay within the range of unsigned.
        if (rows > MaxFootprintSide || length > MaxFootprintSide) {
            HGE* hge = hgeCreate(HGE_VERSION);
            hge->System_Log("ERORR: Footprint %.0f x %.0f of description %d is too large.", rows, length,
                            m_description.id);
            hge->Release();
            rows = length = 0.0;
        }
        m_description.SetFootprintSize(static_cast<unsigned>(rows), static_cast<unsigned>(length));
    } else if (std::strcmp(name, "texture_rect") == 0) {
        new CRectObjectParser(&m_description, this, atts);
    }
    XMLParser::StartElement(name, atts);
}

void CUniqueObjectParser::EndElement(const XML_Char* name) {
    SObjectDescription& d = m_description;
    const char* t = m_text;
    // A value that fits no int is a broken value: logged, the default kept.
    auto whole = [&](int& field) {
        // The id logged is the one held at this moment: a broken value ahead of the id element is
        // reported under the default id.
        if (!ReadIntInRange(t, field)) LogBrokenValue(name, t, d.id);
    };
    auto truncated = [&](int& field) {
        if (!ReadTruncatedInRange(t, field)) LogBrokenValue(name, t, d.id);
    };
    auto wholeAsFloat = [&](float& field) {
        // Parsed into a separate int, so a broken value leaves the field as it was.
        int v = 0;
        if (ReadIntInRange(t, v)) field = static_cast<float>(v);
        else LogBrokenValue(name, t, d.id);
    };
    auto wholeAsUnsigned = [&](unsigned& field) {
        int v = 0;
        if (ReadIntInRange(t, v)) field = static_cast<unsigned>(v);
        else LogBrokenValue(name, t, d.id);
    };
    if (std::strcmp(name, "texture") == 0) d.texture = t;
    else if (std::strcmp(name, "id") == 0) whole(d.id);
    else if (std::strcmp(name, "hot_x") == 0) wholeAsFloat(d.hot_x);
    else if (std::strcmp(name, "hot_y") == 0) wholeAsFloat(d.hot_y);
    else if (std::strcmp(name, "type") == 0) d.SetTypeByName(t);
    else if (std::strcmp(name, "wood") == 0) truncated(d.contents.Wood);
    else if (std::strcmp(name, "wood_build") == 0) truncated(d.buildCost.Wood);
    else if (std::strcmp(name, "bananas") == 0) d.contents.Banans = ReadFloat(t);
    else if (std::strcmp(name, "coco") == 0) d.contents.Coco = ReadFloat(t);
    else if (std::strcmp(name, "eggs") == 0) d.contents.Eggs = ReadFloat(t);
    else if (std::strcmp(name, "fish") == 0) d.contents.Fish = ReadFloat(t);
    else if (std::strcmp(name, "bake") == 0) d.contents.Bake = ReadFloat(t);
    else if (std::strcmp(name, "stones") == 0) truncated(d.contents.Stones);
    else if (std::strcmp(name, "stones_build") == 0) truncated(d.buildCost.Stones);
    else if (std::strcmp(name, "skines") == 0) truncated(d.contents.Skines);
    else if (std::strcmp(name, "skines_build") == 0) truncated(d.buildCost.Skines);
    else if (std::strcmp(name, "res_group") == 0) whole(d.res_group);
    else if (std::strcmp(name, "max_build") == 0) d.max_build = ReadFloat(t);
    else if (std::strcmp(name, "curr_state_build") == 0) wholeAsUnsigned(d.curr_state_build);
    else if (std::strcmp(name, "max_state_build") == 0) wholeAsUnsigned(d.max_state_build);
    else if (std::strcmp(name, "offProgressBuild_x") == 0) wholeAsFloat(d.offProgressBuild_x);
    else if (std::strcmp(name, "offProgressBuild_y") == 0) wholeAsFloat(d.offProgressBuild_y);
    else if (std::strcmp(name, "field") == 0) {
        // Written position by position: character k goes to row k mod R,
        // position k div R. A short text leaves the rest of the grid '-'.
        unsigned rows = d.fieldRows;
        // With 2 rows of 3, the text "abcdef" fills the rows as "ace" and "bdf". Zero rows make
        // the total 0, so the loop never divides by rows; text beyond the grid is ignored.
        size_t total = size_t(rows) * d.fieldRowLength;
        size_t length = std::strlen(t);
        for (size_t k = 0; k < total && k < length; ++k) d.field[k % rows][k / rows] = t[k];
    }
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
