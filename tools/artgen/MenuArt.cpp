/*
 * Draws the menus' wooden widgets, the open-book help pages and the main menu's island scene
 * straight onto a cairo context. Each public painter fills the w by h area it is given, working
 * from back to front, so later shapes cover earlier ones and the order of steps matters. Paragraph
 * measures and draws wrapped text for HelpPage, which tries font sizes before it draws its lines.
 * SmoothLoop turns the point tables into the coastlines that Land fills, and MenuBackdrop puts
 * Land over the sky and sea or paints it alone. Land works in fixed coordinates, so the scene does
 * not scale with w and h.
 */
#include "MenuArt.h"

#include "Canvas.h"
#include "HelpPages.h"
#include "Symbols.h"

#include <cmath>
#include <string>
#include <vector>

using namespace canvas;

namespace menuart {

void Slider(cairo_t* cr, const ArtEntry& e, double w, double h) {
    // Only "knob" is tested for; a missing or different part falls through to the groove below.
    if (e.Arg("part") == "knob") {
        RoundRect(cr, 2, 2, w - 4, h - 4, h * 0.3);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.6, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.3, 0.15);
        cairo_set_source(cr, p);
        // Keeps the path alive so that the stroke below outlines the same shape.
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern since cairo_set_source, so this
        // releases only ours.
        cairo_pattern_destroy(p);
        Set(cr, kOutline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Grip lines across the knob.
        for (int i = -1; i <= 1; ++i) {
            // The lines stand 0.18 of the width apart: a knob 50 wide gets them at x = 16, 25 and
            // 34.
            cairo_move_to(cr, w / 2 + i * w * 0.18, h * 0.3);
            cairo_line_to(cr, w / 2 + i * w * 0.18, h * 0.7);
        }
        Set(cr, kDarkWood);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    }
    // A dark groove in a light wooden rail.
    RoundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    FillStroke(cr, kWood, 1.5);
    // The groove's radius is half its height, which gives round ends. With h = 20 it starts at x =
    // 8, y = 7 and is 6 high with radius 3.
    RoundRect(cr, h * 0.4, h * 0.35, w - h * 0.8, h * 0.3, h * 0.15);
    Set(cr, kDarkWood);
    cairo_fill(cr);
}

void CheckBox(cairo_t* cr, const ArtEntry&, double w, double h) {
    const double hh = h / 2;
    for (int half = 0; half < 2; ++half) {
        const double y0 = half * hh;
        // The tighter side keeps a margin of 4 at each edge. For 40 x 80, hh is 40 and s is 32, so
        // the boxes start at (4, 4) and (4, 44). Both w and h / 2 must exceed 8 for the box to
        // have a size.
        const double s = std::fmin(w, hh) - 8;
        const double x = (w - s) / 2, y = y0 + (hh - s) / 2;
        RoundRect(cr, x, y, s, s, s * 0.18);
        FillStroke(cr, kCream, 2.5);
        if (half == 1) {
            // A bold green tick that leaves the box at the top right.
            cairo_move_to(cr, x + s * 0.18, y + s * 0.52);
            cairo_line_to(cr, x + s * 0.42, y + s * 0.78);
            // The tick ends at 0.95 s, and its round cap, half of 0.26 s, carries it to 1.08 s.
            // For s = 32 that is about 2.6 past the box, inside the margin of 4.
            cairo_line_to(cr, x + s * 0.95, y + s * 0.08);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            OutlinedStroke(cr, kOutline, s * 0.26, Hex(0x6cc23a), s * 0.16);
        }
    }
}

namespace {

const Rgb kInk = {0.33, 0.2, 0.1};

// Plain dark-brown text on the parchment, broken at spaces to fit width;
// returns the y below the last line.
double Paragraph(cairo_t* cr, const std::string& text, double x, double y, double width, double size, bool bold,
                 bool draw = true) {
    // The font must be chosen before the measuring below, since cairo_text_extents uses the
    // context's current face and size.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::vector<std::string> words;
    std::string word;
    // The added space pushes out the last word without a special case. Runs of spaces give no
    // empty words, and a space is the only break character.
    for (char c : text + " ") {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    std::string line;
    // Ends the current line, changing y and line by reference. An empty line takes no height, so
    // empty text returns y unchanged; with draw false y still advances, which makes a dry run
    // measure exactly what a real one draws.
    auto flush = [&]() {
        if (line.empty()) return;
        if (draw) {
            // cairo places text by its baseline while y is the line's top, hence the added size.
            cairo_move_to(cr, x, y + size);
            Set(cr, kInk);
            cairo_show_text(cr, line.c_str());
        }
        y += size * 1.35;
        line.clear();
    };
    for (const std::string& w : words) {
        const std::string trial = line.empty() ? w : line + " " + w;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, trial.c_str(), &ext);
        // A word wider than the whole width is not split: with the line empty it is accepted as it
        // is, and it runs over the edge on a line of its own.
        if (ext.x_advance > width && !line.empty()) {
            flush();
            line = w;
        } else {
            line = trial;
        }
    }
    flush();
    return y;
}

}  // namespace

void HelpPage(cairo_t* cr, const ArtEntry& e, double w, double h) {
    // The page number is counted from 1, and the range check must come before the table lookup,
    // because page - 1 is used as an index directly.
    int page = e.IntArg("page", 1);
    if (page < 1 || page > 6) page = 1;
    const SHelpText& text = kHelpPages[page - 1];
    const double m = 10, spine = w / 2;
    // Cover under both pages.
    RoundRect(cr, m, m, w - 2 * m, h - 2 * m, 18);
    FillStroke(cr, kDarkWood, 3);
    for (int side = 0; side < 2; ++side) {
        // Each page stops 2 short of the spine. With w = 800 the left page spans 22 to 398 and the
        // right one 402 to 778.
        const double x0 = side ? spine + 2 : m + 12, x1 = side ? w - m - 12 : spine - 2;
        RoundRect(cr, x0, m + 10, x1 - x0, h - 2 * m - 20, 10);
        // The gradient runs outward from the spine on both pages, so the left one has its ends
        // swapped. The dark first stop thus shades the fold on either side.
        cairo_pattern_t* p = cairo_pattern_create_linear(side ? x0 : x1, 0, side ? x1 : x0, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.76, 0.58);
        cairo_pattern_add_color_stop_rgb(p, 0.12, 0.98, 0.93, 0.8);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.96, 0.9, 0.74);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Set(cr, kOutline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, spine, m + 10);
    cairo_line_to(cr, spine, h - m - 10);
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);

