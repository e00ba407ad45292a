/*
 * Paints the art of a jigsaw puzzle: single pieces cut from one beach scene, and the sandy table
 * they lie on. For a piece, Paint checks the grid position, clips to the piece's size, shifts the
 * origin and runs the whole Picture, so only the wanted part shows. Neighbouring pieces fit
 * because the scene's coordinates and noise inputs are fixed numbers that never depend on the
 * piece. Shapes are painted back to front, so the order of calls decides what covers what. Bevel
 * comes last, in the piece's own coordinates.
 */
#include "PuzzleArt.h"

#include "Canvas.h"

#include <cmath>

using namespace canvas;

namespace puzzleart {
namespace {

// The full scene in pixels; Paint also uses it to refuse pieces that would reach past the edge.
constexpr double kPictureW = 400, kPictureH = 320;
// Heights measured down from the top: sky above 118, sea from there to 196, sand below. Palms,
// boat and beach items use their own literal positions, so changing these two does not move them.
constexpr double kHorizon = 118, kShore = 196;

// The foot stands at x, y and the crown sits height pixels above it, shifted sideways by lean; a
// negative lean tips the palm to the left. The seed varies the angle, length and colour of the
// fronds.
void Palm(cairo_t* cr, double x, double y, double height, double lean, uint32_t seed) {
    // A curved trunk in rings, then fronds of different lengths: no two palms alike.
    const double tx = x + lean, ty = y - height;
    cairo_move_to(cr, x - 5, y);
    cairo_curve_to(cr, x - 4, y - height * 0.5, tx - 6 + lean * 0.2, ty + height * 0.3, tx - 3, ty);
    cairo_line_to(cr, tx + 3, ty);
    cairo_curve_to(cr, tx + 6 + lean * 0.2, ty + height * 0.3, x + 4, y - height * 0.5, x + 5, y);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x9a6b3c), 1.2);
    for (int i = 1; i < 8; ++i) {
        const double t = i / 8.0;
        // Squaring t keeps the rings near the foot almost upright and bends them over towards the
        // crown. With height 170 and lean 16, the middle ring (t = 0.5) lies 85 px up but only 4
        // px across.
        const double rx = x + (tx - x) * t * t, ry = y - height * t;
        cairo_move_to(cr, rx - 4, ry);
        cairo_line_to(cr, rx + 4, ry + 1);
        Set(cr, Hex(0x6e4824));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int f = 0; f < 7; ++f) {
        // Base angles run from -2.9 to 2.2 radians in steps of 0.85, and noise shifts them a
        // little. As y grows downwards, negative angles point up.
        const double a = -2.9 + f * 0.85 + (Noise(f, seed, seed) - 0.5) * 0.4;
        const double len = 34 + 16 * Noise(f * 1.3, 2.7, seed + 1);
        // The vertical reach is flattened to 0.7, then a quarter of the length is added so that
        // longer fronds hang lower. A level frond of 40 px ends 10 px below the crown.
        const double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.7 + len * 0.25;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty + std::sin(a) * len * 0.5 - 10, ex, ey - 6, ex, ey);
        cairo_curve_to(cr, ex - 2, ey + 4, tx + std::cos(a) * len * 0.4, ty + std::sin(a) * len * 0.4 + 4, tx,
                       ty + 3);
        cairo_close_path(cr);
        FillStroke(cr, Mix(kLeaf, Hex(0x2f7a2a), Noise(f, 9, seed + 2)), 1);
    }
    for (int c = 0; c < 3; ++c) {
        Ellipse(cr, tx - 4 + c * 4, ty + 5 + (c % 2) * 2, 3.5, 3.5);
        FillStroke(cr, Hex(0x6b4a22), 0.8);
    }
}

