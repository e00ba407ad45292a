#include "Painters.h"

#include "HudArt.h"
#include "IslandLand.h"
#include "Match3Art.h"
#include "GomokuArt.h"
#include "PuzzleArt.h"
#include "OneLevelArt.h"
#include "SproutBricksArt.h"
#include "DepotArt.h"
#include "LifeArt.h"
#include "WildlifeArt.h"
#include "MemberArt.h"
#include "MenuArt.h"
#include "MiniMenuArt.h"
#include "SignArt.h"
#include "PeripheryArt.h"

#include "Canvas.h"
#include "Poses.h"
#include "Symbols.h"

#include <cmath>
#include <functional>
#include <map>

using namespace canvas;

namespace painters {
namespace {

struct Frame {
    cairo_surface_t* surface;
    cairo_t* cr;
    const ArtEntry& e;
    double w, h;
    int frame, frames;
    double t() const { return frames > 1 ? double(frame) / frames : 0.0; }
    double line() const { return std::fmax(1.5, std::fmin(w, h) / 30); }
};

Rgb ColorArg(const ArtEntry& e, const std::string& key, Rgb def) {
    std::string v = e.Arg(key);
    if (v.empty())
        return def;
    return Hex(static_cast<uint32_t>(std::stoul(v, nullptr, 16)));
}

// ---- interface -------------------------------------------------------------

void Cursor(Frame& f) {
    cairo_t* cr = f.cr;
    double s = f.w / 32;
    cairo_move_to(cr, 1.5 * s, 1.5 * s);
    cairo_line_to(cr, 1.5 * s, 24 * s);
    cairo_line_to(cr, 7.5 * s, 18.5 * s);
    cairo_line_to(cr, 11.5 * s, 28 * s);
    cairo_line_to(cr, 15.5 * s, 26.5 * s);
    cairo_line_to(cr, 11.5 * s, 17.5 * s);
    cairo_line_to(cr, 19.5 * s, 17.5 * s);
    cairo_close_path(cr);
    FillStroke(cr, kCream, 2 * s);
}

// Two halves: normal above, highlighted below. Grey-white (or mid-grey) so a
// tint shows.
void Button(Frame& f) {
    cairo_t* cr = f.cr;
    std::string sym = f.e.Arg("sym");
    double hh = f.h / 2;
    if (f.e.Arg("style") == "wood") {
        // A carved plank filling its half (the half is the button's size
        // on screen): warm wood, the highlighted half lighter.
        for (int half = 0; half < 2; ++half) {
            double y0 = half * hh, m = hh * 0.08, e = 2;
            cairo_move_to(cr, e + 1.5, y0 + e + 1);
            cairo_line_to(cr, f.w - e, y0 + e);
            cairo_line_to(cr, f.w - e - 1, y0 + hh - e - 1);
            cairo_line_to(cr, e, y0 + hh - e);
            cairo_close_path(cr);
            FillStroke(cr, half ? Hex(0xd49a5c) : kWood, m * 0.9);
            Set(cr, half ? Hex(0xa8703a) : kDarkWood, 0.7);
            cairo_set_line_width(cr, 1.5);
            for (int g = 1; g < 4; ++g) {
                double y = y0 + hh * g / 4.0;
                cairo_move_to(cr, m * 3, y);
                cairo_curve_to(cr, f.w * 0.3, y - 3, f.w * 0.6, y + 3, f.w - m * 3, y - 1);
            }
            cairo_stroke(cr);
            // Nails in the lower corners, clear of the caption in the middle
            // or, raised as on the mini-games sign, above them.
            for (double x : {m * 2.2, f.w - m * 2.2}) {
                Ellipse(cr, x, y0 + hh - m * 2.2, m * 0.6, m * 0.6);
                FillStroke(cr, kStone, 1.2);
            }
        }
        return;
    }
    // clear=X,Y: px left clear beside and above/below the outline. A hovered
    // button is drawn 2 px wider each side and 1 px taller, and a button set
    // against the screen's edge must still keep 2 px inside it.
    const std::vector<double> clear = f.e.ListArg("clear", 2, 0);
    // ground=dark: a dark grey plate, so that white letters read on it under
    // the lightest tints (yellow) by 3:1, and light cyan ones on the cyan
    // charge strip of a mini-game's Skip; its gloss stays faint for the same
    // reason. rim=N: an outline N px wide, thinner than
    // the usual one, and round=R: corners R half-heights round instead of
    // 0.3, both leaving a caption more room.
    const bool dark = f.e.Arg("ground") == "dark";
    const double rim = f.e.NumArg("rim", 0), round = f.e.NumArg("round", 0.3);
    // pad=X,Y: each half holds the button of a half X px narrower each side
    // and Y px lower each end, drawn in its middle; the rest stays clear.
    const std::vector<double> pad = f.e.ListArg("pad", 2, 0);
    const double fullHalf = hh, w = f.w - 2 * pad[0];
    hh = fullHalf - 2 * pad[1];
    cairo_save(cr);
    cairo_translate(cr, pad[0], pad[1]);
    for (int half = 0; half < 2; ++half) {
        double y0 = half * fullHalf, m = rim > 0 ? rim : std::fmax(2, std::fmin(w, hh) * 0.06);
        // The highlighted half's outline, 1.4 m wide, reaches 0.7 m outside its path.
        const double ix = std::fmax(m, clear[0] + 0.7 * m), iy = std::fmax(m, clear[1] + 0.7 * m);
        RoundRect(cr, ix, y0 + iy, w - 2 * ix, hh - 2 * iy, hh * round);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + hh);
        double top = half ? 1.0 : 0.93, bottom = half ? 0.86 : 0.7;
        if (dark) top = half ? 0.56 : 0.47, bottom = half ? 0.46 : 0.4;
        cairo_pattern_add_color_stop_rgb(p, 0, top, top, top);
        cairo_pattern_add_color_stop_rgb(p, 1, bottom, bottom, bottom);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Set(cr, half ? Hex(0x5a3a1e) : kOutline);
        cairo_set_line_width(cr, half ? m * 1.4 : m);
        cairo_stroke(cr);
        RoundRect(cr, ix + m * 1.5, y0 + iy + m * 1.5, w - 2 * ix - 3 * m, hh * 0.32, hh * 0.15);
        cairo_set_source_rgba(cr, 1, 1, 1, dark ? (half ? 0.16 : 0.1) : (half ? 0.7 : 0.45));
        cairo_fill(cr);
        if (!sym.empty())
            symbols::Draw(cr, sym, w / 2, y0 + hh / 2, std::fmin(w, hh) * 0.62);
    }
    cairo_restore(cr);
}

// A symbol on a round badge (icons) or on its own (sym=..., bare=1).
void Icon(Frame& f) {
    cairo_t* cr = f.cr;
    double s = std::fmin(f.w, f.h);
    bool bare = f.e.IntArg("bare", 0) != 0;
    if (!bare) {
        Ellipse(cr, f.w / 2, f.h / 2, s * 0.46, s * 0.46);
        FillStroke(cr, ColorArg(f.e, "bg", kCream), f.line());
    }
    std::string text = f.e.Arg("text");
    // A word under the symbol must sit inside the idea bubble (its rim is near
    // the icon's edge) in dark letters on the bubble's light ground, so the
    // symbol moves up and shrinks to leave it room.
    const double symbolY = text.empty() ? f.h / 2 : f.h * 0.34;
    const double symbolSize = s * (text.empty() ? (bare ? 0.92 : 0.7) : 0.58);
    symbols::Draw(cr, f.e.Arg("sym"), f.w / 2, symbolY, symbolSize);
    if (f.e.IntArg("no", 0))
        symbols::Cross(cr, f.w / 2, symbolY, symbolSize);
    if (!text.empty())
        Label(cr, text, f.w / 2, f.h * 0.7, FittedLabelSize(cr, text, s * 0.26, f.w * 0.86), kOutline, false);
}

// Progress bar; the full one is drawn over the empty one. A frame near black
// and 2 px wide shows it on grass and sand alike (the game draws it at most
// 200/255 opaque); inside, bright amber fills a dark track, so the work done
// shows from afar. Green on green grass showed neither.
void Bar(Frame& f) {
    cairo_t* cr = f.cr;
    const bool full = f.e.Arg("fill") == "full";
    RoundRect(cr, 0, 0, f.w, f.h, f.h / 2);
    Set(cr, Hex(0x120a04));
    cairo_fill(cr);
    RoundRect(cr, 2, 2, f.w - 4, f.h - 4, f.h / 2 - 2);
    if (full) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 2, 0, f.h - 2);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.88, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.98, 0.66, 0.08);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        Set(cr, Hex(0x4a3a2c));
        cairo_fill(cr);
    }
}

// An arrow pointing down at angle 0 (hint pointer, scroll arrow).
void Arrow(Frame& f) {
    cairo_t* cr = f.cr;
    double w = f.w, h = f.h;
    cairo_move_to(cr, w * 0.32, h * 0.05);
    cairo_line_to(cr, w * 0.68, h * 0.05);
    cairo_line_to(cr, w * 0.68, h * 0.45);
    cairo_line_to(cr, w * 0.92, h * 0.45);
    cairo_line_to(cr, w * 0.5, h * 0.95);
    cairo_line_to(cr, w * 0.08, h * 0.45);
    cairo_line_to(cr, w * 0.32, h * 0.45);
    cairo_close_path(cr);
    FillStroke(cr, ColorArg(f.e, "color", kGold), f.line() * 1.2);
}

// A panel: wooden frame around parchment (windows, task button backing), or
// with ground=dark around dark bark, for the windows whose texts are white
// and pink letters with a dark rim: on parchment those did not read.
void Panel(Frame& f) {
    cairo_t* cr = f.cr;
    // border=N: a frame N px wide instead of 6 % of the shorter side.
    const int border = f.e.IntArg("border", 0);
    double b = border > 0 ? border : std::fmax(4, std::fmin(f.w, f.h) * 0.06);
    RoundRect(cr, 1, 1, f.w - 2, f.h - 2, b * 2);
    FillStroke(cr, kWood, 2);
    RoundRect(cr, b, b, f.w - 2 * b, f.h - 2 * b, b);
    cairo_pattern_t* p = cairo_pattern_create_radial(f.w / 2, f.h / 2, 0, f.w / 2, f.h / 2, f.w * 0.6);
    if (f.e.Arg("ground") == "dark") {
        cairo_pattern_add_color_stop_rgb(p, 0, 0.27, 0.18, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.10, 0.06);
    } else {
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.96, 0.86);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.8, 0.6);
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Lashings on the corners, over the border rather than the content.
    const double k = b * 1.1;
    const double cx[] = {k, f.w - k, k, f.w - k}, cy[] = {k, k, f.h - k, f.h - k};
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, cx[i], cy[i], b * 0.7, b * 0.7);
        FillStroke(cr, kThatch, 1.5);
    }
}

// ---- island ----------------------------------------------------------------

}  // namespace

// Land height of the 3072 x 2048 island at pixel (x, y): above 0 is land.
double IslandHeight(double x, double y, uint32_t seed) {
    double dx = (x - 1536) / 1330, dy = (y - 1000) / 880;
    double d = std::sqrt(dx * dx + dy * dy);
    double n = Fbm(x / 420, y / 420, seed, 5) - 0.5;
    double h = 1.0 - d + n * 0.45;
    // A tongue of land running east around y = 1600, to where new families
    // come ashore.
    if (x > 1900) {
        double ramp = std::fmin(1.0, (x - 1900) / 500);
        ramp = ramp * ramp * (3 - 2 * ramp);
        double wobble = (Fbm(x / 260, 3.5, seed + 11, 3) - 0.5) * 160;
        double t = (y - 1600 - wobble) / (110 + 40 * Noise(x / 150, 8.5, seed + 12));
        h = std::fmax(h, (0.2 - t * t * 0.2 + n * 0.12) * ramp - (1 - ramp) * 0.3);
    }
    // The sea deepens over the last 160 px to every edge of the world, so no
    // shore reaches an edge (the north coast and the tongue's tip did): the
    // whole island shows inside the overview map's frame.
    const double edge = std::fmin(std::fmin(x, 3072 - x), std::fmin(y, 2048 - y));
    if (edge < 160) h -= (160 - edge) * (160 - edge) / (160.0 * 160.0) * 0.6;
    // A lake west of the centre: reachable deep water for drinking and fishing.
    double lx = (x - 1180) / 150, ly = (y - 1150) / 105;
    double lake = 1.0 - std::sqrt(lx * lx + ly * ly) + (Noise(x / 60, y / 60, seed + 5) - 0.5) * 0.35;
    if (lake > 0)
        h = std::fmin(h, 0.08 - lake * 0.5);
    return h;
}

