// Writing an island: the world's own part of the save document, in the order
// the readers of older saves and the map files expect.
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SafeFileWriter.h"
#include "framework/hge/Conversions.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "objects/CDinoEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/GopherPositions.h"
#include "platform/os/PathResolver.h"
#include "tribe/CSkinesEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CObject.h"
#include "world/IslandLog.h"
#include "world/TerrainMapRuns.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <tinyxml.h>

#include <sys/stat.h>

namespace OrbinFramework {

namespace {

// The parent owns the new element from here on and frees it with the document. The returned
// pointer is only for filling it in and must not be deleted.
TiXmlElement* Append(TiXmlNode* parent, const char* name) {
    auto* element = new TiXmlElement(name);
    parent->LinkEndChild(element);
    return element;
}

void AppendText(TiXmlNode* parent, const char* name, const std::string& text) {
    Append(parent, name)->LinkEndChild(new TiXmlText(text.c_str()));
}

// Some names in the file differ from the fields behind them: Sleeping holds inHut, Year holds age
// and body_state holds facing. The names are part of the save format, so renaming a field must not
// change them.
void WriteHuman(const CHumanEntity& human, TiXmlElement* list) {
    TiXmlElement* e = Append(list, "human");
    e->SetAttribute("x", FloatToString(human.cell.x));
    e->SetAttribute("y", FloatToString(human.cell.y));
    e->SetAttribute("Id", IntToString(human.id));
    e->SetAttribute("Sleeping", BoolToString(human.inHut));
    e->SetAttribute("Year", FloatToString(human.age));
    e->SetAttribute("EndYear", FloatToString(human.endYear));
    human.appearance.WriteXml(e);
    e->SetAttribute("Name", human.name);
    // The human adds its own part to the same element, so names used there and here share one
    // space.
    human.Save(e);
    AppendText(e, "select", BoolToString(human.selected));
    AppendText(e, "body_state", IntToString(human.facing));
    TiXmlElement* commands = Append(e, "commands");
    // Orders are written in the sequence they are held, one com element each. A human without
    // orders still gets an empty commands element.
    for (const auto& order : human.commands) order->WriteXml(Append(commands, "com"));
}

}  // namespace

// Builds the whole document in memory and changes nothing in the world, so it can run apart from
// the write. Base holds two children: Main with all the content, and crc with its checksum.
void CTerrainEntity::BuildSaveDocument(TiXmlDocument& document) const {
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* base = Append(&document, "Base");
    TiXmlElement* main = Append(base, "Main");

    TiXmlElement* terrain = Append(Append(main, "Settings"), "Terrain");
    // The cast drops the fraction, so a position of 12.7 is stored as 12.
    terrain->SetAttribute("x", static_cast<int>(x));
    terrain->SetAttribute("y", static_cast<int>(y));
    terrain->SetAttribute("width", GetColumns());
    terrain->SetAttribute("height", GetRows());

    TiXmlElement* objectList = Append(main, "Objects");
    for (CObject* object : objects) {
        // The element is made before the type is tested, so a FERN_HEALTH object leaves an empty
        // object element. The number of elements thus equals the number of objects.
        TiXmlElement* e = Append(objectList, "object");
        // The fern's health is kept by its grass entry.
        if (object->GetType() != FERN_HEALTH) object->Save(e);
    }

    WriteTerrainMapRuns(*this, Append(main, "Map"));

    TiXmlElement* grassList = Append(main, "GrassHealth");
    for (CGrassEntity* fern : grass) fern->Save(Append(grassList, "grass"));
    TiXmlElement* toolList = Append(main, "Tools");
    for (CToolsEntity* tool : tools) tool->Save(Append(toolList, "tools"));
    TiXmlElement* humanList = Append(main, "Humans");
    for (const CHumanEntity* human : humans) WriteHuman(*human, humanList);
    TiXmlElement* dinoList = Append(main, "Dinosaur");
    for (CDinoEntity* dino : dinosaurs) dino->Save(Append(dinoList, "dino"));
    TiXmlElement* stoneList = Append(main, "PreciousStone");
    // From here on most entities are handed the list itself, while grass, tools and dinosaurs
    // above get an element made for them. Mixing up the two forms would change the nesting in the
    // file.
    for (CPuzzlePartEntity* stone : preciousStones) stone->Save(stoneList);
    TiXmlElement* skinList = Append(main, "Skines");
    for (CSkinesEntity* skin : skins) skin->Save(skinList);
    TiXmlElement* gopherList = Append(main, "Gopher");
    for (CGopherEntity* gopher : gophers) gopher->Save(gopherList);
    // The positions are one list shared by all gophers, not data of a single one. It sits inside
    // the Gopher element, after the gophers' own entries.
    TiXmlElement* positions = Append(gopherList, "VecPositionTools");
    for (const hgeVector& p : GopherPositions()) {
        TiXmlElement* pos = Append(positions, "pos");
        pos->SetAttribute("x", FloatToString(p.x));
        pos->SetAttribute("y", FloatToString(p.y));
    }
    TiXmlElement* pterodactylList = Append(main, "Pterodactyl");
    for (CPterodactylEntity* pterodactyl : pterodactyls) pterodactyl->Save(pterodactylList);
    TiXmlElement* waveList = Append(main, "Wave");
    for (const CWaveEntity* wave : waves) wave->Save(waveList);

    TiXmlElement* hints = Append(main, "FastHints");
    // Hints are stored by name, not by id. An id without a name is left out instead of writing an
    // empty Value.
    for (int id : pendingHints) {
        const std::string name = GetGameData()->GetHintName(id);
        if (name.empty()) continue;
        Append(hints, "hint")->SetAttribute("Value", name);
    }

    // This must stay the last step: the sum covers Main as it is now, and anything added to Main
    // later would no longer match it. The crc goes under Base, outside Main, so it is not part of
    // its own sum.
    AppendText(base, "crc", IntToString(ComputeXmlChecksum(*main)));
}

// Builds the document from the present world and leaves checks and writing to the other overload.
bool CTerrainEntity::Save(const std::string& path, StorageFiles::Writer writer) {
    TiXmlDocument document;
    BuildSaveDocument(document);
    return Save(path, document, writer);
}

bool CTerrainEntity::Save(const std::string& path, const TiXmlDocument& document, StorageFiles::Writer writer) {
    // What the file held beyond what was read must survive the write.
    if (!repairedFile.empty() && PathResolver::Resolve(path) == repairedFile && !KeepRepairedFile()) {
        // KeepRepairedFile is asked only when the path resolves to the repaired file itself;
        // saving to another path never gets here. Without a kept copy the write is refused.
        LogIslandError("Island not saved to " + path + ": no copy of it as it was could be kept first");
        // The writer, which otherwise fills in the reason, has not run, so it is set by hand.
        lastSaveFailure = SafeFileWriter::Failure::kOther;
        // The profiles are saved on this path too, so a refused island does not hold back the
        // players' progress.
        GetGameData()->SaveProfiles();
        return false;
    }
    const bool written = SafeFileWriter::WriteDocument(path, document, &lastSaveFailure, writer);
    if (!written) {
        struct stat st;
        // Looked up only to word the log entry; it has no influence on the result.
        const bool earlier = ::stat(PathResolver::Resolve(path).c_str(), &st) == 0;
        LogIslandError("Island not saved to " + path +
                       (earlier ? "; the earlier file stays as it was" : "; there was no earlier file"));
    }
    GetGameData()->SaveProfiles();
    // The result speaks for the island alone. Whether the profiles were saved is not reported.
    return written;
}

}  // namespace OrbinFramework
