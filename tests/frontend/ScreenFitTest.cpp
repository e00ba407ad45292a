// Every built screen, drawn headless with the game's real art and fonts:
// texts must lie inside the frame they stand on with a margin, buttons must
// not overlap and must stay inside their window, list names must sit in the
// middle of their row. Text is measured by its ink (the letters' opaque
// pixels in the baked font pictures), frames by the quads actually drawn.
#include "ScreenStage.h"

#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CMenuBGScreen.h"
#include "frontend/CTotemMenuEntity.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace screen_stage;

struct Pt {
    float x, y;
};

// A drawn quad as a parallelogram: corner, the two edges from it.
struct Frame {
    CEntity* owner;
    Pt o, e1, e2;
    bool window;  // a dialog's or screen's window picture
    bool clip = false;  // a clipping box: texts may run out of it at the top and bottom
    float W() const { return std::hypot(e1.x, e1.y); }
    float H() const { return std::hypot(e2.x, e2.y); }
    // Local coordinates along the edges, in screen pixels.
    Pt Local(Pt p) const {
        const float det = e1.x * e2.y - e1.y * e2.x;
        const float dx = p.x - o.x, dy = p.y - o.y;
        const float s = (dx * e2.y - dy * e2.x) / det, t = (e1.x * dy - e1.y * dx) / det;
        return {s * W(), t * H()};
    }
    bool Contains(Pt p, float margin = 0) const {
        const Pt l = Local(p);
        return l.x >= margin && l.x <= W() - margin && l.y >= margin && l.y <= H() - margin;
    }
    std::array<Pt, 4> Corners() const {
        return {o, Pt{o.x + e1.x, o.y + e1.y}, Pt{o.x + e1.x + e2.x, o.y + e1.y + e2.y}, Pt{o.x + e2.x, o.y + e2.y}};
    }
    float Area() const { return W() * H(); }
};

Frame FrameOf(CEntity* owner, const hgeQuad& q, bool window) {
    return {owner, {q.v[0].x, q.v[0].y}, {q.v[1].x - q.v[0].x, q.v[1].y - q.v[0].y},
            {q.v[3].x - q.v[0].x, q.v[3].y - q.v[0].y}, window};
}

// Separating axis test of two parallelograms; true when they share area
// (touching edges do not count).
bool Overlap(const Frame& a, const Frame& b) {
    for (const Frame* f : {&a, &b})
        for (Pt axis : {Pt{-f->e1.y, f->e1.x}, Pt{-f->e2.y, f->e2.x}}) {
            float amin = 1e9f, amax = -1e9f, bmin = 1e9f, bmax = -1e9f;
            for (Pt p : a.Corners()) {
                const float d = p.x * axis.x + p.y * axis.y;
                amin = std::min(amin, d);
                amax = std::max(amax, d);
            }
            for (Pt p : b.Corners()) {
                const float d = p.x * axis.x + p.y * axis.y;
                bmin = std::min(bmin, d);
                bmax = std::max(bmax, d);
            }
            if (amax <= bmin + 0.5f || bmax <= amin + 0.5f) return false;
        }
    return true;
}

// One line of text as drawn: its owner, colour and the corners of its ink.
struct Text {
    CEntity* owner;
    DWORD colour;
    HTEXTURE font;
    std::vector<Pt> ink;
    // The ink of the letters that stand on the line, without those hanging
    // below it (an underscore, a comma, g, j, p, q, y): a reader centres a name
    // by the letters' bodies.
    std::vector<Pt> bodyInk, hangingInk;
    float lastX = -1e9f;
    Pt Min() const {
        Pt m{1e9f, 1e9f};
        for (Pt p : ink) m = {std::min(m.x, p.x), std::min(m.y, p.y)};
        return m;
    }
    Pt Max() const {
        Pt m{-1e9f, -1e9f};
        for (Pt p : ink) m = {std::max(m.x, p.x), std::max(m.y, p.y)};
        return m;
    }
    Pt Centre() const { return {(Min().x + Max().x) / 2, (Min().y + Max().y) / 2}; }
    float BodyMiddleY() const {
        if (bodyInk.empty()) return Centre().y;
        float y0 = 1e9f, y1 = -1e9f;
        for (Pt p : bodyInk) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return (y0 + y1) / 2;
    }
};