namespace {

void IslandTile(Frame& f) {
    int tile = f.e.IntArg("tile", 0);
    uint32_t seed = static_cast<uint32_t>(f.e.IntArg("seed", 7));
    int ox = (tile % 3) * 1024, oy = (tile / 3) * 1024;
    cairo_surface_flush(f.surface);
    unsigned char* data = cairo_image_surface_get_data(f.surface);
    int stride = cairo_image_surface_get_stride(f.surface);
    for (int y = 0; y < static_cast<int>(f.h); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < static_cast<int>(f.w); ++x) {
            double px = ox + x, py = oy + y;
            double h = IslandHeight(px, py, seed);
            double grain = Noise(px / 6, py / 6, seed + 9) - 0.5;
            Rgb c;
            if (IsIslandWaterHeight(h))
                c = h < -0.12 ? Mix(kDeep, Hex(0x17557f), std::fmin(1, (-h - 0.12) * 2)) : Mix(kWater, kDeep, -h / 0.12);
            else if (h < 0.012)
                c = Mix(kCream, kSand, h / 0.012);
            else if (h < 0.07)
                c = kSand;
            else if (h < 0.1)
                c = Mix(kSand, kGrass, (h - 0.07) / 0.03);
            else {
                double m = Fbm(px / 90, py / 90, seed + 3, 3);
                c = Mix(kGrass, Hex(0x6a9e3c), m);
                // Inland the grass grows darker and lusher.
                if (h > 0.35)
                    c = Mix(c, Hex(0x5a8f34), std::fmin(0.7, (h - 0.35) * 2.5));
            }
            if (h >= 0 || h > -0.02) {
                c.r += grain * 0.05;
                c.g += grain * 0.05;
                c.b += grain * 0.04;
            } else {
                double wave = std::sin(px / 23 + Noise(px / 80, py / 80, seed) * 6) * 0.02;
                c.r += wave;
                c.g += wave;
                c.b += wave;
            }
            auto q = [](double v) { return static_cast<uint32_t>(std::fmin(255, std::fmax(0, v * 255))); };
            row[x] = 0xff000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
        }
    }
    cairo_surface_mark_dirty(f.surface);
}

// A strip of sea, wrap-free: the game mirrors it beside itself.
void Water(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgba(p, 0.05, kWater.r, kWater.g, kWater.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, kWater.r, kWater.g, kWater.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, kDeep.r, kDeep.g, kDeep.b, 1.0);
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 3; ++k) {
        double y = f.h * (0.35 + k * 0.2);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= f.w; x += 8)
            cairo_line_to(cr, x, y + std::sin(x / 40 + k * 1.7) * 3);
        cairo_stroke(cr);
    }
}

void Twig(Frame& f) {
    cairo_t* cr = f.cr;
    // Pivot at the left end (the hot spot); leaves along the branch, none
    // near the pivot, where a sign's caption may stand.
    cairo_move_to(cr, 4, f.h * 0.5);
    cairo_curve_to(cr, f.w * 0.35, f.h * 0.35, f.w * 0.65, f.h * 0.55, f.w - 6, f.h * 0.45);
    OutlinedStroke(cr, kOutline, 7, kDarkWood, 4);
    for (int i = 3; i < 9; ++i) {
        double x = f.w * i / 9.5, y = f.h * 0.48 - std::sin(i * 0.7) * 4;
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, side * 0.9 + 0.3);
            Ellipse(cr, 0, side * f.h * 0.2, f.h * 0.08, f.h * 0.2);
            FillStroke(cr, i % 2 ? kLeaf : kGrass, 1.5);
            cairo_restore(cr);
        }
    }
}

// Leaves and blossoms heaped into one corner of the picture (corner=1..4:
// top-left, top-right, bottom-left, bottom-right), where its hot spot sits.
void Flowers(Frame& f) {
    cairo_t* cr = f.cr;
    const int corner = f.e.IntArg("corner", 1);
    const double cx = (corner == 2 || corner == 4) ? f.w : 0;
    const double cy = corner >= 3 ? f.h : 0;
    const double sx = cx > 0 ? -1 : 1, sy = cy > 0 ? -1 : 1;
    const uint32_t seed = Hash(f.e.name);
    const double reach = std::fmin(f.w, f.h);
    for (int i = 0; i < 12; ++i) {
        const double a = 1.5707963267948966 * (i + Noise(i, 1, seed)) / 12;
        const double r = reach * (0.45 + 0.4 * Noise(i, 2, seed));
        cairo_save(cr);
        cairo_translate(cr, cx + sx * std::cos(a) * r * 0.6, cy + sy * std::sin(a) * r * 0.6);
        cairo_rotate(cr, std::atan2(sy * std::sin(a), sx * std::cos(a)));
        Ellipse(cr, 0, 0, r * 0.35, r * 0.09);
        FillStroke(cr, i % 2 ? kLeaf : kGrass, 1.5);
        cairo_restore(cr);
    }
    const Rgb petals[] = {Hex(0xf2a0c0), Hex(0xfff3d6), Hex(0xf7c948), Hex(0xe8506a)};
    for (int i = 0; i < 6; ++i) {
        const double a = 1.5707963267948966 * (i + 0.5) / 6;
        const double r = reach * (0.2 + 0.35 * Noise(i, 3, seed));
        const double bx = cx + sx * std::cos(a) * r, by = cy + sy * std::sin(a) * r;
        const double p = reach * 0.07;
        for (int k = 0; k < 5; ++k) {
            const double t = k * 1.2566370614359172;
            Ellipse(cr, bx + std::cos(t) * p, by + std::sin(t) * p, p * 0.8, p * 0.8);
            FillStroke(cr, petals[i % 4], 1.2);
        }
        Ellipse(cr, bx, by, p * 0.55, p * 0.55);
        FillStroke(cr, kGold, 1.2);
    }
}

void Ripple(Frame& f) {
    cairo_t* cr = f.cr;
    for (int k = 0; k < 2; ++k) {
        Ellipse(cr, f.w / 2, f.h / 2, f.w * (0.45 - k * 0.17), f.h * (0.42 - k * 0.16));
        cairo_set_source_rgba(cr, 1, 1, 1, k ? 0.6 : 0.9);
        cairo_set_line_width(cr, k ? 2 : 3);
        cairo_stroke(cr);
    }
}

// A member's shadow on the ground: a dark ellipse filling the frame.
void GroundShadow(Frame& f) {
    Ellipse(f.cr, f.w / 2, f.h / 2, f.w * 0.48, f.h * 0.45);
    cairo_set_source_rgba(f.cr, 0, 0, 0, 0.45);
    cairo_fill(f.cr);
}

// The selection ring under a member's feet, white: the game tints its corners.
void Ring(Frame& f) {
    cairo_t* cr = f.cr;
    Ellipse(cr, f.w / 2, f.h / 2, f.w * 0.44, f.h * 0.38);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, std::fmax(2.0, f.h * 0.14));
    cairo_stroke(cr);
}

// A thought bubble: a light cloud with two small puffs trailing down-left;
// the icon is drawn over its centre.
void Bubble(Frame& f) {
    cairo_t* cr = f.cr;
    const double cx = f.w / 2, cy = f.h / 2 - f.h * 0.03, r = std::fmin(f.w, f.h) * 0.44;
    Ellipse(cr, f.w * 0.14, f.h * 0.9, r * 0.1, r * 0.1);
    Ellipse(cr, f.w * 0.24, f.h * 0.8, r * 0.14, r * 0.14);
    Set(cr, Hex(0xfdf8ea));
    cairo_fill_preserve(cr);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Ellipse(cr, cx, cy, r, r * 0.94);
    FillStroke(cr, Hex(0xfdf8ea), 1.6);
}

// Soft star for particles and the sparkle behind the logo.
void Spark(Frame& f) {
    cairo_t* cr = f.cr;
    double cx = f.w / 2, cy = f.h / 2, r = std::fmin(f.w, f.h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // Bright core, soft rays; strength= dims the whole star (the logo's
    // sparkle is drawn four to six times its size).
    double k = f.e.NumArg("strength", 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, k);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.95, 0.7, 0.6 * k);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.6, 0);
    int rays = f.e.IntArg("rays", 4);
    for (int i = 0; i < rays * 2; ++i) {
        double a = i * M_PI / rays, rr = (i % 2 ? 0.25 : 1.0) * r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        double a2 = a + M_PI / (2 * rays);
        cairo_line_to(cr, cx + 0.18 * r * std::cos(a2), cy + 0.18 * r * std::sin(a2));
        double a3 = a + M_PI / rays;
        double r3 = ((i + 1) % 2 ? 0.25 : 1.0) * r;
        cairo_line_to(cr, cx + r3 * std::cos(a3), cy + r3 * std::sin(a3));
    }
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    Ellipse(cr, cx, cy, r * 0.35, r * 0.35);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// ---- world objects ---------------------------------------------------------

void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    Ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
}

