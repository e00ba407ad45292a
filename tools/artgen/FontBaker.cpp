/*
 * Bakes the printable ASCII characters of one TrueType face into a PNG and a text table of their
 * cells. The scaled metrics fix the cell sizes, the cells are laid out in rows, and the coverage
 * of the letters is collected in a float buffer. A later pass grows the rim from that buffer, so
 * it must wait until the letters are in. One glyph list drives all the passes and the table, which
 * keeps picture and table in step. The PNG is written first and stays behind if the table fails.
 */
#include "FontBaker.h"

#include "Canvas.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

struct Glyph {
    int code, x, y, w, h, post;
};

} // namespace

bool FontBaker::Bake(const ArtEntry& e, const std::string& outDir, std::string& error) const {
    std::string ttfPath = fontDir_ + "/" + e.Arg("ttf", "DejaVuSans.ttf");
    std::ifstream in(ttfPath, std::ios::binary);
    if (!in) {
        error = "cannot open font " + ttfPath;
        return false;
    }
    // stb_truetype keeps a pointer to these bytes and makes no copy, so the vector must live as
    // long as info is used.
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "bad font " + ttfPath;
        return false;
    }
    const double px = e.NumArg("px", 20);
    const double tracking = e.NumArg("tracking", 0);
    const int rim = e.IntArg("rim", 2);
    // The letters' colour and their rim's: white over dark brown unless the
    // line says otherwise (hex, as "ink=4a2a14").
    auto colour = [&e](const char* key, canvas::Rgb otherwise) {
        const std::string hex = e.Arg(key);
        return hex.empty() ? otherwise : canvas::Hex(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
    };
    const canvas::Rgb ink = colour("ink", {1.0, 1.0, 1.0});
    const canvas::Rgb rimInk = colour("rimink", {0.23, 0.14, 0.08});
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The descent is negative below the baseline, so subtracting it gives the full height; the rim
    // is added above and below.
    const int textH = static_cast<int>(std::ceil((ascent - descent) * scale)) + 2 * rim;
    // The letters in the middle of their cell, so that a caption centred on
    // y - height / 2 comes out centred; by default the cell is as tall as
    // the letters. cell= and baseline= (pixels from the cell's top) place
    // them where a user that draws from the cell's top expects them.
    const int cellH = e.args.count("cell") ? e.IntArg("cell", textH) : textH;
    // Margin on each side, so that advance = w + post + tracking equals the
    // letter's own advance.
    const int margin = std::max(rim, static_cast<int>(std::ceil(-tracking / 2)));
    const int sheetW = 512;

    std::vector<Glyph> glyphs;
    int x = 0, y = 0;
    for (int code = 0x20; code <= 0x7e; ++code) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&info, code, &adv, &lsb);
        // With an advance of 10, a rim of 2 and a tracking of -6, margin is 3, w is 16 and post is
        // 0, and 16 + 0 - 6 gives back 10.
        int w = static_cast<int>(std::lround(adv * scale)) + 2 * margin;
        int post = static_cast<int>(std::lround(-(2 * margin + tracking)));
        if (x + w > sheetW) {
            x = 0;
            y += cellH;
        }
        glyphs.push_back({code, x, y, w, cellH, post});
        x += w;
    }
    const int sheetH = y + cellH;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    std::vector<float> cover(static_cast<size_t>(sheetW) * sheetH, 0.f);
    // A 30 pixel cell with textH 26, rim 2 and a scaled ascent of 18 puts the baseline at 2 + 2 +
    // 18 = 22.
    const int baseline = e.args.count("baseline")
                             ? e.IntArg("baseline", 0)
                             : (cellH - textH) / 2 + rim + static_cast<int>(std::lround(ascent * scale));
    for (const Glyph& g : glyphs) {
        int x0, y0, x1, y1;
        // The box is relative to the baseline with y pointing down, so y0 is negative for the
        // parts above it.
        stbtt_GetCodepointBitmapBox(&info, g.code, scale, scale, &x0, &y0, &x1, &y1);
        int bw = x1 - x0, bh = y1 - y0;
        // The space has no pixels but keeps its glyph, since its advance is still needed in the
        // table.
        if (bw <= 0 || bh <= 0)
            continue;
        std::vector<unsigned char> bmp(static_cast<size_t>(bw) * bh);
        stbtt_MakeCodepointBitmap(&info, bmp.data(), bw, bh, bw, scale, scale, g.code);
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i) {
                // x0 holds the letter's left bearing.
                int gx = g.x + margin + x0 + i, gy = g.y + baseline + y0 + j;
                // Parts that reach beyond their own cell are dropped, or they would show up beside
                // the neighbouring letter.
                if (gx < g.x || gx >= g.x + g.w || gy < g.y || gy >= g.y + g.h)
                    continue;
                cover[static_cast<size_t>(gy) * sheetW + gx] = bmp[static_cast<size_t>(j) * bw + i] / 255.f;
            }
    }
    // Rim: the letter's coverage grown by the rim radius, kept inside the cell.
    for (const Glyph& g : glyphs)
        for (int gy = g.y; gy < g.y + g.h; ++gy)
            for (int gx = g.x; gx < g.x + g.w; ++gx) {
                // Starting from fill keeps edge at or above it, so edge - fill below can't go
                // negative.
                float fill = cover[static_cast<size_t>(gy) * sheetW + gx], edge = fill;
                for (int dy = -rim; dy <= rim && edge < 1.f; ++dy)
                    for (int dx = -rim; dx <= rim; ++dx) {
                        int sx = gx + dx, sy = gy + dy;
                        if (sx < g.x || sx >= g.x + g.w || sy < g.y || sy >= g.y + g.h)
                            continue;
                        float d = std::sqrt(float(dx * dx + dy * dy));
                        // With a rim of 2, offsets up to distance 2 count in full, (2, 1) at 2.24
                        // with weight 0.76, and (2, 2) at 2.83 not at all, which gives a round,
                        // soft outline.
                        if (d > rim + 0.5f)
                            continue;
                        float v = cover[static_cast<size_t>(sy) * sheetW + sx] * std::fmin(1.f, rim + 1.f - d);
                        edge = std::fmax(edge, v);
                    }
                // The letter over its rim, premultiplied for Cairo.
                float a = edge;
                // The two weights add up to edge, which is also the alpha, so the colour comes out
                // premultiplied. A fill of 0.25 under an edge of 1 mixes a quarter ink with three
                // quarters rim.
                float r = fill * static_cast<float>(ink.r) + (edge - fill) * static_cast<float>(rimInk.r);
                float gg = fill * static_cast<float>(ink.g) + (edge - fill) * static_cast<float>(rimInk.g);
                float b = fill * static_cast<float>(ink.b) + (edge - fill) * static_cast<float>(rimInk.b);
                uint32_t px32 = (uint32_t(std::lround(a * 255)) << 24) | (uint32_t(std::lround(r * 255)) << 16) |
                                (uint32_t(std::lround(gg * 255)) << 8) | uint32_t(std::lround(b * 255));
                *reinterpret_cast<uint32_t*>(data + gy * stride + gx * 4) = px32;
            }
    // The pixels were written behind cairo's back, so it must be told before it reads the surface
    // for the PNG.
    cairo_surface_mark_dirty(surf);
    const std::string file = e.Arg("file", e.name);
    std::string pngPath = outDir + "/" + file + ".png";
    cairo_status_t st = cairo_surface_write_to_png(surf, pngPath.c_str());
    cairo_surface_destroy(surf);
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath;
        return false;
    }
    std::ostringstream fnt;
    fnt << "[HGEFONT]\n\nBitmap=" << file << ".png\n\n";
    for (const Glyph& g : glyphs) {
        char line[96];
        // The code is written as two hex digits, "A" as 41, and the other numbers in decimal.
        std::snprintf(line, sizeof line, "Char=%02X,%d,%d,%d,%d,0,%d\n", g.code, g.x, g.y, g.w, g.h, g.post);
        fnt << line;
    }
    std::ofstream out(outDir + "/" + file + ".fnt", std::ios::binary);
    out << fnt.str();
    // One test covers a failed open as well, since writing to a stream that didn't open leaves it
    // failed.
    if (!out) {
        error = "cannot write " + outDir + "/" + file + ".fnt";
        return false;
    }
    return true;
}
