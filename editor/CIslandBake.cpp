/*
 * Builds a playable island in a CTerrainEntity from a land map and a text description with one
 * entry per line. LoadLand has to succeed before Build, which takes the grid size and the water
 * cells from it. Build places most entries as it reads them, while claimed records which line's
 * object covers each cell. The lists placed, toolLines, ferns and gopherLines carry line numbers
 * over to the checks that need the finished island. The first failure ends the build with a
 * message in error and leaves the world partly filled.
 */
#include "editor/CIslandBake.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "app/SDressItem.h"
#include "app/SObjectDescription.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/GopherPositions.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"
#include "world/SCommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace OrbinFramework {

namespace {

// Takes the whole word or nothing: "12x" stops the parse at the x and is refused. Both limits are
// accepted, and a number too big for long is clamped by strtol to a value outside them. On failure
// value keeps what it had.
bool ToInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < -100000 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

bool ToFloat(const std::string& text, float& value) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The range test is written as a negation so that "nan", which strtod accepts, fails it as
    // well; "inf" falls outside the limits.
    if (text.empty() || *end || !(v > -100000 && v < 100000)) return false;
    value = static_cast<float>(v);
    return true;
}

// The precious-stone pictures: three, six and five for the three totems.
bool IsStoneTexture(const std::string& name) {
    // Totems count from 0 in the picture names but from 1 in a stone line. Pictures count from 1,
    // so the first totem has Totem_0_PreciousStone_1 to Totem_0_PreciousStone_3, and there are 14
    // names in all.
    static const int kCounts[] = {3, 6, 5};
    for (int t = 0; t < 3; ++t)
        for (int n = 1; n <= kCounts[t]; ++n)
            if (name == "Totem_" + std::to_string(t) + "_PreciousStone_" + std::to_string(n)) return true;
    return false;
}

}  // namespace

// The file starts with the column and row counts, followed by one text row per grid row made up of
// "~" and "." only. The size is fixed because CheckFixedPoints and CheckGopherPositions use cell
// coordinates of this one island.
bool CIslandBake::LoadLand(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!(in >> columns >> rows) || columns != 153 || rows != 102) {
        error = "land classification " + path + " is missing or not 153 x 102";
        return false;
    }
    land.clear();
    std::string line;
    // The number reads stop before the end of the first line; this drops the rest of it, which
    // would otherwise come out as an empty, bad first row.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Every further line has to be a full row, so a blank line at the end of the file is an
        // error too. The row number in the message counts from 1.
        if (line.size() != static_cast<size_t>(columns) || line.find_first_not_of("~.") != std::string::npos) {
            error = "land classification " + path + " has a bad row " + std::to_string(land.size() + 1);
            return false;
        }
        land.push_back(line);
    }
    if (land.size() != static_cast<size_t>(rows)) {
        error = "land classification " + path + " is not 153 x 102";
        return false;
    }
    return true;
}

