/*
 * Keeps one mini-game's progress and carries it to and from its XML element. Hints are numbers in
 * memory but names in the store, and the game data translates both ways, so it must be there
 * before a hint is written or read. Reading changes only the values whose child elements exist,
 * while the hint list is cleared and rebuilt from the element.
 */
#include "app/SLevelProgress.h"

#include "app/CGameData.h"
#include "app/PlayerFileNumbers.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"

#include <algorithm>
#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

void SLevelProgress::ResetState() {
    level_cur = 0;
    open = false;
    hint = true;
    complete = false;
}

void SLevelProgress::AddHint(int id) {
    if (!HasHint(id)) VecHint.push_back(id);
}

void SLevelProgress::RemoveHint(int id) {
    std::vector<int>::iterator it = std::find(VecHint.begin(), VecHint.end(), id);
    if (it != VecHint.end()) VecHint.erase(it);
}

bool SLevelProgress::HasHint(int id) const {
    return std::find(VecHint.begin(), VecHint.end(), id) != VecHint.end();
}

void SLevelProgress::WriteXml(TiXmlElement* element) const {
    AppendTextChild(element, "level_cur", IntToString(level_cur));
    AppendTextChild(element, "open", BoolToString(open));
    AppendTextChild(element, "hint", BoolToString(hint));
    AppendTextChild(element, "complete", BoolToString(complete));
    // No hints, no VecHint element: ReadXml takes a missing one as an empty list, so hints already
    // removed do not come back.
    if (VecHint.empty()) return;
    TiXmlElement* list = new TiXmlElement("VecHint");
    for (size_t i = 0; i < VecHint.size(); ++i) {
        // A value without a name would make an element without a name, and
        // with it a file that no longer parses.
        std::string name = GetGameData()->GetHintName(VecHint[i]);
        if (!name.empty()) list->LinkEndChild(new TiXmlElement(name));
    }
    element->LinkEndChild(list);
}

void SLevelProgress::ReadXml(const TiXmlElement* element) {
    if (!element) return;
    std::string text;
    ReadChildAmount(element, "level_cur", 0, kMaxLevel, level_cur);
    if (ReadChildText(element, "open", text)) open = StringToBool(text);
    if (ReadChildText(element, "hint", text)) hint = StringToBool(text);
    if (ReadChildText(element, "complete", text)) complete = StringToBool(text);
    // Cleared before the early return below, because a new profile already holds its starting
    // hints and they would otherwise survive the load.
    VecHint.clear();
    const TiXmlElement* list = element->FirstChildElement("VecHint");
    if (!list) return;
    for (const TiXmlElement* h = list->FirstChildElement(); h; h = h->NextSiblingElement())
        AddHint(GetGameData()->GetHintId(h->Value()));
}

}  // namespace OrbinFramework
