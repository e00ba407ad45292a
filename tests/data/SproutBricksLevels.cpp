/*
 * Level texts, level map points, script art and particle facts are checked against the rules of
 * two mini-games, and each broken rule becomes one line of text. An empty list means that nothing
 * was found. The level checks parse the text with regular expressions, stop early where later
 * steps would have no grid or field to work on, and otherwise go on to gather further problems.
 * For the sprout grid two searches follow: one asks whether a way to the end cell exists when
 * pieces may be turned, the other whether the opening turns could already make one.
 */
#include "SproutBricksLevels.h"

#include "LevelText.h"
#include "ScreenBox.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <regex>

namespace {

// Boxes are left, top, right, bottom with y growing downwards. Overlaps compares strictly, so
// boxes that merely share an edge do not overlap, while Inside lets edges coincide.
const SBox kScorePanel{40, 200, 160, 340};
const SBox kSproutArea{170, 20, 790, 590};
const SBox kBrickLabel{340, 540, 500, 580};
const SBox kScreen{0, 0, 800, 600};
constexpr float kSproutCell = 60.0f;

// The order matters: 0 and 1 are the straights, 2 to 5 the corners. HasSproutPath loops over 2 to
// 5 for corners, and CanOpenSolved uses the same positions as indexes into kSides and kTurned, so
// a reordering here must be made there too.
const char* const kPieceNames[] = {"NORTH_SOUTH", "EAST_WEST", "NORTH_EAST", "NORTH_WEST", "SOUTH_EAST", "SOUTH_WEST"};
const char* const kPayingBonuses[] = {"TEXT_MATCH3_WOOD_BONUS", "TEXT_MATCH3_STONE_BONUS", "TEXT_MATCH3_SKINES_BONUS"};

// Attribute values of the first element of the name, by position.
std::vector<std::string> Attributes(const std::string& element) {
    // Attribute names are matched but dropped, so callers depend on the written order: <unit
    // key="a" name="STONE"> gives "a" and then "STONE". An element without attributes gives an
    // empty list, which is why callers test the size before they index it.
    std::vector<std::string> values;
    static const std::regex attr(R"re(\w+\s*=\s*["']([^"']*)["'])re");
    for (std::sregex_iterator it(element.begin(), element.end(), attr), end; it != end; ++it) values.push_back((*it)[1]);
    return values;
}

enum { kNorth, kSouth, kEast, kWest };

// Breadth-first over cells from the seed, north out of it; straights pass
// on, corners turn either way; the end cell is entered from above or below.
bool HasSproutPath(const std::vector<std::string>& grid, const std::map<char, std::string>& units, int sx, int sy) {
    // Needs at least one row, and rows of equal length, since the width is taken from the first
    // one. CheckSproutLevel returns before this call when the grid has another shape.
    const int rows = static_cast<int>(grid.size()), columns = static_cast<int>(grid[0].size());
    auto ClassOf = [&](int x, int y) -> int {  // 0 none, 1 straight, 2 corner, 3 end
        if (x < 0 || y < 0 || x >= columns || y >= rows) return 0;
        const char c = grid[y][x];
        // Unit keys are looked up before 'E'. A stone, an empty cell, the seed or an unknown unit
        // name gives 0, a cell that no way leaves.
        const auto unit = units.find(c);
        if (unit != units.end()) {
            if (unit->second == "NORTH_SOUTH" || unit->second == "EAST_WEST") return 1;
            for (int k = 2; k < 6; ++k)
                if (unit->second == kPieceNames[k]) return 2;
            return 0;
        }
        return c == 'E' ? 3 : 0;
    };
    // The seed counts as seen from the start, so no way can run back through it.
    std::set<std::pair<int, int>> seen{{sx, sy}};
    std::queue<std::pair<std::pair<int, int>, int>> open;  // cell, side entered through
    // The first step goes north, so the cell above the seed is entered through its south side.
    // With the seed in the top row that cell lies outside the grid, has class 0, and the search
    // ends without a way.
    open.push({{sx, sy - 1}, kSouth});
    while (!open.empty()) {
        const auto [cell, entry] = open.front();
        open.pop();
        const auto [x, y] = cell;
        if (!seen.insert(cell).second) continue;
        const int kind = ClassOf(x, y);
        if (kind == 3) {
            if (entry == kNorth || entry == kSouth) return true;
            continue;
        }
        // The way a piece lies in the file plays no part here, because the player can turn it. A
        // straight entered through its west side leaves east; a corner entered from the west may
        // leave north or south. For class 0 the list stays empty and the way stops.
        std::vector<int> exits;
        if (kind == 1) exits.push_back(entry == kNorth ? kSouth : entry == kSouth ? kNorth : entry == kEast ? kWest : kEast);
        if (kind == 2) {
            if (entry == kNorth || entry == kSouth)
                exits = {kEast, kWest};
            else
                exits = {kNorth, kSouth};
        }
        for (int side : exits) {
            // The comparisons count as 0 or 1, so leaving cell (3, 2) to the east gives (4, 2),
            // which is then entered through its west side.
            const int nx = x + (side == kEast) - (side == kWest), ny = y + (side == kSouth) - (side == kNorth);
            const int back = side == kNorth ? kSouth : side == kSouth ? kNorth : side == kEast ? kWest : kEast;
            open.push({{nx, ny}, back});
        }
    }
    return false;
}