// Returns true only if each line was accepted and all the closing checks passed. After false the
// world holds whatever was placed before the failure and should not be used as an island.
bool CIslandBake::Build(const std::string& descriptionText, CTerrainEntity& world, std::string& error) {
    // One bake may build several worlds.
    claimed.clear();
    placed.clear();
    toolLines.clear();
    gopherLines.clear();
    ferns.clear();
    world.Reset();
    // A cell is 20 pixels wide and high, so 153 x 102 cells make a world of 3060 x 2040 pixels.
    world.SetSize(columns * 20, rows * 20);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            if (IsWater(i, j)) world.cells.At(i, j).type = DEEP_WATER;
    world.RebuildFishingSpots();

    std::istringstream in(descriptionText);
    std::string text;
    lineNumber = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the text.
        ++lineNumber;
        std::istringstream split(text);
        std::vector<std::string> words;
        for (std::string w; split >> w;) words.push_back(w);
        // Only a line whose first word begins with "#" is a comment. A "#" after an entry adds
        // words to it and usually breaks its word count.
        if (words.empty() || words[0][0] == '#') continue;
        bool ok = false;
        // Where the word count is part of the condition, a known keyword with the wrong count
        // falls through to the last branch and is reported as not understood.
        if (words[0] == "view" && words.size() == 3) {
            float vx = 0, vy = 0;
            ok = ToFloat(words[1], vx) && ToFloat(words[2], vy);
            if (ok) world.SetViewPosition(hgeVector(vx, vy));
            if (!ok) error = "bad view";
        } else if (words[0] == "object") {
            ok = AddObject(words, world, error);
        } else if (words[0] == "member") {
            ok = AddMember(words, world, error);
        } else if (words[0] == "tool") {
            ok = AddTool(words, world, error);
        } else if (words[0] == "wave" && words.size() == 3) {
            int i = 0, j = 0;
            ok = ToInt(words[1], i) && ToInt(words[2], j) && world.IsCellInGrid(i, j) && IsWater(i, j);
            if (ok) {
                // The wave keeps its absolute position, so the view offset is added.
                CWaveEntity at;
                // Adding 10 puts the wave in the middle of its cell: column 4 spans 80 to 99 and
                // gives 90 before the offset.
                at.SetAbsolutePosition(world.GetAbsoluteX() + i * 20 + 10, world.GetAbsoluteY() + j * 20 + 10);
                world.AddWave(at);
                at.StopTimer();
            }
            if (!ok) error = "wave not on water";
        } else if (words[0] == "dino" && words.size() == 4) {
            // A dinosaur stands on open land with its whole 3 x 3 area free.
            int kind = 0, i = 0, j = 0;
            // The order matters: the grid test guards the area test, and AddDinosaur comes last so
            // that nothing is created for a line that fails a check. A null result from it fails
            // the line as well.
            ok = ToInt(words[1], kind) && ToInt(words[2], i) && ToInt(words[3], j) && world.IsCellInGrid(i, j) &&
                 world.IsAreaFree(i, j) && world.AddDinosaur(hgeVector(float(i), float(j)), kind) != nullptr;
            if (!ok) error = "dinosaur not on free land";
        } else if (words[0] == "skin" && words.size() == 3) {
            // Without a shaman the random placement does nothing: the skin is put on its cell.
            int i = 0, j = 0;
            ok = ToInt(words[1], i) && ToInt(words[2], j) && world.IsCellInGrid(i, j) && world.IsAreaFree(i, j);
            if (ok) world.AddSkins()->SetCell(hgeVector(float(i), float(j)));
            if (!ok) error = "skin not on free land";
        } else if (words[0] == "couple" && words.size() == 3) {
            ok = AddCouple(words, world, error);
        } else if (words[0] == "grass") {
            // Ferns are checked once everything else stands.
            SFern fern;
            fern.shaman = words.size() == 4;
            fern.line = lineNumber;
            // The word count is tested before any word is used, so a bare "grass" is refused
            // without reading past the end of words. The cell itself is judged later, in AddFerns.
            ok = (words.size() == 3 || (words.size() == 4 && words[3] == "shaman")) && ToInt(words[1], fern.i) &&
                 ToInt(words[2], fern.j);
            if (ok) ferns.push_back(fern);
            if (!ok) error = "grass needs <i> <j> [shaman]";
        } else if (words[0] == "stone") {
            ok = AddStone(words, world, error);
        } else if (words[0] == "ptero" && words.size() == 4) {
            // On a pass at its cell's pixel point, facing the end it flies to.
            int i = 0, j = 0, to = 0;
            // Only the row has to lie on the grid. The column is free because the flight's ends,
            // -10 and 170, are themselves outside the 153 columns.
            ok = ToInt(words[1], i) && ToInt(words[2], j) && ToInt(words[3], to) && j >= 0 && j < rows &&
                 (to == int(CPterodactylEntity::kWestEnd) || to == int(CPterodactylEntity::kEastEnd));
            if (ok) {
                CPterodactylEntity* pterodactyl = world.AddPterodactyl();
                pterodactyl->SetPosition(float(i) * 20.0f, float(j) * 20.0f);
                pterodactyl->SetCell(hgeVector(float(i), float(j)));
                // Scale 1 faces the low columns and -1 the high ones: from column 80 a flight to
                // -10 gets 1 and a flight to 170 gets -1.
                pterodactyl->SetScaleX(to < i ? 1.0f : -1.0f);
                pterodactyl->AddCommand(SCommand(0, WALK_STATE, hgeVector(float(to), float(j))));
            }
            if (!ok) error = "ptero needs <i> <j> <-10 or 170>";
        } else if (words[0] == "gopher" && words.size() == 3) {
            // The cell and its left neighbour, which a gopher there blocks.
            int i = 0, j = 0;
            // Since the left neighbour has to be on the grid too, column 0 is refused.
            ok = ToInt(words[1], i) && ToInt(words[2], j) && world.IsCellInGrid(i, j) &&
                 world.IsCellInGrid(i - 1, j) && !IsWater(i, j) && !IsWater(i - 1, j);
            if (ok) {
                AddGopherPosition(hgeVector(float(i), float(j)));
                // Kept for CheckGopherPositions and for the gopher lines below. If a position is
                // listed twice, the later line is the one named in messages.
                gopherLines[{i, j}] = lineNumber;
            }
            if (!ok) error = "gopher position not on land";
        } else if (words[0] == "gopher" && words.size() == 4) {
            int i = 0, j = 0, facing = 0;
            // The position has to be listed on an earlier line; a gopher placed before its
            // position is refused.
            ok = ToInt(words[1], i) && ToInt(words[2], j) && ToInt(words[3], facing) &&
                 (facing == 1 || facing == -1) && gopherLines.count({i, j});
            if (ok) world.AddGopher(hgeVector(float(i), float(j)))->SetFacing(float(facing));
            if (!ok) error = "a gopher needs a listed position and a facing of 1 or -1";
        } else if (words[0] == "impassable") {
            ok = AddImpassable(words, world, error);
        } else {
            error = "not understood: " + text;
        }
        // The line number is put in front here for every entry, so the Add functions called from
        // this loop leave it out of their messages.
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    // These run after the last line because a later entry can block what an earlier one needs. The
    // order matters as well: AddFerns uses the tools of all seven types without a null test, which
    // holds only because CheckTools has already refused a missing one. These functions write their
    // own line numbers where they have one.
    return CheckGatherCells(world, error) && CheckFixedPoints(world, error) && CheckTools(world, error) &&
           CheckMembers(world, error) && AddFerns(world, error) && CheckGopherPositions(world, error);
}