void Pole(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c = kWood) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Set(cr, kOutline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Construction stage 1: staked-out ground with a pile of material.
void Site(cairo_t* cr, double w, double h, double lw) {
    double gy = h * 0.78;
    Ellipse(cr, w / 2, gy, w * 0.42, h * 0.15);
    FillStroke(cr, Hex(0xc79a62), lw);
    const double sx[] = {0.16, 0.84, 0.3, 0.7};
    const double sy[] = {0.0, 0.0, -0.08, -0.08};
    for (int i = 0; i < 4; ++i)
        Pole(cr, w * sx[i], gy + h * sy[i] + h * 0.04, w * sx[i], gy + h * sy[i] - h * 0.1, w * 0.025);
    for (int i = 0; i < 3; ++i) {
        RoundRect(cr, w * 0.38 + i * 3, gy - h * 0.02 - i * h * 0.035, w * 0.2, h * 0.04, h * 0.02);
        FillStroke(cr, kWood, lw * 0.8);
    }
    Ellipse(cr, w * 0.66, gy + h * 0.02, w * 0.05, h * 0.03);
    FillStroke(cr, kStone, lw * 0.8);
}

struct Shape {
    std::string form;
    Rgb wall, roof;
};

// Where a world picture's anchor lies (anchored = false for icons and task
// pictures, which have no footprint).
struct Anchor {
    bool anchored;
    double x, y;
};

// The finished (stage 3) or framed (stage 2) body of a building.
void Body(cairo_t* cr, const Shape& s, double w, double h, double lw, bool framed, const Anchor& anchor) {
    double gy = h * 0.8, left = w * 0.12, right = w * 0.88, top = h * 0.12;
    auto fill = [&](Rgb c) {
        if (framed) {
            Set(cr, kOutline, 0.6);
            cairo_set_line_width(cr, lw);
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_stroke(cr);
        } else {
            FillStroke(cr, c, lw);
        }
    };
    if (s.form == "dome") {
        cairo_move_to(cr, left, gy);
        cairo_curve_to(cr, left, top, right, top, right, gy);
        cairo_close_path(cr);
        fill(s.roof);
        if (!framed) {
            Set(cr, Hex(0xa87a34));
            cairo_set_line_width(cr, lw * 0.7);
            for (int i = 1; i < 5; ++i) {
                double y = top + (gy - top) * i / 5.0;
                cairo_move_to(cr, left + (right - left) * 0.12, y);
                cairo_line_to(cr, right - (right - left) * 0.12, y + 4);
            }
            cairo_stroke(cr);
        }
    } else if (s.form == "cone") {
        cairo_move_to(cr, left, gy);
        cairo_line_to(cr, w / 2, top);
        cairo_line_to(cr, right, gy);
        cairo_close_path(cr);
        fill(s.roof);
        if (!framed) {
            Pole(cr, w / 2 - 8, top + 6, w / 2 - 14, top - 10, 3);
            Pole(cr, w / 2 + 8, top + 6, w / 2 + 14, top - 10, 3);
        }
    } else if (s.form == "box" || s.form == "mill") {
        double roofY = top + (gy - top) * 0.42;
        cairo_rectangle(cr, left + w * 0.06, roofY, right - left - w * 0.12, gy - roofY);
        fill(s.wall);
        cairo_move_to(cr, left - w * 0.03, roofY + 6);
        cairo_line_to(cr, w / 2, top);
        cairo_line_to(cr, right + w * 0.03, roofY + 6);
        cairo_close_path(cr);
        fill(s.roof);
        if (s.form == "mill" && !framed) {
            for (int i = 0; i < 4; ++i) {
                double an = i * M_PI / 2 + 0.4;
                Pole(cr, w / 2, roofY, w / 2 + std::cos(an) * h * 0.32, roofY + std::sin(an) * h * 0.32,
                     w * 0.05, kCream);
            }
            Ellipse(cr, w / 2, roofY, w * 0.04, w * 0.04);
            FillStroke(cr, kDarkWood, lw);
        }
    } else if (s.form == "shelter") {
        double roofY = top + (gy - top) * 0.35;
        Pole(cr, left + w * 0.08, gy, left + w * 0.08, roofY, w * 0.035);
        Pole(cr, right - w * 0.08, gy, right - w * 0.08, roofY, w * 0.035);
        if (!framed) {
            cairo_move_to(cr, left - w * 0.04, roofY + 8);
            cairo_line_to(cr, w * 0.3, top);
            cairo_line_to(cr, w * 0.7, top);
            cairo_line_to(cr, right + w * 0.04, roofY + 8);
            cairo_close_path(cr);
            fill(s.roof);
        }
    } else if (s.form == "ring" || s.form == "oven") {
        if (s.form == "oven") {
            cairo_move_to(cr, left + w * 0.05, gy);
            cairo_curve_to(cr, left, top + h * 0.1, right, top + h * 0.1, right - w * 0.05, gy);
            cairo_close_path(cr);
            fill(s.wall);
            if (!framed) {
                cairo_arc(cr, w / 2, gy, w * 0.14, M_PI, 2 * M_PI);
                Set(cr, Hex(0x2a1a10));
                cairo_fill(cr);
            }
        } else {
            Ellipse(cr, w / 2, gy - h * 0.12, w * 0.36, h * 0.12);
            fill(s.wall);
            if (!framed) {
                Ellipse(cr, w / 2, gy - h * 0.14, w * 0.26, h * 0.07);
                FillStroke(cr, s.roof, lw);
                Pole(cr, left + w * 0.1, gy - h * 0.12, left + w * 0.1, top + h * 0.15, w * 0.04);
                Pole(cr, right - w * 0.1, gy - h * 0.12, right - w * 0.1, top + h * 0.15, w * 0.04);
                Pole(cr, left + w * 0.06, top + h * 0.15, right - w * 0.06, top + h * 0.15, w * 0.04);
                if (anchor.anchored) {
                    // The game drops water from 38 px left of and 50 px above
                    // the anchor into a ripple 30 px below it: a hollow-log
                    // spout off the left post and a stone basin under it.
                    const double sx = anchor.x - 38, sy = anchor.y - 50;
                    Pole(cr, left + w * 0.1 + 6, sy - 8, sx - 2, sy - 3, 6);
                    Ellipse(cr, sx - 2, sy - 3, 2.5, 2.5);
                    Set(cr, Hex(0x2a1a10));
                    cairo_fill(cr);
                    const double bx = anchor.x - 38, by = anchor.y + 30;
                    Ellipse(cr, bx, by + 2, 25, 10);
                    FillStroke(cr, s.wall, lw);
                    Ellipse(cr, bx, by, 20, 6.5);
                    FillStroke(cr, s.roof, lw * 0.6);
                }
            }
        }
    } else if (s.form == "pole") {
        double pw = w * 0.22;
        RoundRect(cr, w / 2 - pw / 2, top, pw, gy - top, pw * 0.2);
        fill(s.wall);
        if (!framed) {
            for (int i = 0; i < 3; ++i) {
                double y = top + (gy - top) * (0.12 + i * 0.3);
                Ellipse(cr, w / 2 - pw * 0.22, y, pw * 0.1, pw * 0.1);
                Ellipse(cr, w / 2 + pw * 0.22, y, pw * 0.1, pw * 0.1);
                Set(cr, kOutline);
                cairo_fill(cr);
                cairo_rectangle(cr, w / 2 - pw * 0.3, y + pw * 0.25, pw * 0.6, pw * 0.1);
                Set(cr, s.roof);
                cairo_fill(cr);
            }
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, w / 2 + side * pw / 2, top + pw * 0.3);
                cairo_line_to(cr, w / 2 + side * pw * 1.5, top + pw * 0.1);
                cairo_line_to(cr, w / 2 + side * pw / 2, top + pw * 0.8);
                cairo_close_path(cr);
                FillStroke(cr, s.roof, lw);
            }
        }
    } else if (s.form == "playground") {
        // Sandy play ground on the left, a shelter for the minders at the
        // anchor end on the right, a low fence behind.
        Ellipse(cr, w * 0.42, gy - h * 0.2, w * 0.42, h * 0.26);
        fill(Hex(0xf0d9a0));
        if (!framed) {
            for (int i = 0; i <= 16; ++i) {
                double x = w * (0.04 + 0.05 * i);
                Pole(cr, x, gy - h * 0.38, x, gy - h * 0.55, w * 0.008);
            }
            Pole(cr, w * 0.04, gy - h * 0.5, w * 0.84, gy - h * 0.5, w * 0.006);
            RoundRect(cr, w * 0.2, gy - h * 0.3, w * 0.14, h * 0.14, 4);
            FillStroke(cr, Hex(0xe8c070), lw);
            Ellipse(cr, w * 0.5, gy - h * 0.14, h * 0.06, h * 0.06);
            FillStroke(cr, kRed, lw);
            symbols::Draw(cr, "swing", w * 0.63, gy - h * 0.3, h * 0.35);
            cairo_move_to(cr, w * 0.84, gy);
            cairo_line_to(cr, w * 0.84, gy - h * 0.45);
            cairo_line_to(cr, w * 0.91, gy - h * 0.75);
            cairo_line_to(cr, w * 0.98, gy - h * 0.45);
            cairo_line_to(cr, w * 0.98, gy);
            cairo_close_path(cr);
            FillStroke(cr, s.roof, lw);
        }
    } else if (s.form == "swing") {
        // A-frames at both ends, a beam, ropes and a seat.
        for (double x : {w * 0.18, w * 0.82}) {
            Pole(cr, x - w * 0.08, gy, x, top + h * 0.08, w * 0.05);
            Pole(cr, x + w * 0.08, gy, x, top + h * 0.08, w * 0.05);
        }
        if (!framed) {
            Pole(cr, w * 0.15, top + h * 0.1, w * 0.85, top + h * 0.1, w * 0.05);
        }
        // On the island the ropes are a child object of their own, which a
        // riding child replaces.
        if (!framed && !anchor.anchored) {
            Set(cr, kDarkWood);
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, w * 0.4, top + h * 0.1);
            cairo_line_to(cr, w * 0.4, gy - h * 0.22);
            cairo_move_to(cr, w * 0.6, top + h * 0.1);
            cairo_line_to(cr, w * 0.6, gy - h * 0.22);
            cairo_stroke(cr);
            cairo_rectangle(cr, w * 0.36, gy - h * 0.24, w * 0.28, h * 0.06);
            FillStroke(cr, kThatch, lw);
        }
    } else if (s.form == "field") {
        Ellipse(cr, w / 2, gy - h * 0.2, w * 0.44, h * 0.25);
        fill(Hex(0x8a5a32));
        if (!framed) {
            Set(cr, Hex(0x5e3a1c));
            cairo_set_line_width(cr, lw);
            for (int i = -2; i <= 2; ++i) {
                cairo_move_to(cr, w * 0.2, gy - h * 0.2 + i * h * 0.08);
                cairo_line_to(cr, w * 0.8, gy - h * 0.2 + i * h * 0.08);
            }
            cairo_stroke(cr);
        }
    } else if (s.form == "pen") {
        for (int i = 0; i <= 8; ++i) {
            double x = left + (right - left) * i / 8.0;
            Pole(cr, x, gy, x, gy - h * 0.35, w * 0.018);
        }
        if (!framed) {
            Pole(cr, left, gy - h * 0.3, right, gy - h * 0.3, w * 0.014);
            Pole(cr, left, gy - h * 0.12, right, gy - h * 0.12, w * 0.014);
            cairo_move_to(cr, left, gy - h * 0.35);
            cairo_line_to(cr, left + w * 0.12, top + h * 0.15);
            cairo_line_to(cr, left + w * 0.24, gy - h * 0.35);
            cairo_close_path(cr);
            FillStroke(cr, s.roof, lw);
        }
    } else if (s.form == "boat") {
        Pole(cr, w * 0.25, gy, w * 0.3, gy - h * 0.25, w * 0.03);
        Pole(cr, w * 0.75, gy, w * 0.7, gy - h * 0.25, w * 0.03);
        cairo_move_to(cr, left, gy - h * 0.45);
        cairo_curve_to(cr, w * 0.3, gy - h * 0.15, w * 0.7, gy - h * 0.15, right, gy - h * 0.45);
        cairo_close_path(cr);
        fill(s.wall);
    } else if (s.form == "tower") {
        Pole(cr, w * 0.3, gy, w * 0.36, top + h * 0.35, w * 0.04);
        Pole(cr, w * 0.7, gy, w * 0.64, top + h * 0.35, w * 0.04);
        RoundRect(cr, w * 0.25, top, w * 0.5, h * 0.38, w * 0.06);
        fill(s.wall);
        if (!framed) {
            Ellipse(cr, w / 2, top + 2, w * 0.25, h * 0.05);
            FillStroke(cr, kWater, lw);
        }
        if (!framed && anchor.anchored) {
            // The game drops water from 50 px right of and 92 px above the
            // anchor to a ripple 62 px below it: a pipe out of the tank's
            // side and a puddle on the ground in front of the legs.
            const double sx = anchor.x + 50, sy = anchor.y - 92;
            Pole(cr, w * 0.7, sy - 4, sx + 2, sy - 4, 5);
            Pole(cr, sx + 2, sy - 4, sx, sy - 1, 4);
            const double px = anchor.x + 50, py = anchor.y + 62;
            Ellipse(cr, px, py + 1, 20, 7.5);
            Set(cr, Hex(0x5e3a1c), 0.35);
            cairo_fill(cr);
            Ellipse(cr, px, py, 16, 5.5);
            FillStroke(cr, kWater, lw * 0.6);
        }
    } else if (s.form == "bridge") {
        cairo_move_to(cr, left, gy - h * 0.2);
        cairo_curve_to(cr, w * 0.35, gy - h * 0.45, w * 0.65, gy - h * 0.45, right, gy - h * 0.2);
        cairo_line_to(cr, right, gy - h * 0.08);
        cairo_curve_to(cr, w * 0.65, gy - h * 0.33, w * 0.35, gy - h * 0.33, left, gy - h * 0.08);
        cairo_close_path(cr);
        fill(s.wall);
        if (!framed) {
            Set(cr, kOutline);
            cairo_set_line_width(cr, lw * 0.6);
            for (int i = 1; i < 10; ++i) {
                double x = left + (right - left) * i / 10.0;
                double yy = gy - h * 0.2 - std::sin(i / 10.0 * M_PI) * h * 0.19;
                cairo_move_to(cr, x, yy);
                cairo_line_to(cr, x, yy + h * 0.12);
            }
            cairo_stroke(cr);
        }
    } else if (s.form == "camp") {
        // The fire burns 77 px right of and 2 px below the anchor: the pit's
        // ring of stones lies round that point.
        const double px = anchor.anchored ? anchor.x + 77 : w / 2;
        const double py = anchor.anchored ? anchor.y + 6 : gy - h * 0.15;
        const double rx = anchor.anchored ? 26 : w * 0.3, ry = anchor.anchored ? 10 : h * 0.1;
        if (anchor.anchored && !framed) {
            // A log to sit on and a stack of firewood on the camp's left.
            Pole(cr, anchor.x + 4, anchor.y + 16, anchor.x + 40, anchor.y + 12, 7, kDarkWood);
            for (int i = 0; i < 3; ++i)
                Pole(cr, anchor.x + 8 + i * 4, anchor.y - 4 - i * 5, anchor.x + 34 - i * 4, anchor.y - 4 - i * 5, 4);
        }
        Ellipse(cr, px, py, rx * 0.85, ry * 0.8);
        FillStroke(cr, Hex(0x4a3a2e), lw);
        for (int i = 0; i < 9; ++i) {
            double an = i * 2 * M_PI / 9;
            Ellipse(cr, px + std::cos(an) * rx, py + std::sin(an) * ry, rx * 0.22, ry * 0.45);
            FillStroke(cr, kStone, lw);
        }
        if (!framed) {
            Pole(cr, px - rx * 0.5, py + ry * 0.3, px + rx * 0.5, py - ry * 0.5, rx * 0.14);
            Pole(cr, px - rx * 0.5, py - ry * 0.5, px + rx * 0.5, py + ry * 0.3, rx * 0.14);
        }
    }
    if (framed) {
        // Stage 2: poles of the frame stand, half the wall is up.
        Pole(cr, left + w * 0.1, gy, w / 2, top + h * 0.1, w * 0.03);
        Pole(cr, right - w * 0.1, gy, w / 2, top + h * 0.1, w * 0.03);
        Pole(cr, left + w * 0.2, gy - h * 0.2, right - w * 0.2, gy - h * 0.2, w * 0.025);
        cairo_rectangle(cr, left + w * 0.14, gy - h * 0.12, right - left - w * 0.28, h * 0.12);
        FillStroke(cr, s.wall, lw);
    }
}