    // Left page: the picture on a patch of island.
    const double lx = (m + 12 + spine) / 2, ly = h * 0.5;
    Ellipse(cr, lx, ly + 40, spine * 0.36, h * 0.2);
    FillStroke(cr, kSand, 2);
    Ellipse(cr, lx, ly + 30, spine * 0.26, h * 0.13);
    Set(cr, kGrass);
    cairo_fill(cr);
    const double size = h * 0.2;
    for (size_t i = 0; i < text.symbols.size(); ++i) {
        // The -1 centres a row of three symbols: with h = 600, size is 120 and they stand at -126,
        // 0 and 126 from lx. A fourth would go further right, not recentre the row.
        const double sx = lx + (static_cast<double>(i) - 1.0) * size * 1.05;
        // Lifts the middle symbol by about half its size, so three of them form a triangle.
        const double sy = ly - (i == 1 ? size * 0.55 : 0.0);
        symbols::Draw(cr, text.symbols[i], sx, sy, size);
    }

    // Right page: heading and lines.
    // The right edge stays clear for the twigs that sway over it.
    const double rx = spine + 28, width = w - m - 12 - rx - 50;
    // The lines start where the heading really ended, so a heading that wraps pushes them down and
    // leaves them less room.
    const double top = Paragraph(cr, text.heading, rx, m + 40, width, 30, true) + 14;
    // The lines shrink until the last one's letters, g and y included, end
    // well above the page's lower edge.
    const double last = h - m - 10 - 10;
    // Lays out all the lines below the heading and returns where the last one ends, without the
    // gap of 10 that follows it. Trials and the final drawing go through here, so they break the
    // text alike.
    auto lay = [&](double size, bool draw) {
        double y = top;
        for (const char* line : text.lines) y = Paragraph(cr, line, rx, y, width, size, false, draw) + 10;
        return y - 10;
    };
    // Tries 19, 18 and so on down to 12. At 12 the loop stops whether or not the text fits. With h
    // = 600 the text must end by 570, 10 above the page's edge.
    double lineSize = 19;
    while (lineSize > 12 && lay(lineSize, false) > last) lineSize -= 1;
    lay(lineSize, true);
}