// Painted with the editor's brush: land only, and no footprint underneath.
bool CIslandBake::AddImpassable(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error) {
    int i = 0, from = 0, to = 0;
    if (words.size() != 4 || !ToInt(words[1], i) || !ToInt(words[2], from) || !ToInt(words[3], to) || from > to) {
        error = "impassable needs <i> <from j> <to j>";
        return false;
    }
    // Both ends are included, so equal values paint a single cell. The grid test comes first
    // because the other tests look the cell up. Cells painted before a bad one stay painted, but
    // the build then fails as a whole.
    for (int j = from; j <= to; ++j) {
        if (!world.IsCellInGrid(i, j) || IsWater(i, j) || world.cells.At(i, j).owner || claimed.count({i, j})) {
            error = "impassable cell " + CellText(i, j) + " is not free land";
            return false;
        }
        world.SetCellType(hgeVector(float(i), float(j)), IMPASSABILITY);
    }
    return true;
}

// A married couple without children, both members given before.
bool CIslandBake::AddCouple(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error) {
    int manId = 0, womanId = 0;
    // An unreadable number and an unknown id both end up as null and share one message. The man's
    // id comes first; swapped ids fail the IsMan tests.
    CHumanEntity* man = ToInt(words[1], manId) ? world.FindHumanById(manId) : nullptr;
    CHumanEntity* woman = ToInt(words[2], womanId) ? world.FindHumanById(womanId) : nullptr;
    if (!man || !woman || !man->IsMan() || woman->IsMan() || !man->members.empty() || !woman->members.empty()) {
        error = "couple needs a single man and a single woman given before";
        return false;
    }
    man->Marry(woman, false);
    return true;
}

