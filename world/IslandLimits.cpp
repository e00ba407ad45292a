#include "world/IslandLimits.h"

#include "app/PlayerFileNumbers.h"
#include "framework/hge/Conversions.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "framework/xml/LoadXmlDocument.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <tinyxml.h>
#include <unordered_map>

namespace OrbinFramework {

namespace {

// What a save may hold. The game makes far less; a file beyond any of these
// would only cost minutes and gigabytes to load and frames to run.
// A tribe starts with a couple or two and grows by one child per childless
// couple in a hut, and every member dies at its end year.
constexpr int kMaxMembers = 1000;
// Mode 1 empties the queue before it queues; mode 0 adds the walk back and
// one order per need (eat, drink, sleep, love).
constexpr int kMaxOrdersPerMember = 64;
// Every object owns its anchor cell in the world's object grid, and the build
// cursor places only on free cells.
constexpr int kMaxObjectsPerCell = 8;
// Each pending hint is shown once; there are fewer than a hundred.
constexpr int kMaxHints = 1000;

// Child elements of a list (of that name only, when one is given).
int CountListEntries(const TiXmlElement* list, const char* entry) {
    int count = 0;
    if (!list) return 0;
    for (const TiXmlElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement())
        if (!entry || e->ValueStr() == entry) ++count;
    return count;
}

std::string OverLimit(int count, int most, const std::string& what) {
    if (count <= most) return "";
    return "holds " + IntToString(count) + " " + what + "; the game makes at most " + IntToString(most);
}

// The bytes SaveFile writes for the document.
bool PrintAsSaved(const TiXmlDocument& document, std::string& bytes) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = ::open_memstream(&buffer, &size);
    if (!memory) return false;
    const bool printed = document.SaveFile(memory);
    const bool closed = std::fclose(memory) == 0;
    if (printed && closed && buffer) bytes.assign(buffer, size);
    std::free(buffer);
    return printed && closed;
}

}  // namespace

// Every list but the members and the hints (ferns, tools, animals, stones,
// skins, waves, map lines, objects) holds at most one entry per cell of the
// grid (of a grid of at least kMaxMembers cells).
std::string FindIslandOverLimit(const TiXmlElement& main, int columns, int rows) {
    const long long gridCells = static_cast<long long>(std::max(columns, 0)) * std::max(rows, 0);
    const int cells = static_cast<int>(std::min<long long>(std::max<long long>(gridCells, kMaxMembers), INT_MAX));
    std::string over;
    for (const TiXmlElement* list = main.FirstChildElement(); list && over.empty(); list = list->NextSiblingElement()) {
        const std::string name = list->ValueStr();
        if (name == "Settings") continue;
        const int count = CountListEntries(list, nullptr);
        if (name == "Humans")
            over = OverLimit(count, kMaxMembers, "members");
        else if (name == "FastHints")
            over = OverLimit(count, kMaxHints, "pending hints");
        else
            over = OverLimit(count, cells, "entries in \"" + name + "\" (one per cell of the grid)");
    }
    if (!over.empty()) return over;
    if (const TiXmlElement* humans = main.FirstChildElement("Humans")) {
        for (const TiXmlElement* h = humans->FirstChildElement("human"); h; h = h->NextSiblingElement("human")) {
            over = OverLimit(CountListEntries(h->FirstChildElement("commands"), "com"), kMaxOrdersPerMember,
                             "orders for one member");
            if (over.empty())
                over = OverLimit(CountListEntries(h->FirstChildElement("family"), "member"), kMaxMembers,
                                 "family links of one member");
            if (!over.empty()) return over;
        }
    }
    if (const TiXmlElement* gopher = main.FirstChildElement("Gopher")) {
        over = OverLimit(CountListEntries(gopher->FirstChildElement("VecPositionTools"), "pos"), cells,
                         "gopher positions");
        if (!over.empty()) return over;
    }
    const TiXmlElement* objects = main.FirstChildElement("Objects");
    if (!objects) return "";
    std::unordered_map<unsigned long long, int> perCell;
    for (const TiXmlElement* e = objects->FirstChildElement("object"); e; e = e->NextSiblingElement("object")) {
        // Silent: the objects' reader reports what it leaves out.
        double ci = 0.0, cj = 0.0;
        if (ParseNumber(e->Attribute("i"), INT_MIN, INT_MAX, true, ci) != NumberText::Good ||
            ParseNumber(e->Attribute("j"), INT_MIN, INT_MAX, true, cj) != NumberText::Good)
            continue;
        const int i = static_cast<int>(ci), j = static_cast<int>(cj);
        const unsigned long long cell = static_cast<unsigned long long>(static_cast<unsigned>(i)) << 32 |
                                        static_cast<unsigned>(j);
        over = OverLimit(++perCell[cell], kMaxObjectsPerCell,
                         "objects on cell " + IntToString(i) + ", " + IntToString(j));
        if (!over.empty()) return over;
    }
    return "";
}

std::string FindUnreadableIsland(const TiXmlDocument& document, int columns, int rows) {
    if (columns < 1 || rows < 1 || columns > kMaxIslandSide || rows > kMaxIslandSide)
        return "measures " + IntToString(columns) + " x " + IntToString(rows) + " cells; the game reads at most " +
               IntToString(kMaxIslandSide) + " x " + IntToString(kMaxIslandSide);
    std::string bytes;
    if (!PrintAsSaved(document, bytes)) return "cannot be laid out as a file";
    if (bytes.size() > kMaxXmlFileBytes)
        return "takes " + std::to_string(bytes.size()) + " bytes; the game reads at most " +
               std::to_string(kMaxXmlFileBytes);
    std::string refused;
    TiXmlDocument read;
    if (!ParseXmlBytes(bytes, read, refused))
        return refused.empty() ? std::string("does not read back: ") + read.ErrorDesc() : refused;
    const TiXmlElement* base = read.FirstChildElement("Base");
    const TiXmlElement* main = base ? base->FirstChildElement("Main") : nullptr;
    if (!main) return "has no \"Base\" > \"Main\"";
    const std::string over = FindIslandOverLimit(*main, columns, rows);
    if (!over.empty()) return over;
    const TiXmlElement* crc = base->FirstChildElement("crc");
    if (!crc || !crc->GetText() || (StringToInt(crc->GetText()) & 0xFF) != (ComputeXmlChecksum(*main) & 0xFF))
        return "does not read back with its checksum";
    return "";
}

}  // namespace OrbinFramework