// The stable drawn on its footprint: the fence follows the ring of cells
// given by "pen" (x0,y0,x1,y1), open at the "gate" cells (x0,x1) of its
// front row, where the game hangs its own gate bar; a shed stands on the
// "shed" cells. Cell (x, y) starts at the footprint's corner + 20 px steps.
void StablePen(Frame& f, bool framed) {
    cairo_t* cr = f.cr;
    const auto foot = f.e.ListArg("foot", 4, 0);
    const auto pen = f.e.ListArg("pen", 4, 0);
    const auto gate = f.e.ListArg("gate", 2, 0);
    const auto shed = f.e.ListArg("shed", 4, 0);
    const double lw = f.line();
    const double ox = (f.e.w - int(foot[0]) * 20) / 2, oy = f.e.h - 10 - int(foot[1]) * 20;
    auto cx = [&](double cell) { return ox + cell * 20 + 10; };
    auto cy = [&](double cell) { return oy + cell * 20 + 10; };
    const double poleH = 30, poleW = framed ? 4 : 5;
    // Trodden ground inside the ring.
    RoundRect(cr, cx(pen[0]), cy(pen[1]), cx(pen[2]) - cx(pen[0]), cy(pen[3]) - cy(pen[1]), 16);
    Set(cr, Hex(0xc9a46a), framed ? 0.45 : 0.8);
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x8a6a3a), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (!framed) {
        // Straw on the floor.
        Set(cr, Hex(0xe8cf7a), 0.9);
        cairo_set_line_width(cr, 2);
        for (int k = 0; k < 40; ++k) {
            double x = cx(pen[0]) + 14 + std::fmod(k * 53.0, cx(pen[2]) - cx(pen[0]) - 28);
            double y = cy(pen[1]) + 14 + std::fmod(k * 37.0, cy(pen[3]) - cy(pen[1]) - 28);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 8, y + (k % 3 - 1) * 3);
        }
        cairo_stroke(cr);
    }
    // One fence side from cell a to cell b: posts on every second cell and,
    // once finished, two rails between them; cells in [skip0, skip1] stay open.
    auto side = [&](double ax, double ay, double bx, double by, double skip0, double skip1) {
        const int n = int(std::max(std::fabs(bx - ax), std::fabs(by - ay)));
        double px = -1, py = -1;
        for (int i = 0; i <= n; ++i) {
            const double x = ax + (bx - ax) * i / n, y = ay + (by - ay) * i / n;
            const double along = ay == by ? x : y;
            const bool open = along >= skip0 && along <= skip1;
            if (open) {
                px = -1;
                continue;
            }
            if (i % 2 == 0 || i == n || along + 1 == skip0 || along - 1 == skip1) {
                if (!framed && px >= 0) {
                    for (double r : {10.0, 22.0}) Pole(cr, px, py - r, cx(x), cy(y) - r, 3, Hex(0x9a6a3a));
                }
                Pole(cr, cx(x), cy(y), cx(x), cy(y) - poleH, poleW, kDarkWood);
                px = cx(x);
                py = cy(y);
            }
        }
    };
    side(pen[0], pen[1], pen[2], pen[1], 1e9, 1e9);
    side(pen[0], pen[1], pen[0], pen[3], 1e9, 1e9);
    side(pen[2], pen[1], pen[2], pen[3], 1e9, 1e9);
    side(pen[0], pen[3], pen[2], pen[3], gate[0], gate[1]);
    // The shed: four posts and, once finished, a thatched roof.
    const double sl = cx(shed[0]) - 8, sr = cx(shed[2]) + 8, st = cy(shed[1]) - 4, sb = cy(shed[3]) + 6;
    for (double x : {sl, sr}) Pole(cr, x, sb, x, sb - 46, 5, kDarkWood);
    if (!framed) {
        RoundRect(cr, sl + 4, st + 8, sr - sl - 8, sb - st - 12, 4);
        Set(cr, Hex(0x3a2a1a), 0.5);
        cairo_fill(cr);
        cairo_move_to(cr, sl - 6, sb - 40);
        cairo_line_to(cr, (sl + sr) / 2, st - 30);
        cairo_line_to(cr, sr + 6, sb - 40);
        cairo_close_path(cr);
        FillStroke(cr, kThatch, lw);
    }
}

void Building(Frame& f) {
    static const std::map<std::string, Shape> kShapes = {
        {"hut1", {"dome", kWood, kThatch}},
        {"hut2", {"cone", Hex(0xb78552), Hex(0xc99a66)}},
        {"hut3", {"box", kWood, Hex(0xc08a3a)}},
        {"shaman", {"cone", Hex(0x7a5a9a), Hex(0x6f8fc0)}},
        {"depot_eat", {"shelter", kWood, Hex(0xe0b04a)}},
        {"depot_wood", {"shelter", kDarkWood, Hex(0x9a6a3a)}},
        {"well", {"ring", kStone, kWater}},
        {"kinder", {"playground", kWood, Hex(0xe08a6a)}},
        {"swing", {"swing", kWood, kThatch}},
        {"stable", {"pen", kDarkWood, Hex(0x9a6a3a)}},
        {"garden", {"field", kWood, kGrass}},
        {"mill", {"mill", Hex(0xc8b48a), kThatch}},
        {"oven", {"oven", Hex(0xb0988a), kRed}},
        {"bridge", {"bridge", kWood, kWood}},
        {"totem1", {"pole", kWood, Hex(0x3d9bd1)}},
        {"totem2", {"pole", Hex(0x9a6a4a), kRed}},
        {"totem3", {"pole", Hex(0x7a7a6a), kGold}},
        {"camp", {"camp", kStone, kWood}},
        {"shipyard", {"boat", kWood, kThatch}},
        {"tower", {"tower", kWood, kWater}},
    };
    cairo_t* cr = f.cr;
    std::string kind = f.e.Arg("kind");
    // Stage from the name unless given: "_Basis_1" a staked site, "_Basis_2"
    // a frame, otherwise finished.
    int stage = 3;
    if (f.e.name.find("_Basis_1") != std::string::npos)
        stage = 1;
    else if (f.e.name.find("_Basis_2") != std::string::npos)
        stage = 2;
    stage = f.e.IntArg("stage", stage);
    auto it = kShapes.find(kind);
    Shape s = it == kShapes.end() ? Shape{"box", kWood, kThatch} : it->second;
    if (kind == "stable" && stage >= 2 && !f.e.Arg("pen").empty()) {
        StablePen(f, stage == 2);
        return;
    }
    // A picture reaching further below its footprint (ground=) draws the
    // building as in one of the usual height.
    const double h = f.h - (f.e.IntArg("ground", 10) - 10);
    Shadow(cr, f.w / 2, h * 0.8, f.w * 0.42, h * 0.1);
    if (stage <= 1) {
        Site(cr, f.w, h, f.line());
        // A sign on the site shows what will stand there.
        static const std::map<std::string, std::string> kSigns = {
            {"hut1", "hut"},     {"hut2", "hut"},       {"hut3", "hut"},    {"shaman", "game"},
            {"depot_eat", "banana"}, {"depot_wood", "wood"}, {"well", "drink"}, {"kinder", "swing"},
            {"swing", "swing"},  {"stable", "egg"},     {"garden", "corn"}, {"mill", "meal"},
            {"oven", "bread"},   {"bridge", "walk"},    {"totem1", "game"}, {"totem2", "game"},
            {"totem3", "game"},  {"camp", "fire"},      {"shipyard", "fish"}, {"tower", "drink"}};
        auto sign = kSigns.find(kind);
        if (sign != kSigns.end()) {
            double sx = f.w * 0.8, size = std::fmin(28.0, h * 0.3);
            double top = h * 0.8 - size * 1.9;
            Pole(cr, sx, h * 0.8, sx, top + size * 0.5, 3);
            RoundRect(cr, sx - size * 0.55, top, size * 1.1, size, 3);
            FillStroke(cr, kCream, 1.5);
            // The three totem sites look alike: their signs carry the
            // totem's number, which the task texts name.
            if (kind.compare(0, 5, "totem") == 0 && kind.size() == 6)
                Label(cr, kind.substr(5), sx, top + size * 0.5, size * 0.8, kGold, true);
            else
                symbols::Draw(cr, sign->second, sx, top + size * 0.5, size * 0.85);
        }
    } else {
        Anchor anchor{false, 0, 0};
        if (!f.e.Arg("foot").empty()) {
            // As the generator places a world object's hot spot.
            auto foot = f.e.ListArg("foot", 4, 0);
            anchor = {true, double((f.e.w - int(foot[0]) * 20) / 2 + int(foot[2]) * 20),
                      double(f.e.h - f.e.IntArg("ground", 10) - int(foot[1]) * 20 + int(foot[3]) * 20)};
        }
        Body(cr, s, f.w, h, f.line(), stage == 2, anchor);
        if (stage >= 3 && (s.form == "dome" || s.form == "cone" || s.form == "box")) {
            // Door.
            cairo_move_to(cr, f.w * 0.42, h * 0.8);
            cairo_curve_to(cr, f.w * 0.42, h * 0.55, f.w * 0.58, h * 0.55, f.w * 0.58, h * 0.8);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0x2a1a10), f.line());
        }
        if (stage >= 3 && kind == "shaman") {
            // Horned skull over the door marks the shaman.
            Ellipse(cr, f.w / 2, h * 0.45, f.w * 0.07, f.w * 0.06);
            FillStroke(cr, kCream, f.line());
            Pole(cr, f.w * 0.43, h * 0.43, f.w * 0.36, h * 0.36, 3, kCream);
            Pole(cr, f.w * 0.57, h * 0.43, f.w * 0.64, h * 0.36, 3, kCream);
        }
    }
    std::string sym = f.e.Arg("sym");
    if (!sym.empty() && stage >= 3)
        symbols::Draw(cr, sym, f.w / 2, h * 0.62, std::fmin(f.w, h) * 0.22);
}

// The trunk rises from the anchor cell to the crown's point: the game draws
// the crown 130 px above the anchor's top-left pixel, 0, 5 or 10 px to the
// right for the three sizes, so the trunk top lies exactly there.
void Palm(Frame& f) {
    cairo_t* cr = f.cr;
    int v = f.e.IntArg("variant", 1);
    // The anchor's top-left pixel, as the generator places world objects.
    double ax = (f.w - 20) / 2, ay = f.h - 50;
    double bx = ax + 10, by = ay + 30;
    Shadow(cr, bx, by, f.w * 0.2, f.h * 0.04);
    double topx = ax + 5 * (v - 1), topy = ay - 130;
    double bend = (v - 2) * 10.0;
    cairo_move_to(cr, bx - 8, by);
    cairo_curve_to(cr, bx - 7 + bend, by - (by - topy) * 0.4, topx - 6 - bend, topy + (by - topy) * 0.3, topx - 4,
                   topy);
    cairo_line_to(cr, topx + 4, topy);
    cairo_curve_to(cr, topx + 6 - bend, topy + (by - topy) * 0.3, bx + 7 + bend, by - (by - topy) * 0.4, bx + 8, by);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x9a6a3a), f.line());
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < 16; ++i) {
        double t = i / 16.0;
        double x = bx + (topx - bx) * t + bend * std::sin(t * M_PI) * 0.3, y = by + (topy - by) * t;
        cairo_move_to(cr, x - 5, y);
        cairo_line_to(cr, x + 5, y - 3);
    }
    cairo_stroke(cr);
}

