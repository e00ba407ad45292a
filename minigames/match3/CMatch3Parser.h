#pragma once

#include "framework/xml/XMLParser.h"

namespace OrbinFramework {

class CMatch3Screen;
class CMatch3Field;

// Reader of one match-3 level file. Its constructor creates the game screen
// ("Match3Screen", layer 15, added); the file's elements then build the field
// and its content. The screen and all it holds belong to the entity manager;
// the caller deletes the reader after the parse.
class CMatch3Parser : public XMLParser {
public:
    CMatch3Parser();

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    // Not owned.
    CMatch3Screen* screen;

private:
    // Null until "gameplay" made a swap field; elements before it are ignored.
    CMatch3Field* Field() const;
};

}  // namespace OrbinFramework
