/*
 * Fills a game screen while the XML is being read: opening tags set the size, keys, centre and
 * speed, and the closing tags of "field" and "bonus" spread the collected text over the grid. The
 * order within the file therefore matters. "size", "coord" and the "unit" keys must come before
 * the end of "field", because pieces are created and positioned there. "bonus_unit" keys and the
 * field itself must come before the end of "bonus", since a bonus is stored in an existing piece.
 */
#include "minigames/sprout/CMiniGame_1_Parser.h"

#include "framework/engine/CEngine.h"
#include "framework/hge/Conversions.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/CPieceEntity.h"
#include "platform/hge/hge.h"

#include <cstring>

namespace OrbinFramework {

namespace {

// Far beyond the 13 x 10 cells the screen holds; the text limits a grid to
// 511 cells anyway.
constexpr int kMaxFieldSide = 32;
constexpr float kMaxSpeed = 100.0f;

// The value of the n-th attribute (0-based), or null.
const char* Attribute(const XML_Char** atts, int n) {
    // The list alternates names and values and ends with a null name. Walking the names keeps the
    // lookup from reading past that end; n = 1 returns atts[3].
    if (!atts) return nullptr;
    for (int i = 0; i <= n; ++i)
        if (!atts[2 * i]) return nullptr;
    return atts[2 * n + 1];
}

}  // namespace

CMiniGame_1_Parser::CMiniGame_1_Parser(CMiniGame_1_Screen* target, const std::string& filePath)
    : screen(target), path(filePath) {}

// The position in the table is the kind number, so "NORTH_EAST" gives 2; reordering the names
// would change every level's pieces. An unknown name becomes the shapeless kind.
int CMiniGame_1_Parser::GetPieceKind(const std::string& pieceName) {
    static const char* const kNames[] = {"NORTH_SOUTH", "EAST_WEST", "NORTH_EAST", "NORTH_WEST", "SOUTH_EAST",
                                         "SOUTH_WEST"};
    for (int k = 0; k < 6; ++k)
        if (pieceName == kNames[k]) return k;
    return pieceName == "STONE" ? CPieceEntity::KIND_STONE : CPieceEntity::KIND_SHAPELESS;
}

void CMiniGame_1_Parser::Warn(const std::string& what) const {
    CEngine* engine = GetEngine();
    if (engine && engine->hge)
        engine->hge->System_Log("-WARNING: Sprout level %s: %s; skipped.", path.c_str(), what.c_str());
}

void CMiniGame_1_Parser::StartElement(const XML_Char* name, const XML_Char** atts) {
    XMLParser::StartElement(name, atts);
    const char* first = Attribute(atts, 0);
    const char* second = Attribute(atts, 1);
    const std::string element = name;
    if (element == "size") {
        if (!first || !second) return Warn("\"size\" needs a width and a height");
        // The first accepted size wins, because setting another would replace the grid and drop
        // the pieces already in it. A size refused for its range does not count, so a later one
        // can still apply.
        if (sized) return Warn("a second \"size\"");
        const int w = StringToInt(first);
        const int h = StringToInt(second);
        if (w < 1 || w > kMaxFieldSide || h < 1 || h > kMaxFieldSide)
            return Warn("\"size\" " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 .. 32");
        sized = true;
        screen->SetFieldSize(w, h);
    } else if (element == "unit" || element == "bonus_unit") {
        // Only the first character of the key is used; a repeated key replaces the earlier
        // meaning.
        if (!first || !second || !first[0]) return Warn("\"" + element + "\" needs a key and a name");
        if (element == "unit")
            units[first[0]] = GetPieceKind(second);
        else
            bonuses[first[0]] = second;
    } else if (element == "coord") {
        if (!first || !second) return Warn("\"coord\" needs x and y");
        const float cx = StringToFloat(first);
        const float cy = StringToFloat(second);
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well. The speed test below does the same.
        if (!(cx >= 0.0f && cx <= 800.0f && cy >= 0.0f && cy <= 600.0f))
            return Warn("\"coord\" is off the screen");
        screen->centreX = cx;
        screen->centreY = cy;
    } else if (element == "speed") {
        if (!first) return Warn("\"speed\" needs a value");
        const float v = StringToFloat(first);
        if (!(v > 0.0f && v <= kMaxSpeed)) return Warn("\"speed\" is outside (0, 100]");
        screen->speed = v;
    }
}

void CMiniGame_1_Parser::EndElement(const XML_Char* name) {
    // The base class is called last, so the text is read as it stood at the closing tag.
    if (std::strcmp(name, "field") == 0)
        PlaceField();
    else if (std::strcmp(name, "bonus") == 0)
        PlaceBonuses();
    XMLParser::EndElement(name);
}

void CMiniGame_1_Parser::PlaceField() {
    const int width = static_cast<int>(screen->grid.size());
    const int height = width > 0 ? static_cast<int>(screen->grid[0].size()) : 0;
    const size_t length = std::strlen(m_text);
    // Runs row by row, and each character uses up one cell, known or not. With 13 columns the
    // character at index 14 lands at x 1, y 1.
    size_t p = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cells past the end of the text stay empty.
            if (p >= length) return;
            const char c = m_text[p++];
            // The file's own keys come first: a unit keyed 'E' or 'S' hides the built-in end or
            // seed cell.
            auto unit = units.find(c);
            if (unit != units.end())
                screen->AddPiece(x, y, CPieceEntity::ROLE_PATH, unit->second);
            else if (c == 'E')
                screen->AddPiece(x, y, CPieceEntity::ROLE_END, 0);
            else if (c == 'S')
                screen->AddPiece(x, y, CPieceEntity::ROLE_SEED, 0);
        }
}

// Walks the text in the same order as PlaceField(), so both texts line up cell for cell.
// Characters without a bonus key only advance the position.
void CMiniGame_1_Parser::PlaceBonuses() {
    const int width = static_cast<int>(screen->grid.size());
    const int height = width > 0 ? static_cast<int>(screen->grid[0].size()) : 0;
    const size_t length = std::strlen(m_text);
    size_t p = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (p >= length) return;
            auto bonus = bonuses.find(m_text[p++]);
            if (bonus != bonuses.end()) screen->SetBonus(x, y, bonus->second);
        }
}

}  // namespace OrbinFramework
