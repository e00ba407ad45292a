/*
 * Holds a player's progress, resets it for a new game and carries it to and from the profile's XML
 * element. ResetProgress runs in both constructors and creates the keys of the build, tool and
 * mini-game maps; the setters and ReadXml then change only entries that exist, so a store can't
 * add any. In the store those keys stand as names, which the game data translates, so it must be
 * loaded before a profile is written or read.
 */
#include "app/SPlayerProfile.h"

#include "app/CGameData.h"
#include "app/CLoadRepairs.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/StorageNames.h"
#include "app/XmlChildText.h"
#include "framework/hge/Conversions.h"
#include "framework/xml/IsXmlText.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

const char* const kStartingIsland = "data\\Map\\island_1.xml";

// Types the build menu starts without; tasks open them one by one.
const int kClosedBuildTypes[] = {
    HUT_1, HUT_SHAMAN_BASIS_2, HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_WOOD,
    HUT_DEPOT_WOOD_BASIS_1, CAMP_BASIS_1, WELL_BASIS_1, WATER_TOWER_BASIS_1, BRIDGE_BASIS_1,
    STABLE_BASIS_1, TOTEM_1_BASIS_1, TOTEM_2_BASIS_1, TOTEM_3_BASIS_1, GARTEN_BASIS_1,
    KINDER_GARTEN_BASIS_1, OVEN_BASIS_1, MILL_BASIS_1, SWING, SHIPYARD_BASIS_1};

// Far above the task chain (thirteen tasks) and any experience a game
// gathers, and far enough below INT_MAX that adding to them cannot overflow.
const int kMaxTask = 999;
const int kMaxExperience = 1000000000;
// The count of totems raised goes 1, 2, 3, 4.
const int kMaxTotem = 4;

// Reads a child's text into a flag or number when the child exists.
template <typename Setter>
void ReadChild(const TiXmlElement* e, const char* name, Setter set) {
    std::string text;
    if (ReadChildText(e, name, text)) set(text);
}

// save_file as the store writes it: the full path, or the file's name alone
// where the storage folder's name is no XML text (the reader would refuse
// the whole store). The reader takes only the name either way.
std::string StoredSaveFile(const std::string& saveFile) {
    // For a folder that is no XML text, a path ending in "/2.xml" is stored as "2.xml". Without a
    // slash there is no shorter name to fall back on, and the result is empty.
    if (IsXmlText(saveFile)) return saveFile;
    const size_t cut = saveFile.find_last_of('/');
    return cut == std::string::npos ? std::string() : saveFile.substr(cut + 1);
}

}  // namespace

SPlayerProfile::SPlayerProfile() { ResetProgress(); }

SPlayerProfile::SPlayerProfile(const std::string& name_, const std::string& saveFile)
    : name(name_), save_file(saveFile) {
    ResetProgress();
}

// Can run again on a used profile: existing map entries get their starting values and missing ones
// are made. ResetState leaves the hint lists alone, so hints still waiting keep their places and
// those already removed are appended behind them.
void SPlayerProfile::ResetProgress() {
    totem = 1;
    task = 0;
    use_hint = true;
    win = false;
    experience = 0;
    show_task = false;

    for (int type : kClosedBuildTypes) PermissionBuild[type] = false;

    // Reset one game's record (made when missing), then add its hints.
    auto reset = [this](int id) -> SLevelProgress& {
        SLevelProgress& p = Magic[id];
        p.ResetState();
        return p;
    };
    SLevelProgress& match3 = reset(MAGIC_PLACE_REPLACE);
    match3.AddHint(HINT_MATCH3_MOTION);
    match3.AddHint(HINT_MATCH3_HINT_STONE_DESTROY);
    match3.AddHint(HINT_MATCH3_HINT_STONE_DESTROY_AFTER_KEY);
    match3.AddHint(HINT_MATCH3_CHAIN);
    match3.AddHint(HINT_LEVELS_COMPLETE_MATCH3);
    reset(MAGIC_PLACE_SPROUT).AddHint(HINT_LEVELS_COMPLETE_SPROUT);
    reset(MAGIC_PLACE_PUZZLE);
    reset(MAGIC_PLACE_ANIMALS);
    reset(MAGIC_PLACE_COMPARE);
    reset(MAGIC_PLACE_GOMOKU);
    reset(MAGIC_PLACE_TAILS);
    reset(MAGIC_PLACE_BRICK).AddHint(HINT_LEVELS_COMPLETE_BRICKS);

    // These seven keys are the only tools that can be withheld, as HasTool answers true for a tool
    // without an entry.
    for (int tool = 0; tool <= 6; ++tool) Tools[tool] = false;
}

