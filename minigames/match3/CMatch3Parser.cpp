/*
 * Builds a playable screen from the elements of a level file. Closing "gameplay" creates the
 * field; after that unit, stone and field elements each start a nested reader that fills its own
 * target, while the plain values are taken from the text when their element closes.
 */
#include "minigames/match3/CMatch3Parser.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/Conversions.h"
#include "minigames/match3/CFieldParser.h"
#include "minigames/match3/CMatch3Field.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CStoneParser.h"
#include "minigames/match3/CUnitParser.h"

#include <cstring>
#include <memory>

namespace OrbinFramework {

CMatch3Parser::CMatch3Parser() {
    screen = new CMatch3Screen("Match3Screen");
    screen->SetLayer(15.0f);
    screen->CreateField();
    if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
}

// Null as well when the screen holds a field of another kind, which makes the callers skip the
// element.
CMatch3Field* CMatch3Parser::Field() const { return dynamic_cast<CMatch3Field*>(screen->field); }

void CMatch3Parser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    CMatch3Field* field = Field();
    if (!field) return;
    if (std::strcmp(name, "unit") == 0) {
        field->unitTypes.push_back(std::make_unique<SUnitType>());
        // The reader keeps a plain pointer to the new type. It stays valid while the list grows,
        // because the list holds owning pointers and not the types themselves.
        new CUnitParser(field->unitTypes.back().get(), this);
    } else if (std::strcmp(name, "stone") == 0) {
        field->stoneTypes.push_back(std::make_unique<SStoneType>());
        new CStoneParser(field->stoneTypes.back().get(), this);
    } else if (std::strcmp(name, "field") == 0) {
        new CFieldParser(field, this, atts);
    }
}

void CMatch3Parser::EndElement(const XML_Char* name) {
    if (std::strcmp(name, "gameplay") == 0) {
        // Decided at the closing tag, when the element's text has been read. A second "gameplay"
        // leaves the existing field alone.
        if (std::strcmp(m_text, "replace") == 0 && !screen->field) screen->CreateSwapField();
    } else if (CMatch3Field* field = Field()) {
        if (std::strcmp(name, "time") == 0)
            field->SetLevelTime(StringToFloat(m_text));
        else if (std::strcmp(name, "content") == 0)
            field->chestContent = m_text;
    }
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
