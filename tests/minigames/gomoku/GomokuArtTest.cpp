// The gomoku pictures as the resource script declares them: cell pictures
// inside one cell step with the hot spot 20 px below the middle (the lines
// lie 20 px above the cell's place), win animations in the chips' frame, line
// pieces of one step (middles) or half a step from their cap (ends), all in
// group 110; the shared glow small enough for the choice window; no name
// declared twice for one kind (the island's nest once shadowed the cell's).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One declaration's size, hot spot and group as read from the script. Fields the line does not
// give keep their defaults, so a picture with no frame count has one frame.
struct SDeclared {
    int w = 0, h = 0, hx = 0, hy = 0, group = 0, frames = 1;
    std::string texture;
};

using Declared = std::map<std::string, SDeclared>;  // "Kind Name" -> entry

// Reads the script's Sprite, Animation and Texture lines; a second
// declaration of one kind and name is a problem.
Declared ReadScript(const std::string& text, std::vector<std::string>& problems) {
    Declared all;
    // The kind must stand at the very start of the line and the closing brace on the same line,
    // since the script is read line by line. Other lines are passed over without a report.
    const std::regex head(R"re(^(Sprite|Animation|Texture) "([^"]+)" \{(.*)\})re");
    // Values are digits and commas with no spaces between them: "rect = 0,0,46,52" gives four
    // numbers, of which the last two are the width and height. A list with the wrong count of
    // values is ignored and the defaults stay.
    const std::regex number(R"re((rect|hotspot|resgroup|frames) = ([0-9,]+))re");
    const std::regex tex(R"re((texture|filename) = "([^"]+)")re");
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, head)) continue;
        const std::string key = m[1].str() + " " + m[2].str();
        // The key holds the kind as well, so a sprite and a texture may share a name. A repeated
        // key is reported, and the later entry then replaces the earlier one.
        if (all.count(key)) problems.push_back(key + " declared twice");
        SDeclared d;
        // A named copy is needed: the regex iterators point into this string while they run, and
        // the match object is used again for the texture below.
        const std::string body = m[3];
        for (auto it = std::sregex_iterator(body.begin(), body.end(), number); it != std::sregex_iterator(); ++it) {
            std::vector<int> v;
            std::stringstream values((*it)[2]);
            for (std::string part; std::getline(values, part, ',');) v.push_back(std::stoi(part));
            const std::string what = (*it)[1];
            if (what == "rect" && v.size() == 4) d.w = v[2], d.h = v[3];
            if (what == "hotspot" && v.size() == 2) d.hx = v[0], d.hy = v[1];
            if (what == "resgroup" && !v.empty()) d.group = v[0];
            if (what == "frames" && !v.empty()) d.frames = v[0];
        }
        if (std::regex_search(body, m, tex)) d.texture = m[2];
        all[key] = d;
    }
    return all;
}

// Width and height of a PNG file (its IHDR), or 0 x 0.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    unsigned char b[24] = {};
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, which puts the width at byte 16 and the height at byte 20. Both are big-endian: 0, 0,
    // 1, 0 reads as 256. A file that is missing or shorter than 24 bytes gives 0 x 0.
    if (!f.read(reinterpret_cast<char*>(b), 24)) return {0, 0};
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be(16), be(20)};
}

// The expected size and hot spot of one line piece. An end adds its 4 px cap to half a step: EW is
// 4 + 24 = 28 wide, SN is 4 + 27 = 31 high.
struct SLinePiece {
    const char* name;
    int w, h, hx, hy;
};
// Ends start at their cap (the hot spot) and run half a step; middles run one
// step (48 across, 54 down) centred.
const SLinePiece kLinePieces[] = {
    {"EW", 28, 12, 4, 6},     {"EW_2", 48, 12, 24, 6},    {"SN", 12, 31, 6, 4},      {"SN_2", 12, 54, 6, 27},
    {"SW_NE", 28, 31, 24, 27}, {"SW_NE_2", 48, 54, 24, 27}, {"SE_NW", 28, 31, 4, 27}, {"SE_NW_2", 48, 54, 24, 27},
};

