#pragma once

#include "framework/xml/XMLParser.h"

namespace OrbinFramework {

class CMatch3Field;

// Nested reader of a level's "field": its four attributes by position (x, y,
// columns, rows), then the "active" and "path" grids. Sizes outside what a
// board can be are refused before any grid is made.
class CFieldParser : public XMLParser {
public:
    CFieldParser(CMatch3Field* target, XMLParser* parent, const XML_Char** atts);

    void EndElement(const XML_Char* name) override;

    CMatch3Field* field;
    float x = 0.0f;
    float y = 0.0f;
    float columns = 0.0f;
    float rows = 0.0f;

private:
    // The grid character at (column, row); '-' past the end of the text.
    char At(int column, int row) const;
    void ReadActive();
    void ReadPath();
    bool sized = false;
};

}  // namespace OrbinFramework
