#include "MenuArt.h"

#include "Canvas.h"
#include "Symbols.h"

#include <cmath>
#include <string>
#include <vector>

using namespace canvas;

namespace menuart {

void Slider(cairo_t* cr, const ArtEntry& e, double w, double h) {
    if (e.Arg("part") == "knob") {
        RoundRect(cr, 2, 2, w - 4, h - 4, h * 0.3);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.6, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.3, 0.15);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Set(cr, kOutline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Grip lines across the knob.
        for (int i = -1; i <= 1; ++i) {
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
    RoundRect(cr, h * 0.4, h * 0.35, w - h * 0.8, h * 0.3, h * 0.15);
    Set(cr, kDarkWood);
    cairo_fill(cr);
}

void CheckBox(cairo_t* cr, const ArtEntry&, double w, double h) {
    const double hh = h / 2;
    for (int half = 0; half < 2; ++half) {
        const double y0 = half * hh;
        const double s = std::fmin(w, hh) - 8;
        const double x = (w - s) / 2, y = y0 + (hh - s) / 2;
        RoundRect(cr, x, y, s, s, s * 0.18);
        FillStroke(cr, kCream, 2.5);
        if (half == 1) {
            // A bold green tick that leaves the box at the top right.
            cairo_move_to(cr, x + s * 0.18, y + s * 0.52);
            cairo_line_to(cr, x + s * 0.42, y + s * 0.78);
            cairo_line_to(cr, x + s * 0.95, y + s * 0.08);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            Set(cr, kOutline);
            cairo_set_line_width(cr, s * 0.26);
            cairo_stroke_preserve(cr);
            Set(cr, Hex(0x6cc23a));
            cairo_set_line_width(cr, s * 0.16);
            cairo_stroke(cr);
        }
    }
}

namespace {

const Rgb kInk = {0.33, 0.2, 0.1};

// Plain dark-brown text on the parchment, broken at spaces to fit width;
// returns the y below the last line.
double Paragraph(cairo_t* cr, const std::string& text, double x, double y, double width, double size, bool bold) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    std::string line;
    auto flush = [&]() {
        if (line.empty()) return;
        cairo_move_to(cr, x, y + size);
        Set(cr, kInk);
        cairo_show_text(cr, line.c_str());
        y += size * 1.35;
        line.clear();
    };
    for (const std::string& w : words) {
        const std::string trial = line.empty() ? w : line + " " + w;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, trial.c_str(), &ext);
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

struct SHelpText {
    const char* heading;
    std::vector<const char*> symbols;  // the left page's picture
    std::vector<const char*> lines;
};

// What the game does, page by page.
const SHelpText kPages[] = {
    {"Your island",
     {"hut", "star", "fire"},
     {"Lead the tribe that lives on the island.", "The shaman has your look and your name.",
      "Raise the three totems to win."}},
    {"Orders",
     {"walk", "chop", "question"},
     {"Left click a member to choose it.", "Then click a palm, a rock, the sea or a building to send it there.",
      "Its bubble shows what it will do; a question mark means it cannot."}},
    {"Needs",
     {"banana", "drink", "hut"},
     {"Four bones show food, water, spirit and rest.",
      "Members eat from the stock, drink at the well or the river, spend time with a partner and sleep in a hut."}},
    {"Building",
     {"build", "wood", "stones"},
     {"Press Build and choose a site.", "Builders carry wood, stones and skins from the stock shown in the panel."}},
    {"Tasks and tools",
     {"game", "ax", "hammer"},
     {"Press Task to see your goal.", "A won task opens new buildings and tools.", "Totems open the mini-games."}},
    {"Moving and leaving",
     {"left", "up", "eye"},
     {"Drag with the left button, use the arrow keys or the arrows at the screen edge.",
      "A right click shows a building.", "Escape or Menu pauses the game.",
      "The island saves itself every three minutes and when you leave."}},
};

}  // namespace

void HelpPage(cairo_t* cr, const ArtEntry& e, double w, double h) {
    int page = e.IntArg("page", 1);
    if (page < 1 || page > 6) page = 1;
    const SHelpText& text = kPages[page - 1];
    const double m = 10, spine = w / 2;
    // Cover under both pages.
    RoundRect(cr, m, m, w - 2 * m, h - 2 * m, 18);
    FillStroke(cr, kDarkWood, 3);
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? spine + 2 : m + 12, x1 = side ? w - m - 12 : spine - 2;
        RoundRect(cr, x0, m + 10, x1 - x0, h - 2 * m - 20, 10);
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
        const double sx = lx + (static_cast<double>(i) - 1.0) * size * 1.05;
        const double sy = ly - (i == 1 ? size * 0.55 : 0.0);
        symbols::Draw(cr, text.symbols[i], sx, sy, size);
    }

    // Right page: heading and lines.
    // The right edge stays clear for the twigs that sway over it.
    const double rx = spine + 28, width = w - m - 12 - rx - 50;
    double y = Paragraph(cr, text.heading, rx, m + 40, width, 30, true) + 14;
    for (const char* line : text.lines) y = Paragraph(cr, line, rx, y, width, 19, false) + 10;
}

} // namespace menuart
