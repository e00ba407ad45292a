/*
 * Fills the bricks field from a level's elements while the file is still streaming. A unit reader
 * appends a unit and copies key, picture name and type into it; the field reader sets the position
 * and opens a brick reader per brick, which gathers values and builds the brick in its destructor.
 * They share one read state with the path for warnings, the drop counts and the teardown flag.
 * Units must come before the bricks that name them, because the key is looked up when the brick is
 * built.
 */
#include "minigames/bricks/CBricksNestedParsers.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/bricks/CTheGameScreenBrick.h"
#include "minigames/bricks/SBrickUnit.h"
#include "platform/hge/hge.h"

#include <cstring>

namespace OrbinFramework {

namespace {

void Warn(const SBricksReadState& state, const std::string& what) {
    CEngine* engine = GetEngine();
    if (engine && engine->hge)
        engine->hge->System_Log("-WARNING: Bricks level %s: %s", state.path.c_str(), what.c_str());
}

// Keeps at most the record's 127 characters.
void CopyText(const SBricksReadState& state, char* to, const char* from, const char* what) {
    const size_t length = std::strlen(from);
    // One byte is kept for the terminator: 127 characters fit whole, 128 lose the last one and are
    // warned about.
    if (length >= SBrickUnit::kTextSize) Warn(state, std::string(what) + " longer than 127 characters cut");
    std::strncpy(to, from, SBrickUnit::kTextSize - 1);
    // strncpy writes no terminator when the source fills the count.
    to[SBrickUnit::kTextSize - 1] = '\0';
}

}  // namespace

CBFieldParser::CBFieldParser(XMLParser* handing, CBricksScreen* target, std::shared_ptr<SBricksReadState> shared,
                             const XML_Char** atts)
    : XMLParser(handing), screen(target), state(std::move(shared)) {
    CBricksField* field = BricksFieldOf(screen);
    if (!field || !atts) return;
    // By position, whatever the names.
    if (atts[0]) {
        // Attributes come as name and value pairs ended by a null, so a name at 0 guarantees a
        // value at 1. With a single attribute only x changes.
        field->x = StringToFloat(atts[1]);
        if (atts[2]) field->y = StringToFloat(atts[3]);
        field->OnPositionChanged();
    }
}

void CBFieldParser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    if (std::strcmp(name, "brick") == 0) new CBrickParser(this, screen, state);
}

void CBFieldParser::EndElement(const XML_Char* name) { XMLParser::EndElement(name); }

CBUnitParser::CBUnitParser(XMLParser* handing, CBricksScreen* target, std::shared_ptr<SBricksReadState> shared)
    : XMLParser(handing), screen(target), state(std::move(shared)) {
    if (CBricksField* field = BricksFieldOf(screen)) {
        // The list holds pointers, so unit stays valid when later units make the vector grow.
        field->units.push_back(std::make_unique<SBrickUnit>());
        unit = field->units.back().get();
    }
}

void CBUnitParser::StartElement(const XML_Char* name, const XML_Char** atts) { XMLParser::StartElement(name, atts); }

void CBUnitParser::EndElement(const XML_Char* name) {
    if (unit) {
        if (std::strcmp(name, "char") == 0) {
            unit->key = m_text[0];
        } else if (std::strcmp(name, "texture") == 0) {
            CopyText(*state, unit->texture, m_text, "a texture name");
            // A picture without a sprite leaves its bricks faceless.
            if (unit->texture[0] && !LookupSprite(GetEngine(), unit->texture) &&
                state->missingPictures.insert(unit->texture).second) {
                // Reached once per picture name: insert yields true only for a name new to the
                // shared set, so three units with the same missing picture log one error.
                const std::string line =
                    "Bricks level " + state->path + ": picture \"" + unit->texture + "\" has no sprite";
                if (CEngine* engine = GetEngine(); engine && engine->hge)
                    engine->hge->System_Log("-ERROR: %s", line.c_str());
                GetHtmlLog()->Error(line);
            }
        } else if (std::strcmp(name, "type") == 0) {
            CopyText(*state, unit->type, m_text, "a type");
        }
    }
    XMLParser::EndElement(name);
}

CBrickParser::CBrickParser(XMLParser* handing, CBricksScreen* target, std::shared_ptr<SBricksReadState> shared)
    : XMLParser(handing), screen(target), state(std::move(shared)) {}

// Builds the brick from the gathered values. The limit counts only bricks really made, so one
// without a unit uses up no place; once 256 exist, later ones count as over the limit without a
// unit lookup.
CBrickParser::~CBrickParser() {
    if (state->tearingDown) return;
    CBricksField* field = BricksFieldOf(screen);
    if (!field) return;
    if (state->bricksMade >= CBricksParser::kMaxBricks) {
        ++state->bricksOverLimit;
        return;
    }
    CBrickEntity* brick = field->CreateBrick(x, y, z, key);
    if (!brick) {
        ++state->bricksWithoutUnit;
        return;
    }
    ++state->bricksMade;
    brick->SetContent(content);
}

void CBrickParser::StartElement(const XML_Char* name, const XML_Char** atts) { XMLParser::StartElement(name, atts); }

void CBrickParser::EndElement(const XML_Char* name) {
    // Children may come in any order, and a repeated one overwrites the earlier value. A missing
    // one leaves the default, 0 for the key and each coordinate.
    if (std::strcmp(name, "char") == 0)
        key = m_text[0];
    else if (std::strcmp(name, "posx") == 0)
        x = StringToFloat(m_text);
    else if (std::strcmp(name, "posy") == 0)
        y = StringToFloat(m_text);
    else if (std::strcmp(name, "posz") == 0)
        z = StringToFloat(m_text);
    else if (std::strcmp(name, "content") == 0)
        content = m_text;
    XMLParser::EndElement(name);
}

}  // namespace OrbinFramework