// Both kinds of slash end the folder part, so "old/3.xml", "old\3.xml" and "3.xml" all give the
// storage folder's "3.xml". The folder and the name are joined as they are, so storageFolder has
// to end with its own separator.
std::string SPlayerProfile::SaveFileInStorage(const std::string& stored) {
    const size_t cut = stored.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? stored : stored.substr(cut + 1);
    if (!IsSaveFileName(name)) return "";
    return GetGameData()->storageFolder + name;
}

std::string SPlayerProfile::GetSaveFile() const { return save ? save_file : kStartingIsland; }

void SPlayerProfile::SetExperience(int value) { experience = value < 0 ? 0 : value; }

// The sum is formed first and then held at 0: an experience of 5 with a delta of -8 gives 0.
void SPlayerProfile::AddExperience(int delta) { SetExperience(experience + delta); }

void SPlayerProfile::SetAppearance(const SAppearance& appearance) { Interface.CopyFrom(appearance); }

// A type without an entry is left without one, and IsBuildAllowed keeps answering true for it. To
// make a type closable, it has to be in kClosedBuildTypes.
void SPlayerProfile::SetBuildPermission(int type, bool allowed) {
    std::map<int, bool>::iterator it = PermissionBuild.find(type);
    if (it != PermissionBuild.end()) it->second = allowed;
}

bool SPlayerProfile::IsBuildAllowed(int type) const {
    std::map<int, bool>::const_iterator it = PermissionBuild.find(type);
    return it == PermissionBuild.end() || it->second;
}

void SPlayerProfile::SetTool(int tool, bool owned) {
    std::map<int, bool>::iterator it = Tools.find(tool);
    if (it != Tools.end()) it->second = owned;
}

bool SPlayerProfile::HasTool(int tool) const {
    std::map<int, bool>::const_iterator it = Tools.find(tool);
    return it == Tools.end() || it->second;
}

// The pointer leads into the map's own record, so changes through it change the profile. Null
// means that the game has no record, which callers have to check.
SLevelProgress* SPlayerProfile::GetLevelProgress(int gameId) {
    std::map<int, SLevelProgress>::iterator it = Magic.find(gameId);
    return it == Magic.end() ? nullptr : &it->second;
}

// Stores the level as given; only AdvanceLevel looks at the length of the level list and at the
// level already reached. A game without a record is ignored.
void SPlayerProfile::SetLevel(int gameId, int level) {
    if (SLevelProgress* p = GetLevelProgress(gameId)) p->level_cur = level;
}

// With eleven levels, winning level 3 opens level 4. Winning level 10 gives 11, which is brought
// back to 10, and marks the game complete. Winning level 2 again when level_cur is 6 changes
// nothing. Returns the record, or null for a game without one.
SLevelProgress* SPlayerProfile::AdvanceLevel(int gameId, unsigned n) {
    SLevelProgress* p = GetLevelProgress(gameId);
    if (!p) return nullptr;
    unsigned count = GetGameData()->GetLevelCount(gameId);
    unsigned next = n + 1;
    if (next >= count) {
        // An empty list (count 0) must not wrap to a huge level number.
        next = count > 0 ? count - 1 : 0;
        p->complete = true;
    }
    // The comparison is unsigned, so level_cur has to be 0 or more: a negative value would count
    // as a huge one and hold the level back.
    if (next > static_cast<unsigned>(p->level_cur)) p->level_cur = static_cast<int>(next);
    return p;
}

