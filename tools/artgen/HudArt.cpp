#include "HudArt.h"

#include "Canvas.h"
#include "Symbols.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace canvas;

namespace hudart {

namespace {

// The bar's picture starts at screen row 468.
constexpr double kTop = 468;

void Slot(cairo_t* cr, double cx, double cy, double w, double h) {
    RoundRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2.5);
    Set(cr, Hex(0x3b2a1c), 0.55);
    cairo_fill(cr);
}

// A rounded plate shaded from its top colour down to its bottom one, outlined.
void ShadedPlate(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
    RoundRect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Wood(cairo_t* cr, double x, double y, double w, double h, double r) {
    ShadedPlate(cr, x, y, w, h, r, Rgb{0.62, 0.45, 0.27}, Rgb{0.42, 0.29, 0.17});
}

} // namespace

void ResourceBar(cairo_t* cr, const ArtEntry&, double w, double h) {
    Wood(cr, 1, 1, w - 2, h - 2, 10);
    // Grain: a few darker lines along the plank.
    for (int k = 1; k < 6; ++k) {
        double y = h * k / 6 + std::sin(k * 1.7) * 3;
        cairo_move_to(cr, 12, y);
        cairo_curve_to(cr, w * 0.3, y + 3, w * 0.6, y - 3, w - 12, y + 1);
        Set(cr, Hex(0x3b2a1c), 0.18);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Food on the left, stone, wood, gems and skins on the right: icons on
    // their hover areas, number slots beside them, each wide enough for six
    // digits.
    struct Icon {
        double x, y, size;
        const char* sym;
    };
    const Icon icons[] = {{41, 510, 17, "banana"}, {41, 538, 17, "coconut"}, {41, 565, 16, "fish"},
                          {138, 511, 17, "egg"},   {138, 538, 17, "bread"},   {138, 565, 16, "grass"},
                          {605, 517, 22, "stones"}, {605, 552, 22, "wood"},   {702, 518, 22, "star"},
                          {703, 551, 22, "skins"}};
    for (const Icon& i : icons) symbols::Draw(cr, i.sym, i.x, i.y - kTop, i.size);
    // x, y of the number as the bar draws it, and the slot's width.
    // The score has no slot: its label ends 2 px left of its six digits.
    const double slots[][3] = {{81, 501, 62},  {81, 528, 62},  {81, 552, 62},  {177, 501, 64}, {177, 528, 64},
                               {177, 552, 64}, {645, 507, 62}, {645, 540, 62}, {742, 507, 64}, {742, 540, 64},
                               {428, 562, 30}};
    // "Small" draws its digits from 3 to 15 px below the text's y and, centred
    // on x, about 4 px right of it.
    for (const auto& s : slots) Slot(cr, s[0] + 4, s[1] - kTop + 9, s[2], 18);
    // The portrait frame and the pit for the member buttons.
    RoundRect(cr, 284 - 30, 547 - kTop - 38, 60, 76, 6);
    Set(cr, Hex(0x2a1d12), 0.6);
    cairo_fill_preserve(cr);
    Set(cr, kThatch);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The member's status strip (x 254 to 554) slides up from behind the
    // bar's middle, its plate from 458 to 484: a dip down to row 482 shows
    // its line of text whole, and still hides the plate slid down to 482.
    RoundRect(cr, 250, -20, 308, 20 + 482 - kTop, 6);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Darker than the bar: the member's line is white at 61 % opacity.
// top=N: the plate starts N px down, clear rows above it.
void Strip(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const double top = e.IntArg("top", 0);
    ShadedPlate(cr, 1, 1 + top, w - 2, h - 2 - top, (h - top) / 2.2, Rgb{0.3, 0.2, 0.12}, Rgb{0.2, 0.13, 0.07});
}

// label=L,T,R,B: only a strip from (L, T) to (R, B) round one line of
// text, clear elsewhere.
void DetailPlate(cairo_t* cr, const ArtEntry& e, double w, double h) {
    if (e.Arg("label").empty()) {
        RoundRect(cr, 1, 1, w - 2, h - 2, 8);
    } else {
        const std::vector<double> b = e.ListArg("label", 4, 0);
        RoundRect(cr, b[0], b[1], b[2] - b[0], b[3] - b[1], 5);
    }
    Set(cr, Hex(0x2b1e14), 0.82);
    cairo_fill_preserve(cr);
    Set(cr, kThatch);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void BuildPlate(cairo_t* cr, const ArtEntry&, double w, double h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 14);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.84);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.74, 0.52);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kWood);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double cx = w / 2, cy = h / 2;
    // The button centres each cost 57.6 px right of the middle, the digits'
    // middles near these rows: each mark stands just left of its number.
    const char* marks[] = {"wood", "stones", "skins"};
    const double rows[] = {-56, -25, 4};
    for (int k = 0; k < 3; ++k) symbols::Draw(cr, marks[k], cx + 32, cy + rows[k], 18);
    // The caption's strip: the button draws its name's letters about 47 px
    // below the plate's centre.
    RoundRect(cr, 14, cy + 47 - 13, w - 28, 26, 10);
    Set(cr, kWood, 0.85);
    cairo_fill(cr);
}