// A palm crown swaying: fronds from the centre (the hot spot, which the game
// puts on the trunk top). Real alpha around, as the game also draws it black
// at low alpha as the crown's shadow on the ground.
void Crown(Frame& f) {
    cairo_t* cr = f.cr;
    int v = f.e.IntArg("variant", 1);
    double cx = f.w / 2, cy = f.h / 2;
    double sway = std::sin(f.t() * 2 * M_PI + v) * 0.08;
    const int fronds = 8 + v % 2;
    for (int i = 0; i < fronds; ++i) {
        // From a little below the left through the top to a little below the right.
        double a = M_PI * (0.92 + 1.16 * i / (fronds - 1)) + sway;
        double len = f.w * (0.46 - 0.05 * (i % 3)) * (v == 3 ? 0.92 : 1.0);
        // Each frond arches up and droops at its tip.
        double ex = cx + std::cos(a) * len, ey = cy + std::sin(a) * len * 0.45 + len * 0.38;
        double mx = cx + std::cos(a) * len * 0.55, my = cy + std::sin(a) * len * 0.5 - len * 0.02;
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, mx, my - len * 0.14, ex, ey - len * 0.2, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * len * 0.1, ey - len * 0.02, mx, my + len * 0.12, cx, cy);
        FillStroke(cr, i % 2 ? kLeaf : (v == 3 ? Hex(0x3f7f34) : kGrass), 1.5);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, mx, my - len * 0.04, ex, ey - len * 0.12, ex, ey);
        Set(cr, kOutline, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    Ellipse(cr, cx, cy, 7, 5);
    FillStroke(cr, Hex(0x6d4a26), 1.5);
}

// Fruit hanging from a palm: a hand of bananas or three coconuts.
void Fruit(Frame& f) {
    cairo_t* cr = f.cr;
    double cx = f.w / 2, cy = f.h / 2, r = std::fmin(f.w, f.h) * 0.24;
    if (f.e.Arg("kind") == "coco") {
        const double spots[3][2] = {{-0.9, -0.5}, {0.9, -0.5}, {0.0, 0.7}};
        for (const auto& p : spots) {
            Ellipse(cr, cx + p[0] * r, cy + p[1] * r, r, r * 0.95);
            FillStroke(cr, Hex(0x6b4423), f.line());
            Ellipse(cr, cx + p[0] * r - r * 0.3, cy + p[1] * r - r * 0.35, r * 0.25, r * 0.18);
            Set(cr, Hex(0xa57a4e));
            cairo_fill(cr);
        }
        return;
    }
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx + i * r * 0.45, cy - r * 0.9);
        cairo_rotate(cr, i * 0.22);
        cairo_move_to(cr, -r * 0.25, 0);
        cairo_curve_to(cr, -r * 0.6, r * 1.0, -r * 0.2, r * 1.8, r * 0.45, r * 2.1);
        cairo_curve_to(cr, r * 0.1, r * 1.6, r * 0.05, r * 0.8, r * 0.25, 0);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xf2d23c), f.line() * 0.8);
        cairo_restore(cr);
    }
    Ellipse(cr, cx, cy - r * 0.95, r * 0.4, r * 0.25);
    FillStroke(cr, Hex(0x6d8a2a), f.line() * 0.8);
}

void Rock(Frame& f) {
    cairo_t* cr = f.cr;
    Shadow(cr, f.w / 2, f.h * 0.82, f.w * 0.45, f.h * 0.12);
    cairo_move_to(cr, f.w * 0.08, f.h * 0.82);
    cairo_line_to(cr, f.w * 0.15, f.h * 0.45);
    cairo_line_to(cr, f.w * 0.4, f.h * 0.2);
    cairo_line_to(cr, f.w * 0.7, f.h * 0.25);
    cairo_line_to(cr, f.w * 0.9, f.h * 0.55);
    cairo_line_to(cr, f.w * 0.92, f.h * 0.82);
    cairo_close_path(cr);
    FillStroke(cr, kStone, f.line());
    cairo_move_to(cr, f.w * 0.4, f.h * 0.2);
    cairo_line_to(cr, f.w * 0.5, f.h * 0.55);
    cairo_line_to(cr, f.w * 0.9, f.h * 0.55);
    cairo_move_to(cr, f.w * 0.5, f.h * 0.55);
    cairo_line_to(cr, f.w * 0.35, f.h * 0.82);
    Set(cr, kOutline, 0.6);
    cairo_set_line_width(cr, f.line() * 0.7);
    cairo_stroke(cr);
}

// cx= and size= place and scale the nest across the picture; bowlx=, bowly=
// and bowlw= its hollow, where something lies in it (fractions of the picture).
void Nest(Frame& f) {
    cairo_t* cr = f.cr;
    const double cx = f.w * f.e.NumArg("cx", 0.5), k = f.e.NumArg("size", 1.0);
    Shadow(cr, cx, f.h * 0.75, f.w * 0.45 * k, f.h * 0.15);
    Ellipse(cr, cx, f.h * 0.6, f.w * 0.44 * k, f.h * 0.25);
    FillStroke(cr, Hex(0x9a7040), f.line());
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 12; ++i) {
        double x = cx + f.w * k * (0.07 * i - 0.4);
        cairo_move_to(cr, x, f.h * 0.45 + (i % 3) * 4);
        cairo_line_to(cr, x + 14 * k, f.h * 0.75 - (i % 2) * 5);
    }
    cairo_stroke(cr);
    Ellipse(cr, f.w * f.e.NumArg("bowlx", 0.5), f.h * f.e.NumArg("bowly", 0.52), f.w * f.e.NumArg("bowlw", 0.3),
            f.h * 0.1);
    FillStroke(cr, Hex(0x5e3e1e), f.line());
}

// A long-necked grazer, facing left (the right-hand facings are mirrors).
// The feet stand on the hot spot 10 px above the frame's bottom; view= is the
// direction word, pose= walk, feedtree (the head in a palm crown 170 px up and
// 60 px ahead), feedground (the head down to the grass) or layegg (squatting).
void Dino(Frame& f) {
    cairo_t* cr = f.cr;
    const int kind = f.e.IntArg("kind", 1);
    const std::string pose = f.e.Arg("pose");
    const std::string view = f.e.Arg("view");
    const double k = kind == 2 ? 1.15 : 1.0;
    const Rgb skin = kind == 2 ? Hex(0x6f8a5c) : Hex(0x93a85a);
    const Rgb belly = kind == 2 ? Hex(0xb8c49a) : Hex(0xd6d49a);
    const double fx = f.w / 2, fy = f.h - 10;
    const double phase = f.t() * 2 * M_PI;
    // Side views are wide, front and back narrow, the three-quarter ones between.
    const double wide = view == "Left" ? 1.0 : (view == "Up" || view == "Down") ? 0.45 : 0.75;
    const bool back = view == "Up" || view == "LeftUp";
    const double squat = pose == "layegg" ? 10 * std::sin(f.t() * M_PI) : 0.0;
    const double bodyY = fy - 38 * k + squat;
    Shadow(cr, fx, fy, 48 * k * (0.6 + 0.4 * wide), 8);
    // Tail behind, to the right.
    cairo_move_to(cr, fx + 20 * k * wide, bodyY - 6);
    cairo_curve_to(cr, fx + 50 * k * wide, bodyY, fx + 70 * k * wide, bodyY + 12 + 4 * std::sin(phase),
                   fx + 78 * k * wide, bodyY + 20);
    OutlinedStroke(cr, kOutline, 9 * k, skin, 6 * k);
    // Legs: pairs swing against each other while walking.
    const double swing = pose == "walk" ? 8 * std::sin(phase) : 0.0;
    const double legX[4] = {-26, -14, 14, 26};
    for (int i = 0; i < 4; ++i) {
        const double lx = fx + legX[i] * k * wide;
        const double s = (i % 2 ? -swing : swing) * wide;
        cairo_move_to(cr, lx, bodyY + 6);
        cairo_line_to(cr, lx + s, fy);
        OutlinedStroke(cr, kOutline, 11 * k, i < 2 ? skin : Mix(skin, kOutline, 0.15), 8 * k);
    }
    // Body.
    Ellipse(cr, fx, bodyY - 6, 42 * k * wide + 12, 22 * k);
    FillStroke(cr, skin, f.line());
    if (!back) {
        Ellipse(cr, fx - 4 * wide, bodyY + 4, 30 * k * wide + 6, 9 * k);
        FillStroke(cr, belly, 1.0);
    }
    // Neck from the shoulder to the head.
    double hx = -50, hy = -110;
    if (pose == "feedtree") {
        const double reach = 0.5 - 0.5 * std::cos(phase);
        hx = -50 - 10 * reach;
        hy = -150 - 20 * reach;
    } else if (pose == "feedground") {
        const double down = std::sin(f.t() * M_PI);
        hx = -60;
        hy = -100 + 90 * down;
    } else if (pose == "layegg") {
        hy = -100 + squat;
    } else {
        hy += 3 * std::sin(phase);
    }
    hx *= wide;
    const double sx = fx - 24 * k * wide, sy = bodyY - 18 * k;
    const double headX = fx + hx * k, headY = fy + hy * k - (fy - bodyY) * 0.1;
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx - 10 * wide, sy - 40, headX + 10 * wide, headY + 30, headX, headY);
    OutlinedStroke(cr, kOutline, 14 * k, skin, 10 * k);
    // Head; the eye on the visible side.
    Ellipse(cr, headX - 6 * wide, headY, 10 * k * (0.5 + 0.5 * wide) + 2, 7 * k);
    FillStroke(cr, skin, f.line());
    if (!back) {
        Ellipse(cr, headX - 8 * wide, headY - 2, 1.8, 1.8);
        Set(cr, kOutline);
        cairo_fill(cr);
    }
}

// An animal hide lying flat on the ground, as the stock's skin symbol shows
// it but seen from above: head to the left, four legs spread, a tail, a
// lighter belly and fur tufts round the rim. No dark spots: on the ground
// they read as holes.
void Hide(Frame& f) {
    cairo_t* cr = f.cr;
    const double cx = f.w / 2, cy = f.h / 2, sx = f.w / 2 - 2, sy = f.h / 2 - 3;
    Shadow(cr, cx + 1, cy + 3, sx * 0.85, sy * 0.8);
    // Half the outline, x from the head (-1) to the tail (1), y below the
    // middle; the upper half mirrors it.
    static const double kHalf[][2] = {{-0.62, 0.22}, {-0.52, 0.42}, {-0.7, 0.92}, {-0.36, 0.86}, {-0.28, 0.52},
                                      {0.22, 0.52},  {0.34, 0.9},   {0.66, 0.9},  {0.54, 0.38},  {0.74, 0.14},
                                      {1.0, 0.04}};
    const size_t n = sizeof(kHalf) / sizeof(kHalf[0]);
    for (size_t i = 0; i < n; ++i) cairo_line_to(cr, cx + kHalf[i][0] * sx, cy + kHalf[i][1] * sy);
    for (size_t i = n; i-- > 0;) cairo_line_to(cr, cx + kHalf[i][0] * sx, cy - kHalf[i][1] * sy);
    // The head, round at the left end.
    cairo_arc_negative(cr, cx - 0.8 * sx, cy, 0.38 * sy, -0.9, 0.9);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillStroke(cr, Hex(0xb9824a), f.line());
    Ellipse(cr, cx + 0.02 * sx, cy, 0.42 * sx, 0.36 * sy);
    Set(cr, Hex(0xe6c38e));
    cairo_fill(cr);
    // Fur tufts along the back and the flanks.
    Set(cr, Hex(0x8a5a2e));
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 5; ++i) {
        const double x = cx + (-0.3 + i * 0.13) * sx;
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, x, cy + side * 0.44 * sy);
            cairo_line_to(cr, x + 0.06 * sx, cy + side * 0.3 * sy);
        }
    }
    cairo_stroke(cr);
    // Ears and a snout, so it reads as an animal's hide.
    Set(cr, kOutline);
    for (double side : {-1.0, 1.0}) {
        Ellipse(cr, cx - 0.8 * sx, cy + side * 0.32 * sy, 1.6, 1.6);
        cairo_fill(cr);
    }
    Ellipse(cr, cx - 0.98 * sx, cy, 1.4, 1.2);
    cairo_fill(cr);
}

// The stable's gate bar, drawn shut along x; its hinge peg is the left end.
void GateBar(Frame& f) {
    cairo_t* cr = f.cr;
    RoundRect(cr, 1, f.h * 0.2, f.w - 2, f.h * 0.6, f.h * 0.25);
    FillStroke(cr, Hex(0xa87848), f.line());
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, 1.0);
    for (double x = f.w * 0.3; x < f.w - 4; x += f.w * 0.22) {
        cairo_move_to(cr, x, f.h * 0.25);
        cairo_line_to(cr, x, f.h * 0.75);
    }
    cairo_stroke(cr);
    Ellipse(cr, f.h * 0.5, f.h * 0.5, f.h * 0.4, f.h * 0.4);
    FillStroke(cr, Hex(0x6a4a2a), f.line());
}