namespace {

struct P {
    double x, y;
};

// A closed smooth curve through the points (Catmull-Rom as Bezier pieces).
void SmoothLoop(cairo_t* cr, const std::vector<P>& pts) {
    // The list must not be empty, because the first point is read at once.
    const size_t n = pts.size();
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: for i = 0
        // it gives n - 1, the last point.
        const P& p0 = pts[(i + n - 1) % n];
        const P& p1 = pts[i];
        const P& p2 = pts[(i + 1) % n];
        const P& p3 = pts[(i + 2) % n];
        // The curve passes through every point, and each handle is a sixth of the step between the
        // neighbours on both sides. For p0 = (0, 0), p1 = (6, 0), p2 = (12, 6) the first handle is
        // (8, 1). Adjoining pieces share that direction, so no corner shows.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// The tribe's island: every palm foot of the menu lies well inside it.
const std::vector<P> kIsland = {{292, 262}, {312, 222}, {352, 202}, {430, 206}, {520, 206}, {600, 196},
                                {680, 190}, {736, 206}, {762, 246}, {752, 300}, {716, 336}, {684, 380},
                                {668, 430}, {652, 482}, {612, 507}, {540, 532}, {470, 537}, {410, 530},
                                {384, 500}, {368, 450}, {330, 402}, {298, 352}, {284, 302}};
// The far ridge along the island's top.
const std::vector<P> kRidge = {{330, 232}, {400, 214}, {520, 214}, {640, 204}, {728, 218},
                               {740, 252}, {690, 262}, {560, 250}, {440, 262}, {340, 270}};
// The left bank under the signpost, running off the left and bottom edges.
const std::vector<P> kBank = {{-40, 180}, {40, 196}, {110, 250}, {160, 330}, {196, 420},
                              {226, 500}, {262, 560}, {300, 640}, {-40, 640}};
// The order matters: Land runs its path from entry 2 to entry 0 and branches off to entry 1.
const P kClearings[] = {{615, 276}, {440, 458}, {352, 324}};

void Land(cairo_t* cr) {
    // Wet sand: a soft rim that lets the moving water seem to lap the shore.
    for (int k = 3; k >= 1; --k) {
        SmoothLoop(cr, kIsland);
        // The strokes are 6, 4 and 2 wide and reach 3, 2 and 1 beyond the shore. Where they
        // overlap the opacity builds up, from 0.25 at the outside to about 0.58 next to the sand.
        cairo_set_source_rgba(cr, kSand.r, kSand.g, kSand.b, 0.25);
        cairo_set_line_width(cr, k * 2.0);
        cairo_stroke(cr);
    }
    SmoothLoop(cr, kIsland);
    FillStroke(cr, kSand, 2.5);
    // Grass inland: the island drawn smaller about its middle.
    std::vector<P> inner;
    // Scales each point towards (525, 360), leaving a beach between the two outlines: (292, 262)
    // becomes about (325, 278).
    for (const P& p : kIsland) inner.push_back({525 + (p.x - 525) * 0.86, 360 + (p.y - 360) * 0.84});
    SmoothLoop(cr, inner);
    Set(cr, kGrass);
    cairo_fill(cr);
    SmoothLoop(cr, kRidge);
    Set(cr, Mix(kLeaf, kGrass, 0.4));
    cairo_fill(cr);
    // A sandy path between the three clearings.
    cairo_move_to(cr, kClearings[2].x, kClearings[2].y);
    cairo_curve_to(cr, 420, 300, 520, 330, kClearings[0].x, kClearings[0].y);
    // The branch starts beside the middle of the first curve, which passes near (473, 311), so the
    // two strokes overlap and look joined. Moving either curve means moving this point.
    cairo_move_to(cr, 470, 316);
    cairo_curve_to(cr, 480, 380, 430, 410, kClearings[1].x, kClearings[1].y);
    Set(cr, Mix(kSand, kGrass, 0.25));
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Rocks and bushes away from the palms' feet.
    const P rocks[] = {{560, 470}, {700, 320}, {320, 290}, {520, 250}};
    for (const P& r : rocks) {
        Ellipse(cr, r.x, r.y, 11, 7);
        FillStroke(cr, kStone, 1.5);
    }
    const P bushes[] = {{400, 300}, {660, 420}, {590, 300}, {380, 420}};
    for (const P& b : bushes) {
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, b.x + (i - 1) * 8, b.y - (i == 1 ? 5 : 0), 9, 7);
            FillStroke(cr, kLeaf, 1.2);
        }
    }
    // The clearings: bare ground ringed with small stones.
    for (const P& c : kClearings) {
        // Painted after the path, so the bare ground covers the path's ends.
        Ellipse(cr, c.x, c.y, 24, 15);
        FillStroke(cr, Mix(kSand, kWood, 0.25), 1.5);
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            Ellipse(cr, c.x + std::cos(a) * 21, c.y + std::sin(a) * 13, 3.5, 2.8);
            FillStroke(cr, kStone, 1.0);
        }
    }

    // The left bank: sand, dark jungle along the edge.
    SmoothLoop(cr, kBank);
    FillStroke(cr, kSand, 2.5);
    const P jungle[] = {{0, 230}, {30, 290}, {10, 360}, {60, 400}, {20, 460}, {90, 500}, {40, 560}, {140, 580},
                        {0, 600}, {200, 610}, {70, 330}, {110, 440}};
    for (const P& j : jungle) {
        Ellipse(cr, j.x, j.y, 46, 34);
        FillStroke(cr, Mix(kLeaf, kOutline, 0.35), 2);
        Ellipse(cr, j.x - 8, j.y - 10, 24, 16);
        Set(cr, kLeaf);
        cairo_fill(cr);
    }
    // The signpost that carries the four signs, crowned by the emblem.
    RoundRect(cr, 92, 150, 18, 460, 6);
    FillStroke(cr, kWood, 3);
    for (int k = 0; k < 8; ++k) {
        // The grain marks run from y = 175 to 580 and stay between the post's sides at 92 and 110.
        cairo_move_to(cr, 97, 175 + k * 55);
        cairo_line_to(cr, 104, 195 + k * 55);
    }
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

