#pragma once

#include "framework/xml/XMLParser.h"

#include <map>
#include <string>

namespace OrbinFramework {

class CMiniGame_1_Screen;

// Reader of one sprout level file, writing straight into its game screen:
// grid size, centre, speed, the pieces of every cell and their bonuses.
// Attribute values are taken by position; their names are never read.
// Elements it cannot use are skipped with one warning naming the file.
class CMiniGame_1_Parser : public XMLParser {
public:
    // The path only names the file in warnings.
    CMiniGame_1_Parser(CMiniGame_1_Screen* target, const std::string& filePath = std::string());

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    static int GetPieceKind(const std::string& pieceName);

    // Not owned.
    CMiniGame_1_Screen* screen;
    std::map<char, int> units;
    std::map<char, std::string> bonuses;

private:
    void Warn(const std::string& what) const;
    void PlaceField();
    void PlaceBonuses();

    std::string path;
    bool sized = false;
};

}  // namespace OrbinFramework
