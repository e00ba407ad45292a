#pragma once

#include "framework/xml/XMLParser.h"

#include <memory>
#include <string>

namespace OrbinFramework {

class CBricksScreen;
struct SBrickUnit;
struct SBricksReadState;

// The "field" element: moves the field by its first two attribute values
// and hands every "brick" inside it, at any depth, to a brick reader.
class CBFieldParser : public XMLParser {
public:
    CBFieldParser(XMLParser* handing, CBricksScreen* target, std::shared_ptr<SBricksReadState> shared,
                  const XML_Char** atts);

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    CBricksScreen* screen;
    std::shared_ptr<SBricksReadState> state;
};

// One "unit": appended to the field's list at its start, filled as its
// children end.
class CBUnitParser : public XMLParser {
public:
    CBUnitParser(XMLParser* handing, CBricksScreen* target, std::shared_ptr<SBricksReadState> shared);

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    CBricksScreen* screen;
    std::shared_ptr<SBricksReadState> state;
    // Owned by the field's list.
    SBrickUnit* unit = nullptr;
};

// One "brick": its values are read as its children end; the brick is made
// when the element ends and this reader is deleted.
class CBrickParser : public XMLParser {
public:
    CBrickParser(XMLParser* handing, CBricksScreen* target, std::shared_ptr<SBricksReadState> shared);
    ~CBrickParser() override;

    void StartElement(const XML_Char* name, const XML_Char** atts) override;
    void EndElement(const XML_Char* name) override;

    CBricksScreen* screen;
    std::shared_ptr<SBricksReadState> state;
    char key = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::string content;
};

}  // namespace OrbinFramework