void MenuBackdrop(cairo_t* cr, const ArtEntry& e, double w, double h) {
    // The mask skips only the sky and sea; those pixels are left untouched, so they are
    // transparent if the surface started out clear.
    if (e.Arg("part") != "mask") {
        const double horizon = 200;
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, horizon);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.98, 0.72, 0.4);
        cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.9, 0.65);
        cairo_rectangle(cr, 0, 0, w, horizon);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
        // The sea as the moving water's first frame shows it.
        cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
        cairo_pattern_add_color_stop_rgb(sea, 0, 0.75, 0.9, 0.92);
        // The pale band by the horizon is short: with h = 600 the full water colour is reached at
        // y = 248.
        cairo_pattern_add_color_stop_rgb(sea, 0.12, kWater.r, kWater.g, kWater.b);
        cairo_pattern_add_color_stop_rgb(sea, 1, kDeep.r * 0.8, kDeep.g * 0.8, kDeep.b * 0.8);
        cairo_rectangle(cr, 0, horizon, w, h - horizon);
        cairo_set_source(cr, sea);
        cairo_fill(cr);
        cairo_pattern_destroy(sea);
        // Haze where sea meets sky.
        cairo_pattern_t* haze = cairo_pattern_create_linear(0, horizon - 8, 0, horizon + 8);
        // Both ends are fully transparent, so the band from 192 to 208 has no visible edge.
        cairo_pattern_add_color_stop_rgba(haze, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(haze, 0.5, 1, 0.97, 0.88, 0.8);
        cairo_pattern_add_color_stop_rgba(haze, 1, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, horizon - 8, w, 16);
        cairo_set_source(cr, haze);
        cairo_fill(cr);
        cairo_pattern_destroy(haze);
    }
    // Land gets no part and no size, which is what keeps the island identical in both pictures.
    Land(cr);
}

