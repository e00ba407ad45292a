/*
 * Turns a level's XML into piece records and judges them in two separate steps. ReadPuzzleLevel()
 * checks structure and number ranges without touching a texture; CheckPuzzleTextures() then asks
 * the engine for each piece's picture. Both fail with false and a reason string, in which pieces
 * are counted from 1, and the caller can hand that reason to LogPuzzleLevelRefused(). No state is
 * kept between calls.
 */
#include "minigames/puzzle/PuzzleLevelFile.h"

#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/xml/LoadXmlDocument.h"
#include "platform/hge/hge.h"

#include <tinyxml.h>

#include <cmath>

namespace OrbinFramework {

namespace {

constexpr int kMaxCell = 63;
constexpr float kMaxHome = 10000.0f;

// Empties the list so that pieces read before the faulty one never reach the caller, and returns
// false so that a check can refuse in a single return statement.
bool Refuse(std::vector<SPuzzlePart>& parts, std::string& reason, const std::string& why) {
    parts.clear();
    reason = why;
    return false;
}

}  // namespace

bool ReadPuzzleLevel(const std::string& path, std::vector<SPuzzlePart>& parts, std::string& reason) {
    parts.clear();
    TiXmlDocument document;
    if (!LoadXmlDocument(path, document))
        return Refuse(parts, reason, std::string("not read: ") + (document.ErrorDesc() ? document.ErrorDesc() : ""));
    const TiXmlElement* level = document.FirstChildElement("level");
    if (!level) return Refuse(parts, reason, "no root element \"level\"");
    const TiXmlElement* first = level->FirstChildElement("part");
    if (!first) return Refuse(parts, reason, "no piece");
    int place = 0;
    // Elements before the first "part" are skipped, but from there on the siblings are taken
    // whatever their name, so each must carry the attributes of a piece.
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
        ++place;
        const std::string at = "piece " + std::to_string(place) + ": ";
        if (place > kMaxPuzzleParts)
            return Refuse(parts, reason, "more than " + std::to_string(kMaxPuzzleParts) + " pieces");
        // Has to precede the conversions below: Attribute() gives null for a missing attribute,
        // and assigning null to the texture string would be undefined.
        for (const char* attribute : {"x", "y", "kx", "ky", "texture"})
            if (!e->Attribute(attribute)) return Refuse(parts, reason, at + "no \"" + attribute + "\"");
        SPuzzlePart part;
        part.x = StringToFloat(e->Attribute("x"));
        part.y = StringToFloat(e->Attribute("y"));
        part.kx = StringToInt(e->Attribute("kx"));
        part.ky = StringToInt(e->Attribute("ky"));
        part.texture = e->Attribute("texture");
        if (part.kx < 0 || part.kx > kMaxCell || part.ky < 0 || part.ky > kMaxCell)
            return Refuse(parts, reason, at + "cell outside 0..63");
        // Also catches NaN: the comparisons fail.
        if (!(std::fabs(part.x) <= kMaxHome && std::fabs(part.y) <= kMaxHome))
            return Refuse(parts, reason, at + "home outside -10000..10000");
        parts.push_back(part);
    }
    return true;
}

// Stops at the first piece that fails. Without an engine or its HGE interface the first piece
// already fails, while an empty list passes.
bool CheckPuzzleTextures(const std::vector<SPuzzlePart>& parts, std::string& reason) {
    CEngine* engine = GetEngine();
    for (size_t i = 0; i < parts.size(); ++i) {
        const HTEXTURE texture = LookupTexture(engine, parts[i].texture);
        const bool sized = texture && engine && engine->hge && engine->hge->Texture_GetWidth(texture) > 0 &&
                           engine->hge->Texture_GetHeight(texture) > 0;
        if (!sized) {
            reason = "piece " + std::to_string(i + 1) + ": texture \"" + parts[i].texture + "\" does not load";
            return false;
        }
    }
    return true;
}

void LogPuzzleLevelRefused(const std::string& path, const std::string& reason) {
    const std::string text = "Puzzle level " + path + " is not played: " + reason;
    CEngine* engine = GetEngine();
    if (engine && engine->hge) engine->hge->System_Log("-ERROR: %s", text.c_str());
    GetHtmlLog()->Error(text);
}

}  // namespace OrbinFramework