// Whether the opening turns can leave a way to the flower, so that any click
// wins. Opening a level turns every piece 1 to 3 quarter turns (a straight
// thus shows either way, a corner any shape but its own in the file), then
// turns the piece above the seed until it is open to the south. Searched
// over cells, each piece taking any shape it can open in.
bool CanOpenSolved(const std::vector<std::string>& grid, const std::map<char, std::string>& units, int sx, int sy) {
    // The two open sides of each piece, in the order of kPieceNames.
    static const int kSides[6][2] = {{kNorth, kSouth}, {kEast, kWest}, {kNorth, kEast},
                                     {kNorth, kWest},  {kSouth, kEast}, {kSouth, kWest}};
    // A quarter turn clockwise, by piece kind.
    static const int kTurned[6] = {1, 0, 4, 2, 5, 3};
    const int rows = static_cast<int>(grid.size()), columns = static_cast<int>(grid[0].size());
    auto KindAt = [&](int x, int y) {
        const auto unit = units.find(grid[y][x]);
        if (unit == units.end()) return -1;
        for (int k = 0; k < 6; ++k)
            if (unit->second == kPieceNames[k]) return k;
        return -1;
    };
    // A set, because different turns can end in the same shape. Stone and unknown names give an
    // empty set, and so block the way.
    auto ShapesAt = [&](int x, int y) {
        std::set<int> shapes;
        const int file = KindAt(x, y);
        if (file < 0) return shapes;
        const bool aboveSeed = x == sx && y == sy - 1;
        // Starting from the once-turned shape leaves out the file's own: a NORTH_EAST corner
        // yields 4, 5 and 3, but not 2. A straight yields 1, 0 and 1, hence both of its shapes.
        for (int turns = 1, k = kTurned[file]; turns <= 3; ++turns, k = kTurned[k]) {
            int shown = k;
            // Above the seed the turning goes on until south is open. NORTH_EAST in the file gives
            // 4 and 5, which are open already, while 3 turns to 2 and then to 4, so the set is 4
            // and 5. A straight there can show nothing but NORTH_SOUTH. Every path piece has a
            // turn that opens south, so four tries are enough.
            for (int i = 0; aboveSeed && i < 4 && kSides[shown][0] != kSouth && kSides[shown][1] != kSouth; ++i)
                shown = kTurned[shown];
            shapes.insert(shown);
        }
        return shapes;
    };
    // Holds the cells of the way being tried, not all cells visited. A cell is taken out again on
    // the way back, since another way may reach it from a different side or with a different
    // shape.
    std::set<std::pair<int, int>> onTheWay{{sx, sy}};
    // A std::function, so that the lambda can call itself by name. It steps from cell (x, y)
    // through the side `exit` and tells whether the end cell can be reached from there.
    std::function<bool(int, int, int)> Reaches = [&](int x, int y, int exit) {
        x += (exit == kEast) - (exit == kWest);
        y += (exit == kSouth) - (exit == kNorth);
        if (x < 0 || y < 0 || x >= columns || y >= rows || onTheWay.count({x, y})) return false;
        const int entry = exit == kNorth ? kSouth : exit == kSouth ? kNorth : exit == kEast ? kWest : kEast;
        // A cell without a unit ends the way: it succeeds on 'E' entered from above or below and
        // fails on everything else.
        if (!units.count(grid[y][x])) return grid[y][x] == 'E' && (entry == kNorth || entry == kSouth);
        onTheWay.insert({x, y});
        // A shape helps if one of its sides is the one entered through; the way then leaves by the
        // other. The first success stops the further tries, but the loop still runs out so that
        // the cell is taken off the way before returning.
        bool found = false;
        for (int k : ShapesAt(x, y))
            if (!found && (kSides[k][0] == entry || kSides[k][1] == entry))
                found = Reaches(x, y, kSides[k][0] == entry ? kSides[k][1] : kSides[k][0]);
        onTheWay.erase({x, y});
        return found;
    };
    return Reaches(sx, sy, kNorth);
}

}  // namespace