// Writes the element that ReadXml takes apart, so element names and the type and tool names have
// to match on both sides. LinkEndChild hands each new element to its parent, which deletes it
// later; nothing is freed here.
void SPlayerProfile::WriteXml(TiXmlElement* player) const {
    CGameData* data = GetGameData();
    player->SetAttribute("name", name);
    player->SetAttribute("save_file", StoredSaveFile(save_file));
    AppendTextChild(player, "task", IntToString(task));
    AppendTextChild(player, "save", BoolToString(save));
    AppendTextChild(player, "active", BoolToString(active));
    AppendTextChild(player, "experience", IntToString(experience));
    AppendTextChild(player, "totem", IntToString(totem));
    AppendTextChild(player, "use_hint", BoolToString(use_hint));
    AppendTextChild(player, "win", BoolToString(win));
    TiXmlElement* opts = new TiXmlElement("options");
    player->LinkEndChild(opts);
    options.WriteXml(opts);
    AppendTextChild(player, "show_task", BoolToString(show_task));
    Cargo.WriteXml(player);
    Interface.WriteXml(player);

    TiXmlElement* permissions = new TiXmlElement("PermissionBuild");
    player->LinkEndChild(permissions);
    for (std::map<int, bool>::const_iterator it = PermissionBuild.begin(); it != PermissionBuild.end(); ++it)
        AppendTextChild(permissions, data->GetObjectTypeName(it->first).c_str(), BoolToString(it->second));

    TiXmlElement* tools = new TiXmlElement("Tools");
    player->LinkEndChild(tools);
    for (std::map<int, bool>::const_iterator it = Tools.begin(); it != Tools.end(); ++it)
        AppendTextChild(tools, data->GetToolTypeName(it->first).c_str(), BoolToString(it->second));

    TiXmlElement* magic = new TiXmlElement("Magic");
    player->LinkEndChild(magic);
    for (std::map<int, SLevelProgress>::const_iterator it = Magic.begin(); it != Magic.end(); ++it) {
        TiXmlElement* element = new TiXmlElement("element");
        // The game is named in an attribute here, unlike the build types and tools, whose names
        // are the element names themselves.
        element->SetAttribute("type", data->GetObjectTypeName(it->first));
        magic->LinkEndChild(element);
        it->second.WriteXml(element);
    }
}

// Reads over the values the profile already has. The name and save file become empty when their
// attributes are missing, while other missing elements mostly leave the current value, which for a
// new profile is the one from ResetProgress. Without an element nothing changes.
void SPlayerProfile::ReadXml(const TiXmlElement* player) {
    if (!player) return;
    CGameData* data = GetGameData();
    const char* attr = player->Attribute("name");
    name = attr ? attr : "";
    attr = player->Attribute("save_file");
    save_file = SaveFileInStorage(attr ? attr : "");
    // Lines about this profile's values name it.
    const CLoadRepairs* store = CLoadRepairs::Current();
    CLoadRepairs repairs((store ? store->File() + ": " : std::string()) + "profile " + QuotedForLog(name));

    ReadChild(player, "active", [this](const std::string& t) { SetActive(StringToBool(t)); });
    ReadChildAmount(player, "task", 0, kMaxTask, task);
    ReadChild(player, "save", [this](const std::string& t) { SetSave(StringToBool(t)); });
    ReadChildAmount(player, "experience", 0, kMaxExperience, experience);
    ReadChildAmount(player, "totem", 1, kMaxTotem, totem);
    ReadChild(player, "use_hint", [this](const std::string& t) { use_hint = StringToBool(t); });
    ReadChild(player, "win", [this](const std::string& t) { win = StringToBool(t); });
    ReadChild(player, "show_task", [this](const std::string& t) { SetShowTask(StringToBool(t)); });

    Cargo.ReadXml(player->FirstChildElement("Cargo"));
    Interface.ReadXml(player);
    // Only fills the record: the sound, window and cursor stay as they are until someone calls
    // Apply on the options.
    if (const TiXmlElement* opts = player->FirstChildElement("options")) options.ReadXml(opts);

    if (const TiXmlElement* list = player->FirstChildElement("PermissionBuild")) {
        for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
            // GetText gives null for an element without text, and a std::string must not be built
            // from null.
            const char* text = e->GetText();
            SetBuildPermission(data->GetObjectTypeId(e->Value()), StringToBool(text ? text : ""));
        }
    }
    if (const TiXmlElement* list = player->FirstChildElement("Tools")) {
        for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* text = e->GetText();
            SetTool(data->GetToolTypeId(e->Value()), StringToBool(text ? text : ""));
        }
    }
    if (const TiXmlElement* list = player->FirstChildElement("Magic")) {
        for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* type = e->Attribute("type");
            if (!type) continue;
            // Goes through GetLevelProgress rather than the map's operator[], which would create a
            // record for any game a store names.
            if (SLevelProgress* p = GetLevelProgress(data->GetObjectTypeId(type))) p->ReadXml(e);
        }
    }
}

}  // namespace OrbinFramework