// The love after the shaman's hut must be able to end in a marriage, and a
// child present then could not refill its love for an hour of play.
bool CIslandBake::CheckMembers(CTerrainEntity& world, std::string& error) const {
    // Only the first man and the first woman in the world's order are compared, and only if both
    // exist. Ages 30 and 41.5 pass, while 30 and 42 fail. The age floor of 10, by contrast, holds
    // for every member.
    const CHumanEntity* man = nullptr;
    const CHumanEntity* woman = nullptr;
    for (const CHumanEntity* h : world.humans) {
        if (h->GetAge() < 10.0f) {
            error = "member " + std::to_string(h->id) + " is a child";
            return false;
        }
        // A reference to one of the two pointers, so the assignment below fills man or woman
        // itself and leaves one already filled alone.
        const CHumanEntity*& first = h->IsMan() ? man : woman;
        if (!first) first = h;
    }
    if (man && woman && std::fabs(man->GetAge() - woman->GetAge()) >= 12.0f) {
        error = "the first man and the first woman are 12 or more years apart";
        return false;
    }
    return true;
}

// Each fern on free land off every footprint and away from the tools'
// appearance areas, reachable from the members; at most one shaman fern.
bool CIslandBake::AddFerns(CTerrainEntity& world, std::string& error) {
    int shamanFerns = 0;
    for (const SFern& f : ferns) {
        // The text has its own line number because the ferns are added after the reading loop,
        // when lineNumber already stands at the last line.
        const std::string where = "line " + std::to_string(f.line) + ": grass at " + CellText(f.i, f.j);
        bool free = world.IsCellInGrid(f.i, f.j) && !IsWater(f.i, f.j) && world.IsCellFree(f.i, f.j) &&
                    !world.cells.At(f.i, f.j).owner && !claimed.count({f.i, f.j});
        if (!free) {
            error = where + " is not on free land";
            return false;
        }
        // A candidate's area is the 3 x 3 block around it: a candidate at (50, 40) keeps ferns out
        // of columns 49 to 51 in rows 39 to 41. All candidates count, even those that CheckTools
        // found blocked.
        for (int type = 0; type <= 6; ++type)
            for (const hgeVector& c : world.FindTool(type)->candidateCells)
                if (std::abs(int(c.x) - f.i) <= 1 && std::abs(int(c.y) - f.j) <= 1) {
                    error = where + " lies in the appearance area of tool " + std::to_string(type);
                    return false;
                }
        const hgeVector cell(float(f.i), float(f.j));
        // The path is sought from the first member alone, and an island without members skips this
        // test.
        if (!world.humans.empty() && !world.net->IsReachable(world.humans.front()->cell, cell)) {
            error = where + " cannot be reached from the members";
            return false;
        }
        // The counter rises only for shaman ferns, so the second one brings it to 2 and fails,
        // however many plain ferns lie between.
        if (f.shaman && ++shamanFerns > 1) {
            error = where + " is a second shaman fern";
            return false;
        }
        CGrassEntity* fern = world.AddGrass();
        fern->SetCell(cell);
        if (f.shaman) fern->MakeShamanFern();
    }
    return true;
}