// The stable's decoy: a sturdy post with a lasso's loop hung on it; its foot
// is the bottom middle. Post and rope keep a dark rim of 1.5 px, so they
// stand out on the pen's pale straw and on the grass around it.
void DecoyPost(Frame& f) {
    cairo_t* cr = f.cr;
    Shadow(cr, f.w / 2, f.h - 4, f.w * 0.34, 3.5);
    RoundRect(cr, f.w * 0.39, f.h * 0.1, f.w * 0.22, f.h * 0.86, 2.5);
    FillStroke(cr, Hex(0x8a5a2e), 3.0);
    // Bark rings.
    Set(cr, kOutline, 0.6);
    cairo_set_line_width(cr, 1.0);
    for (double y : {0.55, 0.72, 0.86}) {
        cairo_move_to(cr, f.w * 0.4, f.h * y);
        cairo_line_to(cr, f.w * 0.6, f.h * y + 1.5);
    }
    cairo_stroke(cr);
    cairo_arc(cr, f.w * 0.5, f.h * 0.3, f.w * 0.3, 0, 2 * M_PI);
    OutlinedStroke(cr, kOutline, 5.6, Hex(0xe8c878), 2.6);
    cairo_move_to(cr, f.w * 0.5, f.h * 0.45);
    cairo_curve_to(cr, f.w * 0.72, f.h * 0.6, f.w * 0.28, f.h * 0.7, f.w * 0.56, f.h * 0.84);
    OutlinedStroke(cr, kOutline, 5.6, Hex(0xe8c878), 2.6);
}

// Door curtain: a hide swaying in the wind.
void Curtain(Frame& f) {
    cairo_t* cr = f.cr;
    double sway = std::sin(f.t() * 2 * M_PI) * f.w * 0.12;
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, f.w - 2, 2);
    cairo_curve_to(cr, f.w - 2, f.h * 0.5, f.w - 2 + sway, f.h * 0.7, f.w - 4 + sway, f.h - 2);
    cairo_line_to(cr, 4 + sway, f.h - 2);
    cairo_curve_to(cr, 2 + sway, f.h * 0.7, 2, f.h * 0.5, 2, 2);
    FillStroke(cr, ColorArg(f.e, "color", Hex(0xb78552)), 1.5);
    Set(cr, kOutline, 0.5);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, f.w * i / 3.0, 4);
        cairo_line_to(cr, f.w * i / 3.0 + sway, f.h - 4);
    }
    cairo_stroke(cr);
}

// A sea wave: a crest rises, curls and falls back into foam.
void Wave(Frame& f) {
    cairo_t* cr = f.cr;
    double t = f.t(), rise = std::sin(t * M_PI);
    double base = f.h * 0.85, crest = base - rise * f.h * 0.6;
    cairo_move_to(cr, 2, base);
    cairo_curve_to(cr, f.w * 0.3, base, f.w * 0.4, crest, f.w * 0.6, crest);
    cairo_curve_to(cr, f.w * 0.75, crest, f.w * 0.8, base - rise * f.h * 0.2, f.w - 2, base);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.4 + 0.5 * rise);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9 * rise + 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- figures (preview layers; frames are viewing angles) ------------------

// The figure is laid out on an 80 x 150 stage. scale=S paints it S times as
// large (the frame must be S times the stage tall; a narrower frame keeps
// the figure centred across it); portrait=Z paints only the
// head, Z times as large, centred in the frame (face at the viewer).
void Figure(Frame& f) {
    cairo_t* cr = f.cr;
    std::string layer = f.e.Arg("layer", "body");
    bool woman = f.e.Arg("sex") == "woman";
    bool baby = f.e.IntArg("baby", 0) != 0;
    int type = f.e.IntArg("type", 1);
    double zoom = f.e.NumArg("portrait", 0);
    double ang = zoom > 0 ? 0 : f.t() * 2 * M_PI;  // 0 = facing the viewer
    double c = std::cos(ang), sn = std::sin(ang);
    double k = baby ? 0.6 : 1.0;
    const double stageW = 80, stageH = 150;
    double cx = stageW / 2, feet = stageH - 6;
    double headR = 14 * k * (woman ? 0.95 : 1.0);
    double bodyH = (woman ? 46 : 50) * k, legH = 40 * k;
    double shoulder = (woman ? 15 : 18) * k, hip = (woman ? 15 : 12) * k;
    double hipY = feet - legH, neckY = hipY - bodyH, headY = neckY - headR * 0.9;
    double widthK = 0.55 + 0.45 * std::fabs(c);
    Rgb grey = Hex(0xe8e8e8), dark = Hex(0xb8b8b8);
    double lw = 1.6;
    double faceX = cx + sn * headR * 0.55;
    bool front = c > -0.2;
    if (zoom > 0) {
        // A baby's head is smaller: keep the same picture size.
        double z = zoom / k;
        // Round, so long hair ends inside the ring plate instead of a frame edge.
        cairo_arc(cr, f.w / 2, f.h / 2, std::fmin(f.w, f.h) / 2 - 1, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_translate(cr, f.w / 2, f.h / 2 + 2 * z);
        cairo_scale(cr, z, z);
        cairo_translate(cr, -cx, -headY);
    } else {
        // A frame narrower than the scaled stage crops its sides evenly.
        double scale = f.e.NumArg("scale", 1);
        cairo_translate(cr, (f.w - stageW * scale) / 2, 0);
        cairo_scale(cr, scale, scale);
    }
    if (layer == "body") {
        // Legs, arms, torso, head: white so the body colour shows.
        for (int side = -1; side <= 1; side += 2) {
            double lx = cx + side * hip * 0.55 * widthK;
            RoundRect(cr, lx - 5 * k, hipY - 4, 10 * k, legH + 2, 5 * k);
            FillStroke(cr, side * sn > 0 ? dark : grey, lw);
        }
        for (int side = -1; side <= 1; side += 2) {
            double ax = cx + side * shoulder * widthK;
            cairo_move_to(cr, ax, neckY + 6 * k);
            cairo_line_to(cr, ax + side * 4 * k, hipY + 2);
            Set(cr, kOutline);
            cairo_set_line_width(cr, 11 * k);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            Set(cr, side * sn > 0 ? dark : grey);
            cairo_set_line_width(cr, 8 * k);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, cx - shoulder * widthK, neckY + 4);
        cairo_line_to(cr, cx + shoulder * widthK, neckY + 4);
        cairo_line_to(cr, cx + hip * widthK, hipY);
        cairo_line_to(cr, cx - hip * widthK, hipY);
        cairo_close_path(cr);
        FillStroke(cr, grey, lw);
        // Neck; the head itself is the face layer, drawn below the body.
        cairo_rectangle(cr, cx - 4 * k, headY + headR * 0.8, 8 * k, neckY - headY - headR * 0.8 + 5);
        FillStroke(cr, grey, lw);
        if (baby) {
            Ellipse(cr, cx, headY, headR, headR * 1.08);
            FillStroke(cr, grey, lw);
        }
    } else if (layer == "face") {
        // The head, with the features while it looks towards the viewer.
        Ellipse(cr, cx, headY, headR, headR * 1.08);
        FillStroke(cr, grey, lw);
        if (!front)
            return;
        int face = f.e.IntArg("face", 0);
        double ex = faceX, ey = headY - 1;
        double spread = 5 * k * std::fabs(c) + 1;
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, ex + side * spread, ey, 1.8 * k + (face % 3) * 0.4, 2.2 * k);
            Set(cr, kOutline);
            cairo_fill(cr);
        }
        // Brows and mouth vary with the face number.
        Set(cr, kOutline);
        cairo_set_line_width(cr, 1.4 * k);
        double tilt = ((face % 4) - 1.5) * 0.8 * k;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, ex + side * spread - 3 * k, ey - 4 * k - tilt * side);
            cairo_line_to(cr, ex + side * spread + 3 * k, ey - 4 * k + tilt * side);
        }
        cairo_stroke(cr);
        double my = ey + 7 * k;
        cairo_move_to(cr, ex - 4 * k, my);
        cairo_curve_to(cr, ex - 2, my + (face % 2 ? 3 : 1), ex + 2, my + (face % 2 ? 3 : 1), ex + 4 * k, my);
        cairo_stroke(cr);
        Ellipse(cr, ex + sn * 2, ey + 3, 1.6 * k, 1.4 * k);
        Set(cr, Hex(0x9a9a9a));
        cairo_fill(cr);
        if (woman || (face % 5) == 4) {
            // Cheek paint.
            Ellipse(cr, ex - spread - 1, my - 2, 2, 1.2);
            Ellipse(cr, ex + spread + 1, my - 2, 2, 1.2);
            Set(cr, Hex(0xd0a0a0), 0.8);
            cairo_fill(cr);
        }
    } else if (layer == "hairback" || layer == "babyhair") {
        if (layer == "babyhair") {
            Ellipse(cr, cx, headY - headR * 0.7, headR * 0.85, headR * 0.42);
            FillStroke(cr, Hex(0x8a6a4a), lw);
            return;
        }
        double len = woman ? (type == 2 ? 38 : 26) * k : (type == 2 ? 18 : 8) * k;
        cairo_move_to(cr, cx - headR * 1.1, headY);
        cairo_curve_to(cr, cx - headR * 1.3, headY + len, cx + headR * 1.3, headY + len, cx + headR * 1.1, headY);
        cairo_arc_negative(cr, cx, headY, headR * 1.1, 0, M_PI);
        cairo_close_path(cr);
        FillStroke(cr, dark, lw);
    } else if (layer == "hairfront") {
        double hx = front ? faceX * 0.3 + cx * 0.7 : cx;
        cairo_move_to(cr, cx - headR * 1.12, headY + 2);
        cairo_arc(cr, cx, headY, headR * 1.12, M_PI, 2 * M_PI);
        if (front) {
            // Fringe over the forehead, thicker with hair type 2.
            // Tips stay above the eyes.
            double tip = type == 2 ? 0.25 : 0.4;
            cairo_line_to(cr, hx + headR * 0.7, headY - headR * tip);
            cairo_line_to(cr, hx + headR * 0.35, headY - headR * 0.7);
            cairo_line_to(cr, hx, headY - headR * tip);
            cairo_line_to(cr, hx - headR * 0.35, headY - headR * 0.7);
            cairo_line_to(cr, hx - headR * 0.7, headY - headR * tip);
        }
        cairo_close_path(cr);
        FillStroke(cr, grey, lw);
        if (type >= 2 && !woman) {
            // Topknot.
            Ellipse(cr, cx - sn * 4, headY - headR * 1.15, 5, 4);
            FillStroke(cr, grey, lw);
        }
    } else if (layer == "dress") {
        // Hide clothing: a loincloth for men, a longer wrap for women; type 2
        // adds a shoulder strap.
        double top = woman ? neckY + 12 : hipY - 10;
        double bottom = hipY + (woman ? 22 : 14) * k * (type == 2 ? 1.2 : 1.0);
        double wT = (woman ? shoulder * 0.9 : hip + 2) * widthK, wB = (hip + 5) * widthK;
        cairo_move_to(cr, cx - wT, top);
        cairo_line_to(cr, cx + wT, top);
        cairo_line_to(cr, cx + wB, bottom - 4);
        for (int i = 4; i >= -4; --i)
            cairo_line_to(cr, cx + wB * i / 4.5, bottom - (i % 2 ? 0 : 5));
        cairo_line_to(cr, cx - wB, bottom - 4);
        cairo_close_path(cr);
        FillStroke(cr, grey, lw);
        if (type == 2) {
            cairo_move_to(cr, cx - shoulder * widthK * 0.8, neckY + 4);
            cairo_line_to(cr, cx + hip * widthK * 0.6, top + 4);
            OutlinedStroke(cr, kOutline, 6, dark, 3.5);
        }
    } else if (layer == "bone") {
        cairo_save(cr);
        cairo_translate(cr, cx + sn * 3, headY - headR * 0.95);
        cairo_rotate(cr, 0.4);
        RoundRect(cr, -11, -2.5, 22, 5, 2.5);
        FillStroke(cr, kCream, 1.4);
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, side * 11, -2.5, 3, 3);
            Ellipse(cr, side * 11, 2.5, 3, 3);
            FillStroke(cr, kCream, 1.4);
        }
        cairo_restore(cr);
    } else if (layer == "flower" || layer == "bow") {
        double fx = cx - c * headR * 0.8 + (layer == "bow" ? 0 : sn * 2);
        double fy = headY - headR * (layer == "bow" ? 1.0 : 0.6);
        Rgb petal = layer == "bow" ? Hex(0xe05a6a) : Hex(0xf28ab0);
        for (int i = 0; i < (layer == "bow" ? 2 : 5); ++i) {
            double an = layer == "bow" ? i * M_PI : i * 2 * M_PI / 5;
            Ellipse(cr, fx + std::cos(an) * 4 * k, fy + std::sin(an) * 4 * k, 3.5 * k, 3 * k);
            FillStroke(cr, petal, 1.2);
        }
        Ellipse(cr, fx, fy, 2.2 * k, 2.2 * k);
        FillStroke(cr, kGold, 1);
    }
}

