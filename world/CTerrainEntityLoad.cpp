// Reading an island: the world is emptied, rebuilt from the file in the
// order the save format fixes, and only then is the checksum tested. Files
// come from players' folders and may be damaged. Numbers follow the one rule
// of app/PlayerFileNumbers.h: an island whose size cannot be read is refused
// with one error line naming the file and the reason; a thing whose place or
// name cannot be read is left out, an amount brought into its range, each
// with a line, and the load counts them (loadRepairs) so that the file is
// kept before a save replaces it.
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/CLoadRepairs.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/KeepFileAside.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/SAppearance.h"
#include "app/SPlayerProfile.h"
#include "framework/hge/Conversions.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "framework/xml/LoadXmlDocument.h"
#include "objects/CDinoEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/GopherPositions.h"
#include "platform/os/PathResolver.h"
#include "tribe/CSkinesEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/body/CBodyBacketEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/IslandLimits.h"
#include "world/IslandLog.h"
#include "world/SCommand.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cmath>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unordered_map>
#include <vector>

namespace OrbinFramework {

namespace {

// Far beyond any life (members die at their end year, 43 to 50).
constexpr float kMaxAge = 1000.0f;
// A view offset in pixels: at most the whole of the largest island.
constexpr float kMaxViewOffset = kMaxIslandSide * 20.0f;

// The shipped island a new game starts on.
const char* const kShippedIsland = "data\\Map\\island_1.xml";
// A member born in play starts at this age, as the population makes it.
constexpr float kAgeAtBirth = 0.01f;

struct Rejected {
    std::string reason;
};

// The island's size: without it nothing can be placed, so a size that
// cannot be read refuses the file.
int RequireSide(const TiXmlElement* e, const char* name) {
    double side = 0.0;
    switch (ParseNumber(e->Attribute(name), 1, kMaxIslandSide, true, side)) {
        case NumberText::Good: return static_cast<int>(side);
        case NumberText::Missing: throw Rejected{std::string("\"") + e->Value() + "\" without \"" + name + "\""};
        default: throw Rejected{"terrain size out of range"};
    }
}

// The largest float below count: a cell coordinate c lies on a grid of
// count cells when 0 <= c < count.
float CellLimit(int count) { return std::nextafter(static_cast<float>(count), 0.0f); }

// A cell on the grid, or the element is left out (reported).
bool ReadCell(const CTerrainEntity& world, const TiXmlElement* e, const char* x, const char* y, hgeVector& cell) {
    return ReadPlace(e, x, 0.0f, CellLimit(world.GetColumns()), cell.x) &&
           ReadPlace(e, y, 0.0f, CellLimit(world.GetRows()), cell.y);
}

std::string ChildText(const TiXmlElement* e, const char* name, bool& found) {
    const TiXmlElement* child = e->FirstChildElement(name);
    found = child != nullptr;
    return child && child->GetText() ? child->GetText() : "";
}

// The amounts of a member that the starting island's record stands in for
// when they cannot be read: of the member itself ("") or of a child of it.
struct SStartBacked {
    const char* element;
    const char* name;
    bool child;  // the text of a child element, else an attribute
    bool whole;
    bool colour;
};
const SStartBacked kStartBacked[] = {
    {"", "Year", false, false, false},          {"", "EndYear", false, false, false},
    {"", "Music", false, true, false},          {"", "body_state", true, true, false},
    {"needs", "Hunger", false, false, false},   {"needs", "Thirst", false, false, false},
    {"needs", "Vivacity", false, false, false}, {"needs", "Tiredness", false, false, false},
    {"proffesion", "Lumberer", false, false, false}, {"proffesion", "Builder", false, false, false},
    {"proffesion", "Gatherer", false, false, false}, {"proffesion", "Fisherman", false, false, false},
    {"proffesion", "Getter", false, false, false},   {"Gather", "Value", false, false, false},
    {"BodyBacket", "backet_collect", false, true, false}, {"Interface", "DressType", true, true, false},
    {"Interface", "HairType", true, true, false},    {"Interface", "face", true, true, false},
    {"Interface", "ColorBody", true, false, true},   {"Interface", "DressColor", true, false, true},
    {"Interface", "HairColor", true, false, true},
};

// A colour the reader takes: "0x" and up to eight hex digits, or a whole
// number, with an alpha above 0.
bool SeenColour(const std::string& text) {
    double number = 0.0;
    if (text.size() > 2 && text.size() <= 10 && text.compare(0, 2, "0x") == 0) {
        if (!std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        number = static_cast<double>(std::stoul(text.substr(2), nullptr, 16));
    } else if (ParseNumber(text.c_str(), 0, 0xFFFFFFFFu, true, number) != NumberText::Good) {
        return false;
    }
    return (static_cast<uint32_t>(number) >> 24) != 0;
}

// Whether an amount of the member that the starting island's record stands
// in for cannot be read: only then is that island needed.
bool NeedsStartingRecord(const TiXmlElement* member) {
    for (const SStartBacked& f : kStartBacked) {
        const TiXmlElement* owner = *f.element ? member->FirstChildElement(f.element) : member;
        if (!owner) continue;
        const char* text = owner->Attribute(f.name);
        if (f.child) {
            const TiXmlElement* c = owner->FirstChildElement(f.name);
            text = c ? (c->GetText() ? c->GetText() : "") : nullptr;
        }
        if (!text) continue;
        double read = 0.0;
        if (f.colour ? !SeenColour(text)
                     : ParseNumber(text, -HUGE_VAL, HUGE_VAL, f.whole, read) == NumberText::Unreadable)
            return true;
    }
    return false;
}

class IslandReader {
public:
    // `ownStart`: the island read is the starting island itself.
    IslandReader(CTerrainEntity& w, bool ownStart) : world(w), readingStart(ownStart) {}

    void ReadMain(const TiXmlElement* main) {
        if (readingStart) startMain = main;
        ReadSettings(main->FirstChildElement("Settings"));
        CheckLimits(main);
        ReadObjects(main->FirstChildElement("Objects"));
        ReadMap(main->FirstChildElement("Map"));
        world.RebuildFishingSpots();
        ReadGrass(main->FirstChildElement("GrassHealth"));
        ReadTools(main->FirstChildElement("Tools"));
        ReadHumans(main->FirstChildElement("Humans"));
        ReadDinosaurs(main->FirstChildElement("Dinosaur"));
        ReadStones(main->FirstChildElement("PreciousStone"));
        // A save from before stones kept clear of pictures.
        world.MoveCoveredStonesOut();
        ReadSkins(main->FirstChildElement("Skines"));
        ReadGophers(main->FirstChildElement("Gopher"));
        ReadGopherPositions(main->FirstChildElement("Gopher"));
        ReadPterodactyls(main->FirstChildElement("Pterodactyl"));
        ReadWaves(main->FirstChildElement("Wave"));
        ReadHints(main->FirstChildElement("FastHints"));
    }

private:
    // The whole file is refused before anything of it is made.
    void CheckLimits(const TiXmlElement* main) {
        const std::string over = FindIslandOverLimit(*main, world.GetColumns(), world.GetRows());
        if (!over.empty()) throw Rejected{over};
    }

    void ReadSettings(const TiXmlElement* settings) {
        if (!settings) return;
        for (const TiXmlElement* t = settings->FirstChildElement("Terrain"); t; t = t->NextSiblingElement("Terrain")) {
            float vx = 0.0f, vy = 0.0f;
            ReadAmount(t, "x", -kMaxViewOffset, 0.0f, vx);
            ReadAmount(t, "y", -kMaxViewOffset, 0.0f, vy);
            const int width = RequireSide(t, "width");
            const int height = RequireSide(t, "height");
            world.SetSize(width * 20, height * 20);
            world.SetPosition(vx, vy);
            world.OnPositionChanged();
        }
    }

    // An island of which no object could be read is no island the player
    // had: the file is refused whole rather than kept as an empty island.
    // Without any object type known (no catalogue read) no island has one,
    // and unknown types are only left out.
    void ReadObjects(const TiXmlElement* list) {
        if (!list) return;
        int listed = 0;
        const size_t before = world.objects.size();
        for (const TiXmlElement* e = list->FirstChildElement("object"); e; e = e->NextSiblingElement("object")) {
            // A fern's empty element (its health is in its grass entry) makes nothing.
            if (!e->FirstAttribute() && !e->FirstChild()) continue;
            ++listed;
            int i = 0, j = 0, id = 0;
            if (!ReadPlace(e, "i", 0, world.GetColumns() - 1, i) || !ReadPlace(e, "j", 0, world.GetRows() - 1, j) ||
                !ReadPlace(e, "id", INT_MIN, INT_MAX, id))
                continue;
            if (!GetGameData()->HasObjectDescriptionId(id)) {
                CLoadRepairs::Report("\"object\" of unknown type " + IntToString(id) + " at cell " + IntToString(i) +
                                     ", " + IntToString(j) + " left out");
                continue;
            }
            CObject* object = world.CreateObject(id, hgeVector(static_cast<float>(i), static_cast<float>(j)), false);
            if (object)
                object->Load(e);
            else
                CLoadRepairs::Report("\"object\" of type " + IntToString(id) + " at cell " + IntToString(i) + ", " +
                                     IntToString(j) + " off the grid left out");
        }
        if (listed > 0 && world.objects.size() == before && !GetGameData()->objectDescriptions.empty())
            throw Rejected{"none of its " + IntToString(listed) + " objects could be read"};
    }

    void ReadMap(const TiXmlElement* map) {
        if (!map) return;
        for (const TiXmlElement* e = map->FirstChildElement("line"); e; e = e->NextSiblingElement("line")) {
            int y1 = 0, y2 = 0, column = 0;
            if (!ReadPlace(e, "Y1", 0, world.GetRows() - 1, y1) || !ReadPlace(e, "Y2", 0, world.GetRows() - 1, y2) ||
                !ReadPlace(e, "X", 0, world.GetColumns() - 1, column))
                continue;
            const char* types = e->Attribute("types");
            if (!types || y1 > y2) {
                CLoadRepairs::Report("a map \"line\" without \"types\" or with Y1 past Y2 is left out");
                continue;
            }
            const int type = GetGameData()->GetObjectTypeId(types);
            for (int row = y1; row <= y2; ++row) world.cells.At(column, row).type = type;
        }
    }

    // Each tool is made as type 7, which no tool has, so every entry gets a
    // tool of its own; its load sets the real type.
    void ReadTools(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement("tools"); e; e = e->NextSiblingElement("tools")) {
            world.FindOrAddTool(7)->Load(e);
        }
    }

    // Read into one template, copied into a new wave each.
    void ReadWaves(const TiXmlElement* list) {
        if (!list) return;
        CWaveEntity templateWave;
        for (const TiXmlElement* e = list->FirstChildElement("wave"); e; e = e->NextSiblingElement("wave")) {
            templateWave.Load(e);
            world.AddWave(templateWave);
        }
        // Its timer would otherwise call back into the gone template.
        templateWave.StopTimer();
    }

    void ReadHumans(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement("human"); e; e = e->NextSiblingElement("human"))
            ReadHuman(e);
    }

