// Builds an island file from its authored description and the generated land
// classification, through the world's own calls, so the file is exactly what
// the game writes. Every entry is checked; the first bad one stops the bake
// with a message naming its line.
//
// Description lines (blank lines and lines starting with '#' are skipped):
//   view <x> <y>
//   object <description id> <i> <j> [site]
//   member <man|woman> <i> <j> <id> <age> <end year> <dress> <hair> <body colour> <face> <name> <voice> <facing>
//   gopher <i> <j>                               a place where gophers may appear
//   gopher <i> <j> <1|-1>                        a gopher, facing right or left, on a listed place
//   tool <tool type 0-6> <i> <j> [<i> <j> ...]   hidden, with its candidate cells
//   wave <i> <j>                                 a wave at the water cell's centre
//   grass <i> <j> [shaman]                       a fern; "shaman" marks the shaman fern
//   couple <man id> <woman id>                   married, without children
//   stone <totem 1-3> <texture> <i> <j>          a hidden precious stone and its centre
//   dino <kind> <i> <j>                          a dinosaur on free land
//   skin <i> <j>                                 skins on free land
//   ptero <i> <j> <-10|170>                      a pterodactyl on its pass towards that end
//   impassable <i> <from j> <to j>               a painted impassable run of a column, on land
// dress, hair and body colour are positions in the sex's catalogues (from 0).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace OrbinFramework {

class CObject;
class CTerrainEntity;

class CIslandBake {
public:
    // Reads the land classification ("153 102", then '~' water / '.' land rows).
    bool LoadLand(const std::string& path, std::string& error);
    // Builds the island into the world (sized here); false with the reason.
    bool Build(const std::string& descriptionText, CTerrainEntity& world, std::string& error);

    bool IsWater(int i, int j) const { return land[j][i] == '~'; }
    int Columns() const { return columns; }
    int Rows() const { return rows; }

private:
    bool AddImpassable(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error);
    bool AddObject(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error);
    bool AddStone(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error);
    bool AddMember(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error);
    bool CheckGatherCells(CTerrainEntity& world, std::string& error) const;
    bool CheckFixedPoints(CTerrainEntity& world, std::string& error) const;
    bool AddTool(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error);
    bool CheckTools(CTerrainEntity& world, std::string& error) const;
    bool AddCouple(const std::vector<std::string>& words, CTerrainEntity& world, std::string& error);
    bool CheckMembers(CTerrainEntity& world, std::string& error) const;
    bool AddFerns(CTerrainEntity& world, std::string& error);

    struct SFern {
        int i = 0;
        int j = 0;
        bool shaman = false;
        int line = 0;
    };
    std::vector<SFern> ferns;
    bool CheckGopherPositions(CTerrainEntity& world, std::string& error) const;

    int columns = 0;
    int rows = 0;
    std::vector<std::string> land;
    // Footprint cells claimed so far, with the line that claimed them.
    std::map<std::pair<int, int>, int> claimed;
    std::vector<std::pair<CObject*, int>> placed;
    int lineNumber = 0;
    // The description line of each tool type.
    std::map<int, int> toolLines;
    // The description line of each gopher place.
    std::map<std::pair<int, int>, int> gopherLines;
};

// A grid cell as the messages of the bake and of the description name it:
// "(i, j)".
std::string CellText(int i, int j);

}  // namespace OrbinFramework