// A baked font picture: its alpha, to find each letter's ink.
struct FontPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> alpha, dark;  // dark: opaque and dark (the rim)
    bool Load(const std::string& file) {
        int n = 0;
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!px) return false;
        alpha.resize(static_cast<size_t>(w) * h);
        dark.resize(alpha.size());
        for (size_t i = 0; i < alpha.size(); ++i) {
            alpha[i] = px[i * 4 + 3];
            const int lum = (px[i * 4] * 3 + px[i * 4 + 1] * 6 + px[i * 4 + 2]) / 10;
            dark[i] = alpha[i] > 128 && lum < 90;
        }
        stbi_image_free(px);
        return true;
    }
    // The opaque part of the cell [x0, x1) x [y0, y1); false when empty.
    bool Ink(int x0, int y0, int x1, int y1, int& ix0, int& iy0, int& ix1, int& iy1) const {
        ix0 = iy0 = 1 << 30;
        ix1 = iy1 = -1;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                if (alpha[static_cast<size_t>(y) * w + x] > 100) {
                    ix0 = std::min(ix0, x);
                    iy0 = std::min(iy0, y);
                    ix1 = std::max(ix1, x + 1);
                    iy1 = std::max(iy1, y + 1);
                }
        return ix1 >= 0;
    }
    // Share of the ink that is a dark rim.
    float DarkShare() const {
        size_t ink = 0, rim = 0;
        for (size_t i = 0; i < alpha.size(); ++i) {
            ink += alpha[i] > 128;
            rim += dark[i];
        }
        return ink ? static_cast<float>(rim) / static_cast<float>(ink) : 0.0f;
    }
};

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_unique<Stage>(false);
        ASSERT_TRUE(stage->ok);
        HGE* hge = stage->app->hge;
        // Each font's texture and its baked picture.
        for (const char* name : {"Doriv_0", "Zombi_1", "Small", "History"}) {
            CBitmapFont* f = GetFontRegistry()->GetFont(name);
            ASSERT_NE(f, nullptr) << name;
            std::string stem = name;
            std::transform(stem.begin(), stem.end(), stem.begin(), ::tolower);
            AddFont(hge, f->GetLetter('A')->GetTexture(), "data/Font/" + stem + ".png");
            AddHangingLetters(f->GetLetter('A')->GetTexture(), [f](char c) { return f->GetLetter(c); });
        }
        hgeFont* main = stage->app->resources->GetFont("Main");
        ASSERT_NE(main, nullptr);
        AddFont(hge, main->GetSprite('A')->GetTexture(), "data/Font/main.png");
        AddHangingLetters(main->GetSprite('A')->GetTexture(), [main](char c) { return main->GetSprite(c); });
        // The window picture, as a sprite (the new-profile screen's frames)
        // or as a whole texture (the dialogs' windows).
        if (hgeSprite* w = stage->app->resources->GetSprite("WindowOptimal")) windowTextures.push_back(w->GetTexture());
        windowTextures.push_back(stage->app->resources->GetTexture("WindowOptimal"));
    }

    // The texture cells of the letters that hang below the line.
    void AddHangingLetters(HTEXTURE tex, const std::function<hgeSprite*(char)>& letter) {
        for (char c : std::string("_,gjpqy"))
            if (hgeSprite* sprite = letter(c)) {
                float x, y, w, h;
                sprite->GetTextureRect(&x, &y, &w, &h);
                hanging.insert({tex, std::lround(x), std::lround(y)});
            }
    }

    void AddFont(HGE* hge, HTEXTURE tex, const std::string& file) {
        FontPicture& p = fonts[tex];
        ASSERT_TRUE(p.Load(file)) << file;
        // Texel coordinates are relative to the texture the engine made.
        texW[tex] = static_cast<float>(hge->Texture_GetWidth(tex, false));
        texH[tex] = static_cast<float>(hge->Texture_GetHeight(tex, false));
    }

    // The menu's backdrop and totem places, and the puzzle's pieces (they
    // lie scattered anywhere, under Skip too): pictures behind the texts, not
    // frames that texts stand on.
    static bool Decor(CEntity* e) {
        for (; e; e = e->parent)
            if (dynamic_cast<CMenuBGScreen*>(e) || dynamic_cast<CTotemMenuEntity*>(e) ||
                dynamic_cast<CPuzzleEntity*>(e))
                return true;
        return false;
    }

    static CEntity* Root(CEntity* e) {
        while (e->parent) e = e->parent;
        return e;
    }

    // Draws every live entity on its own and sorts its quads into frames
    // and lines of text.
    void Measure() {
        problems.clear();
        frames.clear();
        texts.clear();
        buttons.clear();
        CEntityManager* m = stage->Manager();
        m->SortRenderList();
        HGE* hge = stage->app->hge;
        for (CEntity* e : m->renderList) {
            if (!e->IsAlive()) continue;
            hge_test::ClearDraws();
            hge->Gfx_BeginScene(0);
            e->Render();
            hge->Gfx_EndScene();
            Text* line = nullptr;
            // While clipping is on, only what lies wholly inside the box counts.
            bool clipped = false;
            float clip[4] = {0, 0, 0, 0};
            for (const auto& d : hge_test::Draws()) {
                if (d.kind == hge_test::DrawRecord::Clip) {
                    clipped = d.clip[2] > 0 && d.clip[3] > 0;
                    for (int i = 0; i < 4; ++i) clip[i] = static_cast<float>(d.clip[i]);
                    if (clipped)
                        frames.push_back({e, {clip[0], clip[1]}, {clip[2], 0}, {0, clip[3]}, false, true});
                    line = nullptr;
                    continue;
                }
                if (d.kind != hge_test::DrawRecord::Quad) continue;
                const hgeQuad& q = d.quad;
                if (clipped && !InsideClip(q, clip)) continue;
                auto font = fonts.find(q.tex);
                if (font == fonts.end()) {
                    const bool window =
                        std::count(windowTextures.begin(), windowTextures.end(), q.tex) && dynamic_cast<CSpriteEntity*>(e);
                    frames.push_back(FrameOf(e, q, window));
                    if (dynamic_cast<CMyButtonEntity*>(e)) buttons.push_back(frames.back());
                    line = nullptr;
                    continue;
                }
                // A new line: another owner, font or colour, or a letter
                // left of the last one (the next line of a wrapped text).
                if (!line || line->font != q.tex || line->colour != q.v[0].col || q.v[0].x < line->lastX) {
                    texts.push_back({e, q.v[0].col, q.tex, {}, {}, {}});
                    line = &texts.back();
                }
                line->lastX = q.v[0].x;
                AddInk(*line, font->second, q);
            }
        }
    }

    static bool InsideClip(const hgeQuad& q, const float* clip) {
        for (const auto& v : q.v)
            if (v.x < clip[0] || v.x > clip[0] + clip[2] || v.y < clip[1] || v.y > clip[1] + clip[3]) return false;
        return true;
    }

    void AddInk(Text& line, const FontPicture& pic, const hgeQuad& q) {
        const float tw = texW[q.tex], th = texH[q.tex];
        const float u0 = q.v[0].tx * tw, v0 = q.v[0].ty * th, u1 = q.v[2].tx * tw, v1 = q.v[2].ty * th;
        int x0, y0, x1, y1;
        if (!pic.Ink(static_cast<int>(std::lround(std::min(u0, u1))), static_cast<int>(std::lround(std::min(v0, v1))),
                     static_cast<int>(std::lround(std::max(u0, u1))), static_cast<int>(std::lround(std::max(v0, v1))),
                     x0, y0, x1, y1))
            return;
        const Frame cell = FrameOf(nullptr, q, false);
        const bool hangs =
            hanging.count({q.tex, std::lround(std::min(u0, u1)), std::lround(std::min(v0, v1))}) != 0;
        for (float u : {static_cast<float>(x0), static_cast<float>(x1)})
            for (float v : {static_cast<float>(y0), static_cast<float>(y1)}) {
                const float s = (u - u0) / (u1 - u0), t = (v - v0) / (v1 - v0);
                line.ink.push_back({cell.o.x + s * cell.e1.x + t * cell.e2.x, cell.o.y + s * cell.e1.y + t * cell.e2.y});
                (hangs ? line.hangingInk : line.bodyInk).push_back(line.ink.back());
            }
    }

    static std::string Describe(const Text& t) {
        std::ostringstream s;
        s << "text of '" << t.owner->name << "' at (" << t.Min().x << ", " << t.Min().y << ")-(" << t.Max().x << ", "
          << t.Max().y << ")";
        return s.str();
    }
    static std::string Describe(const Frame& f) {
        std::ostringstream s;
        s << "frame of '" << f.owner->name << "' at (" << f.o.x << ", " << f.o.y << ") " << f.W() << " x " << f.H();
        return s.str();
    }

    // The margin a text keeps from the edge of its frame: a tenth of the
    // frame's smaller side, at least 4 and at most 16 pixels.
    static float Margin(const Frame& f) { return std::clamp(0.1f * std::min(f.W(), f.H()), 4.0f, 16.0f); }

    // The largest window picture of the entity's screen, or null.
    const Frame* WindowOf(CEntity* e) const {
        const Frame* window = nullptr;
        for (const Frame& f : frames)
            if (f.window && Root(f.owner) == Root(e) && (!window || f.Area() > window->Area())) window = &f;
        return window;
    }

    void CheckTextsInFrames() {
        const Frame screen{nullptr, {0, 0}, {800, 0}, {0, 600}, true};
        for (const Text& t : texts) {
            if (t.ink.empty()) continue;
            // The smallest frame of the same screen under the text's middle.
            const Frame* home = nullptr;
            for (const Frame& f : frames)
                if (Root(f.owner) == Root(t.owner) && !Decor(f.owner) && f.Contains(t.Centre()) &&
                    (!home || f.Area() < home->Area()))
                    home = &f;
            // None: the window of its screen, if it has one, else the screen.
            if (!home) home = WindowOf(t.owner);
            const Frame& frame = home ? *home : screen;
            const float margin = home ? Margin(frame) : 4.0f;
            auto inside = [&](Pt p, float keep) {
                if (!frame.clip) return frame.Contains(p, keep);
                const Pt l = frame.Local(p);
                return l.x >= 4.0f && l.x <= frame.W() - 4.0f && l.y >= 0.0f && l.y <= frame.H();
            };
            // A letter hanging below the line (an underscore under a name in
            // a list row) may come nearer the edge, but stays inside.
            std::vector<std::pair<Pt, float>> points;
            for (Pt p : t.bodyInk) points.push_back({p, margin});
            for (Pt p : t.hangingInk) points.push_back({p, std::min(margin, 1.0f)});
            for (const auto& [p, keep] : points)
                if (!inside(p, keep)) {
                    problems.push_back(Describe(t) + " leaves the " + (home ? Describe(frame) : "screen") +
                                       " or comes within " + std::to_string(margin) + " px of its edge");
                    break;
                }
        }
    }

    void CheckButtons() {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Frame& b = buttons[i];
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (Root(buttons[j].owner) == Root(b.owner) && Overlap(b, buttons[j]))
                    problems.push_back(Describe(b) + " overlaps the " + Describe(buttons[j]));
            // Inside the window picture of its screen, or the screen.
            const Frame* window = WindowOf(b.owner);
            const Frame screen{nullptr, {0, 0}, {800, 0}, {0, 600}, true};
            const Frame& outer = window ? *window : screen;
            for (Pt p : b.Corners())
                if (!outer.Contains(p, 0)) {
                    problems.push_back(Describe(b) + " is not inside " + (window ? Describe(outer) : "the screen"));
                    break;
                }
        }
    }

    // The selected row's name in the middle of the selection bar, judged by
    // the letters standing on the line; the other names drawn in a font whose
    // letters carry a dark rim (readable on the light window).
    void CheckLists() {
        for (const Text& t : texts) {
            if (!dynamic_cast<CListboxEntity*>(t.owner)) continue;
            if (fonts[t.font].DarkShare() < 0.3f) problems.push_back(Describe(t) + ": letters without a dark rim");
            const Pt middle{t.Centre().x, t.BodyMiddleY()};
            for (const Frame& f : frames)
                if (f.owner == t.owner && f.Contains(middle) && std::fabs(f.Local(middle).y - f.H() / 2) > 2.0f)
                    problems.push_back(Describe(t) + " is not in the middle of the " + Describe(f));
        }
    }

    std::unique_ptr<Stage> stage;
    std::map<HTEXTURE, FontPicture> fonts;
    std::set<std::tuple<HTEXTURE, long, long>> hanging;
    std::map<HTEXTURE, float> texW, texH;
    std::vector<HTEXTURE> windowTextures;
    std::vector<Frame> frames, buttons;
    std::vector<Text> texts;
    std::vector<std::string> problems;
};