// The portrait's age ring: part=plate is the medallion behind the face,
// part=slot an empty segment, part=fill a segment drawn white for tinting.
void Indicator(Frame& f) {
    cairo_t* cr = f.cr;
    std::string part = f.e.Arg("part", "plate");
    double cx = f.w / 2, cy = f.h / 2;
    if (part == "plate") {
        double r = std::fmin(cx, cy) - 2;
        Ellipse(cr, cx, cy, r, r);
        FillStroke(cr, kWood, 2);
        // The groove the segments sit in, then the sand the face stands on.
        Ellipse(cr, cx, cy, r - 4, r - 4);
        FillStroke(cr, kDarkWood, 1.5);
        Ellipse(cr, cx, cy, r - 15, r - 15);
        FillStroke(cr, kCream, 2);
        return;
    }
    RoundRect(cr, 1, 1, f.w - 2, f.h - 2, std::fmin(f.w, f.h) / 2 - 1);
    FillStroke(cr, part == "fill" ? Hex(0xffffff) : Hex(0x8a6a4a), 1.2);
}

// ---- screens ---------------------------------------------------------------

// Story slides: a framed scene.
void Slide(Frame& f) {
    cairo_t* cr = f.cr;
    int scene = f.e.IntArg("scene", 1);
    uint32_t seed = Hash(f.e.name);
    RoundRect(cr, 2, 2, f.w - 4, f.h - 4, 10);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, f.h);
    bool dusk = scene >= 5, night = scene == 4;
    if (night) {
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.08, 0.1, 0.3);
        cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.25, 0.3, 0.55);
    } else {
        cairo_pattern_add_color_stop_rgb(sky, 0, dusk ? 0.95 : 0.55, dusk ? 0.6 : 0.8, dusk ? 0.4 : 0.95);
        cairo_pattern_add_color_stop_rgb(sky, 0.6, 1.0, dusk ? 0.82 : 0.93, dusk ? 0.6 : 0.8);
    }
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Ellipse(cr, f.w * (0.2 + 0.12 * scene), f.h * (dusk ? 0.45 : 0.2), f.h * 0.08, f.h * 0.08);
    FillStroke(cr, night ? kCream : dusk ? Hex(0xf07a42) : kGold, 2);
    if (night)
        for (int i = 0; i < 24; ++i) {
            Ellipse(cr, f.w * Noise(i * 3.1, 1, seed), f.h * 0.45 * Noise(i * 2.3, 7, seed), 1.2, 1.2);
            Set(cr, kCream);
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 0, f.h * 0.55, f.w, f.h * 0.45);
    Set(cr, night ? Hex(0x1f4f7e) : kWater);
    cairo_fill(cr);
    // The island.
    cairo_move_to(cr, f.w * 0.05, f.h * 0.62);
    cairo_curve_to(cr, f.w * 0.2, f.h * 0.45, f.w * 0.8, f.h * 0.45, f.w * 0.98, f.h * 0.64);
    cairo_close_path(cr);
    FillStroke(cr, kSand, 2);
    cairo_move_to(cr, f.w * 0.15, f.h * 0.58);
    cairo_curve_to(cr, f.w * 0.3, f.h * 0.42, f.w * 0.7, f.h * 0.42, f.w * 0.85, f.h * 0.58);
    cairo_close_path(cr);
    FillStroke(cr, kGrass, 2);
    for (int i = 0; i < 3; ++i) {
        double px = f.w * (0.25 + 0.22 * i), py = f.h * 0.52;
        Pole(cr, px, py, px + 6, py - f.h * 0.2, 5, Hex(0x9a6a3a));
        for (int j = 0; j < 5; ++j) {
            cairo_save(cr);
            cairo_translate(cr, px + 6, py - f.h * 0.2);
            cairo_rotate(cr, -M_PI / 2 + (j - 2) * 0.6);
            Ellipse(cr, f.h * 0.06, 0, f.h * 0.07, f.h * 0.02);
            FillStroke(cr, kLeaf, 1.2);
            cairo_restore(cr);
        }
    }
    // Scene-specific figures and objects.
    int people = scene == 1 ? 2 : scene == 2 ? 4 : scene == 3 ? 5 : scene == 5 ? 8 : 10;
    for (int i = 0; i < people; ++i) {
        // Figures grow with the picture's height so they read at any size.
        const double k = std::fmax(1.0, f.h / 110.0);
        double px = f.w * (0.3 + 0.4 * Noise(i * 1.7, scene, seed)), py = f.h * (0.55 + 0.02 * (i % 3));
        Ellipse(cr, px, py - 16 * k, 5 * k, 5 * k);
        FillStroke(cr, kSkin, 1.2);
        RoundRect(cr, px - 4 * k, py - 11 * k, 8 * k, 12 * k, 3 * k);
        FillStroke(cr, i % 2 ? Hex(0xb78552) : kSkin, 1.2);
    }
    if (scene == 1) {
        // A raft reaching the shore.
        cairo_rectangle(cr, f.w * 0.05, f.h * 0.7, f.w * 0.18, f.h * 0.05);
        FillStroke(cr, kWood, 2);
        Pole(cr, f.w * 0.14, f.h * 0.7, f.w * 0.14, f.h * 0.5, 3);
    } else {
        // The village grows from slide to slide.
        int huts = scene == 2 ? 1 : scene == 3 ? 2 : 3;
        for (int i = 0; i < huts; ++i)
            symbols::Draw(cr, "hut", f.w * (0.62 + 0.1 * i), f.h * (0.47 + 0.02 * (i % 2)), f.h * 0.14);
        if (scene >= 3)
            symbols::Draw(cr, "fire", f.w * 0.45, f.h * 0.53, f.h * 0.09);
        // The totems standing when the slide is told.
        for (int i = 0; i < f.e.IntArg("totems", 0); ++i)
            symbols::Draw(cr, "game", f.w * (0.3 - 0.07 * i), f.h * 0.45, f.h * 0.16);
        if (scene == 6)
            for (int i = 0; i < 6; ++i)
                symbols::Draw(cr, "star", f.w * (0.1 + 0.16 * i), f.h * 0.12 + (i % 2) * 10, f.h * 0.07);
    }
    cairo_restore(cr);
    RoundRect(cr, 2, 2, f.w - 4, f.h - 4, 10);
    OutlinedStroke(cr, kWood, 6, kOutline, 2);
}

// Logos on a white page: an emblem above a name.
void Logo(Frame& f) {
    cairo_t* cr = f.cr;
    std::string text = f.e.Arg("text");
    std::string sub = f.e.Arg("sub");
    std::string style = f.e.Arg("style", "sun");
    double cx = f.w / 2, cy = f.h * 0.38, r = f.h * 0.24;
    if (style == "sun") {
        for (int i = 0; i < 12; ++i) {
            double an = i * M_PI / 6;
            cairo_move_to(cr, cx + std::cos(an - 0.12) * r * 0.9, cy + std::sin(an - 0.12) * r * 0.9);
            cairo_line_to(cr, cx + std::cos(an) * r * 1.35, cy + std::sin(an) * r * 1.35);
            cairo_line_to(cr, cx + std::cos(an + 0.12) * r * 0.9, cy + std::sin(an + 0.12) * r * 0.9);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0xf0a030), 2);
        }
        Ellipse(cr, cx, cy, r, r);
        FillStroke(cr, kGold, 3);
        Label(cr, "C", cx, cy, r * 1.2, kRed);
    } else {
        // A tent with a flag: the developer's mark.
        cairo_move_to(cr, cx - r * 1.3, cy + r);
        cairo_line_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 1.3, cy + r);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0x3d8bc1), 3);
        cairo_move_to(cr, cx - r * 0.3, cy + r);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.3, cy + r);
        cairo_close_path(cr);
        FillStroke(cr, kCream, 2);
        Pole(cr, cx, cy - r, cx, cy - r * 1.5, 3, kDarkWood);
        cairo_move_to(cr, cx, cy - r * 1.5);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 1.35);
        cairo_line_to(cr, cx, cy - r * 1.2);
        cairo_close_path(cr);
        FillStroke(cr, kRed, 2);
    }
    // ink=, subink=: light letters for a logo shown on a dark window.
    Label(cr, text, cx, f.h * 0.78, f.h * 0.13, ColorArg(f.e, "ink", Hex(0x4a2a14)));
    if (!sub.empty())
        Label(cr, sub, cx, f.h * 0.92, f.h * f.e.NumArg("subsize", 0.06), ColorArg(f.e, "subink", kWood), false);
}

void LoadBackground(Frame& f) {
    cairo_t* cr = f.cr;
    const double horizon = 0.66;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.98, 0.72, 0.4);
    cairo_pattern_add_color_stop_rgb(p, horizon - 0.01, 1.0, 0.9, 0.65);
    cairo_pattern_add_color_stop_rgb(p, horizon, kWater.r, kWater.g, kWater.b);
    cairo_pattern_add_color_stop_rgb(p, 1, kDeep.r, kDeep.g, kDeep.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Islands at both sides, leaving the middle to the logo.
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? f.w * 0.68 : -f.w * 0.05, x1 = side ? f.w * 1.05 : f.w * 0.32;
        cairo_move_to(cr, x0, f.h * (horizon + 0.04));
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, f.h * (horizon - 0.08), x0 + (x1 - x0) * 0.8,
                       f.h * (horizon - 0.08), x1, f.h * (horizon + 0.04));
        cairo_close_path(cr);
        FillStroke(cr, Hex(0x5e8a3a), 3);
        for (int i = 0; i < 2; ++i) {
            double px = x0 + (x1 - x0) * (0.35 + 0.3 * i), py = f.h * (horizon - 0.04);
            double lean = (side ? 1 : -1) * (8 + 6 * i);
            Pole(cr, px, py, px + lean, py - 90 - 20 * i, 6, Hex(0x7a5030));
            for (int j = 0; j < 6; ++j) {
                cairo_save(cr);
                cairo_translate(cr, px + lean, py - 90 - 20 * i);
                cairo_rotate(cr, -M_PI / 2 + (j - 2.5) * 0.55);
                Ellipse(cr, 26, 0, 28, 7);
                FillStroke(cr, Hex(0x3f7f34), 2);
                cairo_restore(cr);
            }
        }
    }
    // Gentle swell lines on the sea.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    for (int k = 0; k < 4; ++k) {
        double y = f.h * (horizon + 0.06 + k * 0.06);
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= f.w; x += 10)
            cairo_line_to(cr, x, y + std::sin(x / 50 + k) * 3);
        cairo_stroke(cr);
    }
    // Trough for the progress bar.
    RoundRect(cr, 64, f.h - 25, f.w - 138, 24, 10);
    FillStroke(cr, Hex(0x5a3a1e), 3, 0.9);
}

