#include "SproutBricksArt.h"

#include "Canvas.h"
#include "Symbols.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

using namespace canvas;

namespace sproutbricksart {
namespace {

const Rgb kSoil = Hex(0x8a6440);
const Rgb kFurrow = Hex(0x5e3f24);
// Pieces lie on the soil bed: a pale tilled tile with a dark rim reads
// against it at a glance.
const Rgb kTile = Hex(0xdcc08a);
const Rgb kShoot = Hex(0x58b840);

Rgb ColourArg(const ArtEntry& e, Rgb def) {
    std::string v = e.Arg("color");
    return v.empty() ? def : Hex(static_cast<uint32_t>(std::stoul(v, nullptr, 16)));
}

// Level points of a level list, in order (read at generation).
std::vector<std::pair<double, double>> LevelPoints(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::vector<std::pair<double, double>> points;
    static const std::regex level(R"(<x>\s*([-0-9.]+)\s*</x>\s*<y>\s*([-0-9.]+)\s*</y>)");
    for (std::sregex_iterator it(s.begin(), s.end(), level), end; it != end; ++it)
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return points;
}

// The furrow or shoot of a corner: a quarter circle round the lower left
// corner joining the middle of the south edge to the middle of the west
// edge; part 0..1 draws it from the south end.
void CornerArc(cairo_t* cr, double w, double h, double part) {
    const double r = w / 2;
    cairo_new_path(cr);
    cairo_arc_negative(cr, 0, h, r, 0, -M_PI / 2 * part);
}

// Sprout pieces, 60 x 60 at angle 0. kind=line: a furrow east to west;
// grass: the shoot along it; turn: furrow south to west; stone; seed.
bool Piece(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h;
    const std::string kind = e.Arg("kind");
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (kind == "line" || kind == "turn") {
        RoundRect(cr, 2, 2, w - 4, h - 4, 6);
        FillStroke(cr, kTile, 3);
        if (kind == "line") {
            cairo_move_to(cr, 0, h / 2);
            cairo_line_to(cr, w, h / 2);
        } else {
            CornerArc(cr, w, h, 1.0);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        OutlinedStroke(cr, Mix(kFurrow, kOutline, 0.4), 16, kFurrow, 12);
        return true;
    }
    if (kind == "grass") {
        cairo_move_to(cr, 0, h / 2);
        cairo_line_to(cr, w, h / 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        OutlinedStroke(cr, Mix(kShoot, kOutline, 0.45), 9, kShoot, 6);
        for (int i = 0; i < 4; ++i) {
            const double x = w * (0.15 + 0.24 * i), side = i % 2 ? -1 : 1;
            cairo_move_to(cr, x, h / 2);
            cairo_curve_to(cr, x + 4, h / 2 + side * 4, x + 10, h / 2 + side * 10, x + 12, h / 2 + side * 8);
            cairo_curve_to(cr, x + 8, h / 2 + side * 3, x + 4, h / 2 + side * 1, x, h / 2);
            FillStroke(cr, Mix(kShoot, kWhite, 0.15), 1);
        }
        return true;
    }
    if (kind == "stone") {
        RoundRect(cr, 2, 2, w - 4, h - 4, 6);
        FillStroke(cr, Mix(kTile, kSoil, 0.5), 3);
        Ellipse(cr, w / 2, h * 0.55, w * 0.38, h * 0.3);
        FillStroke(cr, kStone, 2);
        Ellipse(cr, w * 0.4, h * 0.45, w * 0.1, h * 0.06);
        Set(cr, kWhite, 0.5);
        cairo_fill(cr);
        return true;
    }
    if (kind == "seed") {
        // Only the lower part: the picture is a full cell high and clear above.
        Ellipse(cr, w / 2, h * 0.84, w * 0.16, h * 0.11);
        FillStroke(cr, Hex(0xc48a3a), 1.5);
        cairo_move_to(cr, w / 2, h * 0.76);
        cairo_curve_to(cr, w * 0.42, h * 0.68, w * 0.36, h * 0.66, w * 0.32, h * 0.68);
        cairo_curve_to(cr, w * 0.38, h * 0.72, w * 0.44, h * 0.74, w / 2, h * 0.76);
        FillStroke(cr, kShoot, 1);
        return true;
    }
    error = "unknown sprout piece '" + kind + "'";
    return false;
}

// The shoot growing round a corner: frame k of n shows (k + 1) / n of it.
// variant=2 grows from the north edge to the east edge (turned half round).
void CornerGrowth(cairo_t* cr, const ArtEntry& e, int frame, int frames) {
    const double w = e.w, h = e.h;
    const double part = frames > 1 ? double(frame + 1) / frames : 1.0;
    if (e.IntArg("variant", 1) == 2) {
        cairo_translate(cr, w, h);
        cairo_rotate(cr, M_PI);
    }
    CornerArc(cr, w, h, part);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    OutlinedStroke(cr, Mix(kShoot, kOutline, 0.45), 9, kShoot, 6);
}

// The game's soil bed: clear at the top where the sky shows, a plaque
// under the score panel.
void GameBackground(cairo_t* cr, const ArtEntry& e) {
    const double w = e.w, h = e.h;
    cairo_move_to(cr, 0, 110);
    for (int i = 0; i <= 20; ++i) cairo_line_to(cr, w * i / 20, 100 + 12 * Noise(i * 0.7, 1, 7));
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 100, 0, h);
    const Rgb top = Mix(kGrass, kSoil, 0.3), bottom = Mix(kSoil, kOutline, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.25, kSoil.r, kSoil.g, kSoil.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 300; ++i) {
        const double x = w * Noise(i, 3, 11), y = 130 + (h - 130) * Noise(i, 5, 13);
        Ellipse(cr, x, y, 2, 1.2);
        Set(cr, kOutline, 0.18);
        cairo_fill(cr);
    }
    // The score panel: dark, so that the red title and the yellow and white
    // figures read on it, and tall enough for the level line at y 320.
    RoundRect(cr, 40, 200, 120, 160, 14);
    FillStroke(cr, Hex(0x2a1a0e), 3);
}

// The flower hill: terraces with their ground lines, the meadow's edge
// drawn under every flower of the level list.
// At most this many tufts are read from the entry.
constexpr size_t kTuftCount = 16;

bool Hill(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h;
    const auto points = LevelPoints(e.Arg("points"));
    if (points.empty()) {
        error = "no level points in '" + e.Arg("points") + "'";
        return false;
    }
    // Back to front: the highest tier first.
    const double tiers[] = {137, 231, 286, 300, 395, 490, 500};
    for (size_t i = 0; i < 7; ++i) {
        const double g = tiers[i];
        const double spread = 120 + 90 * i;
        cairo_move_to(cr, w / 2 - spread, h);
        cairo_curve_to(cr, w / 2 - spread, g, w / 2 - spread * 0.3, g, w / 2, g);
        cairo_curve_to(cr, w / 2 + spread * 0.3, g, w / 2 + spread, g, w / 2 + spread, h);
        cairo_close_path(cr);
        FillStroke(cr, Mix(kGrass, kLeaf, 0.15 * (i % 3)), 2, 1.0);
    }
    // Ground under every flower, so no stalk ends in the air.
    for (size_t i = 0; i < points.size(); ++i) {
        const double ground = i / 7 == 0 ? 500 : tiers[6 - i / 7];
        const double x = points[i].first;
        RoundRect(cr, x - 46, ground - 4, 92, h - ground + 8, 10);
        FillStroke(cr, Mix(kGrass, kLeaf, 0.3), 1.5);
    }
    // Ground under every grass tuft (257 x 63, centred on its place), from
    // just above its lower edge down, so no tuft stands in the sky.
    const auto tufts = e.ListArg("tufts", 3 * kTuftCount, 0.0);
    for (size_t i = 0; i + 2 < tufts.size(); i += 3) {
        const double tw = 257 * tufts[i + 2];
        if (tw <= 0) continue;
        const double top = tufts[i + 1] + 63 / 2.0 - 14;
        RoundRect(cr, tufts[i] - tw / 2 - 6, top, tw + 12, h - top + 8, 16);
        FillStroke(cr, Mix(kGrass, kLeaf, 0.3), 1.5);
    }
    cairo_rectangle(cr, 0, 500, w, h - 500);
    Set(cr, Mix(kGrass, kLeaf, 0.3));
    cairo_fill(cr);
    return true;
}

void GrassTuft(cairo_t* cr, const ArtEntry& e) {
    const double w = e.w, h = e.h;
    for (int i = 0; i < 26; ++i) {
        const double x = w * (0.03 + 0.94 * Noise(i, 1, 21)), tall = h * (0.5 + 0.45 * Noise(i, 2, 23));
        const double lean = 14 * (Noise(i, 3, 29) - 0.5);
        cairo_move_to(cr, x - 3, h);
        cairo_curve_to(cr, x - 2, h - tall * 0.5, x + lean, h - tall * 0.8, x + lean * 1.4, h - tall);
        cairo_curve_to(cr, x + lean * 0.5, h - tall * 0.6, x + 3, h - tall * 0.3, x + 3, h);
        cairo_close_path(cr);
        FillStroke(cr, Mix(kGrass, i % 2 ? kLeaf : kWhite, 0.2), 1);
    }
}

// A bloom: style 1..7 sets petals and colours.
void Bloom(cairo_t* cr, const ArtEntry& e) {
    const int style = e.IntArg("style", 1);
    const double cx = e.w / 2, cy = e.h / 2, r = std::fmin(e.w, e.h) * 0.45;
    const uint32_t colours[] = {0xe8443a, 0xf2c21e, 0x8a5ad8, 0xf08ab4, 0xf0f0f0, 0x3a8ad8, 0xf08a24};
    const Rgb petal = Hex(colours[(style - 1) % 7]);
    const int petals = 5 + style % 4;
    for (int i = 0; i < petals; ++i) {
        const double a = 2 * M_PI * i / petals;
        cairo_save(cr);
        cairo_translate(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
        cairo_rotate(cr, a);
        Ellipse(cr, 0, 0, r * 0.5, r * (style % 2 ? 0.3 : 0.22));
        cairo_restore(cr);
        FillStroke(cr, petal, 1.5);
    }
    Ellipse(cr, cx, cy, r * 0.26, r * 0.26);
    FillStroke(cr, style == 2 ? Hex(0x8a4a20) : kGold, 1.5);
}

void Stalk(cairo_t* cr, const ArtEntry& e) {
    cairo_rectangle(cr, e.w / 2 - 2.5, 0, 5, e.h);
    FillStroke(cr, Mix(kShoot, kOutline, 0.15), 1);
}

// A butterfly facing up; the wings beat over the frames.
void Butterfly(cairo_t* cr, const ArtEntry& e, int frame, int frames) {
    const double cx = e.w / 2, cy = e.h / 2, s = std::fmin(e.w, e.h);
    const double beat = 0.35 + 0.65 * std::fabs(std::cos(M_PI * frame / std::max(1, frames)));
    const Rgb wing = ColourArg(e, Hex(0xf2a01e));
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * s * 0.2 * beat, cy - s * 0.1, s * 0.2 * beat, s * 0.2);
        FillStroke(cr, wing, 1);
        Ellipse(cr, cx + side * s * 0.15 * beat, cy + s * 0.15, s * 0.13 * beat, s * 0.13);
        FillStroke(cr, Mix(wing, kWhite, 0.35), 1);
    }
    Ellipse(cr, cx, cy, s * 0.05, s * 0.25);
    FillStroke(cr, kOutline, 0.5);
}

// A brick tile, 50 x 64: light with a rim, so the hover tint shows;
// face=up is the plainer face-up tile.
void Brick(cairo_t* cr, const ArtEntry& e) {
    const double w = e.w, h = e.h;
    const bool up = e.Arg("face") == "up";
    // A shadow to the lower right, so a brick on a heap reads as lying higher.
    RoundRect(cr, 5, 5, w - 6, h - 6, 6);
    Set(cr, kOutline, 0.45);
    cairo_fill(cr);
    RoundRect(cr, 1.5, 1.5, w - 6, h - 6, 6);
    FillStroke(cr, up ? Hex(0xf4eee0) : Hex(0xe6dcc4), 2);
    if (!up) {
        RoundRect(cr, 6, 6, w - 15, h - 15, 4);
        Set(cr, Hex(0xb89c70));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        symbols::Draw(cr, "star", w / 2 - 2, h / 2 - 2, w * 0.35);
    }
}

// A brick face: a symbol on a tinted card (sym=wood, stones, skins, star;
// or shape=... with color= for the pictures).
bool BrickFace(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h, s = std::fmin(w, h);
    const Rgb c = ColourArg(e, kCream);
    RoundRect(cr, 4, 4, w - 8, h - 8, 6);
    Set(cr, Mix(c, kWhite, 0.7));
    cairo_fill(cr);
    const std::string sym = e.Arg("sym");
    if (!sym.empty()) {
        if (!symbols::Draw(cr, sym, w / 2, h / 2, s * 0.8)) {
            error = "unknown symbol '" + sym + "'";
            return false;
        }
        return true;
    }
    const int shape = e.IntArg("shape", 0);
    const double cx = w / 2, cy = h / 2, r = s * 0.36;
    const int corners = 3 + shape % 5;
    for (int i = 0; i < corners; ++i) {
        const double a = -M_PI / 2 + 2 * M_PI * i / corners;
        const double rr = shape >= 8 && i % 2 ? r * 0.5 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, c, 2);
    if (shape >= 5 && shape < 8) {
        Ellipse(cr, cx, cy, r * 0.3, r * 0.3);
        FillStroke(cr, kWhite, 1.5);
    }
    return true;
}

// The table where heaps lie, a plaque under the level label (its letters
// at y 568 .. 586).
void BrickTable(cairo_t* cr, const ArtEntry& e) {
    const double w = e.w, h = e.h;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 50, w / 2, h / 2, w * 0.7);
    const Rgb centre = Mix(kWood, kCream, 0.25), edge = Mix(kDarkWood, kOutline, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 12; ++i) {
        cairo_move_to(cr, 0, 30 + i * 50 + 8 * Noise(i, 1, 5));
        cairo_curve_to(cr, w * 0.3, 30 + i * 50 - 6, w * 0.7, 30 + i * 50 + 6, w, 30 + i * 50);
        Set(cr, kOutline, 0.12);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    RoundRect(cr, 330, 557, 180, 40, 12);
    FillStroke(cr, Mix(kDarkWood, kOutline, 0.3), 2.5);
}

// The level select's ground: a path of flat stones through the icon points.
bool BrickPath(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h;
    const auto points = LevelPoints(e.Arg("points"));
    if (points.empty()) {
        error = "no level points in '" + e.Arg("points") + "'";
        return false;
    }
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = Mix(kGrass, kWhite, 0.15), bottom = Mix(kGrass, kLeaf, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& a = points[i];
        const auto& b = points[i + 1];
        const double len = std::hypot(b.first - a.first, b.second - a.second);
        const int steps = std::max(1, static_cast<int>(len / 34));
        for (int k = 1; k < steps; ++k) {
            const double t = double(k) / steps;
            Ellipse(cr, a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t, 13, 9);
            FillStroke(cr, kStone, 1.5);
        }
    }
    for (const auto& q : points) {
        Ellipse(cr, q.first, q.second, 52, 44);
        FillStroke(cr, Mix(kStone, kCream, 0.4), 2.5);
    }
    return true;
}

// The crayon ring that marks the next level.
void Crayon(cairo_t* cr, const ArtEntry& e) {
    const double cx = e.w / 2, cy = e.h / 2, r = std::fmin(e.w, e.h) * 0.4;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + pass * 2, cy - pass * 1.5, r - pass * 3, 0.3 + pass, 2 * M_PI + 0.1 + pass * 0.6);
        OutlinedStroke(cr, Hex(0x8a1a10), 9, Hex(0xe8443a), 6);
    }
    symbols::Draw(cr, "star", cx, cy, r * 0.7);
}