void Cloud(cairo_t* cr, const ArtEntry&, double w, double h) {
    const double puffs[][3] = {{0.3, 0.62, 0.22}, {0.5, 0.45, 0.3}, {0.7, 0.6, 0.22}, {0.5, 0.68, 0.26}};
    for (const auto& p : puffs) {
        // The radius depends on the height alone, so a wider image spreads the puffs apart instead
        // of stretching them. With h = 100 the second puff has radius 42.
        const double cx = w * p[0], cy = h * p[1], r = h * p[2] * 1.4;
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        // Opacity falls to zero exactly at the arc's radius, which hides the circle's edge.
        // Overlapping puffs add up: two centres of 0.45 would give about 0.7.
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void Medallion(cairo_t* cr, const ArtEntry&, double w, double h) {
    // The 3 taken off leaves room for the outer half of the rim's stroke.
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) / 2 - 3;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillStroke(cr, kWood, 3);
    cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
    FillStroke(cr, Mix(kWood, kSand, 0.45), 2);
    // Carved notches round the rim.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * M_PI / 24;
        // Notches run from 0.86 r to 0.97 r, between the inner disc's edge at 0.82 r and the rim.
        cairo_move_to(cr, cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.97, cy + std::sin(a) * r * 0.97);
    }
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The sun behind the palm.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * M_PI / 12;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.3, cy - r * 0.15 + std::sin(a) * r * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.55, cy - r * 0.15 + std::sin(a) * r * 0.55);
    }
    Set(cr, kGold);
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    // The disc, at 0.27 r, is smaller than the 0.3 r where the rays begin, so a narrow gap
    // separates them.
    cairo_arc(cr, cx, cy - r * 0.15, r * 0.27, 0, 2 * M_PI);
    FillStroke(cr, kGold, 2);
    // The palm.
    cairo_move_to(cr, cx - r * 0.05, cy + r * 0.62);
    // The trunk's end is the point the fronds are moved to below; change both together.
    cairo_curve_to(cr, cx, cy + r * 0.3, cx + r * 0.12, cy, cx + r * 0.08, cy - r * 0.25);
    OutlinedStroke(cr, kOutline, r * 0.12, kWood, r * 0.07);
    for (int j = 0; j < 5; ++j) {
        cairo_save(cr);
        cairo_translate(cr, cx + r * 0.08, cy - r * 0.25);
        // Fans the fronds round straight up in steps of 0.65 radians, about 37 degrees, so the
        // outer two still rise slightly above level. The save and restore keep one frond's turn
        // from adding to the next.
        cairo_rotate(cr, -M_PI / 2 + (j - 2) * 0.65);
        Ellipse(cr, r * 0.22, 0, r * 0.24, r * 0.07);
        FillStroke(cr, kLeaf, 1.5);
        cairo_restore(cr);
    }
}

} // namespace menuart
