/*
 * Judges a match-three level by its text, and the level map by its points, returning a line for
 * each broken rule. DeclaredArt supplies the texture and sprite names that the level's units and
 * stones are looked up in. The level check runs in a fixed order: the units' characters are needed
 * for the stones' keys, the stones' characters for the grid, and the grid's shape must be proven
 * before a cell is indexed. Only then does CheckTiger walk the same grid. The map check stands
 * apart and shares no state with it.
 */
#include "Match3Levels.h"

#include "LevelText.h"
#include "ScreenBox.h"
#include "ScriptArt.h"

#include <cmath>
#include <regex>

namespace {

// The level label of the game screen.
const SBox kLabel{45, 470, 145, 510};
// Side of a cell in pixels. The field's x and y are the centre of its first cell, so the board
// begins half a cell before them.
constexpr float kMatch3Cell = 50.0f;

// The tiger, its path and the chest; and where the hint bubbles point.
template <typename SayFn>
void CheckTiger(const std::vector<std::string>& grid, int columns, int rows, float fy, const std::string& text,
                SayFn Say) {
    // Expects a grid already proven to be `rows` strings of `columns` characters. tx and ty are
    // meaningful only when exactly one 'K' was found.
    int tigers = 0, chests = 0, tx = -1, ty = -1;
    int firstStoneY = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const char c = grid[y][x];
            if (c == 'K') ++tigers, tx = x, ty = y;
            if (c == 'T') ++chests;
            // Rows are scanned from the top, so this keeps the row of the first stone in reading
            // order.
            if (firstStoneY < 0 && c != '-' && c != '0' && c != 'K' && c != 'T') firstStoneY = y;
        }
    // A bubble aimed between y 150 and 270 runs off the top of the screen.
    auto bubbleSafe = [&](int y) {
        // Centre of the row on screen. With fy = 100, rows 1 to 3 lie at 150, 200 and 250 and are
        // refused, while row 0 at 100 and row 4 at 300 pass.
        const float sy = fy + y * kMatch3Cell;
        return sy < 150 || sy >= 270;
    };
    if (firstStoneY >= 0 && !bubbleSafe(firstStoneY)) Say("the first stone's hint bubble would leave the screen");
    std::vector<std::string> path;
    const bool hasPath = LevelRows(text, "path", path);
    // Past this test there is either one of each or none, so the tiger count alone decides below.
    if (tigers > 1 || chests > 1 || tigers != chests) {
        Say("one tiger 'K' and one chest 'T', both or neither");
        return;
    }
    if (tigers == 0) {
        if (hasPath) Say("a \"path\" without the tiger");
        return;
    }
    if (!bubbleSafe(ty)) Say("the tiger's hint bubble would leave the screen");
    static const std::set<std::string> contents = {"wood", "stone", "skines", "banana", "coco", "fish"};
    std::smatch m;
    // Only the text before the field counts, so a content element placed after it is not accepted.
    const std::string top = text.substr(0, text.find("<field"));
    static const std::regex contentRe(R"(<content>([^<]*)</content>)");
    if (!std::regex_search(top, m, contentRe) || !contents.count(m[1]))
        Say("the chest's content is none of the six keywords");
    if (!hasPath) {
        Say("a tiger without a \"path\" grid");
        return;
    }
    // The path is indexed with the grid's coordinates below, so its shape must match first.
    bool shaped = static_cast<int>(path.size()) == rows;
    for (const std::string& row : path) shaped = shaped && static_cast<int>(row.size()) == columns;
    if (!shaped) {
        Say("the path is not " + std::to_string(rows) + " rows of " + std::to_string(columns) + " characters");
        return;
    }
    auto IsCell = [&](int x, int y) { return x >= 0 && y >= 0 && x < columns && y < rows && grid[y][x] != '-'; };
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const char p = path[y][x];
            if (std::string("LRUD-").find(p) == std::string::npos) Say(std::string("path character '") + p + "'");
            if (p == '-') continue;
            if (!IsCell(x, y)) Say("a path character off the cells");
            if (grid[y][x] == 'T') Say("the chest's cell has a path character");
            // Counts the unbroken cells through (x, y) along one axis, both ways and including
            // itself: in "-000-" each of the three cells gives 3.
            auto Run = [&](int dx, int dy) {
                int n = 1;
                for (int k = 1; IsCell(x + k * dx, y + k * dy); ++k) ++n;
                for (int k = 1; IsCell(x - k * dx, y - k * dy); ++k) ++n;
                return n;
            };
            // One axis with 3 cells is enough. The tiger's own cell is exempt.
            if (!(x == tx && y == ty) && Run(1, 0) < 3 && Run(0, 1) < 3)
                Say("the path cell (" + std::to_string(x) + ", " + std::to_string(y) + ") lies in no run of 3 cells");
        }
    // The walk from the tiger: on a cell at every step, no cell twice, into the chest.
    std::set<std::pair<int, int>> seen;
    // The walk always ends: each turn adds a new cell to a finite grid, or stops at a repeat, a
    // dead end or the chest.
    int x = tx, y = ty;
    while (true) {
        if (!seen.insert({x, y}).second) {
            Say("the path runs in a circle");
            return;
        }
        const char p = path[y][x];
        // Each comparison counts as 0 or 1, so 'R' adds one to x and 'U' takes one from y.
        const int nx = x + (p == 'R') - (p == 'L'), ny = y + (p == 'D') - (p == 'U');
        if (p == '-' || !IsCell(nx, ny)) {
            Say("the path does not lead into the chest");
            return;
        }
        if (grid[ny][nx] == 'T') return;
        x = nx, y = ny;
    }
}

}  // namespace