// A gopher place keeps clear of every footprint and its ring and of the
// fixed points, with its 3 x 3 area free once everything stands.
bool CIslandBake::CheckGopherPositions(CTerrainEntity& world, std::string& error) const {
    // The same seven cells that CheckFixedPoints tests; a change there has to be made here too.
    static const std::pair<int, int> kFixed[] = {{44, 27}, {35, 58}, {149, 80}, {110, 80},
                                                 {108, 80}, {101, 76}, {96, 57}};
    for (const auto& [cell, line] : gopherLines) {
        const auto [i, j] = cell;
        // The gopher blocks its cell and the one to the left, so two overlapping 3 x 3 areas have
        // to be free. The loop below covers the same block in claimed: for (60, 40) that is
        // columns 58 to 61 in rows 39 to 41.
        bool clear = world.IsAreaFree(i, j) && world.IsAreaFree(i - 1, j);
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -2; di <= 1; ++di) clear = clear && !claimed.count({i + di, j + dj});
        // More than 3 cells away along one axis is enough. Against (44, 27), a place at (48, 27)
        // is clear, but (47, 30) is not, being 3 away both ways.
        for (const auto& [fi, fj] : kFixed) clear = clear && (std::abs(fi - i) > 3 || std::abs(fj - j) > 3);
        if (!clear) {
            error = "line " + std::to_string(line) + ": gopher position " + CellText(i, j) +
                    " is not clear of footprints, fixed points or other entries";
            return false;
        }
    }
    return true;
}

bool CIslandBake::AddTool(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error) {
    int type = 0;
    // Keyword, type and whole pairs make an even number of words, at least 4 with one candidate.
    // An odd count means a coordinate without its partner.
    if (words.size() < 4 || words.size() % 2 != 0 || !ToInt(words[1], type) || type < 0 || type > 6) {
        error = "tool needs <type 0-6> <i> <j> [<i> <j> ...]";
        return false;
    }
    // All candidates of a type belong on one line, so that toolLines can name a single line for
    // it.
    if (world.FindTool(type)) {
        error = "tool " + words[1] + " given twice";
        return false;
    }
    CToolsEntity* tool = world.FindOrAddTool(type);
    for (size_t w = 2; w + 1 < words.size(); w += 2) {
        int i = 0, j = 0;
        if (!ToInt(words[w], i) || !ToInt(words[w + 1], j)) {
            error = "tool " + words[1] + ": bad cell";
            return false;
        }
        // The cell is not tested against the land here: that waits for CheckTools, when all
        // objects stand.
        tool->AddCandidateCell(hgeVector(float(i), float(j)));
    }
    toolLines[type] = lineNumber;
    return true;
}

// Each tool needs a candidate whose 3 x 3 area is free land once everything stands.
bool CIslandBake::CheckTools(CTerrainEntity& world, std::string& error) const {
    // All seven types are required, so a description that leaves one out fails even if everything
    // else is right.
    for (int type = 0; type <= 6; ++type) {
        CToolsEntity* tool = world.FindTool(type);
        if (!tool) {
            error = "tool " + std::to_string(type) + " missing";
            return false;
        }
        bool free = false;
        // One usable candidate is enough; the others may be blocked or lie on water.
        for (const hgeVector& c : tool->candidateCells) {
            bool dry = true;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int ni = int(c.x) + di, nj = int(c.y) + dj;
                    // Once dry is false the rest is skipped, and the grid test stands before
                    // IsWater, so that is not asked about a cell off the grid.
                    dry = dry && world.IsCellInGrid(ni, nj) && !IsWater(ni, nj) && !claimed.count({ni, nj});
                }
            free = free || (dry && world.IsAreaFree(int(c.x), int(c.y)));
        }
        if (!free) {
            error = "line " + std::to_string(toolLines.at(type)) + ": tool " + std::to_string(type) +
                    " has no candidate with a free 3 x 3 area";
            return false;
        }
    }
    return true;
}