// A won level's picture over three frames: a sketch, half coloured, done.
void BrickIcon(cairo_t* cr, const ArtEntry& e, int frame) {
    const double w = e.w, h = e.h;
    const int level = e.IntArg("level", 1);
    const uint32_t colours[] = {0xd83a2e, 0x3a7ad8, 0xf2c21e, 0x3aa84a, 0xa04ad0, 0xf08a24};
    const Rgb c = Hex(colours[(level - 1) % 6]);
    const int rows = 2 + level % 3;
    for (int row = 0; row < rows; ++row) {
        const int inRow = rows - row;
        for (int k = 0; k < inRow; ++k) {
            const double bw = w * 0.18, bh = h * 0.2;
            const double x = w / 2 + (k - (inRow - 1) / 2.0) * bw * 1.05 - bw / 2;
            const double y = h * 0.82 - (row + 1) * bh * 0.95;
            RoundRect(cr, x, y, bw, bh, 3);
            const bool coloured = frame >= 2 || (frame == 1 && row % 2 == 0);
            if (coloured) {
                Set(cr, Mix(c, kWhite, 0.1 * k));
                cairo_fill_preserve(cr);
            }
            Set(cr, kOutline, frame == 0 ? 0.6 : 1.0);
            cairo_set_line_width(cr, frame == 0 ? 1.2 : 2);
            cairo_stroke(cr);
        }
    }
}

} // namespace