    // An amount of a member that cannot be read takes what a new island
    // holds for it: the starting island's record of that member, read
    // first, or for a member born in play what a newborn gets. A member
    // whose amounts all read takes nothing from that record.
    void ReadHuman(const TiXmlElement* e) {
        hgeVector cell;
        int id = 0;
        if (!ReadCell(world, e, "x", "y", cell) || !ReadPlace(e, "Id", INT_MIN, INT_MAX, id)) return;
        const TiXmlElement* start = NeedsStartingRecord(e) ? StartingRecord(id) : nullptr;
        float age = kAgeAtBirth;
        if (start) ReadAmount(start, "Year", 0.0f, kMaxAge, age);
        if (!ReadAmount(e, "Year", 0.0f, kMaxAge, age)) {
            CLoadRepairs::Report("member " + IntToString(id) + " without \"Year\" left out");
            return;
        }
        const char* sleeping = e->Attribute("Sleeping");
        SAppearance look;
        if (start) look.ReadXml(start);
        // A mark is a text, not an amount: an absent one is none.
        look.dress.correct.clear();
        look.hair.correct.clear();
        look.ReadXml(e);
        const char* name = e->Attribute("Name");
        // Without one, the world gives a voice of its own.
        int voice = -1;
        if (start && e->Attribute("Music")) ReadAmount(start, "Music", 1, CTerrainEntity::kVoiceSets, voice);
        const int voiceBefore = voice;
        double probe = 0.0;
        const NumberText music = ParseNumber(e->Attribute("Music"), 1, CTerrainEntity::kVoiceSets, true, probe);
        ReadAmount(e, "Music", 1, CTerrainEntity::kVoiceSets, voice);
        if (music == NumberText::Unreadable) voice = voiceBefore;

        // A member standing where nobody can stand, with no free cell to
        // walk to, would mark that cell as its own and leave it as ground:
        // the land stays as the file says and the member is left out.
        const bool inside = sleeping && StringToBool(sleeping);
        const int i = static_cast<int>(cell.x), j = static_cast<int>(cell.y);
        hgeVector free;
        if (!inside && !world.IsCellPassable(i, j) && world.GetCellType(i, j) != HUMAN &&
            !(world.net && world.net->FindNearestFreeCell(cell, free))) {
            CLoadRepairs::Report("member " + IntToString(id) + " at cell " + IntToString(i) + ", " + IntToString(j) +
                                 " stands where nobody can and no free cell is left: left out");
            return;
        }
        CHumanEntity* human = world.AddHuman(cell, id, age, inside, look, name ? name : "", voice);
        if (!human) return;
        // Without one, a member dies of old age at 43; one that cannot be
        // read is the starting record's, or the newborn's the world gave.
        float endYear = 43.0f;
        if (e->Attribute("EndYear")) {
            endYear = human->endYear;
            if (start) ReadAmount(start, "EndYear", 0.0f, kMaxAge, endYear);
            ReadAmount(e, "EndYear", 0.0f, kMaxAge, endYear);
        }
        human->SetEndYear(endYear);
        if (start) {
            // Only the amounts of the starting record: needs, skills, what it carries.
            human->StructNeeds::Load(start);
            human->StructProfession::Load(start);
            human->StructGather::Load(start);
            if (human->basket) human->basket->Load(start);
        }
        human->Load(e);
        bool found = false;
        const std::string select = ChildText(e, "select", found);
        if (found) human->SetSelected(StringToBool(select));
        int facing = human->facing;
        if (start && e->FirstChildElement("body_state")) ReadChildAmount(start, "body_state", 0, 7, facing);
        if (ReadChildAmount(e, "body_state", 0, 7, facing)) human->SetDirection(facing);
        ReplayOrders(*human, e->FirstChildElement("commands"));
    }