bool CIslandBake::AddObject(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error) {
    int id = 0, i = 0, j = 0;
    const bool site = words.size() == 5 && words[4] == "site";
    if ((words.size() != 4 && !site) || !ToInt(words[1], id) || !ToInt(words[2], i) || !ToInt(words[3], j)) {
        error = "object needs <id> <i> <j> [site]";
        return false;
    }
    const SObjectDescription* description = GetGameData()->GetObjectDescriptionById(id);
    if (!description) {
        error = "object " + words[1] + " has no description";
        return false;
    }
    // Counts the cells the object should cover: the letters G, T and X in its description. The
    // count is compared below with the cells the world really gave it, which exposes an object
    // hanging over the edge: with 6 letters and 2 cells outside, 4 owned cells do not match.
    int footprint = 0;
    for (const std::string& entry : description->field)
        for (char c : entry) footprint += (c == 'G' || c == 'T' || c == 'X') ? 1 : 0;
    CObject* object = world.CreateObject(id, hgeVector(float(i), float(j)), site);
    if (!object) {
        error = "object " + words[1] + " at " + CellText(i, j) + " is off the grid";
        return false;
    }
    std::vector<std::pair<int, int>> owned;
    for (int cj = 0; cj < rows; ++cj)
        for (int ci = 0; ci < columns; ++ci)
            if (world.cells.At(ci, cj).owner == object) owned.emplace_back(ci, cj);
    if (static_cast<int>(owned.size()) != footprint) {
        error = "object " + words[1] + " at " + CellText(i, j) + " leaves the grid";
        return false;
    }
    for (const auto& c : owned) {
        if (IsWater(c.first, c.second)) {
            error = "object " + words[1] + " at " + CellText(i, j) + ": cell " + CellText(c.first, c.second) + " lies on water";
            return false;
        }
        // A cell names only one owner, and the new object already has this one, so an earlier
        // object on it can be found only through claimed.
        auto taken = claimed.find(c);
        if (taken != claimed.end()) {
            error = "object " + words[1] + " at " + CellText(i, j) + " overlaps the object of line " +
                    std::to_string(taken->second) + " at " + CellText(c.first, c.second);
            return false;
        }
        claimed[c] = lineNumber;
    }
    // CheckGatherCells goes through this list once everything stands and uses the line number for
    // its message.
    placed.emplace_back(object, lineNumber);
    return true;
}

// A hidden stone: its centre must be open land, since a stone with nowhere
// better to go lies there.
bool CIslandBake::AddStone(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error) {
    int totem = 0, i = 0, j = 0;
    if (words.size() != 5 || !ToInt(words[1], totem) || !ToInt(words[3], i) || !ToInt(words[4], j)) {
        error = "stone needs <totem 1-3> <texture> <i> <j>";
        return false;
    }
    if (totem < 1 || totem > 3) {
        error = "stone totem " + words[1] + " is not 1, 2 or 3";
        return false;
    }
    if (!IsStoneTexture(words[2])) {
        error = "stone texture " + words[2] + " is not a precious-stone sprite";
        return false;
    }
    if (!world.IsCellInGrid(i, j) || IsWater(i, j) || !world.IsAreaFree(i, j)) {
        error = "stone at " + CellText(i, j) + " is not on free land";
        return false;
    }
    // A false result from the world is reported as a repeated texture, so each picture can be used
    // for one stone only.
    if (!world.AddPreciousStone(words[2], hgeVector(float(i), float(j)), false, false, totem)) {
        error = "stone texture " + words[2] + " used twice";
        return false;
    }
    return true;
}

bool CIslandBake::AddMember(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error) {
    int i = 0, j = 0, id = 0, dress = 0, hair = 0, body = 0, face = 0, voice = 0, facing = 0;
    float age = 0, endYear = 0;
    // All fourteen words are required. The name, words[11], is the one field after the sex that is
    // not parsed as a number; as lines are split at spaces, it has to be a single word.
    if (words.size() != 14 || (words[1] != "man" && words[1] != "woman") || !ToInt(words[2], i) ||
        !ToInt(words[3], j) || !ToInt(words[4], id) || !ToFloat(words[5], age) || !ToFloat(words[6], endYear) ||
        !ToInt(words[7], dress) || !ToInt(words[8], hair) || !ToInt(words[9], body) || !ToInt(words[10], face) ||
        !ToInt(words[12], voice) || !ToInt(words[13], facing) || voice < 1 || voice > 5 || facing < 0 ||
        facing > 7) {
        error = "member needs <man|woman> <i> <j> <id> <age> <end year> <dress> <hair> <body colour> <face> <name> "
                "<voice 1-5> <facing 0-7>";
        return false;
    }
    const bool man = words[1] == "man";
    CGameData* data = GetGameData();
    // Dress, hair and body colour are indexes from 0 into the lists for the member's sex. A list
    // of 4 accepts 0 to 3, and the test comes before the lookups further down, which would
    // otherwise read outside the lists.
    const auto& dresses = man ? data->menDress : data->womenDress;
    const auto& hairs = man ? data->menHair : data->womenHair;
    const auto& colours = man ? data->menBodyColours : data->womenBodyColours;
    if (dress < 0 || dress >= int(dresses.size()) || hair < 0 || hair >= int(hairs.size()) || body < 0 ||
        body >= int(colours.size())) {
        error = "member " + words[4] + ": dress, hair or body colour not in the catalogue";
        return false;
    }
    if (!world.IsCellInGrid(i, j) || IsWater(i, j) || !world.IsCellFree(i, j) || claimed.count({i, j})) {
        error = "member " + words[4] + " at " + CellText(i, j) + " is not on a free land cell";
        return false;
    }
    SAppearance look;
    look.sex = man;
    look.dress = *dresses[dress];
    look.hair = *hairs[hair];
    look.ColorBody = colours[body];
    look.face = face;
    CHumanEntity* human = world.AddHuman(hgeVector(float(i), float(j)), id, age, false, look, words[11], voice);
    human->SetEndYear(endYear);
    human->SetDirection(facing);
    return true;
}

