/*
 * Draws the match-3 pictures with cairo: shaded pieces, stone slabs with a reward symbol, clouds,
 * a mountain map with its trail, and an animated tiger. Paint reads the entry's draw argument and
 * hands over to one painter, which sizes its shapes mostly as fractions of the entry's w and h and
 * reads further options from the entry's arguments. A painter that meets an unusable argument sets
 * error and returns false, and Paint passes that result straight on. Only the tiger receives frame
 * and frames; the other pictures are the same in each frame. Ask Handles before calling Paint,
 * because Paint draws a cloud for a name it does not test.
 */
#include "Match3Art.h"

#include "Canvas.h"
#include "Symbols.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

using namespace canvas;

namespace match3art {
namespace {

// The argument is read as hexadecimal digits, so "ff8000" becomes 0xff8000, and an empty one gives
// def. Text that does not start with a hexadecimal number makes stoul throw; it does not come back
// through the painters' error string.
Rgb ColourArg(const ArtEntry& e, Rgb def) {
    std::string v = e.Arg("color");
    return v.empty() ? def : Hex(static_cast<uint32_t>(std::stoul(v, nullptr, 16)));
}

// Only builds the closed path; the caller fills or strokes it. Since y grows downwards, a turn of
// -pi/2 puts the first corner at the top: three corners then lie at -90, 30 and 150 degrees. A
// turn of pi/2 makes the triangle point down, as the tiger's nose does.
void Polygon(cairo_t* cr, double cx, double cy, double r, int corners, double turn) {
    for (int i = 0; i < corners; ++i) {
        double a = turn + 2 * M_PI * i / corners;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// A piece: one shape per kind, all inside a 40-px circle so that the cell's
// corners (where the stone shows its reward) stay free.
bool Gem(cairo_t* cr, const ArtEntry& e, std::string& error) {
    // A 50 x 50 entry gives r = 20. The shorter side decides, so a piece keeps its proportions in
    // an oblong entry.
    const double cx = e.w / 2.0, cy = e.h / 2.0, r = std::fmin(e.w, e.h) * 0.4;
    const Rgb c = ColourArg(e, kRed);
    const std::string shape = e.Arg("shape", "circle");
    if (shape == "circle") {
        Ellipse(cr, cx, cy, r * 0.92, r * 0.92);
    } else if (shape == "square") {
        RoundRect(cr, cx - r * 0.7, cy - r * 0.7, r * 1.4, r * 1.4, r * 0.25);
    } else if (shape == "triangle") {
        // A triangle's base lies only half a radius below its centre, so the centre is lowered to
        // balance it. With r = 20 it reaches 17.2 up and 12.2 down, instead of 19.6 and 9.8.
        Polygon(cr, cx, cy + r * 0.12, r * 0.98, 3, -M_PI / 2);
    } else if (shape == "diamond") {
        Polygon(cr, cx, cy, r * 0.98, 4, -M_PI / 2);
    } else if (shape == "star") {
        // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner.
        // With r = 20 they alternate between 20 and 9.6, starting with a tip at the top.
        for (int i = 0; i < 10; ++i) {
            double a = -M_PI / 2 + M_PI * i / 5, rr = (i % 2 ? 0.48 : 1.0) * r;
            if (i == 0)
                cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
    } else if (shape == "hexagon") {
        Polygon(cr, cx, cy, r * 0.95, 6, 0);
    } else if (shape == "drop") {
        // Three curves run clockwise from the tip: right flank, round bottom, left flank. The left
        // mirrors the right around cx, so change their control points in pairs.
        cairo_move_to(cr, cx, cy - r);
        cairo_curve_to(cr, cx + r * 0.35, cy - r * 0.4, cx + r * 0.85, cy, cx + r * 0.75, cy + r * 0.35);
        cairo_curve_to(cr, cx + r * 0.55, cy + r * 1.0, cx - r * 0.55, cy + r * 1.0, cx - r * 0.75, cy + r * 0.35);
        cairo_curve_to(cr, cx - r * 0.85, cy, cx - r * 0.35, cy - r * 0.4, cx, cy - r);
        cairo_close_path(cr);
    } else {
        error = "unknown piece shape '" + shape + "'";
        return false;
    }
    // cairo_fill clears the current path, so a copy is kept to stroke the outline over the
    // finished fill. The copy belongs to this function and has to be destroyed after it is
    // appended.
    cairo_path_t* outline = cairo_copy_path(cr);
    // The small inner circle sits up and to the left, so the light seems to come from there,
    // matching the glint. The outer circle is a little larger than the piece, so the gradient
    // spans the whole shape.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r * 1.1);
    Rgb light = Mix(c, kWhite, 0.55), dark = Mix(c, kOutline, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(p);
    cairo_append_path(cr, outline);
    cairo_path_destroy(outline);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // A glint, the same on every piece.
    Ellipse(cr, cx - r * 0.3, cy - r * 0.35, r * 0.18, r * 0.11);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    return true;
}

// A stone slab filling the cell, its reward small in the lower right corner
// where the round piece above leaves it visible.
bool Slab(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h;
    // The inset of 2 keeps the 2-px outline, which spreads 1 px to each side of the path, inside
    // the picture.
    RoundRect(cr, 2, 2, w - 4, h - 4, w * 0.14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    Rgb base = ColourArg(e, kStone);
    Rgb light = Mix(base, kWhite, 0.3), dark = Mix(base, kOutline, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Cracks, so the slab reads as something to break.
    Set(cr, kOutline, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, w * 0.12, h * 0.3);
    cairo_line_to(cr, w * 0.3, h * 0.38);
    cairo_line_to(cr, w * 0.26, h * 0.55);
    cairo_move_to(cr, w * 0.7, h * 0.1);
    cairo_line_to(cr, w * 0.62, h * 0.25);
    cairo_stroke(cr);
    // The centre lies half the reward's size plus 3 px from the right and bottom edges. In a 50 x
    // 50 cell s is 18 and the centre is (38, 38); the disc's radius of 9.9 ends at 47.9, still
    // within the cell.
    const double s = w * 0.36, bx = w - s / 2 - 3, by = h - s / 2 - 3;
    Ellipse(cr, bx, by, s * 0.55, s * 0.55);
    FillStroke(cr, kCream, 1.2);
    // The symbol is looked up last, so on failure the slab and the empty disc are already on the
    // surface.
    if (!symbols::Draw(cr, e.Arg("sym"), bx, by, s * 0.85)) {
        error = "unknown symbol '" + e.Arg("sym") + "'";
        return false;
    }
    return true;
}

// A soft cloud of overlapping puffs.
void Cloud(cairo_t* cr, const ArtEntry& e) {
    const double w = e.w, h = e.h;
    // Each row holds x as a fraction of the width, then y and radius as fractions of the height.
    // Later rows cover earlier ones. For h = 100 the second puff has a radius of 0.3 * 100 * 1.3 =
    // 39.
    const double puffs[][3] = {{0.25, 0.62, 0.22}, {0.45, 0.45, 0.3}, {0.68, 0.52, 0.25}, {0.82, 0.66, 0.16},
                               {0.5, 0.7, 0.24}};
    for (const auto& pf : puffs) {
        const double x = w * pf[0], y = h * pf[1], r = h * pf[2] * 1.3;
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y - r * 0.3, r * 0.1, x, y, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 0.95, 0.97, 1, 0.85);
        // Alpha falls from 0.85 to 0 over the last part of the radius, so neighbouring puffs melt
        // together at their sides.
        cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.94, 1, 0);
        cairo_set_source(cr, p);
        Ellipse(cr, x, y, r, r * 0.8);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// The level points of the level list, in order; the path is drawn through
// them so that map and list cannot drift apart.
std::vector<std::pair<double, double>> LevelPoints(const std::string& path) {
    // A file that cannot be opened yields an empty text and so no points, which Mountain reports
    // as an error.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The regex iterator keeps pointing into this string, so it needs a name and must outlive the
    // loop.
    const std::string s = text.str();
    std::vector<std::pair<double, double>> points;
    // Matches an x element followed directly by its y element, with nothing but white space
    // between them. Pairs in another order or with something in between are skipped. Being static,
    // the pattern is compiled once.
    static const std::regex level(R"(<x>\s*([-0-9.]+)\s*</x>\s*<y>\s*([-0-9.]+)\s*</y>)");
    for (std::sregex_iterator it(s.begin(), s.end(), level), end; it != end; ++it)
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return points;
}

// The map's mountain over a transparent sky, with the trail up its flank.
bool Mountain(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h;
    // Read before anything is drawn, so a missing list leaves the surface untouched.
    const auto points = LevelPoints(e.Arg("points"));
    if (points.empty()) {
        error = "no level points in '" + e.Arg("points") + "'";
        return false;
    }
    // Far ridge, then the mountain, its peak up right where the last level lies.
    cairo_move_to(cr, 0, h * 0.55);
    cairo_curve_to(cr, w * 0.15, h * 0.42, w * 0.3, h * 0.5, w * 0.42, h * 0.4);
    cairo_line_to(cr, w * 0.5, h * 0.45);
    cairo_line_to(cr, w, h * 0.3);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Set(cr, Hex(0x7f9cc0), 0.8);
    cairo_fill(cr);

    cairo_move_to(cr, 0, h * 0.97);
    cairo_curve_to(cr, w * 0.3, h * 0.9, w * 0.5, h * 0.7, w * 0.7, h * 0.38);
    cairo_line_to(cr, w * 0.83, h * 0.17);
    cairo_line_to(cr, w * 0.88, h * 0.15);
    cairo_line_to(cr, w * 0.95, h * 0.24);
    cairo_line_to(cr, w, h * 0.3);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h * 0.15, 0, h);
    Rgb rock = kStone, grass = kGrass;
    cairo_pattern_add_color_stop_rgb(p, 0, rock.r, rock.g, rock.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, Mix(rock, grass, 0.6).r, Mix(rock, grass, 0.6).g,
                                     Mix(rock, grass, 0.6).b);
    cairo_pattern_add_color_stop_rgb(p, 1, grass.r, grass.g, grass.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kOutline, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Snow on the peak.
    cairo_move_to(cr, w * 0.8, h * 0.215);
    // This point and the next are also corners of the mountain's outline above; move them together
    // or the snow leaves the peak.
    cairo_line_to(cr, w * 0.83, h * 0.17);
    cairo_line_to(cr, w * 0.88, h * 0.15);
    cairo_line_to(cr, w * 0.92, h * 0.2);
    cairo_line_to(cr, w * 0.88, h * 0.23);
    cairo_line_to(cr, w * 0.85, h * 0.21);
    cairo_close_path(cr);
    FillStroke(cr, kWhite, 1.5);
    // Bushes on the lower slopes.
    for (int i = 0; i < 14; ++i) {
        // Heights cycle through four steps, and from the tenth bush on they rise by 0.12 h to
        // follow the slope. For i = 9 that gives x = 0.67 w and y = 0.92 h - 0.12 h = 0.8 h.
        const double x = w * (0.04 + 0.07 * i), y = h * (0.96 - 0.04 * (i % 4)) - (i > 8 ? h * 0.12 : 0);
        Ellipse(cr, x, y, 16, 10);
        FillStroke(cr, kLeaf, 1.5);
    }
    // The trail from point to point.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first pass lays a wide dark border and the second a narrower dashed sand line on top.
    // Stroking clears the path, so each pass builds it again.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& q = points[i];
            if (i == 0) {
                // Points are used as pixels of this picture, unscaled: a change of w or h moves
                // the mountain but not the trail. A single point leaves no visible trail.
                cairo_move_to(cr, q.first, q.second);
                continue;
            }
            const auto& o = points[i - 1];
            // Both control points share one spot 14 px below the middle, so each stretch sags by
            // three quarters of that, 10.5 px. From (100, 200) to (140, 180) the control is (120,
            // 204) and the curve passes (120, 200.5).
            const double mx = (o.first + q.first) / 2, my = (o.second + q.second) / 2 + 14;
            cairo_curve_to(cr, mx, my, mx, my, q.first, q.second);
        }
        if (pass == 0) {
            Set(cr, kDarkWood, 0.7);
            cairo_set_line_width(cr, 9);
        } else {
            Set(cr, kSand);
            cairo_set_line_width(cr, 5);
            // The round caps lengthen each 10-px dash by 2.5 px at both ends, so about 1 px of the
            // 6-px gap stays open.
            const double dash[] = {10, 6};
            cairo_set_dash(cr, dash, 2, 0);
        }
        cairo_stroke(cr);
    }
    // Dashes are part of the context's state and would otherwise carry over into later strokes.
    cairo_set_dash(cr, nullptr, 0, 0);
    return true;
}

// The tiger, one frame of a four-frame cycle, filling its frame. view=side
// faces right, front walks down, back walks up, wait sits facing us.
bool Tiger(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error) {
    const std::string view = e.Arg("view", "wait");
    // Four frames give t = 0, 0.25, 0.5, 0.75 and step = 0, 1, 0, -1, so the last frame leads back
    // into the first. With one frame or none t stays 0, which also avoids dividing by zero.
    const double w = e.w, h = e.h, t = frames > 1 ? double(frame) / frames : 0.0;
    const double step = std::sin(2 * M_PI * t);
    const Rgb fur = Hex(0xf08a24), belly = kCream, stripe = Hex(0x2a1a10);
    // Spreads n bent strokes over the box, each in the middle of its own slot: from 0 to 100 with
    // n = 5 they stand at 10, 30, 50, 70 and 90. Nothing clips them, so the box has to fit inside
    // the body part.
    auto Stripes = [&](double x0, double y0, double x1, double y1, int n) {
        Set(cr, stripe);
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < n; ++i) {
            const double x = x0 + (x1 - x0) * (i + 0.5) / n;
            cairo_move_to(cr, x - 2, y0);
            cairo_line_to(cr, x + 2, (y0 + y1) / 2);
            cairo_line_to(cr, x - 1, y1);
        }
        cairo_stroke(cr);
    };
    // Seen from behind (face false), the head gets stripes on its back and none of the features.
    // The ears come first so that the skull covers their lower corners.
    auto Head = [&](double cx, double cy, double r, bool face) {
        for (int side : {-1, 1}) {
            Polygon(cr, cx + side * r * 0.62, cy - r * 0.72, r * 0.36, 3, -M_PI / 2);
            FillStroke(cr, fur, 1.5);
        }
        Ellipse(cr, cx, cy, r, r * 0.9);
        FillStroke(cr, fur, 2);
        if (!face) {
            Stripes(cx - r * 0.6, cy - r * 0.7, cx + r * 0.6, cy + r * 0.2, 3);
            return;
        }
        Ellipse(cr, cx, cy + r * 0.35, r * 0.5, r * 0.35);
        FillStroke(cr, belly, 1.2);
        for (int side : {-1, 1}) {
            Ellipse(cr, cx + side * r * 0.38, cy - r * 0.12, r * 0.12, r * 0.14);
            FillStroke(cr, kWhite, 1.0);
            Ellipse(cr, cx + side * r * 0.38, cy - r * 0.1, r * 0.06, r * 0.09);
            Set(cr, stripe);
            cairo_fill(cr);
        }
        Polygon(cr, cx, cy + r * 0.22, r * 0.12, 3, M_PI / 2);
        Set(cr, Hex(0x6a2a20));
        cairo_fill(cr);
        Stripes(cx - r * 0.5, cy - r * 0.85, cx + r * 0.5, cy - r * 0.5, 3);
    };
    if (view == "side") {
        // Tail, legs in a walking cycle, body, head to the right.
        cairo_move_to(cr, w * 0.2, h * 0.52);
        // Only the second control point moves with step, so the tail bends while its root and tip
        // stay put.
        cairo_curve_to(cr, w * 0.05, h * 0.45, w * 0.06, h * (0.25 + 0.05 * step), w * 0.12, h * 0.2);
        OutlinedStroke(cr, kOutline, 6, fur, 3.5);
        for (int leg = 0; leg < 4; ++leg) {
            // Odd legs swing against even ones. With w = 100 and step = 1, leg 0 moves from 28 to
            // 33 and leg 1 from 43 to 38. The body is drawn afterwards and hides the tops of the
            // legs.
            const double x = w * (0.28 + 0.15 * leg) + (leg % 2 ? -step : step) * w * 0.05;
            RoundRect(cr, x - 4, h * 0.6, 8, h * 0.3, 3);
            FillStroke(cr, fur, 1.5);
        }
        Ellipse(cr, w * 0.47, h * 0.55, w * 0.3, h * 0.17);
        FillStroke(cr, fur, 2);
        Stripes(w * 0.25, h * 0.42, w * 0.68, h * 0.64, 5);
        Head(w * 0.78, h * 0.38 + step, w * 0.17, true);
    } else if (view == "front" || view == "back" || view == "wait") {
        const bool face = view != "back";
        // While waiting, body, head and legs hold still and only the tail moves; otherwise the
        // body and head shift up to 2 px sideways.
        const double sway = view == "wait" ? 0 : step * 2;
        if (view == "wait" || view == "back") {
            // The tail over the shoulder, swishing.
            cairo_move_to(cr, w * 0.62, h * 0.85);
            // Drawn before the body, which covers the root. Here the tip moves, by 0.05 w to
            // either side.
            cairo_curve_to(cr, w * 0.9, h * 0.85, w * 0.92, h * 0.6, w * (0.82 + 0.05 * step), h * 0.45);
            OutlinedStroke(cr, kOutline, 6, fur, 3.5);
        }
        for (int side : {-1, 1}) {
            // The legs move in opposition: with h = 100 and step = 1 the right one is 4 px higher
            // and the left one 4 px lower.
            const double lift = view == "wait" ? 0 : (side > 0 ? step : -step) * h * 0.04;
            RoundRect(cr, w / 2 + side * w * 0.16 - 5, h * 0.66 - lift, 10, h * 0.28, 4);
            FillStroke(cr, fur, 1.5);
        }
        Ellipse(cr, w / 2 + sway, h * 0.62, w * 0.26, h * 0.22);
        FillStroke(cr, fur, 2);
        if (face) {
            Ellipse(cr, w / 2 + sway, h * 0.66, w * 0.13, h * 0.15);
            FillStroke(cr, belly, 1.2);
        } else {
            Stripes(w * 0.32, h * 0.48, w * 0.68, h * 0.75, 4);
        }
        Head(w / 2 + sway, h * 0.32, w * 0.22, face);
    } else {
        error = "unknown tiger view '" + view + "'";
        return false;
    }
    return true;
}

} // namespace

// Keep this list in step with the tests in Paint: a name added only here would be drawn as a
// cloud, and one added only there would not be announced to callers.
bool Handles(const std::string& draw) {
    return draw == "gem" || draw == "slab" || draw == "cloud" || draw == "mountain" || draw == "tiger";
}

bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error) {
    const std::string draw = e.Arg("draw");
    if (draw == "gem")
        return Gem(cr, e, error);
    if (draw == "slab")
        return Slab(cr, e, error);
    if (draw == "mountain")
        return Mountain(cr, e, error);
    if (draw == "tiger")
        return Tiger(cr, e, frame, frames, error);
    // The cloud takes no arguments of its own that could be wrong, so it cannot fail and leaves
    // error alone.
    Cloud(cr, e);
    return true;
}

} // namespace match3art