// The rules; shockSize is the size of the "Shock" picture.
std::vector<std::string> CheckGomokuArt(const std::string& script, std::pair<int, int> shockSize) {
    std::vector<std::string> problems;
    const Declared all = ReadScript(script, problems);
    // A missing name is reported here, and the null result lets the caller skip that picture's
    // other rules, so one absence does not bring a string of further problems.
    auto find = [&](const std::string& key) -> const SDeclared* {
        auto it = all.find(key);
        if (it == all.end()) problems.push_back(key + " is not declared");
        return it == all.end() ? nullptr : &it->second;
    };
    const SDeclared* chip = find("Sprite Dinosaur_1_egg_up");
    for (const char* name : {"Sprite Nest", "Sprite Dinosaur_Egg", "Sprite Dinosaur_1_egg_up", "Sprite Dinosaur_2_egg_up",
                             "Sprite BackgroundGomoku"}) {
        const SDeclared* d = find(name);
        if (!d) continue;
        if (d->group != 110) problems.push_back(std::string(name) + " not in group 110");
        const bool background = std::string(name) == "Sprite BackgroundGomoku";
        // Compared in doubled units so that no half pixels are lost. A cell picture 52 high with
        // its hot spot at 46 passes, as 92 = 52 + 40; the background has no such shift.
        if (d->hx * 2 != d->w || d->hy * 2 != d->h + (background ? 0 : 40))
            problems.push_back(std::string(name) +
                               (background ? " hot spot not centred" : " hot spot not 20 px below the middle"));
        if (std::string(name) != "Sprite BackgroundGomoku" && (d->w > 48 || d->h > 54))
            problems.push_back(std::string(name) + " larger than a cell step");
    }
    for (const char* name : {"Animation Dinosaur_1_win", "Animation Dinosaur_2_win"}) {
        const SDeclared* d = find(name);
        if (!d) continue;
        if (d->group != 110) problems.push_back(std::string(name) + " not in group 110");
        if (chip && (d->w != chip->w || d->h != chip->h || d->hx != chip->hx || d->hy != chip->hy))
            problems.push_back(std::string(name) + " not in the chip's frame");
        // An animation declared without a frame count has the default of 1 and so fails here too.
        if (d->frames < 8 || d->frames > 12) problems.push_back(std::string(name) + " not 8 to 12 frames");
    }
    for (const SLinePiece& p : kLinePieces) {
        const SDeclared* d = find(std::string("Sprite ") + p.name);
        if (!d) continue;
        if (d->group != 110) problems.push_back(std::string(p.name) + " not in group 110");
        if (d->w != p.w || d->h != p.h || d->hx != p.hx || d->hy != p.hy)
            problems.push_back(std::string(p.name) + " not the line piece's size and hot spot");
    }
    // The zero test catches a picture whose size could not be read.
    if (shockSize.first > 96 || shockSize.second > 96 || shockSize.first == 0)
        problems.push_back("Shock is not a picture of at most 96 x 96");
    return problems;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The script's own "Nest" line, to declare it once more.
std::string NestLine(const std::string& script) {
    // Takes the first such line with its line break, or an empty string if the script has none.
    const size_t at = script.find("Sprite \"Nest\"");
    return at == std::string::npos ? "" : script.substr(at, script.find('\n', at) - at + 1);
}

const std::string kBuilt = std::string(TARVELO_BUILD_DIR) + "/data/Resource/";

TEST(GomokuArtTest, ShippedPicturesKeepTheRules) {
    // The two scripts are checked as one text, so a name declared once in each also counts as
    // declared twice.
    const std::string script = ReadFile(kBuilt + "art.res") + ReadFile(kBuilt + "main.res");
    ASSERT_FALSE(script.empty());
    std::vector<std::string> problems;
    // This reading serves only to find the file behind "Shock"; repeated names are reported by
    // CheckGomokuArt, which reads the script again.
    const Declared all = ReadScript(script, problems);
    ASSERT_TRUE(all.count("Texture Shock"));
    // The script writes paths with backslashes, which are turned into slashes so that the file
    // opens on other systems as well.
    std::string shock = all.at("Texture Shock").texture;
    for (char& c : shock)
        if (c == '\\') c = '/';
    const std::string shockFile = std::string(TARVELO_BUILD_DIR) + "/" + shock;
    std::vector<std::string> found = CheckGomokuArt(script, PngSize(shockFile));
    for (const std::string& p : found) ADD_FAILURE() << p;
}

// Breaks the good script in one way per row and expects exactly the one matching problem, which
// shows both that a rule works and that it does not set off the others.
TEST(GomokuArtTest, EachRuleCatchesItsFault) {
    const std::string good = ReadFile(kBuilt + "art.res");
    struct Row {
        const char* name;
        std::string from, to;
        std::pair<int, int> shock;
        const char* problem;
    };
    // Each change is made to break a single rule: the nest grown to 50 wide moves its hot spot to
    // 25, so only the size is wrong. The egg's text runs on into the next line because other
    // pictures share its numbers.
    const Row rows[] = {
        {"nest too big", "Sprite \"Nest\" { texture = \"data\\Resource\\gomoku\\nest.png\" rect = 0,0,46,52 hotspot = 23,46",
         "Sprite \"Nest\" { texture = \"data\\Resource\\gomoku\\nest.png\" rect = 0,0,50,52 hotspot = 25,46",
         {96, 96}, "Sprite Nest larger than a cell step"},
        {"egg hot spot centred", "rect = 0,0,46,52 hotspot = 23,46 resgroup = 110 }\nTexture \"data\\Resource\\gomoku\\chip_1",
         "rect = 0,0,46,52 hotspot = 23,26 resgroup = 110 }\nTexture \"data\\Resource\\gomoku\\chip_1",
         {96, 96}, "Sprite Dinosaur_Egg hot spot not 20 px below the middle"},
        {"win in another frame", "win_2.png\" rect = 0,0,46,52", "win_2.png\" rect = 0,0,40,52", {96, 96},
         "Animation Dinosaur_2_win not in the chip's frame"},
        {"line end from its middle", "line_ew.png\" rect = 0,0,28,12 hotspot = 4,6",
         "line_ew.png\" rect = 0,0,28,12 hotspot = 14,6", {96, 96}, "EW not the line piece's size and hot spot"},
        {"shock too big", "", "", {256, 256}, "Shock is not a picture of at most 96 x 96"},
        {"nest declared twice", "", NestLine(good), {96, 96}, "Sprite Nest declared twice"},
    };
    ASSERT_FALSE(good.empty());
    // The unchanged script must pass first, or a problem found below could come from the script
    // and not from the row's change.
    EXPECT_TRUE(CheckGomokuArt(good, {96, 96}).empty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string broken = good;
        if (!r.from.empty()) {
            const size_t at = broken.find(r.from);
            // The text to replace must match the script exactly, so a change to these pictures'
            // declarations needs the same change in the rows.
            ASSERT_NE(std::string::npos, at);
            broken.replace(at, r.from.size(), r.to);
        } else {
            // Rows with nothing to replace append their text. The repeated nest line is only seen
            // if it starts a line of its own; the shock row adds nothing and differs in the size
            // passed.
            broken += r.to;
        }
        const std::vector<std::string> found = CheckGomokuArt(broken, r.shock);
        ASSERT_EQ(1u, found.size()) << (found.empty() ? "" : found[0]);
        EXPECT_EQ(r.problem, found[0]);
    }
}

}  // namespace
