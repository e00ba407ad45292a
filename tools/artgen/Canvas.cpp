/*
 * Draws outlined shapes and labels on a Cairo context and computes repeatable noise. Ellipse and
 * RoundRect only add to the current path, which FillStroke or OutlinedStroke then paints and
 * clears. Fbm layers Noise, which blends hashed grid values from Lattice, so equal inputs and
 * seeds give equal results.
 */
#include "Canvas.h"

#include <cmath>

namespace canvas {

// Takes 0xRRGGBB and ignores the top byte; 0xf2d49b gives 242, 212 and 155, each divided by 255.
Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate past them.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Filled by calls to Hex at start-up, so static initialisers in other source files must not rely
// on these being ready.
const Rgb kOutline = Hex(0x3b2414), kSand = Hex(0xf2d49b), kGrass = Hex(0x86b84c),
          kLeaf = Hex(0x4f8f3a), kWood = Hex(0xa8703a), kDarkWood = Hex(0x6e4523),
          kThatch = Hex(0xd9a84e), kStone = Hex(0xa39a8e), kWater = Hex(0x45b0cf),
          kDeep = Hex(0x1f6f9e), kRed = Hex(0xc8452e), kCream = Hex(0xfff3d6),
          kSkin = Hex(0xe0a878), kGold = Hex(0xf2c230), kWhite = Hex(0xffffff),
          kGrey = Hex(0xc8c8c8);

void Set(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// The fill keeps the path for the stroke, which covers the fill's edge by half the line width.
// Colour, width, join and cap stay set on the context afterwards.
void FillStroke(cairo_t* cr, Rgb fill, double line, double alpha) {
    Set(cr, fill, alpha);
    cairo_fill_preserve(cr);
    Set(cr, kOutline, alpha);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void OutlinedStroke(cairo_t* cr, Rgb rim, double rimWidth, Rgb inner, double innerWidth) {
    Set(cr, rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke_preserve(cr);
    Set(cr, inner);
    cairo_set_line_width(cr, innerWidth);
    cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the Cairo context into an error state, so an empty ellipse adds
    // nothing.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before anything is stroked keeps the outline evenly wide; the path itself stays
    // stretched.
    cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 40 x 10 box asked for 8 gets 5. Cairo joins
    // the arcs with the straight edges.
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           bool bold) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Subtracting the bearings centres the visible ink, not the text's origin and baseline.
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    Set(cr, kOutline);
    cairo_set_line_width(cr, bold ? size / 6 : size / 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before filling, so the fill covers the inner half of the rim and letters keep their
    // full shape.
    cairo_stroke_preserve(cr);
    Set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

double FittedLabelSize(cairo_t* cr, const std::string& text, double size, double width) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // The rim adds a sixth of the size on each side.
    const double drawn = ext.width + size / 3;
    // Scales in proportion: size 30 with drawn 120 and width 60 gives 15.
    return drawn > width && drawn > 0 ? size * width / drawn : size;
}

uint32_t Hash(const std::string& s) {
    uint32_t h = 2166136261u;
    // Unsigned bytes keep characters above 127 from being sign-extended into the hash.
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

static double Lattice(int x, int y, uint32_t seed) {
    // Casting before multiplying makes negative coordinates and overflow wrap in a defined way.
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0xffffff);
}

double Noise(double x, double y, uint32_t seed) {
    // Floor keeps cells even below zero: -0.3 lies in cell -1 at 0.7.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Easing flattens the slope at cell borders, which hides the grid; 0.25 becomes 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double Fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 101) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        amp *= 0.5;
    }
    // Dividing by the summed weights keeps the range at 0..1; three octaves sum to 0.875. octaves
    // must be at least 1, or this is 0 / 0.
    return sum / norm;
}

} // namespace canvas