SDeclaredArt DeclaredArt(const std::string& scriptText) {
    SDeclaredArt art;
    const SScriptArt script = ScriptArt(scriptText);
    for (const auto& texture : script.textures) art.textures.insert(texture.first);
    for (const auto& sprite : script.sprites) art.sprites.insert(sprite.first);
    return art;
}

// Most problems are noted and the check goes on, so one run can report several. It returns early
// only where the following steps would have nothing sound to read: no field, no grid or a wrong
// shape.
std::vector<std::string> CheckMatch3Level(const std::string& name, const std::string& text, const SDeclaredArt& art) {
    std::vector<std::string> problems;
    auto Say = [&](const std::string& why) { problems.push_back(name + ": " + why); };

    std::smatch m;
    static const std::regex replaceRe(R"(^\s*(<\?[^>]*\?>\s*)?<[^>]+>\s*<gameplay>replace</gameplay>)");
    if (!std::regex_search(text, m, replaceRe))
        Say("\"gameplay\" with \"replace\" must come first: every later element needs the field it makes");
    static const std::regex timeRe(R"(<time>([^<]*)</time>)");
    if (std::regex_search(text, m, timeRe)) {
        // Text that is no number reads as 0 and so falls outside the range.
        const float t = std::strtof(m[1].str().c_str(), nullptr);
        if (t < 120 || t > 300) Say("time " + m[1].str() + " outside 120..300 s");
    } else {
        Say("no \"time\": the bar and the end-of-level count need one");
    }
    // Without a field this is npos, the largest size_t, so no unit or stone is reported as coming
    // too late.
    const size_t fieldAt = text.find("<field");
    std::set<char> units;
    static const std::regex unitRe(R"(<unit>(.*?)</unit>)");
    for (std::sregex_iterator it(text.begin(), text.end(), unitRe), end; it != end; ++it) {
        const std::string c = LevelChild((*it)[1], "char"), tex = LevelChild((*it)[1], "texture");
        // Only the first character identifies a unit, and two units sharing it count as one
        // towards the four types.
        if (!c.empty()) units.insert(c[0]);
        // The tiger's and the chest's own values are never a unit's.
        if (!c.empty() && (c[0] < 33 || c[0] > 126)) Say("unit character \"" + c + "\" is not printable ASCII");
        if (!art.textures.count(tex)) Say("unit texture \"" + tex + "\" is not declared");
        if (static_cast<size_t>(it->position()) > fieldAt) Say("a unit after \"field\" places no piece");
    }
    if (units.size() < 4) Say("fewer than 4 unit types: boards without moves all the time");
    std::set<char> stoneChars;
    static const std::regex stoneRe(R"(<stone>(.*?)</stone>)");
    for (std::sregex_iterator it(text.begin(), text.end(), stoneRe), end; it != end; ++it) {
        const std::string body = (*it)[1];
        const std::string c = LevelChild(body, "char"), sprite = LevelChild(body, "texture");
        // These four already have a meaning in the grid: no cell, a plain cell, the chest and the
        // tiger. A refused character is not added to stoneChars.
        if (c.empty() || std::string("-0TK").find(c[0]) != std::string::npos)
            Say("stone character \"" + c + "\" is taken by the grid itself");
        else
            stoneChars.insert(c[0]);
        if (!art.sprites.count(sprite)) Say("stone sprite \"" + sprite + "\" is not declared");
        for (const char* key : {"key", "dkey"}) {
            const std::string k = LevelChild(body, key);
            // Both keys are optional; one that is given must be the character of a unit read
            // above.
            if (!k.empty() && !units.count(k[0])) Say(std::string(key) + " \"" + k + "\" names no unit type");
        }
        if (static_cast<size_t>(it->position()) > fieldAt) Say("a stone type after \"field\" is never placed");
    }

    // The four attributes are taken by position, whatever their names: x, y, columns, rows.
    static const std::regex fieldRe(R"re(<field\s+\w+="([^"]*)"\s+\w+="([^"]*)"\s+\w+="([^"]*)"\s+\w+="([^"]*)")re");
    if (!std::regex_search(text, m, fieldRe)) {
        Say("no \"field\" with four attributes");
        return problems;
    }
    const float fx = std::strtof(m[1].str().c_str(), nullptr), fy = std::strtof(m[2].str().c_str(), nullptr);
    const int columns = std::atoi(m[3].str().c_str()), rows = std::atoi(m[4].str().c_str());
    // With fx = 225 and 9 columns the board spans x 200 to 650.
    const SBox board{fx - kMatch3Cell / 2, fy - kMatch3Cell / 2, fx - kMatch3Cell / 2 + columns * kMatch3Cell, fy - kMatch3Cell / 2 + rows * kMatch3Cell};
    if (board.x1 < 0 || board.y1 < 0 || board.x2 > 800 || board.y2 > 600) Say("the board leaves the screen");
    if (board.Overlaps(kBack) || board.Overlaps(kLabel)) Say("the board covers \"BACK\" or the level label");
    if (columns > 9 || rows > 9) Say("the board is larger than 9 x 9");

    static const std::regex activeRe(R"(<active>\n([^<]*)</active>)");
    if (!std::regex_search(text, m, activeRe)) {
        Say("no \"active\" grid on lines of its own");
        return problems;
    }
    std::vector<std::string> grid;
    const std::string all = m[1];
    for (size_t at = 0, next; at < all.size(); at = next + 1) {
        next = all.find('\n', at);
        if (next == std::string::npos) next = all.size();
        grid.push_back(all.substr(at, next - at));
    }
    bool shaped = static_cast<int>(grid.size()) == rows;
    for (const std::string& row : grid) {
        if (!row.empty() && (row[0] == '\t' || row[0] == ' ')) Say("a grid row starts with a TAB or a blank");
        shaped = shaped && static_cast<int>(row.size()) == columns;
    }
    if (!shaped) {
        Say("the grid is not " + std::to_string(rows) + " rows of " + std::to_string(columns) + " characters");
        return problems;
    }
    int stones = 0;
    auto IsCell = [&](int x, int y) { return x >= 0 && y >= 0 && x < columns && y < rows && grid[y][x] != '-'; };
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const char c = grid[y][x];
            if (c == '-' || c == '0' || c == 'T' || c == 'K') continue;
            // Counted even when the character has no stone type, so such a level is not also
            // reported as having no stone.
            ++stones;
            // A line must be able to pass over the stone.
            auto Run = [&](int dx, int dy) {
                int n = 1;
                for (int k = 1; IsCell(x + k * dx, y + k * dy); ++k) ++n;
                for (int k = 1; IsCell(x - k * dx, y - k * dy); ++k) ++n;
                return n;
            };
            // A hole ends a run: in "00-X0" the stone has only 2 cells across and needs 3 down its
            // column.
            if (Run(1, 0) < 3 && Run(0, 1) < 3)
                Say("the stone at (" + std::to_string(x) + ", " + std::to_string(y) + ") lies in no run of 3 cells");
            if (!stoneChars.count(c)) Say(std::string("grid character '") + c + "' has no stone type");
        }
    }
    if (stones == 0) Say("no stone: the level would be won at once");
    CheckTiger(grid, columns, rows, fy, text, Say);
    return problems;
}

std::vector<std::string> CheckMatch3Map(const std::vector<std::pair<float, float>>& points) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < points.size(); ++i) {
        const float x = points[i].first, y = points[i].second;
        const std::string at = "map point " + std::to_string(i + 1);
        // The tiger stands 30 px above a point.
        if (x < 20 || x > 780 || y < 110 || y > 560) problems.push_back(at + " is off the map");
        // The point and the tiger 30 px above it (about 52 px tall at scale 0.8).
        const SBox point{x - 26, y - 56, x + 26, y + 12};
        if (point.Overlaps(kPlay) || point.Overlaps(kExit)) problems.push_back(at + " or its tiger lies under a button");
        // Looking only at earlier points compares each pair once and reports it on the later one.
        // A distance of exactly 60 passes, such as 36 across and 48 down.
        for (size_t j = 0; j < i; ++j)
            if (std::hypot(x - points[j].first, y - points[j].second) < 60)
                problems.push_back(at + " is closer than 60 px to point " + std::to_string(j + 1));
    }
    return problems;
}