// Runs after all lines because any later entry may close off a gather cell.
bool CIslandBake::CheckGatherCells(CTerrainEntity& world, std::string& error) const {
    for (const auto& p : placed)
        for (const hgeVector& g : p.first->gatherCells) {
            bool reachable = false;
            // The block includes the gather cell itself, so a free gather cell passes even if
            // everything around it is taken. Both loops stop at the first cell that will do.
            for (int dj = -1; dj <= 1 && !reachable; ++dj)
                for (int di = -1; di <= 1 && !reachable; ++di) {
                    const int ni = int(g.x) + di, nj = int(g.y) + dj;
                    reachable = world.IsCellInGrid(ni, nj) && world.IsCellFree(ni, nj) && !IsWater(ni, nj);
                }
            if (!reachable) {
                error = "line " + std::to_string(p.second) + ": gather cell " + CellText(int(g.x), int(g.y)) +
                        " has no free passable neighbour";
                return false;
            }
        }
    return true;
}

bool CIslandBake::CheckFixedPoints(CTerrainEntity& world, std::string& error) const {
    // An empty cell yields NONE, so a missing object simply fails the comparison and needs no null
    // test at the uses.
    auto anchoredType = [&](int i, int j) {
        CObject* o = world.GetObjectAt(i, j);
        return o ? o->GetType() : int(NONE);
    };
    struct Need {
        const char* what;
        bool met;
    };
    // A finished well or either of its two building stages satisfies this point.
    const int well = anchoredType(44, 27);
    // Every need is worked out while the table is filled; the loop below then reports the first
    // unmet one, so the order here decides which message appears. The coordinates all lie within
    // the 153 x 102 cells that LoadLand insists on.
    const Need needs[] = {
        {"a well site anchored at (44, 27)", well == WELL || well == WELL_BASIS_1 || well == WELL_BASIS_2},
        {"the pterodactyl nest anchored at (35, 58)", anchoredType(35, 58) == PTERODACTYL_NEST},
        // The tongue's tip, the land nearest (151, 80), where new families
        // are sought from: they come ashore there.
        {"land at (149, 80)", !IsWater(149, 80)},
        {"a free cell at (110, 80)", world.IsCellFree(110, 80) && !IsWater(110, 80)},
        {"a free cell at (108, 80)", world.IsCellFree(108, 80) && !IsWater(108, 80)},
        {"land at (101, 76)", !IsWater(101, 76)},
        {"a free cell at (96, 57)", world.IsCellFree(96, 57) && !IsWater(96, 57)},
    };
    for (const Need& n : needs)
        if (!n.met) {
            error = std::string("fixed point not met: ") + n.what;
            return false;
        }
    return true;
}

std::string CellText(int i, int j) { return "(" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

}  // namespace OrbinFramework