// Positions hang on bx, by, so the boat can be moved as a whole by changing those two. The keel
// blocks come first because the hull's bottom edge, at by + 12, must overlap their tops at by + 8.
void Boat(cairo_t* cr) {
    // Hull on its keel blocks, bow to the right, mast and a furled sail.
    const double bx = 118, by = 250;
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, bx + 30 + i * 60, by + 8, 18, 12);
        FillStroke(cr, kDarkWood, 1);
    }
    cairo_move_to(cr, bx, by - 28);
    cairo_line_to(cr, bx + 190, by - 40);
    cairo_curve_to(cr, bx + 176, by - 6, bx + 150, by + 10, bx + 110, by + 12);
    cairo_line_to(cr, bx + 40, by + 12);
    cairo_curve_to(cr, bx + 18, by + 8, bx + 4, by - 8, bx, by - 28);
    cairo_close_path(cr);
    FillStroke(cr, kWood, 2);
    // Planks of the hull, each a little different.
    for (int p = 0; p < 4; ++p) {
        const double py = by - 20 + p * 8;
        cairo_move_to(cr, bx + 4 + p * 5, py);
        // Lower planks start further right and end further left to stay inside the narrowing hull:
        // the top one spans bx + 4 to bx + 180, the fourth bx + 19 to bx + 132.
        cairo_line_to(cr, bx + 180 - p * 16, py - 8 + p * 2.5);
        Set(cr, kDarkWood, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Red stripe and shields on the side.
    cairo_move_to(cr, bx + 2, by - 24);
    cairo_line_to(cr, bx + 186, by - 36);
    Set(cr, kRed);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const Rgb shields[] = {Hex(0xe0b030), Hex(0x3a7ad8), kRed, Hex(0x3aa84a)};
    // The bound matches the four colours in shields; change both together. The 1.6 px rise per
    // shield roughly follows the upward slope of the deck line.
    for (int s = 0; s < 4; ++s) {
        Ellipse(cr, bx + 40 + s * 34, by - 14 - s * 1.6, 7, 7);
        FillStroke(cr, shields[s], 1.2);
    }
    // The bow's carved head.
    cairo_move_to(cr, bx + 186, by - 38);
    cairo_curve_to(cr, bx + 200, by - 60, bx + 214, by - 56, bx + 206, by - 46);
    cairo_curve_to(cr, bx + 200, by - 50, bx + 196, by - 44, bx + 190, by - 36);
    cairo_close_path(cr);
    FillStroke(cr, kDarkWood, 1.2);
    Ellipse(cr, bx + 205, by - 52, 1.5, 1.5);
    Set(cr, kWhite);
    cairo_fill(cr);
    // Mast, yard and sail leaning to the left.
    cairo_rectangle(cr, bx + 92, by - 150, 6, 118);
    FillStroke(cr, kDarkWood, 1.2);
    cairo_move_to(cr, bx + 50, by - 140);
    cairo_line_to(cr, bx + 150, by - 146);
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, bx + 54, by - 138);
    cairo_line_to(cr, bx + 146, by - 144);
    cairo_curve_to(cr, bx + 150, by - 100, bx + 140, by - 70, bx + 128, by - 56);
    cairo_line_to(cr, bx + 66, by - 52);
    cairo_curve_to(cr, bx + 58, by - 80, bx + 50, by - 110, bx + 54, by - 138);
    cairo_close_path(cr);
    FillStroke(cr, kCream, 1.5);
    // A sun sign on the sail and a pennant at the top.
    Ellipse(cr, bx + 100, by - 98, 14, 14);
    FillStroke(cr, Hex(0xe89a30), 1.2);
    cairo_move_to(cr, bx + 98, by - 150);
    cairo_line_to(cr, bx + 128, by - 158);
    cairo_line_to(cr, bx + 98, by - 164);
    cairo_close_path(cr);
    FillStroke(cr, kRed, 1);
    // A ladder leaning on the stern.
    for (int r = 0; r < 2; ++r) {
        cairo_move_to(cr, bx - 14 + r * 10, by + 18);
        cairo_line_to(cr, bx + 10 + r * 10, by - 30);
    }
    for (int r = 0; r < 5; ++r) {
        // The rungs are 10 px wide, the distance between the two rails. Rails move 0.5 px right
        // per pixel of height, so a 9 px step up needs about 4.5 px sideways, close to the 4.6
        // used here.
        cairo_move_to(cr, bx - 10 + r * 4.6, by + 10 - r * 9);
        cairo_line_to(cr, bx + r * 4.6, by + 10 - r * 9);
    }
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Picture(cairo_t* cr) {
    // Sky: light at the horizon, deeper blue at the top.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHorizon);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.33, 0.58, 0.86);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.76, 0.88, 0.96);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, kPictureW, kHorizon);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this releases only the one
    // from the create call. Leaving it out would leak a pattern for each painted piece.
    cairo_pattern_destroy(sky);
    // Sun top right with rays; clouds of different shapes.
    for (int r = 0; r < 12; ++r) {
        const double a = r * M_PI / 6;
        // Rays start 24 px from the centre, leaving a small gap around the disc of radius 20.
        cairo_move_to(cr, 340 + std::cos(a) * 24, 40 + std::sin(a) * 24);
        cairo_line_to(cr, 340 + std::cos(a) * 34, 40 + std::sin(a) * 34);
    }
    Set(cr, Hex(0xffd24a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Ellipse(cr, 340, 40, 20, 20);
    FillStroke(cr, Hex(0xffe070), 1.5);
    const double clouds[][3] = {{60, 30, 1.0}, {190, 52, 0.7}, {255, 22, 0.5}};
    for (const auto& c : clouds) {
        for (int k = 0; k < 4; ++k) {
            Ellipse(cr, c[0] + (k - 1.5) * 14 * c[2], c[1] - (k % 2) * 6 * c[2], 14 * c[2] + k * 2, 9 * c[2] + k);
            Set(cr, kWhite, 0.92);
            cairo_fill(cr);
        }
    }
    // Birds as small checkmarks, all flying the same way.
    const double birds[][2] = {{110, 62}, {128, 54}, {300, 86}, {40, 90}};
    for (const auto& b : birds) {
        cairo_move_to(cr, b[0] - 6, b[1] - 3);
        cairo_line_to(cr, b[0], b[1]);
        cairo_line_to(cr, b[0] + 7, b[1] - 5);
    }
    Set(cr, Hex(0x2a2a3a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Sea with a far island and waves growing towards the shore.
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, kHorizon, 0, kShore);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.13, 0.40, 0.60);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.30, 0.70, 0.78);
    cairo_set_source(cr, sea);
    cairo_rectangle(cr, 0, kHorizon, kPictureW, kShore - kHorizon);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    cairo_move_to(cr, 218, kHorizon + 1);
    cairo_curve_to(cr, 236, kHorizon - 16, 262, kHorizon - 18, 284, kHorizon + 1);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x4f8a5a), 1);
    for (int row = 0; row < 6; ++row) {
        const double wy = kHorizon + 8 + row * 12;
        for (int k = 0; k < 7; ++k) {
            // Odd rows shift by 28, half the spacing of 56, so that crests do not line up in
            // columns.
            const double wx = 20 + k * 56 + (row % 2) * 28 + Noise(row, k, 41) * 12;
            cairo_move_to(cr, wx, wy);
            cairo_curve_to(cr, wx + 4, wy - 3 - row * 0.4, wx + 10, wy - 3 - row * 0.4, wx + 14 + row, wy);
        }
        // Opacity and line width change with the row, from 0.55 and 1 at the horizon to 0.85 and 2
        // near the shore, so the stroke has to happen once per row.
        Set(cr, kWhite, 0.55 + row * 0.06);
        cairo_set_line_width(cr, 1 + row * 0.2);
        cairo_stroke(cr);
    }
    // Beach with a wet band and a foam line.
    cairo_move_to(cr, 0, kShore + 6);
    // A point every 20 px moves the sine on by one radian, giving a shoreline that swings 4 px
    // around kShore.
    for (int x = 0; x <= kPictureW; x += 20) cairo_line_to(cr, x, kShore + 4 * std::sin(x * 0.05));
    cairo_line_to(cr, kPictureW, kPictureH);
    cairo_line_to(cr, 0, kPictureH);
    cairo_close_path(cr);
    Set(cr, kSand);
    cairo_fill(cr);
    cairo_move_to(cr, 0, kShore + 6);
    // The same formula as the sand's edge above, so the foam lies exactly on it; a change to one
    // must be made to the other.
    for (int x = 0; x <= kPictureW; x += 20) cairo_line_to(cr, x, kShore + 4 * std::sin(x * 0.05));
    Set(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Grain of the sand.
    for (int i = 0; i < 400; ++i) {
        const double gx = Noise(i * 0.37, 1.1, 51) * kPictureW;
        // The extra 8 starts the grain at 204, below the lowest point of the shoreline at 200.
        const double gy = kShore + 8 + Noise(2.3, i * 0.41, 53) * (kPictureH - kShore - 8);
        cairo_rectangle(cr, gx, gy, 1.5, 1.5);
        Set(cr, Hex(0xc9a567), 0.6);
        cairo_fill(cr);
    }
    Palm(cr, 36, 300, 170, 16, 3);
    Palm(cr, 366, 292, 140, -22, 9);
    Boat(cr);
    // A work bench with tools and a log pile, shells, a crab and footprints.
    cairo_rectangle(cr, 300, 262, 60, 8);
    FillStroke(cr, kWood, 1.2);
    cairo_rectangle(cr, 306, 270, 6, 20);
    cairo_rectangle(cr, 348, 270, 6, 20);
    FillStroke(cr, kDarkWood, 1);
    cairo_rectangle(cr, 318, 252, 16, 6);
    FillStroke(cr, kGrey, 1);
    cairo_rectangle(cr, 324, 256, 3, 8);
    FillStroke(cr, kDarkWood, 0.8);
    for (int l = 0; l < 3; ++l) {
        Ellipse(cr, 80 + l * 16, 300 - (l == 1 ? 12 : 0), 8, 8);
        FillStroke(cr, Hex(0xb08050), 1.2);
        Ellipse(cr, 80 + l * 16, 300 - (l == 1 ? 12 : 0), 3, 3);
        Set(cr, Hex(0x8a5a30));
        cairo_fill(cr);
    }
    const double shells[][2] = {{200, 300}, {262, 306}, {380, 240}, {20, 226}, {150, 214}};
    // The bound is the number of rows in shells, so an added shell needs a higher count.
    for (int s = 0; s < 5; ++s) {
        Ellipse(cr, shells[s][0], shells[s][1], 4 + s % 2, 3);
        FillStroke(cr, s % 2 ? Hex(0xf0b0b0) : kCream, 0.8);
    }
    Ellipse(cr, 250, 226, 7, 5);
    FillStroke(cr, Hex(0xd8502a), 1);
    for (int leg = 0; leg < 3; ++leg) {
        cairo_move_to(cr, 244, 226 + leg * 2);
        cairo_line_to(cr, 238, 230 + leg * 3);
        cairo_move_to(cr, 256, 226 + leg * 2);
        cairo_line_to(cr, 262, 230 + leg * 3);
    }
    Set(cr, Hex(0xa03a1a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int f = 0; f < 6; ++f) {
        // Steps go 22 px left and 3 px up, and odd ones drop 6 px to separate the two feet.
        Ellipse(cr, 320 - f * 22, 312 - f * 3 + (f % 2) * 6, 3, 2);
        Set(cr, Hex(0xcfa866));
        cairo_fill(cr);
    }
}

// A faint bevel: lit top and left edges, shaded bottom and right.
void Bevel(cairo_t* cr, double w, double h) {
    // A 2 px line centred 1 px inside the border covers exactly the outermost 2 px, so nothing is
    // lost at the edge.
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 1, h - 1);
    cairo_line_to(cr, 1, 1);
    cairo_line_to(cr, w - 1, 1);
    Set(cr, kWhite, 0.35);
    cairo_stroke(cr);
    cairo_move_to(cr, w - 1, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_line_to(cr, 1, h - 1);
    Set(cr, Hex(0x000000), 0.3);
    cairo_stroke(cr);
}

void Background(cairo_t* cr, double w, double h) {
    // Sand with a soft grain, planks lying along the edges, wood shavings.
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            const double n = Fbm(x * 0.015, y * 0.015, 71, 3);
            Set(cr, Mix(Hex(0xe6cc94), Hex(0xd2b27a), n));
            cairo_rectangle(cr, x, y, 4, 4);
            cairo_fill(cr);
        }
    // Left, top, width and height in fixed pixels, reaching x 790 and y 593. They do not scale
    // with w and h, so a smaller background would lose some of them.
    const double planks[][4] = {{20, 560, 260, 22}, {300, 575, 220, 18}, {560, 552, 220, 24},
                                {640, 40, 150, 20}, {680, 70, 110, 16}};
    for (const auto& p : planks) {
        RoundRect(cr, p[0], p[1], p[2], p[3], 3);
        FillStroke(cr, kWood, 1.5);
        for (int g = 1; g < 3; ++g) {
            cairo_move_to(cr, p[0] + 6, p[1] + p[3] * g / 3);
            cairo_line_to(cr, p[0] + p[2] - 6, p[1] + p[3] * g / 3 + 1);
        }
        Set(cr, kDarkWood, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 30; ++i) {
        const double sx = Noise(i * 0.7, 4.4, 73) * w, sy = Noise(6.1, i * 0.9, 79) * h;
        // From 0 to 3.5 radians is a little over half a circle, which leaves an open curl. The
        // stroke in each round empties the path; otherwise cairo would join one curl to the next
        // with a line.
        cairo_arc(cr, sx, sy, 4 + 3 * Noise(i, 2, 83), 0, 3.5);
        Set(cr, Hex(0xb88a50), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

} // namespace

// Callers should ask this first, since Paint treats any word other than pzbackground as a piece.
bool Handles(const std::string& draw) { return draw == "pzpiece" || draw == "pzbackground"; }

bool Paint(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const std::string draw = e.Arg("draw");
    if (draw == "pzbackground") {
        Background(cr, e.w, e.h);
        return true;
    }
    // The fallback of -1 lets the range check below catch a missing key too.
    const int kx = e.IntArg("kx", -1), ky = e.IntArg("ky", -1);
    // Adding 1 tests the far edge of the piece. With pieces of 100 by 80, kx = 3 ends at 400 and
    // passes, while kx = 4 would end at 500 and is refused.
    if (kx < 0 || ky < 0 || (kx + 1) * e.w > kPictureW || (ky + 1) * e.h > kPictureH) {
        error = "pzpiece: kx/ky outside the picture";
        return false;
    }
    cairo_save(cr);
    // The clip is set before the shift, so it stays on the piece's own area while the scene moves
    // beneath it.
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    cairo_clip(cr);
    // For kx = 2 and a width of 100, scene columns 200 to 300 land on 0 to 100.
    cairo_translate(cr, -kx * e.w, -ky * e.h);
    Picture(cr);
    // Drops both the shift and the clip; without this the bevel would be drawn at the piece's
    // place in the scene.
    cairo_restore(cr);
    Bevel(cr, e.w, e.h);
    return true;
}

} // namespace puzzleart