    // The starting island's record of member `id`, or null. That island is
    // read at most once per load, at the first member that needs it.
    const TiXmlElement* StartingRecord(int id) {
        if (!startRead) {
            startRead = true;
            if (!readingStart) {
                startDocument = std::make_unique<TiXmlDocument>();
                if (LoadXmlDocument(kShippedIsland, *startDocument)) {
                    const TiXmlElement* base = startDocument->FirstChildElement("Base");
                    startMain = base ? base->FirstChildElement("Main") : nullptr;
                }
            }
            const TiXmlElement* list = startMain ? startMain->FirstChildElement("Humans") : nullptr;
            for (const TiXmlElement* h = list ? list->FirstChildElement("human") : nullptr; h;
                 h = h->NextSiblingElement("human")) {
                double read = 0.0;
                if (ParseNumber(h->Attribute("Id"), INT_MIN, INT_MAX, true, read) == NumberText::Good)
                    startMembers.emplace(static_cast<int>(read), h);
            }
        }
        const auto it = startMembers.find(id);
        return it == startMembers.end() ? nullptr : it->second;
    }

    // Given back from the last saved order to the first: each goes to the
    // front of the queue, so the queue ends in the file's order.
    void ReplayOrders(CHumanEntity& human, const TiXmlElement* commands) {
        if (!commands) return;
        std::vector<SCommand> read;
        for (const TiXmlElement* c = commands->FirstChildElement("com"); c; c = c->NextSiblingElement("com")) {
            SCommand saved;
            if (!saved.ReadXml(c)) continue;
            SCommand order(saved.mode, saved.state, saved.target);
            order.approach = saved.approach;
            order.cell = saved.cell;
            read.push_back(order);
        }
        for (auto it = read.rbegin(); it != read.rend(); ++it) {
            std::unique_ptr<SCommand> order;
            switch (it->state) {
            case DIVERT_STATE:
                continue;
            // Need orders are given afresh, with a new partner search for love.
            case EAT_STATE:
                human.GoEat(&it->target);
                continue;
            case DRINK_STATE:
                human.GoDrink(&it->target);
                continue;
            case INTERCOURSE_STATE:
                human.GoLove();
                continue;
            case SLEEPING_STATE:
                order = std::make_unique<SCommand>(0, SLEEPING_STATE, it->target);
                break;
            default:
                order = std::make_unique<SCommand>(*it);
                break;
            }
            // A refused order stays in `order` and is freed here.
            human.GiveCommand(order);
        }
    }

