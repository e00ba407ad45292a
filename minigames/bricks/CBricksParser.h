#pragma once

#include "framework/xml/XMLParser.h"

#include <memory>
#include <set>
#include <string>

namespace OrbinFramework {

class CBricksField;
class CBricksScreen;

// What the readers of one bricks level share: the file (for warnings),
// counts of what was dropped, and whether the top reader is tearing down,
// in which case a brick reader left open by a broken file creates nothing.
struct SBricksReadState {
    std::string path;
    bool tearingDown = false;
    int bricksWithoutUnit = 0;
    int bricksOverLimit = 0;
    int bricksMade = 0;
    std::set<std::string> missingPictures;
};

// Reader of one bricks level file. Its constructor builds the game screen
// ("BricksScreen", layer 12) with its field and adds it; units and bricks
// are put on the field as the file streams. The caller deletes the reader
// after the parse; the screen, field, units and bricks stay.
class CBricksParser : public XMLParser {
public:
    explicit CBricksParser(const std::string& filePath = std::string());
    ~CBricksParser() override;

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    // One warning per kind of dropped content, after the read.
    void ReportDropped() const;

    // Not owned.
    CBricksScreen* screen;
    std::shared_ptr<SBricksReadState> state;

    static const int kMaxBricks = 256;
};

// Null when the screen has no bricks field.
CBricksField* BricksFieldOf(CBricksScreen* screen);

}  // namespace OrbinFramework
