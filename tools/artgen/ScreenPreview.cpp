/*
 * Composes preview pictures from PNG files that were generated earlier. Render first loads the
 * start-up images and stops if one is missing, so in that case nothing is written. It then has
 * Figures and Island write their pictures and lays out three start-up screens. Layer and Island
 * skip an image that can't be loaded, so gaps in those two pictures don't fail the run.
 */
#include "ScreenPreview.h"

#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Owns one cairo surface for its lifetime, so it is handed on by reference. Cairo returns an error
// surface rather than null for an unreadable file, so the destructor needs no check, but ok() must
// be asked before drawing.
struct Image {
    cairo_surface_t* s = nullptr;
    explicit Image(const fs::path& p) : s(cairo_image_surface_create_from_png(p.string().c_str())) {}
    ~Image() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
};

// Draws the (sx, sy, sw, sh) part of an image with its hot spot at (x, y).
void Draw(cairo_t* cr, const Image& img, double x, double y, double hx, double hy, double sw, double sh,
          double scale = 1.0, double sx = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Applied to points first, so the hot spot becomes the origin and the scale works around it.
    // With hot spot (200, 100) at (400, 300) and scale 1, a 400 x 200 part covers x 200..600 and y
    // 200..400.
    cairo_translate(cr, -hx, -hy);
    cairo_rectangle(cr, 0, 0, sw, sh);
    // Without the clip the paint would also show image columns outside the wanted part.
    cairo_clip(cr);
    // Only a horizontal offset exists, so the part starts at the image's top row.
    cairo_set_source_surface(cr, img.s, -sx, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// One frame of a preview layer, tinted by colour multiply as the game does.
void Layer(cairo_t* cr, const fs::path& file, int frame, double x, double y, uint32_t tint) {
    Image img(file);
    if (!img.ok())
        return;
    // Figure frames (1.8 times the 80 x 150 stage, cropped at the sides to
    // hug the figure); shown at half.
    const int fw = 102, fh = 270;
    int columns = img.w() / fw;
    // Frames run left to right, then down. In a sheet 816 wide there are 8 columns, so frame 12 is
    // column 4 of row 1, at (408, 270).
    double sx = (frame % columns) * fw, sy = (frame / columns) * fh;
    // The tint is worked out on a surface of its own, as multiplying on the shared picture would
    // darken the figures and ground already there.
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fw, fh);
    cairo_t* pc = cairo_create(part);
    cairo_set_source_surface(pc, img.s, -sx, -sy);
    cairo_paint(pc);
    cairo_set_operator(pc, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(pc, ((tint >> 16) & 255) / 255.0, ((tint >> 8) & 255) / 255.0, (tint & 255) / 255.0);
    // The layer's own alpha is the mask, so empty pixels stay empty; a plain paint would fill the
    // whole cell with the tint. An opaque red of 200 under tint red 0xa0 (160) becomes about 125,
    // and white leaves opaque pixels as they are.
    cairo_mask_surface(pc, part, 0, 0);
    cairo_destroy(pc);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, part, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(part);
}

// Tribe members put together from the preview layers in the game's order
// (hair back, face, body, dress, hair front, ornament) at four angles.
void Figures(const fs::path& fig, const fs::path& out) {
    // Ten slots of 90: two people at four angles, then two babies. A halved frame is 51 wide, so
    // the last one, starting at 815, ends at 866.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8 * 90 + 2 * 90, 160);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.55, 0.72, 0.4);
    cairo_paint(cr);
    const uint32_t white = 0xffffff;
    struct Who {
        const char* sex;
        uint32_t body, dress, hair;
        int dressType, hairType, face;
        const char* ornament;
    };
    const Who people[] = {{"Man", 0xe8be96, 0xa06e3c, 0x3c2814, 1, 1, 2, "man_bone.png"},
                          {"Woman", 0xd2a073, 0xb4784a, 0x46301a, 2, 1, 5, "woman_flower.png"}};
    double x = 5;
    for (const Who& p : people)
        for (int frame : {0, 2, 4, 12}) {
            // The face files begin with the lower-case word, the other layers with the capitalised
            // one.
            std::string sex = p.sex, low = sex == "Man" ? "man" : "woman";
            // Every layer of a figure uses the same frame and x; later calls cover earlier ones,
            // so the order of these calls matters.
            Layer(cr, fig / (sex + "_hair_Back_" + std::to_string(p.hairType) + ".png"), frame, x, 5, p.hair);
            Layer(cr, fig / (low + "_face_" + std::to_string(p.face) + ".png"), frame, x, 5, p.body);
            Layer(cr, fig / (sex + "_body.png"), frame, x, 5, p.body);
            Layer(cr, fig / (sex + "_dress_" + std::to_string(p.dressType) + ".png"), frame, x, 5, p.dress);
            Layer(cr, fig / (sex + "_hair_Front_" + std::to_string(p.hairType) + ".png"), frame, x, 5, p.hair);
            Layer(cr, fig / p.ornament, frame, x, 5, white);
            x += 90;
        }
    for (const char* hair : {"baby_Hair.png", "baby_Bow.png"}) {
        Layer(cr, fig / "baby_Body.png", 0, x, 5, 0xe0b088);
        Layer(cr, fig / hair, 0, x, 5, white);
        x += 90;
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, out.string().c_str());
    cairo_surface_destroy(s);
}

} // namespace

// The whole island from its six background tiles, at a quarter size.
void Island(const fs::path& dir, const fs::path& out) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 768, 512);
    cairo_t* cr = cairo_create(s);
    // Scaling first lets the tiles be placed in full-size pixels: 3 x 2 tiles of 1024 shrink to
    // 768 x 512.
    cairo_scale(cr, 0.25, 0.25);
    for (int t = 0; t < 6; ++t) {
        Image tile(dir / ("bg_" + std::to_string(t + 1) + ".png"));
        if (!tile.ok())
            continue;
        // Tile t = 4 (bg_5.png) goes to (1024, 1024), which is (256, 256) in the picture. A
        // missing tile leaves its area black, the initial colour of the surface.
        cairo_set_source_surface(cr, tile.s, (t % 3) * 1024, (t / 3) * 1024);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, out.string().c_str());
    cairo_surface_destroy(s);
}