    // The first fern becomes the shaman fern when none is marked.
    void ReadGrass(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* g = list->FirstChildElement("grass"); g; g = g->NextSiblingElement("grass"))
            world.AddGrass()->Load(g);
        if (world.grass.empty()) return;
        for (const CGrassEntity* fern : world.grass)
            if (fern->longevity) return;
        world.grass.front()->MakeShamanFern();
    }

    // Each gopher is made at its saved cell, so no other cell takes its mark.
    void ReadGophers(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement("gopher"); e; e = e->NextSiblingElement("gopher")) {
            hgeVector at;
            if (!ReadPlace(e, "x", -kMaxSavedPosition, kMaxSavedPosition, at.x) || !ReadPlace(e, "y", -kMaxSavedPosition, kMaxSavedPosition, at.y))
                continue;
            world.AddGopher(at)->Load(e);
        }
    }

    void ReadGopherPositions(const TiXmlElement* gopher) {
        const TiXmlElement* list = gopher ? gopher->FirstChildElement("VecPositionTools") : nullptr;
        if (!list) return;
        for (const TiXmlElement* p = list->FirstChildElement("pos"); p; p = p->NextSiblingElement("pos")) {
            hgeVector at;
            if (ReadPlace(p, "x", -kMaxSavedPosition, kMaxSavedPosition, at.x) && ReadPlace(p, "y", -kMaxSavedPosition, kMaxSavedPosition, at.y))
                AddGopherPosition(at);
        }
    }

    void ReadHints(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* h = list->FirstChildElement("hint"); h; h = h->NextSiblingElement("hint")) {
            const char* value = h->Attribute("Value");
            world.pendingHints.push_back(GetGameData()->GetHintId(value ? value : ""));
        }
    }

    // Every child is a dinosaur, whatever its element name. One off the grid
    // would start its searches off the grid.
    void ReadDinosaurs(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement()) {
            hgeVector cell;
            int kind = 0;
            if (!ReadCell(world, e, "x", "y", cell) || !ReadPlace(e, "type", INT_MIN, INT_MAX, kind)) continue;
            if (CDinoEntity* dino = world.AddDinosaur(cell, kind)) dino->Load(e);
        }
    }

    // Each skin first tries a random place, then goes back to its saved cell.
    void ReadSkins(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement("skin"); e; e = e->NextSiblingElement("skin"))
            world.AddSkins()->Load(e);
    }

    void ReadStones(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement("stone"); e; e = e->NextSiblingElement("stone"))
            if (CPuzzlePartEntity* stone = world.AddPreciousStone("", hgeVector(0.0f, 0.0f), false, false, 0))
                stone->Load(e);
    }

    // One the game could not have written is removed again.
    void ReadPterodactyls(const TiXmlElement* list) {
        if (!list) return;
        for (const TiXmlElement* e = list->FirstChildElement("ptero"); e; e = e->NextSiblingElement("ptero")) {
            CPterodactylEntity* pterodactyl = world.AddPterodactyl();
            if (pterodactyl->Load(e)) continue;
            // Its reader has said why.
            world.pterodactyls.pop_back();
            pterodactyl->Kill();
        }
    }