void LoadPart(Frame& f) {
    cairo_t* cr = f.cr;
    RoundRect(cr, 1, 1, f.w - 2, f.h - 2, 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.5, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The game's title, animated: phase 1 settles, 2 waves the palm, 3 shines,
// 4 bounces. Every frame keeps the same layout so the phases chain smoothly.
void Title(Frame& f) {
    cairo_t* cr = f.cr;
    int phase = f.e.IntArg("phase", 1);
    double t = f.t();
    double cx = f.w / 2, cy = f.h * 0.55;
    double bounce = phase == 4 ? -std::fabs(std::sin(t * 2 * M_PI)) * f.h * 0.06 : 0;
    double sway = phase == 2 ? std::sin(t * 2 * M_PI) * 0.25 : 0;
    // Palm over the title.
    double px = cx + f.w * 0.3, py = cy - f.h * 0.08;
    Pole(cr, px, py, px - 8, py - f.h * 0.28, 7, Hex(0x9a6a3a));
    for (int j = 0; j < 6; ++j) {
        cairo_save(cr);
        cairo_translate(cr, px - 8, py - f.h * 0.28);
        cairo_rotate(cr, -M_PI / 2 + (j - 2.5) * 0.55 + sway);
        Ellipse(cr, f.h * 0.09, 0, f.h * 0.1, f.h * 0.028);
        FillStroke(cr, kLeaf, 2);
        cairo_restore(cr);
    }
    Label(cr, "TARVELO", cx, cy + bounce, f.h * 0.3, Hex(0xf2b43a));
    Label(cr, "island of the tribe", cx, cy + f.h * 0.25 + bounce, f.h * 0.09, ColorArg(f.e, "subink", Hex(0x5a3a1e)),
          false);
    if (phase == 3) {
        double sx = f.w * (0.1 + 0.8 * t);
        cairo_save(cr);
        cairo_translate(cr, sx, cy - f.h * 0.05);
        cairo_rotate(cr, t * M_PI);
        symbols::Draw(cr, "star", 0, 0, f.h * 0.14);
        cairo_restore(cr);
    }
}


// ---- match-3 board ---------------------------------------------------------

// A sand tile whose edges meet the next tile's, so cells join into a board;
// only the corner pixels stay clear.
void Match3Cell(Frame& f) {
    cairo_t* cr = f.cr;
    RoundRect(cr, 0, 0, f.w, f.h, 4);
    Set(cr, Hex(0xe8cf98), 0.92);
    cairo_fill(cr);
    RoundRect(cr, 3, 3, f.w - 6, f.h - 6, 6);
    Set(cr, Hex(0xf6e3b6), 0.95);
    cairo_fill(cr);
    RoundRect(cr, 0.5, 0.5, f.w - 1, f.h - 1, 4);
    Set(cr, Hex(0xb89660), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The selection frame: a golden ring with corner knots, open in the middle.
void Match3Frame(Frame& f) {
    cairo_t* cr = f.cr;
    RoundRect(cr, 3, 3, f.w - 6, f.h - 6, 8);
    OutlinedStroke(cr, kOutline, 6, kGold, 3.5);
    for (double x : {5.0, f.w - 5})
        for (double y : {5.0, f.h - 5}) {
            Ellipse(cr, x, y, 3.5, 3.5);
            FillStroke(cr, Hex(0xfff0a0), 1.2);
        }
}

// Jungle all round, a calm clearing of earth in the middle for the board.
void Match3Background(Frame& f) {
    cairo_t* cr = f.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, f.h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.62, 0.34);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.42, 0.22);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Leaves along the edges only.
    for (int i = 0; i < 70; ++i) {
        double u = Noise(i * 1.7, 0.3, 31), v = Noise(i * 2.3, 5.1, 37);
        double x = u * f.w, y = v * f.h;
        if (x > 150 && x < f.w - 150 && y > 50 && y < f.h - 50) x = x < f.w / 2 ? x * 0.25 : f.w - (f.w - x) * 0.25;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Noise(i * 0.9, 9.7, 41) * 2 * M_PI);
        Ellipse(cr, 0, 0, 34, 10);
        FillStroke(cr, Mix(kLeaf, kGrass, Noise(i, 2, 43)), 2);
        cairo_restore(cr);
    }
    // Darker than the cells, so the light board stands out on it. Wide and
    // high enough for every level's field (x 175 to 650, y 50 to 525) with
    // a margin of earth all round.
    RoundRect(cr, 145, 22, 540, 538, 40);
    FillStroke(cr, Hex(0x8a6a40), 4);
    RoundRect(cr, 157, 34, 516, 514, 32);
    Set(cr, Hex(0x9c7a4c));
    cairo_fill(cr);
}

// A chain from the top left to the bottom right corner; turned a quarter it
// crosses the first into an X over the piece.
void Match3Chain(Frame& f) {
    cairo_t* cr = f.cr;
    const int links = 5;
    for (int i = 0; i < links; ++i) {
        double t = (i + 0.5) / links;
        cairo_save(cr);
        cairo_translate(cr, f.w * (0.08 + 0.84 * t), f.h * (0.08 + 0.84 * t));
        cairo_rotate(cr, M_PI / 4 + (i % 2 ? M_PI / 2 : 0));
        double rx = i % 2 ? f.w * 0.05 : f.w * 0.1, ry = i % 2 ? f.w * 0.1 : f.w * 0.05;
        Ellipse(cr, 0, 0, rx, ry);
        OutlinedStroke(cr, kOutline, 5, Hex(0xb8c0c8), 3);
        cairo_restore(cr);
    }
}

// A small wooden chest; open= lifts the lid and shows the gold.
void Match3Chest(Frame& f) {
    cairo_t* cr = f.cr;
    bool open = f.e.IntArg("open", 0) != 0;
    double w = f.w, h = f.h;
    RoundRect(cr, w * 0.1, h * 0.45, w * 0.8, h * 0.45, 3);
    FillStroke(cr, kWood, 2);
    if (open) {
        Ellipse(cr, w / 2, h * 0.46, w * 0.34, h * 0.1);
        FillStroke(cr, kGold, 1.5);
        RoundRect(cr, w * 0.1, h * 0.05, w * 0.8, h * 0.3, 4);
        FillStroke(cr, kDarkWood, 2);
    } else {
        RoundRect(cr, w * 0.08, h * 0.25, w * 0.84, h * 0.25, 6);
        FillStroke(cr, kDarkWood, 2);
        RoundRect(cr, w * 0.43, h * 0.42, w * 0.14, h * 0.16, 2);
        FillStroke(cr, kGold, 1.5);
    }
    for (double x : {0.25, 0.75}) {
        cairo_rectangle(cr, w * x - 2, h * 0.46, 4, h * 0.43);
        FillStroke(cr, kGrey, 1);
    }
}

// The tiger's path, pale footprints on a faint band: kind=direct joins top
// and bottom, turn joins bottom and left, point starts a walk to the left.
void Match3Path(Frame& f) {
    cairo_t* cr = f.cr;
    std::string kind = f.e.Arg("kind");
    double c = f.w / 2, band = f.w * 0.3;
    Set(cr, Hex(0xfff3c0), 0.8);
    cairo_set_line_width(cr, band);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (kind == "direct") {
        cairo_move_to(cr, c, 0);
        cairo_line_to(cr, c, f.h);
    } else if (kind == "turn") {
        cairo_move_to(cr, c, f.h);
        cairo_curve_to(cr, c, c, c, c, 0, c);
    } else {
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, 0, c);
    }
    cairo_stroke(cr);
    if (kind == "point") {
        Ellipse(cr, c, c, band * 0.7, band * 0.7);
        FillStroke(cr, Hex(0xf2b43a), 1.5);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

} // namespace

bool Paint(cairo_surface_t* surface, cairo_t* cr, const ArtEntry& e, int frame, int frames,
           std::string& error) {
    using Fn = std::function<void(Frame&)>;
    static const std::map<std::string, Fn> kPainters = {
        {"cursor", Cursor},       {"button", Button},     {"icon", Icon},
        {"bar", Bar},             {"arrow", Arrow},       {"panel", Panel},
        {"island", IslandTile},   {"water", Water},       {"twig", Twig},
        {"ripple", Ripple},       {"spark", Spark},       {"building", Building},
        {"palm", Palm},           {"rock", Rock},         {"nest", Nest},         {"gatebar", GateBar},   {"dino", Dino},         {"hide", Hide},   {"decoypost", DecoyPost},
        {"curtain", Curtain},     {"wave", Wave},         {"figure", Figure},
        {"indicator", Indicator}, {"slide", Slide},       {"logo", Logo},
        {"loadbg", LoadBackground}, {"loadpart", LoadPart}, {"title", Title},
        {"shadow", GroundShadow}, {"ring", Ring},         {"bubble", Bubble},
        {"crown", Crown},       {"fruit", Fruit},   {"flowers", Flowers},
        {"m3cell", Match3Cell},   {"m3frame", Match3Frame}, {"m3background", Match3Background},
        {"m3chain", Match3Chain}, {"m3chest", Match3Chest}, {"m3path", Match3Path},
        // Settings, pause menu and main-menu backdrop.
        {"slider", [](Frame& f) { menuart::Slider(f.cr, f.e, f.w, f.h); }},
        {"checkbox", [](Frame& f) { menuart::CheckBox(f.cr, f.e, f.w, f.h); }},
        {"helppage", [](Frame& f) { menuart::HelpPage(f.cr, f.e, f.w, f.h); }},
        {"menubg", [](Frame& f) { menuart::MenuBackdrop(f.cr, f.e, f.w, f.h); }},
        {"cloud", [](Frame& f) { menuart::Cloud(f.cr, f.e, f.w, f.h); }},
        {"medallion", [](Frame& f) { menuart::Medallion(f.cr, f.e, f.w, f.h); }},
        {"minigame", [](Frame& f) { minimenuart::GameButton(f.cr, f.e, f.w, f.h); }},
        // Work effects and the depots' contents.
        {"chip", [](Frame& f) { depotart::Chip(f.cr, f.e, f.w, f.h); }},
        {"quarrydust", [](Frame& f) { depotart::QuarryDust(f.cr, f.e, f.w, f.h, f.frame, f.frames); }},
        {"basket", [](Frame& f) { depotart::Basket(f.cr, f.e, f.w, f.h); }},
        {"heap", [](Frame& f) { depotart::Heap(f.cr, f.e, f.w, f.h); }},
        {"stack", [](Frame& f) { depotart::Stack(f.cr, f.e, f.w, f.h); }},
        // The island screen's bar, hover panels and status strip.
        {"hudbar", [](Frame& f) { hudart::ResourceBar(f.cr, f.e, f.w, f.h); }},
        {"strip", [](Frame& f) { hudart::Strip(f.cr, f.e, f.w, f.h); }},
        {"detail", [](Frame& f) { hudart::DetailPlate(f.cr, f.e, f.w, f.h); }},
        // A precious stone lying on the island ("gem" is the match-3 pieces').
        {"jewel", [](Frame& f) { hudart::Gem(f.cr, f.e, f.w, f.h); }},
        {"buildplate", [](Frame& f) { hudart::BuildPlate(f.cr, f.e, f.w, f.h); }},
        {"maize", [](Frame& f) { hudart::Maize(f.cr, f.e, f.w, f.h, f.t()); }},
        {"millpart", [](Frame& f) { hudart::MillPart(f.cr, f.e, f.w, f.h, f.t()); }},
        // The totem signs the map editor places.
        {"signpost", [](Frame& f) { signart::SignPost(f.cr, f.e, f.w, f.h); }},
        // Pterodactyls and their gold.
        {"pterodactyl", [](Frame& f) { wildlifeart::Pterodactyl(f.cr, f.e, f.w, f.h, f.frame, f.frames); }},
        {"nugget", [](Frame& f) { wildlifeart::Nugget(f.cr, f.e, f.w, f.h); }},
    };
    std::string draw = e.Arg("draw");
    if (draw == "pose")  // the members' layers report their own bad keys
        return poses::Paint(cr, e, frame, frames, error);
    if (match3art::Handles(draw))
        return match3art::Paint(cr, e, frame, frames, error);
    if (sproutbricksart::Handles(draw))
        return sproutbricksart::Paint(cr, e, frame, frames, error);
    if (gomokuart::Handles(draw))
        return gomokuart::Paint(cr, e, frame, frames, error);
    if (puzzleart::Handles(draw))
        return puzzleart::Paint(cr, e, error);
    if (onelevelart::Handles(draw)) {
        onelevelart::Paint(cr, e, frame, frames);
        return true;
    }
    if (memberart::Handles(draw))
        return memberart::Paint(cr, e, frame, frames, error);
    if (lifeart::Handles(draw)) {
        lifeart::Paint(cr, e, frame, frames);
        return true;
    }
    if (peripheryart::Handles(draw))
        return peripheryart::Paint(cr, e, frame, frames, error);
    auto it = kPainters.find(draw);
    if (it == kPainters.end()) {
        error = "unknown painter '" + draw + "'";
        return false;
    }
    if (draw == "icon" && !e.Arg("sym").empty()) {
        // Check the symbol name once, so a typo in the description is an error.
        cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
        cairo_t* pc = cairo_create(probe);
        bool ok = symbols::Draw(pc, e.Arg("sym"), 2, 2, 4);
        cairo_destroy(pc);
        cairo_surface_destroy(probe);
        if (!ok) {
            error = "unknown symbol '" + e.Arg("sym") + "'";
            return false;
        }
    }
    Frame f{surface, cr, e, double(e.w), double(e.h), frame, frames};
    it->second(f);
    return true;
}

} // namespace painters