// Returns the problems, each starting with the level's name. The order of the steps matters: size,
// units and bonuses are read first, because the grids are checked against them, and the searches
// come last, when the shape and the single seed and end are certain.
std::vector<std::string> CheckSproutLevel(const std::string& name, const std::string& text) {
    std::vector<std::string> problems;
    auto Say = [&](const std::string& why) { problems.push_back(name + ": " + why); };

    // The grid is sized by the first element; everything else needs it.
    std::smatch m;
    // An XML declaration may stand before <level>, but no other element may come between <level>
    // and "size".
    static const std::regex levelRe(R"(^\s*(<\?[^>]*\?>\s*)?<level>\s*<size\s)");
    if (!std::regex_search(text, m, levelRe))
        Say("\"size\" must be the first element");
    int columns = 0, rows = 0;
    static const std::regex sizeRe(R"(<size\s[^>]*>)");
    if (std::regex_search(text, m, sizeRe)) {
        const std::vector<std::string> v = Attributes(m[0]);
        // atoi gives 0 for text that is no number, so a malformed width or height ends up in the
        // test below along with a missing one.
        if (v.size() >= 2) columns = std::atoi(v[0].c_str()), rows = std::atoi(v[1].c_str());
    }
    if (columns < 1 || rows < 1) {
        Say("no \"size\" with a width and a height");
        return problems;
    }

    std::map<char, std::string> units;
    static const std::regex unitRe(R"(<unit\s[^>]*>)");
    for (std::sregex_iterator it(text.begin(), text.end(), unitRe), end; it != end; ++it) {
        const std::vector<std::string> v = Attributes(it->str());
        if (v.size() < 2 || v[0].size() != 1) {
            Say("a \"unit\" without a one-character key and a name");
            continue;
        }
        const char key = v[0][0];
        // 33 to 126 are the printable ASCII characters without the blank. 'S', 'E' and '-' have
        // their own meaning in the grid.
        if (key == 'S' || key == 'E' || key == '-' || key < 33 || key > 126)
            Say(std::string("unit key '") + key + "' is taken by the grid or not printable");
        // STONE is a valid name but no path piece, so it is missing from kPieceNames and has to be
        // asked for apart.
        bool known = v[1] == "STONE";
        for (const char* n : kPieceNames) known = known || v[1] == n;
        // Any other name silently makes a blocking cell.
        if (!known) Say("unit name \"" + v[1] + "\" is none of the seven piece names");
        if (units.count(key)) Say(std::string("two units keyed '") + key + "'");
        // Stored even after a complaint, so that the grid check does not report each use of the
        // key again. Of two units with one key the later counts.
        units[key] = v[1];
    }
    std::set<char> bonusKeys;
    static const std::regex bonusRe(R"(<bonus_unit\s[^>]*>)");
    for (std::sregex_iterator it(text.begin(), text.end(), bonusRe), end; it != end; ++it) {
        const std::vector<std::string> v = Attributes(it->str());
        if (v.size() < 2 || v[0].size() != 1) {
            Say("a \"bonus_unit\" without a one-character key and a name");
            continue;
        }
        bool pays = false;
        for (const char* n : kPayingBonuses) pays = pays || v[1] == n;
        if (!pays) Say("bonus \"" + v[1] + "\" is none of the three that pay");
        // Kept even if the name does not pay, so the bonus grid is blamed just for keys that were
        // not declared at all.
        bonusKeys.insert(v[0][0]);
    }
    // Without a "coord" the grid is placed around the middle of the screen.
    float cx = 400, cy = 300;
    static const std::regex coordRe(R"(<coord\s[^>]*>)");
    if (std::regex_search(text, m, coordRe)) {
        const std::vector<std::string> v = Attributes(m[0]);
        if (v.size() >= 2) cx = std::strtof(v[0].c_str(), nullptr), cy = std::strtof(v[1].c_str(), nullptr);
    }
    static const std::regex speedRe(R"(<speed\s[^>]*>)");
    if (std::regex_search(text, m, speedRe)) {
        const std::vector<std::string> v = Attributes(m[0]);
        const float speed = v.empty() ? 0 : std::strtof(v[0].c_str(), nullptr);
        // Written as a negated range so that a "nan", which strtof accepts, is reported too. A
        // missing "speed" element passes, while one without a value counts as 0 and does not.
        if (!(speed > 0 && speed <= 100)) Say("speed outside (0, 100]");
    }

    std::vector<std::string> grid;
    if (!LevelRows(text, "field", grid)) {
        Say("no \"field\" grid on lines of its own");
        return problems;
    }
    // Counts the characters of the rows without line ends: 64 rows of 8 make 512 and are reported.
    size_t kept = 0;
    bool shaped = static_cast<int>(grid.size()) == rows;
    for (const std::string& row : grid) {
        kept += row.size();
        if (!row.empty() && (row[0] == '\t' || row[0] == ' ')) Say("a grid row starts with a TAB or a blank");
        shaped = shaped && static_cast<int>(row.size()) == columns;
    }
    if (kept > 511) Say("the grid text is longer than 511 characters");
    // From here on cells are read as grid[y][x] with the declared size and no bounds test, so a
    // grid of another shape must not get past this point.
    if (!shaped) {
        Say("the grid is not " + std::to_string(rows) + " rows of " + std::to_string(columns) + " characters");
        return problems;
    }
    int seeds = 0, ends = 0, sx = -1, sy = -1, ex = -1, ey = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const char c = grid[y][x];
            if (c == 'S') ++seeds, sx = x, sy = y;
            if (c == 'E') ++ends, ex = x, ey = y;
            if (c != 'S' && c != 'E' && c != '-' && !units.count(c))
                Say(std::string("grid character '") + c + "' is no unit key, 'S', 'E' or '-'");
        }
    // Besides being a rule of the game, this makes sx, sy, ex and ey valid positions. Without the
    // return they could still be -1, and the code below would index with them.
    if (seeds != 1 || ends != 1) {
        Say("not one seed 'S' and one end cell 'E'");
        return problems;
    }
    if (sy == 0) Say("the seed lies in the top row");
    // A seed in the top row is reported above without returning, so the row index needs its own
    // guard here. The end cell and '-' have no unit and count as no piece.
    const auto above = sy > 0 ? units.find(grid[sy - 1][sx]) : units.end();
    if (above == units.end() || above->second == "STONE") Say("no straight or corner piece above the seed");

    std::vector<std::string> bonus;
    // The bonus grid is optional. If its shape is wrong, the loop below is skipped, as its cells
    // would not match those of the field.
    if (LevelRows(text, "bonus", bonus)) {
        bool bonusShaped = static_cast<int>(bonus.size()) == rows;
        for (const std::string& row : bonus) bonusShaped = bonusShaped && static_cast<int>(row.size()) == columns;
        if (!bonusShaped) Say("the bonus grid is not the field's shape");
        for (int y = 0; bonusShaped && y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const char b = bonus[y][x];
                if (b == '-') continue;
                if (!bonusKeys.count(b)) Say(std::string("bonus character '") + b + "' names no bonus");
                const auto piece = units.find(grid[y][x]);
                if (piece == units.end() || piece->second == "STONE") Say("a bonus over a cell that is no path piece");
            }
    }

    // Cells are centred at (cx - columns * W / 2 + W * x, ...), with no half cell.
    const float left = cx - columns * kSproutCell / 2, top = cy - rows * kSproutCell / 2;
    // For 6 columns around cx 400, left is 400 - 180 = 220, the centre of the first cell. The
    // cells then cover x 190 to 550, half a cell further left than a box centred on 400 would.
    const SBox cells{left - kSproutCell / 2, top - kSproutCell / 2, left + columns * kSproutCell - kSproutCell / 2,
                      top + rows * kSproutCell - kSproutCell / 2};
    // The flower's centre lies on the upper edge of the end cell, half a cell above the cell's
    // centre. With the end in the top row the flower's box therefore reaches 60 px above the grid,
    // which is why it is tested beside the cells.
    const float fx = left + kSproutCell * ex, fy = top + kSproutCell * ey - kSproutCell / 2;
    const SBox flower{fx - 30, fy - 30, fx + 30, fy + 30};
    if (!cells.Inside(kSproutArea) || !flower.Inside(kSproutArea))
        Say("the grid or its flower leaves x 170..790, y 20..590");
    if (cells.Overlaps(kBack) || cells.Overlaps(kScorePanel) || flower.Overlaps(kBack) || flower.Overlaps(kScorePanel))
        Say("the grid covers \"BACK\" or the score panel");
    if (!HasSproutPath(grid, units, sx, sy)) Say("no way from the seed into the end cell from above or below");
    // A level that opens solved is won by any click, even on empty ground.
    if (CanOpenSolved(grid, units, sx, sy))
        Say("can open solved: its opening turns may leave a way to the flower; put on every way a corner the file "
            "shows in its place, which the opening always turns away");
    return problems;
}

