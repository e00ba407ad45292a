/*
 * Starts the reading of a bricks level: it builds the screen and field first, then passes field
 * and unit elements to nested readers that fill them. The shared read state is created here and
 * outlives no reader that still holds it. After the parse, ReportDropped turns its counts into
 * warnings, so it has to be called before this reader is deleted.
 */
#include "minigames/bricks/CBricksParser.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksNestedParsers.h"
#include "minigames/bricks/CTheGameScreenBrick.h"
#include "platform/hge/hge.h"

#include <cstring>

namespace OrbinFramework {

CBricksField* BricksFieldOf(CBricksScreen* screen) {
    return screen ? dynamic_cast<CBricksField*>(screen->field) : nullptr;
}

CBricksParser::CBricksParser(const std::string& filePath) : state(std::make_shared<SBricksReadState>()) {
    state->path = filePath;
    screen = new CBricksScreen("BricksScreen");
    // Replaces the layer 30 set by the screen's own constructor; the field made next still gets
    // 30.
    screen->SetLayer(12.0f);
    // The field has to exist before the first element, since the nested readers look it up through
    // the screen.
    screen->CreateField();
    if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
}

// The base deletes readers a broken file left open; they must not build
// from half an element.
CBricksParser::~CBricksParser() { state->tearingDown = true; }

void CBricksParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    if (std::strcmp(name, "field") == 0)
        new CBFieldParser(this, screen, state, atts);
    else if (std::strcmp(name, "unit") == 0)
        new CBUnitParser(this, screen, state);
}

void CBricksParser::EndElement(const XML_Char* name) { XMLParser::EndElement(name); }

void CBricksParser::ReportDropped() const {
    CEngine* engine = GetEngine();
    if (!engine || !engine->hge) return;
    if (state->bricksWithoutUnit > 0)
        engine->hge->System_Log("-WARNING: Bricks level %s: %d brick(s) name no earlier unit; dropped.",
                                state->path.c_str(), state->bricksWithoutUnit);
    // With 300 bricks that all have a unit, 256 are made and 44 are reported here.
    if (state->bricksOverLimit > 0)
        engine->hge->System_Log("-WARNING: Bricks level %s: %d brick(s) beyond %d; dropped.", state->path.c_str(),
                                state->bricksOverLimit, kMaxBricks);
}

}  // namespace OrbinFramework