bool ScreenPreview::Render(const std::string& dataDir, const std::string& outDir, std::string& error) {
    const fs::path res = fs::path(dataDir) / "Resource" / "startup";
    Image corvane(res / "corvane_logo.png"), zelt(res / "zelt_logo.png"), bg(res / "load_background.png"),
        part(res / "load_part.png"), logo(res / "load_logo_2.png"), shock(res / "shock.png");
    for (const Image* i : {&corvane, &zelt, &bg, &part, &logo, &shock})
        if (!i->ok()) {
            error = "start-up images missing below " + res.string();
            return false;
        }
    fs::create_directories(outDir);
    Figures(fs::path(dataDir) / "Resource" / "figure", fs::path(outDir) / "figures.png");
    Island(fs::path(dataDir) / "Resource" / "island", fs::path(outDir) / "island.png");
    for (int screen = 1; screen <= 3; ++screen) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (screen == 1)
            Draw(cr, corvane, 400, 300, corvane.w() / 2.0, corvane.h() / 2.0, corvane.w(), corvane.h());
        else if (screen == 2)
            Draw(cr, zelt, 400, 300, zelt.w() / 2.0, zelt.h() / 2.0, zelt.w(), zelt.h());
        else {
            Draw(cr, bg, 400, 300, 400, 300, 800, 600);
            // Steps of one pixel less than the part's width make neighbours overlap, so no seam
            // shows. A part 21 wide would start at 70, 90, 110 and so on.
            for (int i = 0; i <= 23; ++i)
                Draw(cr, part, i * (part.w() - 1) + 70, 580, 0, 0, part.w(), part.h());
            Draw(cr, shock, 400, 300, shock.w() / 2.0, shock.h() / 2.0, shock.w(), shock.h(), 4.0);
            // Drawn last, so it lies over the enlarged shock image.
            Draw(cr, logo, 400, 300, 200, 100, 400, 200);
        }
        cairo_destroy(cr);
        fs::path out = fs::path(outDir) / ("startup_" + std::to_string(screen) + ".png");
        // The status is kept so that the surface can be released before either way out.
        bool ok = cairo_surface_write_to_png(s, out.string().c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        if (!ok) {
            error = "cannot write " + out.string();
            return false;
        }
    }
    return true;
}