// Each flower is compared with the ones before it, so a pair that is too close is reported once,
// under the later flower. Numbers in the messages count from 1.
std::vector<std::string> CheckSproutList(const SListPoints& points) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < points.size(); ++i) {
        const float x = points[i].first, y = points[i].second;
        const std::string at = "flower " + std::to_string(i + 1);
        if (x < 100 || x > 720 || y < 250 || y > 440) problems.push_back(at + " lies outside x 100..720, y 250..440");
        const SBox bloom{x - 30, y - 30, x + 30, y + 30};
        if (bloom.Overlaps(kPlay) || bloom.Overlaps(kExit)) problems.push_back(at + " lies under a button");
        // The limit itself passes: flowers 45 px apart across and 60 px down are 75 px apart.
        for (size_t j = 0; j < i; ++j)
            if (std::hypot(x - points[j].first, y - points[j].second) < 75)
                problems.push_back(at + " is closer than 75 px to flower " + std::to_string(j + 1));
    }
    return problems;
}

// Units are read first, then the field's offset, then the bricks, which need both. The rules on
// whole groups of bricks come last, over the bricks that named a known unit.
std::vector<std::string> CheckBricksLevel(const std::string& name, const std::string& text, const SScriptArt& art) {
    std::vector<std::string> problems;
    auto Say = [&](const std::string& why) { problems.push_back(name + ": " + why); };
    const size_t fieldAt = text.find("<field");
    if (fieldAt == std::string::npos) {
        Say("no \"field\"");
        return problems;
    }

    struct SUnit {
        std::string texture;
    };
    std::map<char, SUnit> units;
    std::map<std::string, std::set<char>> keysOfPicture;
    // The dot does not match a line end, so a unit is found when it stands on one line; the same
    // holds for the bricks below.
    static const std::regex unitRe(R"(<unit>(.*?)</unit>)");
    for (std::sregex_iterator it(text.begin(), text.end(), unitRe), end; it != end; ++it) {
        const std::string c = LevelChild((*it)[1], "char"), tex = LevelChild((*it)[1], "texture");
        if (static_cast<size_t>(it->position()) > fieldAt) Say("a unit after \"field\"");
        if (c.size() != 1 || c[0] <= 32 || c[0] > 126) {
            Say("unit key \"" + c + "\" is not one printable character");
            continue;
        }
        if (units.count(c[0])) Say("two units keyed '" + c + "'");
        units[c[0]].texture = tex;
        // Filled from the declared units, whether bricks use them or not. Being a set, it counts a
        // key declared twice with the same picture once.
        keysOfPicture[tex].insert(c[0]);
        const auto sprite = art.sprites.find(tex);
        // One name must be declared both as a Texture and as a Sprite. The size limit is applied
        // to the sprite's rect.
        if (!art.textures.count(tex) || sprite == art.sprites.end())
            Say("unit picture \"" + tex + "\" is not a Texture and a Sprite");
        else if (sprite->second.w > 64 || sprite->second.h > 80)
            Say("unit picture \"" + tex + "\" is larger than 64 x 80");
    }

    // The field's position is added to that of each brick: a field at x 100 puts a brick with posx
    // 50 at x 150. A missing value counts as 0.
    float fx = 0, fy = 0;
    std::smatch m;
    static const std::regex fieldRe(R"(<field\s[^>]*>)");
    if (std::regex_search(text, m, fieldRe)) {
        const std::vector<std::string> v = Attributes(m[0]);
        if (v.size() >= 1) fx = std::strtof(v[0].c_str(), nullptr);
        if (v.size() >= 2) fy = std::strtof(v[1].c_str(), nullptr);
    }
    struct SBrick {
        char key;
        float x, y;
        float z;
        bool bonus;
    };
    std::vector<SBrick> bricks;
    static const std::set<std::string> contents = {"wood", "stone", "skines", "banana", "coco", "fish"};
    static const std::regex brickRe(R"(<brick>(.*?)</brick>)");
    for (std::sregex_iterator it(text.begin(), text.end(), brickRe), end; it != end; ++it) {
        const std::string body = (*it)[1];
        const std::string c = LevelChild(body, "char"), content = LevelChild(body, "content"), z = LevelChild(body, "posz");
        // The empty test must come first, since c[0] is used as the key. A brick dropped here
        // takes no part in the later counts, so an odd count can follow from it.
        if (c.empty() || !units.count(c[0])) {
            Say("a brick keyed \"" + c + "\" names no unit: it is dropped");
            continue;
        }
        if (!content.empty() && !contents.count(content)) Say("content \"" + content + "\" is none of the six");
        const float zf = std::strtof(z.c_str(), nullptr);
        if (z.empty() || zf != std::floor(zf)) Say("posz \"" + z + "\" is not a whole number");
        // A brick with content is a bonus brick, even if the content's name was reported above.
        bricks.push_back({c[0], fx + std::strtof(LevelChild(body, "posx").c_str(), nullptr),
                          fy + std::strtof(LevelChild(body, "posy").c_str(), nullptr), zf, !content.empty()});
    }
    if (bricks.empty()) Say("no brick");
    if (bricks.size() > 256) Say("more than 256 bricks");

    // The lists point into `bricks`, which must not grow from here on, or the pointers would
    // dangle.
    std::map<char, std::vector<const SBrick*>> ordinary, bonus;
    for (size_t i = 0; i < bricks.size(); ++i) {
        const SBrick& b = bricks[i];
        (b.bonus ? bonus : ordinary)[b.key].push_back(&b);
        const SBox r{b.x - 25, b.y - 32, b.x + 25, b.y + 32};
        if (!r.Inside(kScreen)) Say("a brick leaves the screen");
        if (r.Overlaps(kBack) || r.Overlaps(kBrickLabel)) Say("a brick covers \"BACK\" or the level label");
        // Bricks at different heights may cover one another. At the same height, 50 px across or
        // 64 px down is enough to lie side by side, while 49 across with 63 down is reported.
        for (size_t j = 0; j < i; ++j)
            if (bricks[j].z == b.z && std::fabs(bricks[j].x - b.x) < 50 && std::fabs(bricks[j].y - b.y) < 64)
                Say("two bricks overlap at height " + std::to_string(static_cast<int>(b.z)));
    }
    for (const auto& [key, list] : ordinary) {
        const std::string k(1, key);
        if (list.size() % 2) Say("key '" + k + "' has an odd count of bricks");
        // The first brick gives the height to compare with, and the break keeps it to one message
        // per key. A list exists just because a brick was put in it, so list[0] is there.
        for (const SBrick* b : list)
            if (b->z != list[0]->z) {
                Say("key '" + k + "' lies at more than one height");
                break;
            }
        if (bonus.count(key)) Say("key '" + k + "' is used by ordinary and bonus bricks");
        if (units[key].texture == "BrickFaceBonus") Say("ordinary key '" + k + "' shows the bonus face");
    }
    // Keys also used by ordinary bricks were reported above and are left out here. units[key] adds
    // no entry, because bricks with unknown keys were dropped.
    for (const auto& [key, list] : bonus)
        if (!ordinary.count(key) && units[key].texture != "BrickFaceBonus")
            Say("bonus key '" + std::string(1, key) + "' does not show \"BrickFaceBonus\"");
    // A picture belongs to one key, except the bonus face, which several bonus keys may show.
    for (const auto& [picture, keys] : keysOfPicture)
        if (keys.size() > 1 && picture != "BrickFaceBonus") Say("keys share the picture \"" + picture + "\"");
    return problems;
}