private:
    CTerrainEntity& world;
    const bool readingStart;
    bool startRead = false;
    std::unique_ptr<TiXmlDocument> startDocument;
    const TiXmlElement* startMain = nullptr;
    std::unordered_map<int, const TiXmlElement*> startMembers;
};

// A hint shown inside a window is pending while the hint leading to the
// window's button is not: the button's hint is queued again.
void RepairHints(std::vector<int>& pending) {
    auto has = [&pending](int id) { return std::find(pending.begin(), pending.end(), id) != pending.end(); };
    struct Repair {
        std::vector<int> inside;
        int button;
    };
    static const Repair repairs[] = {
        {{HINT_FAST_INFO_MAIN_HUMAN_SCREEN, HINT_FAST_RENAME_HUMAN, HINT_FAST_SKILLS}, HINT_FAST_INFORMATION_BUTTON},
        {{HINT_FAST_MAP_QUICKLY_MOVE, HINT_FAST_MAP_QUICKLY_GO}, HINT_FAST_BTTN_MAP},
        {{HINT_FAST_TOOL_SCREEN}, HINT_FAST_BTTN_TOOL},
        {{HINT_FAST_NEW_TASK_SCREEN, HINT_FAST_CERTAIN_MATERAIL}, HINT_BTTN_TASK},
    };
    for (const Repair& r : repairs) {
        bool shown = false;
        for (int id : r.inside) shown = shown || has(id);
        if (shown && !has(r.button)) pending.push_back(r.button);
    }
}

}  // namespace

