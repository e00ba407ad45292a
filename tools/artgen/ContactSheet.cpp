/*
 * Draws one cell per listed entry on a single PNG, reading the finished images back from dataDir
 * instead of painting them again. It first plans the sheet layout from the description, then
 * collects the entries, and finally crops one frame of each, shrinks it to fit and writes a
 * caption below. The plan must agree with the layout the PNGs were packed with, because the crop
 * position comes from the plan alone. The first unreadable image ends the run before any sheet is
 * written.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "SheetPlan.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

bool ContactSheet::Render(const Description& d, const std::string& dataDir, const std::string& outPng,
                          std::string& error) {
    const int cell = 150, label = 14, columns = 14;
    SheetPlan plan;
    if (!plan.Make(d, error))
        return false;
    std::vector<const ArtEntry*> items;
    std::set<std::string> seen;
    // The set is keyed by name and file together, so a repeated pair gets one cell, while two
    // names on one file get a cell each.
    for (const ArtEntry& e : d.Entries())
        if (!e.file.empty() && seen.insert(e.name + "|" + e.file).second && e.kind != "texture")
            items.push_back(&e);
    for (const ArtEntry& e : d.Entries())
        if (e.kind == "font")
            items.push_back(&e);
    // Rounds up: 15 items in 14 columns give (15 + 13) / 14 = 2 rows.
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.35, 0.45, 0.4);
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const ArtEntry& e = *items[i];
        double x = (i % columns) * cell, y = (i / columns) * (cell + label);
        // Checkerboard shows transparency.
        for (int cy = 0; cy < cell; cy += 10)
            for (int cx = 0; cx < cell; cx += 10) {
                double g = ((cx + cy) / 10) % 2 ? 0.55 : 0.62;
                cairo_set_source_rgb(cr, g, g * 1.05, g);
                cairo_rectangle(cr, x + cx, y + cy, 10, 10);
                cairo_fill(cr);
            }
        fs::path file = e.kind == "font" ? fs::path(dataDir) / "Font" / (e.Arg("file", e.name) + ".png")
                                         : fs::path(dataDir) / "Resource" / e.file;
        cairo_surface_t* img = cairo_image_surface_create_from_png(file.string().c_str());
        // Cairo reports a failed load through the status of the returned surface, not through a
        // null pointer.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            error = "cannot read " + file.string();
            cairo_surface_destroy(img);
            cairo_destroy(cr);
            cairo_surface_destroy(sheet);
            return false;
        }
        // One frame: the middle one of an animation, where most of them show
        // their motion; the whole bitmap of a font.
        double fw = e.kind == "font" ? cairo_image_surface_get_width(img) : e.w;
        double fh = e.kind == "font" ? cairo_image_surface_get_height(img) : e.h;
        int frames = e.kind == "anim" ? std::max(1, e.IntArg("frames", 1)) : 1;
        int frame = frames / 2;
        double sx = 0, sy = 0;
        if (e.kind != "font") {
            const SheetPlace& p = plan.Place(e);
            // Frame 4 in a place of 3 columns is column 1, row 1; the pad then skips the border
            // inside the cell.
            sx = p.x + (frame % p.columns) * p.cellW + p.pad;
            sy = p.y + (frame / p.columns) * p.cellH + p.pad;
        }
        // Shrinks but never enlarges: a 288 x 144 frame gets 144 / 288 = 0.5, while a 20 x 20 one
        // stays at 1.
        double s = std::fmin(1.0, std::fmin((cell - 6) / fw, (cell - 6) / fh));
        cairo_save(cr);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_clip(cr);
        cairo_translate(cr, x + (cell - fw * s) / 2, y + (cell - fh * s) / 2);
        cairo_scale(cr, s, s);
        // The negative offset brings the frame's corner to the origin, and filling only fw by fh
        // keeps neighbouring frames out.
        cairo_set_source_surface(cr, img, -sx, -sy);
        cairo_rectangle(cr, 0, 0, fw, fh);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, x + 3, y + cell + 11);
        std::string name = e.name.size() > 26 ? e.name.substr(0, 25) + "~" : e.name;
        if (frames > 1)
            name += " (" + std::to_string(frames) + ")";
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok)
        error = "cannot write " + outPng;
    return ok;
}