// Works like CheckSproutList with the icons' own limits: a box of 90 x 90 and 110 px between
// centres.
std::vector<std::string> CheckBricksList(const SListPoints& points) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < points.size(); ++i) {
        const float x = points[i].first, y = points[i].second;
        const std::string at = "icon " + std::to_string(i + 1);
        if (x < 120 || x > 700 || y < 170 || y > 500) problems.push_back(at + " lies outside x 120..700, y 170..500");
        const SBox icon{x - 45, y - 45, x + 45, y + 45};
        if (icon.Overlaps(kPlay) || icon.Overlaps(kExit)) problems.push_back(at + " lies under a button");
        for (size_t j = 0; j < i; ++j)
            if (std::hypot(x - points[j].first, y - points[j].second) < 110)
                problems.push_back(at + " is closer than 110 px to icon " + std::to_string(j + 1));
    }
    return problems;
}

std::vector<std::string> CheckSproutBricksArt(const SScriptArt& art, int brickLevels, float longestStalk,
                                              std::pair<int, int> grassSize) {
    std::vector<std::string> problems;
    // Both helpers report a missing name themselves and return null, so the size checks below run
    // just for pictures that exist. The pointers lead into `art`.
    auto Sprite = [&](const std::string& n) -> const SScriptPicture* {
        const auto it = art.sprites.find(n);
        if (it != art.sprites.end()) return &it->second;
        problems.push_back("no sprite \"" + n + "\"");
        return nullptr;
    };
    auto Anim = [&](const std::string& n, bool loops, int minFrames) -> const SScriptPicture* {
        const auto it = art.animations.find(n);
        if (it == art.animations.end()) {
            problems.push_back("no animation \"" + n + "\"");
            return nullptr;
        }
        // A wrong loop flag or too few frames is reported, but the animation is still returned so
        // that its size can be checked as well.
        if (it->second.loops != loops) problems.push_back("\"" + n + (loops ? "\" must loop" : "\" must not loop"));
        if (it->second.frames < minFrames)
            problems.push_back("\"" + n + "\" has fewer than " + std::to_string(minFrames) + " frames");
        return &it->second;
    };
    for (int i = 1; i <= 7; ++i) Sprite("StartFlower_" + std::to_string(i));
    Anim("ButterflyFly", true, 2);
    for (int i = 1; i <= 5; ++i) Anim("ButterflyFly_" + std::to_string(i), true, 2);
    for (const char* icon : {"IndicatorBuildWood", "IndicatorBuildStone", "SkinSprout"}) Sprite(icon);
    for (int i = 1; i <= brickLevels; ++i) Anim("Brick_Icon_" + std::to_string(i), false, 3);

    // The straight piece's size is the cell and the click box.
    if (const SScriptPicture* line = Sprite("SproutLine")) {
        if (line->w != line->h) problems.push_back("\"SproutLine\" is not square");
        for (const char* piece : {"SproutLineGrass", "SproutTurn", "SproutStone", "SproutSeed"})
            if (const SScriptPicture* p = Sprite(piece); p && (p->w != line->w || p->h != line->h))
                problems.push_back(std::string("\"") + piece + "\" is not the size of \"SproutLine\"");
        for (const char* corner : {"SproutTurnGrassAnim", "SproutTurnGrassAnim2"})
            if (const SScriptPicture* p = Anim(corner, false, 2); p && (p->w != line->w || p->h != line->h))
                problems.push_back(std::string("\"") + corner + "\" is not the size of \"SproutLine\"");
    }
    // A hot spot at y 0 lets the stalk hang down from its point, and its height must then cover
    // the longest stalk the caller passes in.
    if (const SScriptPicture* stalk = Sprite("StartSproutStalk")) {
        if (stalk->hotY != 0) problems.push_back("\"StartSproutStalk\" is not held at its top");
        if (stalk->h < longestStalk) problems.push_back("\"StartSproutStalk\" is shorter than the longest stalk");
    }
    // The script's texture entry holds no size, so the caller supplies it. It is compared when the
    // texture is declared.
    if (!art.textures.count("StartSproutGrass"))
        problems.push_back("no texture \"StartSproutGrass\"");
    else if (grassSize.first < 257 || grassSize.second < 63)
        problems.push_back("\"StartSproutGrass\" is smaller than the 257 x 63 tufts cut from it");
    // 50 x 64 is also the box that CheckBricksLevel gives a brick, so the two must change
    // together.
    for (const char* tile : {"Brick", "BrickBack"})
        if (const SScriptPicture* p = Sprite(tile); p && (p->w != 50 || p->h != 64))
            problems.push_back(std::string("\"") + tile + "\" is not 50 x 64");
    return problems;
}

std::vector<std::string> CheckSproutBricksParticles(const SParticleFacts& pollen, const SParticleFacts& trail) {
    std::vector<std::string> problems;
    if (pollen.lifetime != -1) problems.push_back("pollen.psi does not run for ever");
    // -1 means endless, yet it is less than 0.4, so it has to be let through before the
    // comparison.
    if (trail.lifetime != -1 && trail.lifetime < 0.4f) problems.push_back("trail02.psi stops before the 0.4 s lap");
    if (trail.emission < 150) problems.push_back("trail02.psi emits fewer than 150 particles a second");
    if (trail.lifeMax > 0.3f) problems.push_back("trail02.psi particles live longer than 0.3 s");
    return problems;
}