bool Handles(const std::string& draw) {
    static const char* const kNames[] = {"sproutpiece", "sproutgrow", "sproutbg", "sprouthill", "grasstuft",
                                         "bloom", "stalk", "butterfly", "brick", "brickface", "bricktable",
                                         "brickpath", "crayon", "brickicon"};
    for (const char* n : kNames)
        if (draw == n) return true;
    return false;
}

bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error) {
    const std::string draw = e.Arg("draw");
    if (draw == "sproutpiece") return Piece(cr, e, error);
    if (draw == "sproutgrow") CornerGrowth(cr, e, frame, frames);
    else if (draw == "sproutbg") GameBackground(cr, e);
    else if (draw == "sprouthill") return Hill(cr, e, error);
    else if (draw == "grasstuft") GrassTuft(cr, e);
    else if (draw == "bloom") Bloom(cr, e);
    else if (draw == "stalk") Stalk(cr, e);
    else if (draw == "butterfly") Butterfly(cr, e, frame, frames);
    else if (draw == "brick") Brick(cr, e);
    else if (draw == "brickface") return BrickFace(cr, e, error);
    else if (draw == "bricktable") BrickTable(cr, e);
    else if (draw == "brickpath") return BrickPath(cr, e, error);
    else if (draw == "crayon") Crayon(cr, e);
    else if (draw == "brickicon") BrickIcon(cr, e, frame);
    return true;
}

} // namespace sproutbricksart
