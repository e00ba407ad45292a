/*
 * Reads a match-3 field from XML: the constructor takes position and size from the attributes, and
 * the end of each child element turns the collected text into board content. Both maps hold one
 * character per cell, row by row. "active" has to end before "path", because the path is written
 * into cells that the first map creates. Nothing is read into a field whose size was refused.
 */
#include "minigames/match3/CFieldParser.h"

#include "framework/engine/CHtmlLog.h"
#include "framework/hge/Conversions.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CMatch3Field.h"
#include "platform/hge/hge.h"

#include <cstring>
#include <string>

namespace OrbinFramework {

namespace {

// Checked on the float, before any conversion can overflow; NaN fails too.
bool IsGridSide(float side) { return side >= 0.0f && side <= static_cast<float>(CMatch3Field::kMaxGridSide); }

// Writes to the HGE log and the HTML log. Release balances the reference taken by hgeCreate.
void LogFieldError(const std::string& text) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("-ERROR: %s", text.c_str());
    hge->Release();
    GetHtmlLog()->Error(text);
}

}  // namespace

CFieldParser::CFieldParser(CMatch3Field* target, XMLParser* parent, const XML_Char** atts)
    : XMLParser(parent), field(target) {
    // By position, whatever the names.
    float* values[] = {&x, &y, &columns, &rows};
    // Attributes come as name and value pairs ended by null, so value i is at 2 * i + 1. Missing
    // ones keep the member's initial value and those after the fourth are ignored.
    for (int i = 0; atts && atts[2 * i] && i < 4; ++i) *values[i] = StringToFloat(atts[2 * i + 1]);
    field->SetPosition(x, y);
    if (!IsGridSide(columns) || !IsGridSide(rows)) {
        LogFieldError("Match-3 field of " + std::to_string(columns) + " x " + std::to_string(rows) +
                 " cells refused: each side must lie in 0.." + std::to_string(CMatch3Field::kMaxGridSide));
        return;
    }
    // Fractions are cut off, so 8.5 columns become 8. The result decides whether EndElement reads
    // the maps.
    sized = field->SetSize(static_cast<int>(columns), static_cast<int>(rows));
}

char CFieldParser::At(int column, int row) const {
    // With 8 columns, column 2 of row 1 is character 1 * 8 + 2 = 10. Text that is too short reads
    // as '-', so the remaining squares stay without cells.
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    return at < std::strlen(m_text) ? m_text[at] : '-';
}

void CFieldParser::ReadActive() {
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        for (int column = 0; column < static_cast<int>(columns); ++column) {
            const char c = At(column, row);
            if (c == '-') continue;
            // The cell is made before its piece. '0' leaves it empty, and a character other than
            // 'T', 'K' and '0' becomes the stone's unit type.
            field->CreateCell(column, row);
            if (c == 'T')
                field->PlaceChest(column, row);
            else if (c == 'K')
                field->PlaceTiger(column, row);
            else if (c != '0')
                field->PlaceStone(column, row, c);
        }
    }
    // Called once, after the whole map is read, so every cell and piece is in place.
    field->ShowCells();
}

void CFieldParser::ReadPath() {
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        for (int column = 0; column < static_cast<int>(columns); ++column) {
            const char c = At(column, row);
            if (c == '-') continue;
            // A path character on a square without a cell is skipped.
            if (CCellEntity* cell = field->GetCell(column, row)) cell->pathChar = c;
        }
    }
}

void CFieldParser::EndElement(const XML_Char* name) {
    if (sized && std::strcmp(name, "active") == 0)
        ReadActive();
    else if (sized && std::strcmp(name, "path") == 0)
        ReadPath();
    // Passed on for every element, including those ignored above.
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
