#include "app/GameDataCheck.h"

#include "app/CDressCodeParser.h"
#include "app/SDressItem.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeFontReader.h"
#include "framework/hge/hgeParticleSystemInfo.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeStringTable.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "framework/xml/LoadXmlDocument.h"
#include "framework/xml/XMLParser.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PathResolver.h"

#include <cstdio>
#include <memory>
#include <set>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// The string table every start reads; another language would be named by
// the player's settings, which are not read yet.
const char* const kStringTable = "data\\Text\\English.txt";
const char* const kNameList = "data\\Text\\name.xml";
const char* const kObjectDescriptions[] = {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml",
                                           "data\\Map\\map_totem.xml"};
const char* const kManDress = "data\\Dress\\dress_man.xml";
const char* const kWomanDress = "data\\Dress\\dress_woman.xml";
const char* const kTaskList = "data\\Task\\locations_task.xml";
const char* const kLevelLists[] = {"data\\Location\\replace.xml", "data\\Location\\puzzle.xml",
                                   "data\\Location\\sprout.xml", "data\\Location\\brick.xml"};
const char* const kShippedStartingIsland = "data\\Map\\island_1.xml";
const char* const kParticleFolder = "data\\Particle";

bool CanOpen(const std::string& path) {
    FILE* f = PathResolver::Open(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The document, or why it cannot be had: not there, not readable, not XML.
std::string ReadXml(const std::string& path, TiXmlDocument& document) {
    if (!CanOpen(path)) return "is missing or cannot be read";
    std::string refused;
    if (LoadXmlDocument(path, document, refused)) return std::string();
    std::string why = "does not parse: " + (refused.empty() ? std::string(document.ErrorDesc()) : refused);
    if (refused.empty() && document.ErrorRow() > 0)
        why += " at line " + std::to_string(document.ErrorRow()) + ", column " + std::to_string(document.ErrorCol());
    return why;
}

// The stream reader the game uses for its object and dress files and most
// levels must take the whole file as well.
std::string ParseAsTheGameStreams(const std::string& path, XMLParser& reader) {
    if (ParseXMLFile(path, reader)) return std::string();
    return "does not parse (app.log names the line)";
}

int CountChildren(const TiXmlElement* parent, const char* name) {
    int n = 0;
    for (const TiXmlElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) ++n;
    return n;
}

std::string ElementText(const TiXmlElement* e) { return e && e->GetText() ? e->GetText() : std::string(); }

// The root element, or why the file holds none of that name.
std::string RootOf(const TiXmlDocument& document, const char* name, const TiXmlElement*& root) {
    root = document.FirstChildElement(name);
    return root ? std::string() : std::string("has no \"") + name + "\" element";
}

std::string NeedsEntries(const TiXmlElement* root, const char* entry) {
    return CountChildren(root, entry) > 0 ? std::string() : std::string("holds no \"") + entry + "\"";
}

SDataFileFault Fault(const std::string& path, const std::string& reason) { return {path, reason}; }

SDataFileFault CheckResourceScript(const hgeResourceManager* resources) {
    if (!resources) return {};
    if (!resources->FirstFaultyScript().empty())
        return Fault(resources->FirstFaultyScript(), "does not parse (app.log names the line)");
    std::set<std::string> seen;
    for (const std::string& file : resources->DeclaredFiles())
        if (seen.insert(file).second && !CanOpen(file))
            return Fault(file, "is missing or cannot be read (the resource script declares it)");
    return {};
}

SDataFileFault CheckNameList() {
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    std::string why = ReadXml(kNameList, document);
    if (why.empty()) why = RootOf(document, "Name", root);
    if (why.empty()) why = NeedsEntries(root, "man");
    if (why.empty()) why = NeedsEntries(root, "woman");
    return why.empty() ? SDataFileFault() : Fault(kNameList, why);
}

SDataFileFault CheckObjectDescriptions(const char* path) {
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    std::string why = ReadXml(path, document);
    if (why.empty()) why = RootOf(document, "units", root);
    if (why.empty()) why = NeedsEntries(root, "unit");
    XMLParser reader;
    if (why.empty()) why = ParseAsTheGameStreams(path, reader);
    return why.empty() ? SDataFileFault() : Fault(path, why);
}

SDataFileFault CheckDressCatalogue(const char* path) {
    TiXmlDocument document;
    std::string why = ReadXml(path, document);
    if (!why.empty()) return Fault(path, why);
    // The game's own reader, into lists of this check's own.
    std::vector<std::unique_ptr<SDressItem>> owned;
    std::vector<SDressItem*> dress, hair;
    std::vector<uint32_t> bodies;
    CDressCodeParser reader(&dress, &hair, &bodies);
    why = ParseAsTheGameStreams(path, reader);
    for (SDressItem* item : dress) owned.emplace_back(item);
    for (SDressItem* item : hair) owned.emplace_back(item);
    if (why.empty() && bodies.empty()) why = "holds no \"body\"";
    if (why.empty() && dress.empty()) why = "holds no \"dress\"";
    if (why.empty() && hair.empty()) why = "holds no \"hair\"";
    return why.empty() ? SDataFileFault() : Fault(path, why);
}

SDataFileFault CheckTaskFile(const std::string& path) {
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    std::string why = ReadXml(path, document);
    if (why.empty()) why = RootOf(document, "task", root);
    if (why.empty()) {
        const char* type = root->Attribute("type");
        std::unique_ptr<CTask> task(CTaskManager::MakeTask(type ? type : ""));
        if (!task) why = "names no task type the game knows (\"" + std::string(type ? type : "") + "\")";
    }
    return why.empty() ? SDataFileFault() : Fault(path, why);
}

SDataFileFault CheckTaskList() {
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    std::string why = ReadXml(kTaskList, document);
    if (why.empty()) why = RootOf(document, "locations", root);
    if (why.empty()) why = NeedsEntries(root, "task");
    if (!why.empty()) return Fault(kTaskList, why);
    for (const TiXmlElement* e = root->FirstChildElement("task"); e; e = e->NextSiblingElement("task")) {
        const SDataFileFault task = CheckTaskFile(ElementText(e));
        if (task.Found()) return task;
    }
    return {};
}

SDataFileFault CheckLevelFile(const std::string& path) {
    TiXmlDocument document;
    std::string why = ReadXml(path, document);
    XMLParser reader;
    if (why.empty()) why = ParseAsTheGameStreams(path, reader);
    return why.empty() ? SDataFileFault() : Fault(path, why);
}

SDataFileFault CheckLevelList(const char* path) {
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    std::string why = ReadXml(path, document);
    if (why.empty()) why = RootOf(document, "levels", root);
    if (why.empty()) why = NeedsEntries(root, "level");
    if (!why.empty()) return Fault(path, why);
    for (const TiXmlElement* e = root->FirstChildElement("level"); e; e = e->NextSiblingElement("level")) {
        const SDataFileFault level = CheckLevelFile(ElementText(e->FirstChildElement("path")));
        if (level.Found()) return level;
    }
    return {};
}

// What the island's load refuses before it reads a single object.
SDataFileFault CheckStartingIsland() {
    TiXmlDocument document;
    const TiXmlElement* base = nullptr;
    std::string why = ReadXml(kShippedStartingIsland, document);
    if (why.empty()) why = RootOf(document, "Base", base);
    const TiXmlElement* main = base ? base->FirstChildElement("Main") : nullptr;
    if (why.empty() && !main) why = "has no \"Main\" element";
    const TiXmlElement* crc = base ? base->FirstChildElement("crc") : nullptr;
    if (why.empty() && !crc) why = "has no checksum";
    if (why.empty() && (StringToInt(ElementText(crc)) & 0xFF) != (static_cast<int>(ComputeXmlChecksum(*main)) & 0xFF))
        why = "fails its checksum";
    return why.empty() ? SDataFileFault() : Fault(kShippedStartingIsland, why);
}

SDataFileFault CheckParticles() {
    // FindFiles ignores case; the capitals keep the pattern from reading as
    // the name of one particle file.
    for (const std::string& name : FileSystem::FindFiles(kParticleFolder, "*.PSI")) {
        const std::string path = std::string(kParticleFolder) + "\\" + name;
        FILE* f = PathResolver::Open(path, "rb");
        if (!f) return Fault(path, "cannot be read");
        unsigned char record[hgeParticleSystemInfo::kFileSize];
        const size_t got = std::fread(record, 1, sizeof(record), f);
        std::fclose(f);
        if (got < sizeof(record))
            return Fault(path, "is cut short: " + std::to_string(got) + " bytes instead of " +
                                   std::to_string(sizeof(record)));
    }
    return {};
}

}  // namespace

SDataFileFault FindDamagedGameData(HGE* hge, const hgeResourceManager* resources,
                                   const std::vector<std::string>& fonts) {
    SDataFileFault fault = CheckResourceScript(resources);
    if (fault.Found()) return fault;

    {
        hgeStringTable table(kStringTable);
        if (!table.Fault().empty()) return Fault(kStringTable, table.Fault());
    }
    for (const std::string& font : fonts) {
        const std::string why = hgeFontReader::Check(hge, font.c_str());
        if (!why.empty()) return Fault(font, why);
    }

    if ((fault = CheckNameList()).Found()) return fault;
    for (const char* path : kObjectDescriptions)
        if ((fault = CheckObjectDescriptions(path)).Found()) return fault;
    if ((fault = CheckDressCatalogue(kManDress)).Found()) return fault;
    if ((fault = CheckDressCatalogue(kWomanDress)).Found()) return fault;
    if ((fault = CheckTaskList()).Found()) return fault;
    for (const char* path : kLevelLists)
        if ((fault = CheckLevelList(path)).Found()) return fault;
    if ((fault = CheckStartingIsland()).Found()) return fault;
    return CheckParticles();
}

}  // namespace OrbinFramework