bool CTerrainEntity::Load(const std::string& path) {
    Reset();
    loadError.clear();
    loadChecksumMismatch = false;
    loadRepairs = 0;
    repairedFile.clear();
    auto refuse = [this, &path](const std::string& reason) {
        loadError = reason;
        LogIslandError("Island " + path + " not loaded: " + reason);
        return false;
    };
    TiXmlDocument document;
    std::string refused;
    if (!LoadXmlDocument(path, document, refused)) {
        if (!refused.empty())
            loadError = refused;
        else
            loadError = document.ErrorDesc() && *document.ErrorDesc() ? document.ErrorDesc() : "cannot be read";
        return false;
    }
    const TiXmlElement* base = document.FirstChildElement("Base");
    const TiXmlElement* main = base ? base->FirstChildElement("Main") : nullptr;
    if (!main) return refuse("no \"Base\" > \"Main\"");
    IslandReader reader(*this, PathResolver::Resolve(path) == PathResolver::Resolve(kShippedIsland));
    CLoadRepairs repairs("Island " + path);
    try {
        reader.ReadMain(main);
    } catch (const Rejected& r) {
        return refuse(r.reason);
    }
    loadRepairs = repairs.Count();

    const TiXmlElement* crc = base->FirstChildElement("crc");
    if (!crc || !crc->GetText()) return refuse("no checksum");
    const int stored = StringToInt(crc->GetText()) & 0xFF;
    const int computed = static_cast<int>(ComputeXmlChecksum(*main)) & 0xFF;
    if (stored != computed) {
        loadChecksumMismatch = true;
        return refuse("checksum mismatch");
    }

    SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    if (current) {
        if (current->use_hint) RepairHints(pendingHints);
        // The stores read hold the stock. A load that left something out
        // (a store among it, perhaps) changes no other player file: the
        // stock stays as stored.
        if (loadRepairs == 0) current->Cargo.ClampTo(storageCapacity);
    }
    if (loadRepairs > 0) repairedFile = PathResolver::Resolve(path);
    return true;
}

bool CTerrainEntity::KeepRepairedFile() {
    if (repairedFile.empty()) return true;
    // A file gone since holds nothing more to keep.
    struct stat st;
    if (::lstat(repairedFile.c_str(), &st) == 0 && KeepCopyAside(repairedFile).empty()) return false;
    repairedFile.clear();
    return true;
}

}  // namespace OrbinFramework