TEST_F(ScreenFitTest, TextsInsideTheirFramesButtonsApartAndInsideTheirWindows) {
    for (const Screen& screen : BuiltScreens()) {
        SCOPED_TRACE(screen.name);
        stage->Clear();
        screen.build(*stage);
        stage->Settle();
        Measure();
        EXPECT_FALSE(frames.empty());
        CheckTextsInFrames();
        CheckButtons();
        CheckLists();
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

TEST_F(ScreenFitTest, FindsATextOutOfItsFrameOverlappingButtonsAndAButtonOutOfItsWindow) {
    // The exit question with its picture squashed (text and buttons now
    // stick out) and its answers pushed onto each other.
    stage->Profiles({"KAI"});
    auto* q = new CQuestionScreen("Q_EXIT", nullptr);
    q->SetText("Q_QUIT");
    stage->Add(q, 1024.0f);
    stage->Settle();
    q->windowSprite->SetScaleY(0.3f);
    q->noButton->SetPosition(-60, 85);
    stage->Frame(0.0f);
    Measure();
    CheckTextsInFrames();
    CheckButtons();
    auto found = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(found("text of 'Q_EXIT' at")) << "text outside the window";
    EXPECT_TRUE(found("frame of 'YES' at")) << "overlap";
    EXPECT_TRUE(found("overlaps the frame of 'NO'"));
    EXPECT_TRUE(found("is not inside frame of"));
}

}  // namespace