void Maize(cairo_t* cr, const ArtEntry& e, double w, double h, double t) {
    const int stage = std::max(1, std::min(3, e.IntArg("stage", 1)));
    const double sway = stage == 3 ? std::sin(t * 2 * M_PI) * 3 : 0;
    const double height = stage == 1 ? h * 0.12 : stage == 2 ? h * 0.32 : h * 0.5;
    for (int row = 0; row < 4; ++row) {
        const double y = h * (0.45 + row * 0.15);
        for (int k = 0; k < 7; ++k) {
            const double x = w * (0.12 + k * 0.12) + (row % 2) * w * 0.05;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x, y - height * 0.5, x + sway, y - height * 0.8, x + sway * 1.5, y - height);
            OutlinedStroke(cr, kOutline, 4, stage == 3 ? Hex(0x9bbf3a) : kLeaf, 2.5);
            // Cobs only on ripe maize: a growing field with pale cobs was
            // read as ready to pick.
            if (stage == 3) {
                Ellipse(cr, x + sway * 1.5 + 2, y - height * 0.7, 2.5, 6);
                FillStroke(cr, kGold, 1);
            }
        }
    }
}

void MillPart(cairo_t* cr, const ArtEntry& e, double w, double h, double t) {
    const std::string part = e.Arg("part");
    if (part == "blades") {
        const double cx = w * 0.5, cy = h * 0.22, r = std::fmin(w, h) * 0.3;
        for (int k = 0; k < 4; ++k) {
            const double a = t * M_PI / 2 + k * M_PI / 2;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * std::cos(a) - 6 * std::sin(a), cy + r * std::sin(a) + 6 * std::cos(a));
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            cairo_close_path(cr);
            FillStroke(cr, kCream, 1.5);
        }
        Ellipse(cr, cx, cy, 5, 5);
        FillStroke(cr, kDarkWood, 1.5);
    } else if (part == "wheel") {
        const double cx = w * 0.12, cy = h * 0.72, r = w * 0.1;
        Ellipse(cr, cx, cy, r, r);
        Set(cr, kDarkWood);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            const double a = t * M_PI / 3 + k * M_PI / 3;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            Set(cr, kWood);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    } else {
        Ellipse(cr, w * 0.5, h * 0.75, w * 0.07, h * 0.05);
        cairo_set_source_rgba(cr, 1, 0.8, 0.3, 0.35 + 0.25 * std::sin(t * 2 * M_PI));
        cairo_fill(cr);
    }
}

void Gem(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const Rgb colours[] = {Hex(0xd8304a), Hex(0x2f8be0), Hex(0x3fc25a)};
    const int totem = std::max(0, std::min(2, e.IntArg("totem", 0)));
    const int cut = std::max(1, std::min(6, e.IntArg("cut", 1)));
    // Centred in the picture, which the hot spot places on the cell's middle.
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.44;
    const int sides = 3 + cut;
    std::vector<std::pair<double, double>> corners;
    for (int k = 0; k < sides; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / sides;
        corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    for (size_t k = 0; k < corners.size(); ++k)
        (k ? cairo_line_to : cairo_move_to)(cr, corners[k].first, corners[k].second);
    cairo_close_path(cr);
    // A dark rim of 1 px and more, so the stone reads on grass and sand.
    FillStroke(cr, colours[totem], 2.2);
    // Facets: a lighter table in the middle joined to each corner.
    const double t = 0.45;
    for (size_t k = 0; k < corners.size(); ++k) {
        const double x = cx + (corners[k].first - cx) * t, y = cy + (corners[k].second - cy) * t;
        (k ? cairo_line_to : cairo_move_to)(cr, x, y);
    }
    cairo_close_path(cr);
    Set(cr, Mix(colours[totem], kWhite, 0.35));
    cairo_fill(cr);
    for (size_t k = 0; k < corners.size(); ++k) {
        cairo_move_to(cr, cx + (corners[k].first - cx) * t, cy + (corners[k].second - cy) * t);
        cairo_line_to(cr, corners[k].first, corners[k].second);
    }
    Set(cr, Mix(colours[totem], kOutline, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // A glint so the stone reads as cut.
    Ellipse(cr, cx - r * 0.3, cy - r * 0.32, r * 0.2, r * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

} // namespace hudart
