// Every built screen, drawn headless with the game's real art and fonts:
// texts must lie inside the frame they stand on with a margin, buttons must
// not overlap and must stay inside their window and on the screen, list names
// must sit in the middle of their row. What a player stops to read (hint
// panels, mini-game rules and start labels, story slides) must also stand out
// from its ground, keep clear of buttons and of its parchment's rim, and lie
// over no other picture; so must what the island's panels show (the bar, the
// member's windows, an object's panel), nearer their slots' and plates'
// edges. A line a screen writes in its own Render on a light ground reads by
// its letters' fill. The overview map's island stays inside its frame.
// Text is measured by its ink (the letters' opaque pixels in the baked font
// pictures), frames by the quads actually drawn, colours by the texels.
#include "ScreenStage.h"
#include "support/ReaderContrast.h"

#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CTwigEntity.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/gui/CCheckBoxEntity.h"
#include "frontend/CMenuBGScreen.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/info/CStatusObjectEntity.h"
#include "hud/tools/CToolsScreen.h"
#include "minigames/match3/CTextMatch3Entity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "hud/info/ObjectPanelTable.h"
#include "hud/member/CInfoHumanScreen.h"
#include "hud/member/CInfoMainHumanScreen.h"
#include "hud/member/CRenameHumanScreen.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "hud/story/CHintGlobalScreen.h"
#include "world/FastHintChain.h"
#include "tribe/SelectedMemberHints.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CBuildTask.h"
#include "hud/tasks/CTask.h"
#include "minigames/gomoku/CWinGomokuScreen.h"
#include "framework/gui/CBestTextEntity.h"
#include "hud/tasks/CPanelTaskEntity.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "frontend/CTotemMenuEntity.h"
#include "hud/map/CMapScreen.h"
#include "hud/map/MapGeometry.h"
#include "hud/story/CHistoryScreen.h"
#include "minigames/kit/CHintMiniGameScreen.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "editor/CMapListScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CQuestionContScreen.h"
#include "framework/gui/CQuestionScreen.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "editor/CMapEditorScreen.h"
#include "minigames/sprout/CButterfly.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "framework/gui/CSliderEntity.h"
#include "frontend/MiniGameButtons.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "tribe/CProgressBuildEntity.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "objects/CButtonBuildEntity.h"
#include "objects/CGrassEntity.h"
#include "app/SLevelProgress.h"
#include "minigames/sprout/CFlowerIcon.h"
#include "minigames/bricks/CBrickMapIcon.h"
#include "minigames/bricks/CTheGameScreenBrick.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CMiniGameMapIcon.h"
#include "minigames/match3/CStoneEntity.h"
#include "minigames/match3/Match3LevelReading.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/compare/CBttnCompare.h"
#include "minigames/compare/CompareSpots.h"
#include "framework/gui/LookupText.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

using namespace screen_stage;

struct Pt {
    float x, y;
};

// An upright box on the screen; empty while x1 < x0.
struct Box {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    void Add(Pt p) {
        if (Empty()) {
            *this = {p.x, p.y, p.x, p.y};
            return;
        }
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The shared part; empty when they share less than a pixel each way.
    Box Common(const Box& o) const {
        Box c{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (c.x1 - c.x0 < 1.0f || c.y1 - c.y0 < 1.0f) return Box{};
        return c;
    }
    bool Contains(const Box& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
};

// A drawn quad as a parallelogram: corner, the two edges from it.
struct Frame {
    CEntity* owner;
    Pt o, e1, e2;
    bool window;  // a dialog's or screen's window picture
    bool clip = false;  // a clipping box: texts may run out of it at the top and bottom
    int seq = 0;        // drawing order over the whole screen
    bool solid = false;  // drawn without translucency
    bool glow = false;   // added to what lies below (particles, sparkles): hides nothing
    HTEXTURE tex = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texels at the first and third corner
    DWORD col = 0xFFFFFFFF;  // the first corner's colour, which tints the texels
    bool colourAdd = false;  // the colour is added to the texels, not multiplied
    // The box round its opaque texels, on the screen; empty when none.
    Box ink{};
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
        // Most points asked about lie well outside the box round the corners
        // (grown by what a negative margin adds along both edges, and a pixel
        // for rounding), where the exact test below says no as well, only
        // slower: the fit tests ask for every frame at every sampled point.
        const float reach = (margin < 0 ? -2 * margin : 0) + 1;
        float left = o.x, right = o.x, top = o.y, bottom = o.y;
        (e1.x < 0 ? left : right) += e1.x;
        (e2.x < 0 ? left : right) += e2.x;
        (e1.y < 0 ? top : bottom) += e1.y;
        (e2.y < 0 ? top : bottom) += e2.y;
        if (p.x < left - reach || p.x > right + reach || p.y < top - reach || p.y > bottom + reach) return false;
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

// Separating axis test of two parallelograms; true when they share more
// than a sliver.
bool Overlap(const Frame& a, const Frame& b) {
    for (const Frame* f : {&a, &b})
        for (Pt axis : {Pt{-f->e1.y / f->W(), f->e1.x / f->W()}, Pt{-f->e2.y / f->H(), f->e2.x / f->H()}}) {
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
            // Touching, or a hovered button grown by a pixel or two.
            if (amax <= bmin + 2.0f || bmax <= amin + 2.0f) return false;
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
    float lastX = -1e9f, lastY = 0, lastRight = 0;
    int firstSeq = 0, lastSeq = 0;
    Box InkBox() const {
        Box b;
        for (Pt p : ink) b.Add(p);
        return b;
    }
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

using Rgb = ReaderRgb;

// A baked font picture: its alpha, to find each letter's ink, and the
// colours of the letters' fill and of the rim round it.
struct FontPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> alpha;
    std::vector<unsigned char> filled;  // opaque and of the fill's kind
    Rgb fill, rim;
    // A rim of two pixels or more outlines the letters on any ground; one
    // pixel, soft at its edge, does not.
    bool thickRim = false;
    bool Load(const std::string& file) {
        int n = 0;
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!px) return false;
        alpha.resize(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = px[i * 4 + 3];
        FindFillAndRim(px);
        stbi_image_free(px);
        return true;
    }
    // The letters' opaque texels fall into a light and a dark kind; the fill
    // lies deeper inside the letters than the rim round it (the steps to the
    // nearest clear texel, counted by a wave from every clear texel).
    void FindFillAndRim(const unsigned char* px) {
        const size_t count = alpha.size();
        std::vector<int> depth(count, -1);
        std::vector<size_t> wave;
        for (size_t i = 0; i < count; ++i)
            if (alpha[i] <= 128) depth[i] = 0, wave.push_back(i);
        for (size_t head = 0; head < wave.size(); ++head) {
            const int x = static_cast<int>(wave[head] % w), y = static_cast<int>(wave[head] / w);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h) continue;
                    const size_t j = static_cast<size_t>(y + dy) * w + (x + dx);
                    if (depth[j] < 0) depth[j] = depth[wave[head]] + 1, wave.push_back(j);
                }
        }
        double sum[2][3] = {}, depthSum[2] = {};
        long texels[2] = {};
        for (size_t i = 0; i < count; ++i) {
            if (depth[i] <= 0) continue;
            const int lum = (px[i * 4] * 3 + px[i * 4 + 1] * 6 + px[i * 4 + 2]) / 10;
            const int kind = lum < 128;
            for (int c = 0; c < 3; ++c) sum[kind][c] += px[i * 4 + c] / 255.0;
            depthSum[kind] += depth[i];
            ++texels[kind];
        }
        auto mean = [&](int kind) {
            const double n = std::max(1L, texels[kind]);
            return Rgb{static_cast<float>(sum[kind][0] / n), static_cast<float>(sum[kind][1] / n),
                       static_cast<float>(sum[kind][2] / n)};
        };
        const double lightDepth = depthSum[0] / std::max(1L, texels[0]), darkDepth = depthSum[1] / std::max(1L, texels[1]);
        const int fillKind = lightDepth >= darkDepth ? 0 : 1;
        fill = mean(fillKind);
        rim = mean(1 - fillKind);
        thickRim = std::min(lightDepth, darkDepth) >= 1.3;
        filled.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const int lum = (px[i * 4] * 3 + px[i * 4 + 1] * 6 + px[i * 4 + 2]) / 10;
            filled[i] = alpha[i] > 128 && (lum < 128) == (fillKind == 1);
        }
    }
    // The insides of a letter's cell [x, x + cw) x [y, y + ch) that its fill
    // closes round (the eye of e, the bowls of a and g): texels the letter's
    // fill parts from the cell's edge. Counts them, and those of them clear
    // or under the rim.
    void AddInsides(int x, int y, int cw, int ch) {
        if (cw <= 0 || ch <= 0 || x < 0 || y < 0 || x + cw > w || y + ch > h) return;
        std::vector<char> reached(static_cast<size_t>(cw) * ch, 0);
        std::vector<std::pair<int, int>> wave;
        auto at = [&](int cx, int cy) { return static_cast<size_t>(y + cy) * w + (x + cx); };
        auto reach = [&](int cx, int cy) {
            if (cx < 0 || cy < 0 || cx >= cw || cy >= ch) return;
            char& r = reached[static_cast<size_t>(cy) * cw + cx];
            if (r || filled[at(cx, cy)]) return;
            r = 1;
            wave.push_back({cx, cy});
        };
        for (int cx = 0; cx < cw; ++cx) reach(cx, 0), reach(cx, ch - 1);
        for (int cy = 0; cy < ch; ++cy) reach(0, cy), reach(cw - 1, cy);
        for (size_t head = 0; head < wave.size(); ++head) {
            const auto [cx, cy] = wave[head];
            reach(cx + 1, cy), reach(cx - 1, cy), reach(cx, cy + 1), reach(cx, cy - 1);
        }
        for (int cy = 0; cy < ch; ++cy)
            for (int cx = 0; cx < cw; ++cx) {
                if (reached[static_cast<size_t>(cy) * cw + cx] || filled[at(cx, cy)]) continue;
                ++insides.texels;
                (alpha[at(cx, cy)] <= 128 ? insides.clear : insides.rim) += 1;
            }
    }
    struct Insides {
        long texels = 0, clear = 0, rim = 0;
    } insides;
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
};

class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_unique<Stage>(false);
        ASSERT_TRUE(stage->ok);
        HGE* hge = stage->app->hge;
        // Each font's texture and its baked picture.
        const std::pair<const char*, const char*> registered[] = {
            {"Doriv_0", "doriv_0"}, {"Zombi_1", "zombi_1"}, {"Small", "small"}, {"History", "history"}};
        for (const auto& [name, stem] : registered) {
            CBitmapFont* f = GetFontRegistry()->GetFont(name);
            ASSERT_NE(f, nullptr) << name;
            const HTEXTURE tex = f->GetLetter('A')->GetTexture();
            AddFont(hge, tex, std::string("data/Font/") + stem + ".png");
            AddHangingLetters(tex, [f](char c) { return f->GetLetter(c); });
            AddLetterInsides(tex, [f](char c) { return f->GetLetter(c); });
        }
        if (hgeFont* f = stage->app->resources->GetFont("Main")) {
            const HTEXTURE tex = f->GetSprite('A')->GetTexture();
            AddFont(hge, tex, "data/Font/main.png");
            AddHangingLetters(tex, [f](char c) { return f->GetSprite(c); });
            AddLetterInsides(tex, [f](char c) { return f->GetSprite(c); });
        } else {
            ADD_FAILURE() << "no font Main";
        }
        // The window picture, as a sprite (the new-profile screen's frames)
        // or as a whole texture (the dialogs' windows).
        if (hgeSprite* w = stage->app->resources->GetSprite("WindowOptimal")) windowTextures.push_back(w->GetTexture());
        windowTextures.push_back(stage->app->resources->GetTexture("WindowOptimal"));
        // The plate with one dark rim that most buttons are drawn from.
        if (hgeSprite* plate = stage->app->resources->GetSprite("ButtonWhite")) plateTexture = plate->GetTexture();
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

    // The insides of e, a and g, where a rim as dark as the letters shows first.
    void AddLetterInsides(HTEXTURE tex, const std::function<hgeSprite*(char)>& letter) {
        for (char c : std::string("eag"))
            if (hgeSprite* sprite = letter(c)) {
                float x, y, w, h;
                sprite->GetTextureRect(&x, &y, &w, &h);
                fonts[tex].AddInsides(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                      static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
            }
    }

    void AddFont(HGE* hge, HTEXTURE tex, const std::string& file) {
        // Each font's picture is read and worked out once for all the tests
        // of the program: every test started with the same few.
        static std::map<std::string, FontPicture> loaded;
        auto known = loaded.find(file);
        if (known == loaded.end()) {
            FontPicture p;
            ASSERT_TRUE(p.Load(file)) << file;
            known = loaded.emplace(file, std::move(p)).first;
        }
        fonts[tex] = known->second;
        // Texel coordinates are relative to the texture the engine made.
        texW[tex] = static_cast<float>(hge->Texture_GetWidth(tex, false));
        texH[tex] = static_cast<float>(hge->Texture_GetHeight(tex, false));
    }

    // The menu's backdrop and totem places, the swaying twigs (round the
    // signpost and the help book), the puzzle's pieces (they lie scattered
    // anywhere, under Skip too) and the sprout's butterflies (they fly
    // anywhere): pictures behind the texts, not frames that texts stand on.
    static bool Decor(CEntity* e) {
        for (; e; e = e->parent)
            if (dynamic_cast<CMenuBGScreen*>(e) || dynamic_cast<CTotemMenuEntity*>(e) ||
                dynamic_cast<CPuzzleEntity*>(e) || dynamic_cast<CTwigEntity*>(e) || dynamic_cast<CButterfly*>(e))
                return true;
        return false;
    }

    // The island itself: its objects and members are no frames for the
    // texts of the bar and windows over it.
    static bool OnTheIsland(CEntity* e) {
        for (; e; e = e->parent)
            if (dynamic_cast<CTerrainEntity*>(e)) return true;
        return false;
    }

    // A hint panel's parchment: 300 px wide round a text box of 280, so its
    // lines may come within 10 px of its sides.
    static bool IsHintParchment(const Frame& f) {
        auto* hint = f.owner ? dynamic_cast<CHintGlobalScreen*>(f.owner->parent) : nullptr;
        return hint && f.owner == hint->background;
    }

    // A hint's arrow lies under its parchment: no frame for the hint's text.
    static bool IsHintPointer(CEntity* e) {
        auto* hint = e && e->parent ? dynamic_cast<CHintGlobalScreen*>(Root(e)) : nullptr;
        return hint && e == hint->pointer;
    }

    // What a player stops to read: a hint panel, a mini-game's rules, a
    // story slide.
    static bool OnReadingScreen(CEntity* e) {
        for (; e; e = e->parent)
            if (dynamic_cast<CHintGlobalScreen*>(e) || dynamic_cast<CHintMiniGameScreen*>(e) ||
                dynamic_cast<CStartHintMiniGameScreen*>(e) || dynamic_cast<CHistoryScreen*>(e))
                return true;
        return false;
    }

    // What a player reads on the island all the time: the bar (its counts
    // and the status line), the member's needs and details windows, an
    // object's panel.
    static bool OnIslandPanel(CEntity* e) {
        for (; e; e = e->parent)
            if (dynamic_cast<CPanelScreen*>(e) || dynamic_cast<CInfoHumanScreen*>(e) ||
                dynamic_cast<CInfoMainHumanScreen*>(e) || dynamic_cast<CStatusObjectEntity*>(e))
                return true;
        return false;
    }

    static bool Read(CEntity* e) { return OnReadingScreen(e) || OnIslandPanel(e); }

    // Draws every live entity on its own and sorts its quads into frames
    // and lines of text.
    void Measure() {
        problems.clear();
        // A texture handle freed with its screen may name another picture on the next.
        texels.ForgetHandles();
        frames.clear();
        texts.clear();
        buttons.clear();
        HGE* hge = stage->app->hge;
        int seq = 0;
        CEntity* owner = nullptr;
        Text* line = nullptr;
        bool scrollBox = false;
        const auto clip = [&](CEntity* e, const float* box) {
            scrollBox = box[2] > 0 && box[3] > 0;
            if (scrollBox) frames.push_back({e, {box[0], box[1]}, {box[2], 0}, {0, box[3]}, false, true});
            line = nullptr;
        };
        DrawEachAlone(*stage, [&](CEntity* e, const hgeQuad& q) {
            // Each entity's letters start a line of their own.
            if (e != owner) owner = e, line = nullptr;
            ++seq;
            auto font = fonts.find(q.tex);
            // Letters fading in or out at a scroll box's edge are passing
            // by, not there to be read.
            if (font != fonts.end() && scrollBox && !Solid(q)) {
                line = nullptr;
                return;
            }
            if (font == fonts.end()) {
                const bool window =
                    std::count(windowTextures.begin(), windowTextures.end(), q.tex) && dynamic_cast<CSpriteEntity*>(e);
                frames.push_back(FrameOf(e, q, window));
                Frame& f = frames.back();
                f.seq = seq;
                f.solid = Solid(q);
                f.ink = OpaqueBox(q);
                f.glow = (q.blend & BLEND_ALPHABLEND) == 0;
                f.tex = q.tex;
                f.col = q.v[0].col;
                f.colourAdd = (q.blend & BLEND_COLORADD) != 0;
                if (q.tex) {
                    const float tw = static_cast<float>(hge->Texture_GetWidth(q.tex, false));
                    const float th = static_cast<float>(hge->Texture_GetHeight(q.tex, false));
                    f.u0 = q.v[0].tx * tw, f.v0 = q.v[0].ty * th, f.u1 = q.v[2].tx * tw, f.v1 = q.v[2].ty * th;
                }
                if (dynamic_cast<CMyButtonEntity*>(e)) buttons.push_back(f);
                line = nullptr;
                return;
            }
            // A new line: another owner, font or colour, a letter left of
            // the last one (the next line of a wrapped text), on another
            // baseline, or well right of the last (the next number of a row).
            const float letterW = q.v[1].x - q.v[0].x;
            if (!line || line->font != q.tex || line->colour != q.v[0].col || q.v[0].x < line->lastX ||
                (std::fabs(q.v[1].y - q.v[0].y) < 0.5f && std::fabs(q.v[0].y - line->lastY) > 1.0f) ||
                q.v[0].x > line->lastRight + letterW) {
                texts.push_back({e, q.v[0].col, q.tex, {}, {}, {}});
                line = &texts.back();
                line->firstSeq = seq;
            }
            line->lastSeq = seq;
            line->lastX = q.v[0].x;
            line->lastY = q.v[0].y;
            line->lastRight = q.v[1].x;
            AddInk(*line, font->second, q);
        }, clip);
    }

    // The screen box round the opaque texels of a drawn quad: the whole quad
    // without a texture, empty when nothing of it is opaque.
    Box OpaqueBox(const hgeQuad& q) {
        Box box;
        const Frame f = FrameOf(nullptr, q, false);
        if (!q.tex) {
            for (Pt p : f.Corners()) box.Add(p);
            return box;
        }
        HGE* hge = stage->app->hge;
        const float tw = static_cast<float>(hge->Texture_GetWidth(q.tex, false));
        const float th = static_cast<float>(hge->Texture_GetHeight(q.tex, false));
        const float u0 = q.v[0].tx * tw, v0 = q.v[0].ty * th, u1 = q.v[2].tx * tw, v1 = q.v[2].ty * th;
        if (std::fabs(u1 - u0) < 0.5f || std::fabs(v1 - v0) < 0.5f) return box;
        const auto key = std::make_tuple(q.tex, std::lround(std::min(u0, u1)), std::lround(std::min(v0, v1)),
                                         std::lround(std::max(u0, u1)), std::lround(std::max(v0, v1)));
        auto cached = opaque.find(key);
        if (cached == opaque.end()) {
            const TexelCache::Texels& alpha = texels.Of(q.tex);
            std::array<int, 4> found{1 << 30, 1 << 30, -1, -1};
            if (alpha.w == 0) {
                found = {static_cast<int>(std::get<1>(key)), static_cast<int>(std::get<2>(key)),
                         static_cast<int>(std::get<3>(key)), static_cast<int>(std::get<4>(key))};
            } else {
                alpha.OpaqueBox(std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key), found);
            }
            cached = opaque.emplace(key, found).first;
        }
        const std::array<int, 4>& t = cached->second;
        if (t[2] < 0) return box;
        for (float u : {static_cast<float>(t[0]), static_cast<float>(t[2])})
            for (float v : {static_cast<float>(t[1]), static_cast<float>(t[3])}) {
                const float a = (u - u0) / (u1 - u0), b = (v - v0) / (v1 - v0);
                box.Add({f.o.x + a * f.e1.x + b * f.e2.x, f.o.y + a * f.e1.y + b * f.e2.y});
            }
        return box;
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
        s << "frame of '" << f.owner->name << "' (" << typeid(*f.owner).name() << ") at (" << f.o.x << ", " << f.o.y << ") " << f.W() << " x " << f.H();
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

    // The frame a text stands on: the smallest frame of the same screen
    // under the text's middle, else the window of its screen; null for none.
    const Frame* HomeOf(const Text& t) const {
        const Frame* home = nullptr;
        auto hidden = [&](const Frame& f) {
            // Under a larger picture drawn after it (the status line under the bar).
            return std::any_of(frames.begin(), frames.end(), [&](const Frame& g) {
                return g.seq > f.seq && g.seq < t.firstSeq && g.solid && !g.glow && g.Area() > f.Area() &&
                       Root(g.owner) == Root(t.owner) && g.Contains(t.Centre());
            });
        };
        for (const Frame& f : frames)
            if (Root(f.owner) == Root(t.owner) && !Decor(f.owner) && !OnTheIsland(f.owner) && f.seq < t.firstSeq &&
                !IsHintPointer(f.owner) && f.Contains(t.Centre()) && (!home || f.Area() < home->Area()) && !hidden(f))
                home = &f;
        return home ? home : WindowOf(t.owner);
    }

    void CheckTextsInFrames() {
        const Frame screen{nullptr, {0, 0}, {800, 0}, {0, 600}, true};
        for (const Text& t : texts) {
            if (t.ink.empty()) continue;
            // The map's title stands on the plate painted into its window's
            // top rim, x 300 to 500 and y 2 to 36: it keeps inside that plate.
            if (dynamic_cast<CMapScreen*>(t.owner) && t.Centre().y < 40.0f) {
                const Box b = t.InkBox();
                if (b.x0 < 300.0f || b.x1 > 500.0f || b.y0 < 2.0f || b.y1 > 36.0f)
                    problems.push_back(Describe(t) + " leaves the map's title plate");
                continue;
            }
            const Frame* home = HomeOf(t);
            const Frame& frame = home ? *home : screen;
            // The bricks screen's level line stands 14 px above the screen's
            // lower edge, where the screen draws it.
            const bool bricksLevel = dynamic_cast<CBricksScreen*>(t.owner) && t.Centre().y > 550.0f;
            const float margin = !home                   ? 4.0f
                                 : IsHintParchment(frame) ? 6.0f
                                 : bricksLevel            ? 8.0f
                                                          : Margin(frame);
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

    // Two buttons by their painted parts, as the window check below takes
    // them: a button's picture may have clear edges that reach over its
    // neighbour's.
    static bool PaintedPartsMeet(const Frame& a, const Frame& b) {
        if (a.ink.Empty() || b.ink.Empty()) return Overlap(a, b);
        return !a.ink.Common(b.ink).Empty();
    }

    void CheckButtons() {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Frame& b = buttons[i];
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (buttons[j].owner != b.owner && Root(buttons[j].owner) == Root(b.owner) && PaintedPartsMeet(b, buttons[j]))
                    problems.push_back(Describe(b) + " overlaps the " + Describe(buttons[j]));
            // Inside the window picture of its screen, or the screen.
            const Frame* window = WindowOf(b.owner);
            const Frame screen{nullptr, {0, 0}, {800, 0}, {0, 600}, true};
            const Frame& outer = window ? *window : screen;
            // By its painted part: a button's picture may have clear edges.
            const Box ink = b.ink.Empty() ? Box{} : b.ink;
            for (Pt p : {Pt{ink.x0, ink.y0}, Pt{ink.x1, ink.y0}, Pt{ink.x0, ink.y1}, Pt{ink.x1, ink.y1}})
                // Tabs on the screen's edge may run a few pixels past it.
                if (!ink.Empty() && !outer.Contains(p, window ? -0.5f : -8.0f)) {
                    problems.push_back(Describe(b) + " is not inside " + (window ? Describe(outer) : "the screen"));
                    break;
                }
        }
    }

    // The selected row's name in the middle of the selection bar, judged by
    // the letters standing on the line (the names read on the light window
    // by their fill, as every text on a light ground).
    void CheckLists() {
        for (const Text& t : texts) {
            if (!dynamic_cast<CListboxEntity*>(t.owner)) continue;
            const Pt middle{t.Centre().x, t.BodyMiddleY()};
            for (const Frame& f : frames)
                if (f.owner == t.owner && f.Contains(middle) && std::fabs(f.Local(middle).y - f.H() / 2) > 2.0f)
                    problems.push_back(Describe(t) + " is not in the middle of the " + Describe(f));
        }
    }

    // Nothing drawn later hides a text: no picture of its own screen, and
    // nothing at all over a hint panel's text (the island's buttons stand
    // above the panels).
    void CheckTextsUncovered() {
        for (const Text& t : texts) {
            const Box box = t.InkBox();
            if (box.Empty()) continue;
            CEntity* root = Root(t.owner);
            for (const Frame& f : frames) {
                if (f.seq <= t.lastSeq || f.clip || f.glow || f.ink.Empty() || OnTheIsland(f.owner)) continue;
                if (Root(f.owner) != root && !dynamic_cast<CHintGlobalScreen*>(root)) continue;
                // A tip shows over the bar only while the mouse rests on it:
                // it may lie over the stock counters it repeats, and the
                // next member's, at its arrow, over the needs window's first
                // label and the name's left end. The menu's twigs sway over
                // its corners as decoration.
                if (dynamic_cast<CPanelDetailEntity*>(f.owner) &&
                    (dynamic_cast<CPanelScreen*>(t.owner) || dynamic_cast<CInfoHumanScreen*>(t.owner)))
                    continue;
                if (dynamic_cast<CTwigEntity*>(f.owner)) continue;
                // The island screen's Destroy stands over the object panel's
                // description, each where its table puts it.
                if (dynamic_cast<CStatusObjectEntity*>(t.owner->parent) && f.owner->name == "DestroyObject") continue;
                // The bar's top edge dips to row 482 over the status line's
                // way (x 250 to 558); Destroy stands over the score while an
                // object's panel is open.
                if (dynamic_cast<CPanelScreen*>(f.owner) && dynamic_cast<CStatusHumanEntity*>(t.owner) &&
                    box.x0 >= 250.0f && box.x1 <= 558.0f && box.y1 <= 482.0f)
                    continue;
                if (dynamic_cast<CPanelScreen*>(t.owner) && f.owner->name == "DestroyObject") continue;
                const Box common = box.Common(f.ink);
                // A few pixels under the bar's top edge are the status line's way.
                if (!common.Empty() && common.x1 - common.x0 > 3.0f && common.y1 - common.y0 > 3.0f) {
                    problems.push_back(Describe(t) + " is covered by the " + Describe(f));
                    break;
                }
            }
        }
    }

    // Every letter's ink of one line is that of the other moved by one shift.
    static bool SameLettersShifted(const Text& a, const Text& b) {
        if (a.ink.size() != b.ink.size() || a.ink.empty()) return false;
        const Pt shift{b.ink[0].x - a.ink[0].x, b.ink[0].y - a.ink[0].y};
        for (size_t k = 0; k < a.ink.size(); ++k)
            if (std::fabs(b.ink[k].x - a.ink[k].x - shift.x) > 1.0f || std::fabs(b.ink[k].y - a.ink[k].y - shift.y) > 1.0f)
                return false;
        return true;
    }

    // Two lines of one screen never share ink.
    void CheckTextsApart() {
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                if (Root(texts[i].owner) != Root(texts[j].owner)) continue;
                // A line drawn twice, a rim or shadow under the letters: the
                // same letters a little apart (not just another line as wide).
                const Box a = texts[i].InkBox(), b = texts[j].InkBox();
                if (std::fabs(a.x0 - b.x0) <= 3 && std::fabs(a.y0 - b.y0) <= 3 && std::fabs(a.x1 - b.x1) <= 3 &&
                    std::fabs(a.y1 - b.y1) <= 3 && SameLettersShifted(texts[i], texts[j]))
                    continue;
                const Box common = a.Common(b);
                // The lower one hidden by a picture drawn between them (a tip over the bar).
                const int lower = std::min(texts[i].lastSeq, texts[j].lastSeq),
                          upper = std::max(texts[i].firstSeq, texts[j].firstSeq);
                const bool hidden = std::any_of(frames.begin(), frames.end(), [&](const Frame& f) {
                    return f.seq > lower && f.seq < upper && f.solid && !f.glow && f.ink.Contains(common);
                });
                if (!hidden && !common.Empty() && common.x1 - common.x0 > 2.0f && common.y1 - common.y0 > 2.0f &&
                    LettersOverlap(texts[i], texts[j]))
                    problems.push_back(Describe(texts[i]) + " overlaps the " + Describe(texts[j]));
            }
    }

    // Some letter of one line shares ink with some letter of the other,
    // judged letter by letter (a descender beside the next line's capitals
    // shares the lines' boxes, not their ink).
    static bool LettersOverlap(const Text& a, const Text& b) {
        auto letter = [](const Text& t, size_t k) {
            Box box;
            for (size_t c = k; c < k + 4 && c < t.ink.size(); ++c) box.Add(t.ink[c]);
            return box;
        };
        for (size_t i = 0; i < a.ink.size(); i += 4)
            for (size_t j = 0; j < b.ink.size(); j += 4) {
                const Box common = letter(a, i).Common(letter(b, j));
                if (!common.Empty() && common.x1 - common.x0 > 2.0f && common.y1 - common.y0 > 2.0f) return true;
            }
        return false;
    }

    // A window's text does not lie over a button of the screen below that
    // still shows through (a translucent band over the island's buttons).
    void CheckTextsOffButtonsBelow() {
        for (const Text& t : texts) {
            const Box box = t.InkBox();
            for (const Frame& b : buttons) {
                if (Root(b.owner) == Root(t.owner) || b.seq >= t.firstSeq) continue;
                const Box common = box.Common(b.ink);
                if (common.Empty()) continue;
                const bool hidden = std::any_of(frames.begin(), frames.end(), [&](const Frame& f) {
                    return f.seq > b.seq && f.seq < t.firstSeq && f.solid && f.ink.Contains(common);
                });
                if (!hidden) problems.push_back(Describe(t) + " lies over the " + Describe(b));
            }
        }
    }

    // The pictures that frame a text's meaning stay whole on the screen: the
    // task window's panel, the victory band's, tips and hint panels (not their
    // pointers, which may point at the screen's edge). The task window's own
    // two side boards stand mostly off the screen. The totem's two hints
    // stand 100 px above the screen's middle, as the fast-hint table has
    // them: their parchment's top leaves the screen, their text does not.
    static bool KeptOnScreen(CEntity* e) {
        if (dynamic_cast<CPanelTaskEntity*>(e) || dynamic_cast<CPanelDetailEntity*>(e)) return true;
        for (CEntity* up = e; up; up = up->parent) {
            if (dynamic_cast<CVictoryTaskScreen*>(up)) return true;
            if (auto* hint = dynamic_cast<CHintGlobalScreen*>(up))
                return e != hint->pointer && hint->hintId != HINT_TOTEM_1_RETURN_TO_GAME &&
                       hint->hintId != HINT_FAST_TOTEM_1;
        }
        return false;
    }
    void CheckPicturesOnScreen() {
        for (const Frame& f : frames) {
            if (f.ink.Empty() || !KeptOnScreen(f.owner)) continue;
            if (f.ink.x0 < -0.5f || f.ink.y0 < -0.5f || f.ink.x1 > 800.5f || f.ink.y1 > 600.5f)
                problems.push_back(Describe(f) + " is cut off at the screen's edge");
        }
    }

    // A picture a screen lays several times side by side (the plates of a
    // window's rows) keeps its copies apart: overlapping, their edges cross
    // the texts standing on them.
    void CheckCopiesApart() {
        for (size_t i = 0; i < frames.size(); ++i)
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const Frame& a = frames[i];
                const Frame& b = frames[j];
                if (!a.tex || a.tex != b.tex || a.owner == b.owner || Root(a.owner) != Root(b.owner) || a.glow ||
                    !dynamic_cast<CSpriteEntity*>(a.owner) || !dynamic_cast<CSpriteEntity*>(b.owner) ||
                    Decor(a.owner) || OnTheIsland(a.owner) || a.ink.Empty() || b.ink.Empty() ||
                    std::fabs(a.W() - b.W()) > 0.5f || std::fabs(a.H() - b.H()) > 0.5f)
                    continue;
                const Box common = a.ink.Common(b.ink);
                if (!common.Empty() && common.x1 - common.x0 > 2.0f && common.y1 - common.y0 > 2.0f)
                    problems.push_back(Describe(a) + " overlaps the " + Describe(b) + ", a copy of the same picture");
            }
    }

    // The screen points of the opaque texels the entity drew last measured.
    std::vector<Pt> OpaqueTexels(CEntity* owner) {
        std::vector<Pt> points;
        for (const Frame& f : frames) {
            if (f.owner != owner || !f.tex) continue;
            const TexelCache::Texels& alpha = texels.Of(f.tex);
            const int w = alpha.w, h = alpha.h;
            if (w == 0) continue;
            for (int v = static_cast<int>(std::min(f.v0, f.v1)); v < static_cast<int>(std::max(f.v0, f.v1)); ++v)
                for (int u = static_cast<int>(std::min(f.u0, f.u1)); u < static_cast<int>(std::max(f.u0, f.u1)); ++u) {
                    if (u < 0 || v < 0 || u >= w || v >= h || alpha.Alpha(u, v) <= 100) continue;
                    const float a = (u + 0.5f - f.u0) / (f.u1 - f.u0), b = (v + 0.5f - f.v0) / (f.v1 - f.v0);
                    points.push_back({f.o.x + a * f.e1.x + b * f.e2.x, f.o.y + a * f.e1.y + b * f.e2.y});
                }
        }
        return points;
    }

    // The colour and opacity a frame draws at a screen point; false where it
    // draws nothing.
    bool ColourAt(const Frame& f, Pt p, Rgb& colour, float& opacity) {
        if (f.clip || !f.Contains(p)) return false;
        if (!f.tex) {
            colour = RgbOf(f.col);
            opacity = (f.col >> 24) / 255.0f;
            return true;
        }
        const TexelCache::Texels& t = texels.Of(f.tex);
        if (t.rgba.empty()) return false;
        const Pt l = f.Local(p);
        const float u = f.u0 + l.x / f.W() * (f.u1 - f.u0), v = f.v0 + l.y / f.H() * (f.v1 - f.v0);
        TintedTexel(t, u, v, f.col, f.colourAdd, colour, opacity);
        return true;
    }

    // What the screen shows at a point once every frame drawn before the
    // given one is drawn.
    Rgb Behind(Pt p, int beforeSeq) {
        Rgb shown = RgbOf(stage->app->clearColour);
        for (const Frame& f : frames) {
            if (f.clip || f.seq >= beforeSeq) continue;
            Rgb c;
            float a = 0;
            if (ColourAt(f, p, c, a)) shown = DrawnOver(shown, c, a, f.glow);
        }
        return shown;
    }

    static float Gap(const Box& a, const Box& b) {
        return std::hypot(std::max({0.0f, a.x0 - b.x1, b.x0 - a.x1}), std::max({0.0f, a.y0 - b.y1, b.y0 - a.y1}));
    }

    // The mean colour drawn behind a text, sampled every 3 px over its ink;
    // false when the ink is too small to sample.
    bool GroundOf(const Text& t, Rgb& ground) {
        const Box box = t.InkBox();
        ground = Rgb{};
        int samples = 0;
        for (float y = box.y0 + 1; y < box.y1; y += 3)
            for (float x = box.x0 + 1; x < box.x1; x += 3) {
                const Rgb c = Behind({x, y}, t.firstSeq);
                ground = {ground.r + c.r, ground.g + c.g, ground.b + c.b};
                ++samples;
            }
        if (!samples) return false;
        ground = {ground.r / samples, ground.g / samples, ground.b / samples};
        return true;
    }

    // How far a text's letters' fill, tinted and blended as drawn, stands
    // out from the given ground.
    float FillContrast(const Text& t, Rgb ground) {
        const FontPicture& font = fonts[t.font];
        const float a = (t.colour >> 24) / 255.0f;
        const Rgb fill{font.fill.r * ((t.colour >> 16) & 0xFF) / 255.0f * a + ground.r * (1 - a),
                       font.fill.g * ((t.colour >> 8) & 0xFF) / 255.0f * a + ground.g * (1 - a),
                       font.fill.b * (t.colour & 0xFF) / 255.0f * a + ground.b * (1 - a)};
        return ReaderContrast(fill, ground);
    }

    // The least contrast of a text's fill against what lies right behind
    // it, sampled every 2 px inside its ink.
    float WorstFillContrast(const Text& t) {
        const Box box = t.InkBox();
        float worst = 1e9f;
        for (float y = box.y0 + 1; y < box.y1; y += 2)
            for (float x = box.x0 + 1; x < box.x1; x += 2)
                worst = std::min(worst, FillContrast(t, Behind({x, y}, t.firstSeq)));
        return worst;
    }

    // A text on a light ground (a parchment, a plate: luminance 0.5 or more)
    // is read as the eye sees it, by its letters' fill: at least 3:1 from the
    // ground. A dark rim round a white or yellow letter does not carry it
    // there: the eye takes the white for the parchment. Button captions stand
    // on their buttons' own plates. The victory band is the translucent
    // white its window paints: its letters read by their rims.
    void CheckTextsOnLightGrounds() {
        constexpr float kLightGround = 0.5f, kLeastContrast = 3.0f;
        for (const Text& t : texts) {
            if (t.ink.empty() || OnAButton(t.owner) || dynamic_cast<CVictoryTaskScreen*>(Root(t.owner))) continue;
            Rgb ground;
            if (!GroundOf(t, ground) || ReaderLuminance(ground) < kLightGround) continue;
            const float contrast = FillContrast(t, ground);
            if (contrast < kLeastContrast)
                problems.push_back(Describe(t) + ", on a light ground, stands out from it by its letters' fill by " +
                                   std::to_string(contrast) + ":1");
        }
    }

    static bool OnAButton(CEntity* e) {
        for (; e; e = e->parent)
            if (dynamic_cast<CMyButtonEntity*>(e)) return true;
        return false;
    }

    // An object panel's description is read in passing: its letters stand
    // 8 px tall or more (the capitals' and tall letters' ink), as on the
    // light grounds the newcomer check names, and its lines stay inside the
    // box the panel wraps them in, clear of the name above and the panel's
    // foot.
    // The height of each owner's tallest letter bodies: a wrapped line is a
    // text of its own, and a line of low letters only ("on.") stands lower.
    std::map<CEntity*, float> TallestBodyPerOwner() const {
        std::map<CEntity*, float> tallest;
        for (const Text& t : texts) {
            float y0 = 1e9f, y1 = -1e9f;
            for (Pt p : t.bodyInk) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            if (!t.bodyInk.empty()) tallest[t.owner] = std::max(tallest[t.owner], y1 - y0);
        }
        return tallest;
    }

    void CheckObjectPanelDescriptions() {
        for (const Text& t : texts) {
            auto* description = dynamic_cast<CBestTextEntity*>(t.owner);
            if (t.ink.empty() || !description || !description->box ||
                !dynamic_cast<CStatusObjectEntity*>(description->parent))
                continue;
            const auto at = description->GetAbsoluteTransform();
            const auto [w, h] = *description->box;
            // A full line's ink may reach a few pixels past the width it was
            // wrapped to (the letters' rims and margins, which grow with the
            // letters), never below the box.
            constexpr float kSide = 6.0f, kEnd = 1.0f;
            const Box box{at.x - w / 2 - kSide, at.y - h / 2 - kEnd, at.x + w / 2 + kSide, at.y + h / 2 + kEnd};
            if (!box.Contains(t.InkBox()))
                problems.push_back(Describe(t) + " runs out of the description's box " + std::to_string(w) + " x " +
                                   std::to_string(h) + " at (" + std::to_string(at.x - w / 2) + ", " +
                                   std::to_string(at.y - h / 2) + ")");
        }
    }

    // A colour of a font's picture as a text's tint draws it.
    static Rgb Tinted(Rgb c, DWORD colour) {
        return {c.r * ((colour >> 16) & 0xFF) / 255.0f, c.g * ((colour >> 8) & 0xFF) / 255.0f,
                c.b * (colour & 0xFF) / 255.0f};
    }

    // The insides of a text's letters (the eye of e, the bowls of a and g)
    // stay open to the eye: at least half of them show the ground, or a rim
    // whose colour as drawn differs from the fill's by 2:1 or more. A rim
    // tinted as dark as the letters fills them, and e, a and g read as blots.
    void CheckLettersOpen() {
        constexpr float kRimApart = 2.0f, kLeastOpen = 0.5f;
        for (const Text& t : texts) {
            const FontPicture& font = fonts[t.font];
            if (t.ink.empty() || !font.insides.texels) continue;
            const bool rimApart = ReaderContrast(Tinted(font.fill, t.colour), Tinted(font.rim, t.colour)) >= kRimApart;
            const float open = static_cast<float>(font.insides.clear + (rimApart ? font.insides.rim : 0)) /
                               static_cast<float>(font.insides.texels);
            if (open < kLeastOpen)
                problems.push_back(Describe(t) + ": a rim as dark as its letters closes the insides of e, a and g (" +
                                   std::to_string(static_cast<int>(std::lround(open * 100))) + "% left open)");
        }
    }

    // On a reading screen or an island panel a text's letters stand out from
    // the ground drawn behind them: the colour of their fill, tinted as drawn, differs from
    // the ground's mean by at least 3:1 (a reader's least for large letters),
    // or a rim of two pixels or more does. The ground is sampled every 3 px
    // over the text.
    void CheckTextsStandOut() {
        constexpr float kLeastContrast = 3.0f;
        for (const Text& t : texts) {
            if (t.ink.empty() || !Read(t.owner)) continue;
            const FontPicture& font = fonts[t.font];
            Rgb ground;
            if (!GroundOf(t, ground)) continue;
            const float a = (t.colour >> 24) / 255.0f;
            auto drawn = [&](Rgb c) {
                const Rgb tinted{c.r * ((t.colour >> 16) & 0xFF) / 255.0f, c.g * ((t.colour >> 8) & 0xFF) / 255.0f,
                                 c.b * (t.colour & 0xFF) / 255.0f};
                return Rgb{tinted.r * a + ground.r * (1 - a), tinted.g * a + ground.g * (1 - a),
                           tinted.b * a + ground.b * (1 - a)};
            };
            const float fill = ReaderContrast(drawn(font.fill), ground);
            const float rim = font.thickRim ? ReaderContrast(drawn(font.rim), ground) : 0.0f;
            if (std::max(fill, rim) < kLeastContrast) {
                std::ostringstream why;
                why.precision(2);
                why << Describe(t) << " stands out from the ground behind it by " << std::fixed << std::max(fill, rim)
                    << ":1, less than " << kLeastContrast << ":1";
                problems.push_back(why.str());
            }
        }
    }

    // On a reading screen or an island panel a text that is not a button's
    // own caption keeps 10 px from every button of its screen: touching, it reads as the
    // button's label.
    void CheckTextsClearOfButtons() {
        constexpr float kGap = 10.0f;
        for (const Text& t : texts) {
            if (t.ink.empty() || !Read(t.owner)) continue;
            for (const Frame& b : buttons) {
                if (b.ink.Empty() || Root(b.owner) != Root(t.owner) || Within(t.owner, b.owner)) continue;
                // Left open: the score stands 4 px under the member's Locate
                // button, where the score hint's arrow points; the island
                // screen places both.
                if (dynamic_cast<CPanelScreen*>(t.owner) && b.owner->name == "Locate") continue;
                // Left open too, each placed by its own table: the member
                // window's need labels under its arrows, the object panel's
                // description beside Destroy; the bar's lowest food numbers
                // stand near Menu and Map, never on them.
                if (dynamic_cast<CInfoMainHumanScreen*>(t.owner) &&
                    (b.owner->name == "HumanLeft" || b.owner->name == "HumanRight"))
                    continue;
                if (dynamic_cast<CStatusObjectEntity*>(t.owner->parent) && b.owner->name == "DestroyObject") continue;
                // Destroy stands over the bar's score while an object's panel
                // is open: the island screen places it there.
                if (dynamic_cast<CPanelScreen*>(t.owner) && b.owner->name == "DestroyObject") continue;
                const float gap = Gap(t.InkBox(), b.ink);
                if (dynamic_cast<CPanelScreen*>(t.owner) && (b.owner->name == "Menu" || b.owner->name == "Map") &&
                    gap > 0.0f)
                    continue;
                if (gap < kGap)
                    problems.push_back(Describe(t) + " comes within " + std::to_string(gap) + " px of the " +
                                       Describe(b));
            }
        }
    }

    // On a reading screen a text keeps 10 px from the painted edge of the
    // picture it stands on (a parchment's wooden rim): from every texel of it
    // that is clear or differs from the ground under the text's middle by
    // 1.5:1 or more; so does a text on a dialog's window picture (a list's
    // title under the window's top rim). A hint's lines, up to 280 px wide on
    // a 300-px parchment with a 6-px rim, 3 px. On an island panel, whose slots and
    // plates are made to hold one line each (a count in the bar), 2 px. A
    // caption keeps 3 px inside the rim of its own plate ("ButtonWhite"; the
    // menu's signs and the build slots' bands hold theirs by design), its
    // hanging letters nearer.
    void CheckTextsClearOfPaintedEdges() {
        constexpr float kReadingGap = 10.0f, kPanelGap = 2.0f, kCaptionGap = 3.0f, kHintGap = 3.0f;
        for (const Text& t : texts) {
            if (t.ink.empty()) continue;
            const Frame* home = HomeOf(t);
            if (!home || home->clip || !home->tex) continue;
            float gap = 0.0f;
            if (dynamic_cast<CMyButtonEntity*>(home->owner))
                gap = home->owner == t.owner && home->tex == plateTexture ? kCaptionGap : 0.0f;
            else if (IsHintParchment(*home))
                gap = kHintGap;
            else if (OnReadingScreen(t.owner))
                gap = kReadingGap;
            else if (OnIslandPanel(t.owner))
                gap = kPanelGap;
            else if (home->window)
                gap = kReadingGap;
            if (gap <= 0.0f) continue;
            // A caption's letters hanging below its line (the p of "Map") may
            // come nearer its plate's rim.
            Text body = t;
            if (gap == kCaptionGap && !t.bodyInk.empty()) body.ink = t.bodyInk;
            Pt at{0, 0};
            const float nearest = NearestPaintedEdge(body, *home, gap, at);
            if (nearest < gap)
                problems.push_back(Describe(t) + " comes within " + std::to_string(nearest) +
                                   " px of the painted edge of the " + Describe(*home) + " at (" +
                                   std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        }
    }

    // The distance from a text's ink to the nearest texel of its frame, within
    // `gap`, that is clear or stands apart from the ground under the text's
    // middle by 1.5:1 or more; `gap` when there is none.
    float NearestPaintedEdge(const Text& t, const Frame& home, float gap, Pt& at) {
        constexpr float kEdgeContrast = 1.5f;
        Rgb ground;
        float opacity = 0;
        if (!ColourAt(home, t.Centre(), ground, opacity) || opacity < 0.5f) return gap;
        const Box ink = t.InkBox();
        float nearest = gap;
        for (float y = ink.y0 - gap; y <= ink.y1 + gap; y += 1.0f)
            for (float x = ink.x0 - gap; x <= ink.x1 + gap; x += 1.0f) {
                const float d = Gap(ink, Box{x, y, x, y});
                if (d == 0.0f || d >= nearest) continue;
                Rgb c;
                float a = 0;
                if (!home.Contains({x, y})) continue;  // the frame's own edge: the older rule's
                if (ColourAt(home, {x, y}, c, a) && a >= 0.5f && ReaderContrast(c, ground) < kEdgeContrast) continue;
                nearest = d, at = {x, y};
            }
        return nearest;
    }

    // On a reading screen or an island panel a text lies over no picture of
    // its screen drawn before it but the ones it stands on wholly (its frame,
    // a backdrop): not across a game's pieces or another picture's edge.
    void CheckTextsOffOtherPictures() {
        for (const Text& t : texts) {
            if (t.ink.empty() || !Read(t.owner)) continue;
            const Box box = t.InkBox();
            for (const Frame& f : frames) {
                if (f.clip || f.glow || f.ink.Empty() || f.seq >= t.firstSeq || Root(f.owner) != Root(t.owner) ||
                    Decor(f.owner) || IsHintPointer(f.owner) || Within(t.owner, f.owner))
                    continue;
                if (dynamic_cast<CStatusObjectEntity*>(t.owner->parent) && f.owner->name == "DestroyObject") continue;
                // The bar's top edge dips to row 482 over the status line's
                // way (x 250 to 558); Destroy stands over the score while an
                // object's panel is open.
                if (dynamic_cast<CPanelScreen*>(f.owner) && dynamic_cast<CStatusHumanEntity*>(t.owner) &&
                    box.x0 >= 250.0f && box.x1 <= 558.0f && box.y1 <= 482.0f)
                    continue;
                if (dynamic_cast<CPanelScreen*>(t.owner) && f.owner->name == "DestroyObject") continue;
                const Box common = box.Common(f.ink);
                if (common.Empty() || common.x1 - common.x0 <= 3.0f || common.y1 - common.y0 <= 3.0f) continue;
                const Box within{f.ink.x0 - 1, f.ink.y0 - 1, f.ink.x1 + 1, f.ink.y1 + 1};
                if (within.Contains(box)) continue;
                // Hidden under a picture drawn between them (the island under the bar).
                const bool hidden = std::any_of(frames.begin(), frames.end(), [&](const Frame& g) {
                    return g.seq > f.seq && g.seq < t.firstSeq && !g.glow && !g.clip && g.ink.Contains(common) &&
                           (g.col >> 24) >= 0xF0;
                });
                if (!hidden) {
                    problems.push_back(Describe(t) + " lies over the " + Describe(f));
                    break;
                }
            }
        }
    }

    // A button's painted part lies wholly on the screen: cut by its edge (the
    // top, a side), it looks broken.
    void CheckButtonsWholeOnScreen() {
        // Only the tabs standing on the screen's foot (the island's Menu, Map,
        // Build and Tools) may hang below it, by a few pixels.
        constexpr float kTabBelowFoot = 8.0f;
        for (const Frame& b : buttons)
            if (!b.ink.Empty() &&
                (b.ink.x0 < -0.5f || b.ink.y0 < -0.5f || b.ink.x1 > 800.5f || b.ink.y1 > 600.0f + kTabBelowFoot))
                problems.push_back(Describe(b) + " is cut by the screen's edge: its painted part spans (" +
                                   std::to_string(b.ink.x0) + ", " + std::to_string(b.ink.y0) + ")-(" +
                                   std::to_string(b.ink.x1) + ", " + std::to_string(b.ink.y1) + ")");
    }

    // On the overview map the island's land stays inside the frame: within
    // 8 px of the shrunk island picture's edges (the frame's inside) its
    // background shows only sea, whose blue outweighs its red. Land there
    // runs on past the frame as if the island went on.
    void CheckMapIslandInsideItsFrame() {
        constexpr float kSea = 8.0f;
        if (std::none_of(frames.begin(), frames.end(), [](const Frame& f) { return dynamic_cast<CMapScreen*>(f.owner); }))
            return;
        std::vector<const Frame*> ground;
        Box island;
        for (const Frame& f : frames)
            if (!f.clip && typeid(*f.owner) == typeid(CTerrainEntity)) {
                ground.push_back(&f);
                for (Pt p : f.Corners()) island.Add(p);
            }
        if (ground.empty()) return;
        // The part of the picture inside the map's area.
        island = island.Common(Box{kMapLeft, kMapTop, kMapRight, kMapBottom});
        int land = 0;
        Pt first{0, 0};
        for (float y = island.y0 + 0.5f; y < island.y1; y += 1.0f)
            for (float x = island.x0 + 0.5f; x < island.x1; x += 1.0f) {
                if (x > island.x0 + kSea && x < island.x1 - kSea && y > island.y0 + kSea && y < island.y1 - kSea)
                    x = island.x1 - kSea;  // across the middle to the right-hand band
                for (const Frame* f : ground) {
                    Rgb c;
                    float a = 0;
                    if (!ColourAt(*f, {x, y}, c, a) || a < 0.5f) continue;
                    if (c.r >= c.b && !land++) first = {x, y};
                    break;
                }
            }
        if (land)
            problems.push_back("the island's land comes within " + std::to_string(kSea) +
                               " px of the map's frame at " + std::to_string(land) + " points, the first at (" +
                               std::to_string(first.x) + ", " + std::to_string(first.y) + ")");
    }

    void CheckAll() {
        CheckCopiesApart();
        CheckTextsInFrames();
        CheckButtons();
        CheckLists();
        CheckTextsUncovered();
        CheckTextsApart();
        CheckTextsOffButtonsBelow();
        CheckPicturesOnScreen();
        CheckTextsStandOut();
        CheckTextsOnLightGrounds();
        CheckLettersOpen();
        CheckObjectPanelDescriptions();
        CheckTextsClearOfButtons();
        CheckTextsClearOfPaintedEdges();
        CheckTextsOffOtherPictures();
        CheckButtonsWholeOnScreen();
        CheckMapIslandInsideItsFrame();
    }

    // A screen put back as a first play met it, and what the check must say.
    struct FoundCase {
        const char* what;
        std::function<void()> build;
        // Every part in one problem.
        std::vector<std::string> found;
    };

    // Each case on a cleared stage: one of the problems holds all its parts.
    void ExpectEachFound(const std::vector<FoundCase>& cases) {
        for (const FoundCase& c : cases) {
            SCOPED_TRACE(c.what);
            stage->Clear();
            c.build();
            stage->Frame(0.0f);
            Measure();
            CheckAll();
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
                return std::all_of(c.found.begin(), c.found.end(),
                                   [&](const std::string& part) { return p.find(part) != std::string::npos; });
            })) << "expected \"" << c.found.front() << "\" among " << problems.size() << " problems";
        }
    }

    std::unique_ptr<Stage> stage;
    std::map<HTEXTURE, FontPicture> fonts;
    std::set<std::tuple<HTEXTURE, long, long>> hanging;
    std::map<HTEXTURE, float> texW, texH;
    std::vector<HTEXTURE> windowTextures;
    HTEXTURE plateTexture = 0;
    std::map<std::tuple<HTEXTURE, long, long, long, long>, std::array<int, 4>> opaque;
    TexelCache texels;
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
        CheckAll();
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

// The object panel of every kind of object that has one, for a player who
// may build it and, where its text or place then differs, for one who may
// not; the kinds that may be torn down show their Destroy button beside it.
TEST_F(ScreenFitTest, EveryObjectPanelReadsWellBesideItsDestroyButton) {
    int withDestroy = 0;
    for (const SObjectPanelRow& row : ObjectPanelRows())
        for (bool allowed : {true, false}) {
            // Ferns lie apart from the island's objects: a player never selects one.
            if (row.type == FERN_HEALTH) continue;
            if (!allowed && std::string(row.Description(false)) == row.Description(true) &&
                row.HasOffset(false) == row.HasOffset(true))
                continue;
            SCOPED_TRACE(std::string(row.Description(allowed)) + ", type " + std::to_string(row.type) +
                         (allowed ? "" : ", not allowed"));
            stage->Clear();
            ObjectPanelOf(*stage, row.type, allowed);
            stage->Settle();
            CStatusObjectEntity* panel = stage->Last<CStatusObjectEntity>();
            if (!panel || !panel->description) {
                ADD_FAILURE() << "no object panel with a description";
                continue;
            }
            for (CEntity* e : stage->Manager()->entities) withDestroy += e->name == "DestroyObject" && e->IsAlive();
            Measure();
            CheckAll();
            for (const std::string& p : problems) ADD_FAILURE() << p;
        }
    EXPECT_GT(withDestroy, 0) << "no panel with its Destroy button";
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
    EXPECT_TRUE(found("frame of 'YES'")) << "overlap";
    EXPECT_TRUE(found("overlaps the frame of 'NO'"));
    EXPECT_TRUE(found("is not inside frame of"));
}


// What the first players met on the reading screens and the map, put back
// on today's screens: each is found.
TEST_F(ScreenFitTest, FindsTheFirstPlaysCutCrowdedFaintAndCoveredTexts) {
    // A hint panel with "Click to continue" over the island, Skip shown.
    auto hintPanel = [&]() {
        Island(*stage);
        auto* panel = new CHintGlobalScreen;
        panel->ShowAt(hgeVector(400.0f, 300.0f));
        panel->SetText("TEXT_HINT_FAST_HAVE_FUN", hgeVector(0.0f, -45.0f));
        panel->SetClickToContinue(true);
        stage->Add(panel, 35.0f);
        stage->Settle();
        return panel;
    };
    const std::vector<FoundCase> cases = {
        {"Skip tutorial at y 20, its top cut off",
         [&] {
             hintPanel();
             GetGameData()->GetTerrainScreen()->skipButton->SetPosition(730.0f, 20.0f);
         },
         {"frame of 'SkipTutorial'", "is cut by the screen's edge"}},
        {"Click to continue on the panel's rim", [&] { hintPanel()->clickText->SetPosition(0.0f, 60.0f); },
         {"comes within", "of the frame of"}},
        {"the hint's text faded almost away on the dark panel", [&] { hintPanel()->text->SetAlpha(0.1f); },
         {"stands out from the ground behind it by 1."}},
        {"the rules' OK raised onto their last line",
         [&] {
             stage->Profiles({"KAI"});
             stage->Add(new CStartSproutScreen("terrain"), 47.0f);
             stage->Settle();
             stage->Last<CStartHintMiniGameScreen>()->okButton->SetPosition(0.0f, 55.0f);
         },
         {"comes within", "px of the frame of 'OK'"}},
        {"the island shifted left in the map's frame",
         [&] {
             MapShown(*stage);
             GetGameData()->GetTerrain()->SetAbsolutePosition(kMapLeft - 300.0f, kMapTop);
         },
         {"the island's land comes within 8.000000 px of the map's frame"}},
    };
    ExpectEachFound(cases);
}

// What the first plays met on the island's panels, put back on today's
// panels: each is found.
TEST_F(ScreenFitTest, FindsTheIslandPanelsTextsUnderOrTouchingTheirButtons) {
    const std::vector<FoundCase> cases = {
        {"the Menu tab raised onto the food's third row of six-digit counts",
         [&] {
             BarWithLargestCounts(*stage, false);
             stage->Settle();
             GetGameData()->GetTerrainScreen()->menuButton->SetPosition(75.0f, 568.0f);
         },
         {"px of the frame of 'Menu'"}},
    };
    ExpectEachFound(cases);
}

TEST_F(ScreenFitTest, FindsACoveredScoreAndAPanelCutOffByTheScreen) {
    auto found = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    // The island's Map button moved onto the bar's score.
    Island(*stage);
    stage->Settle();
    GetGameData()->GetTerrainScreen()->mapButton->SetPosition(515.0f, 566.0f);
    stage->Frame(0.0f);
    Measure();
    CheckAll();
    EXPECT_TRUE(found("is covered by the frame of 'Map'")) << "covered text";

    // A hint panel pushed past the right edge.
    stage->Clear();
    Island(*stage);
    auto* panel = new CHintGlobalScreen;
    panel->ShowAt(hgeVector(760.0f, 300.0f));
    panel->SetText("TEXT_HINT_FAST_HAVE_FUN", hgeVector(0.0f, -45.0f));
    stage->Add(panel, 35.0f);
    stage->Settle();
    Measure();
    CheckAll();
    EXPECT_TRUE(found("is cut off at the screen's edge")) << "panel off the screen";

}

// The twigs that lie over a sign keep off its caption at both ends of their
// sway: no opaque texel of the twig falls on a letter of the caption.
TEST_F(ScreenFitTest, MenuTwigsKeepOffTheSignsCaptionsThroughTheirSway) {
    stage->Profiles({"KAI"});
    stage->Menu();
    stage->Settle();
    CMenuBGScreen* backdrop = stage->Last<CMenuBGScreen>();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_FALSE(backdrop->twigs.empty());
    int checked = 0;
    for (CTwigEntity* twig : backdrop->twigs) {
        ASSERT_NE(twig->swing, nullptr);
        float low = 1e9f, high = -1e9f;
        for (const auto& key : twig->swing->tracks[CAnimationEffector::TRACK_ANGLE - 1])
            low = std::min(low, key->value), high = std::max(high, key->value);
        for (float angle : {low, (low + high) / 2, high}) {
            twig->SetAngle(angle);
            Measure();
            const std::vector<Pt> texels = OpaqueTexels(twig);
            ASSERT_FALSE(texels.empty());
            for (const Text& t : texts) {
                auto* sign = dynamic_cast<CMyButtonEntity*>(t.owner);
                if (!sign || sign->GetAbsoluteOrder() > twig->GetAbsoluteOrder() || t.ink.empty()) continue;
                ++checked;
                // Each letter's ink, four corners a letter.
                std::vector<Box> letters;
                for (size_t n = 0; n + 3 < t.ink.size(); n += 4) {
                    Box b;
                    for (size_t k = 0; k < 4; ++k) b.Add(t.ink[n + k]);
                    letters.push_back(b);
                }
                const bool covered = std::any_of(texels.begin(), texels.end(), [&](Pt p) {
                    return std::any_of(letters.begin(), letters.end(), [&](const Box& l) {
                        return p.x > l.x0 && p.x < l.x1 && p.y > l.y0 && p.y < l.y1;
                    });
                });
                EXPECT_FALSE(covered) << "the twig at (" << twig->x << ", " << twig->y << ") turned to " << angle
                                      << " covers the caption of '" << sign->name << "'";
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// The help book's twigs keep a clear gap to its title and its page counter
// through any sway they may draw (the start angle up to the largest
// amplitude, 0.3 rad), or lie under them: the book draws its texts over its
// twigs.
TEST_F(ScreenFitTest, HelpBookTwigsKeepClearOfTheTitleAndCounterThroughAnySway) {
    constexpr float kGap = 10.0f;
    constexpr float kLargestAmplitude = 0.3f;
    auto* book = stage->Add(new CHelpBookScreen, 55.0f);
    stage->Settle();
    ASSERT_FALSE(book->twigs.empty());
    Measure();
    // The book draws its title and counter itself.
    std::vector<std::pair<Box, int>> lines;
    for (const Text& t : texts)
        if (t.owner == book && !t.ink.empty()) lines.push_back({t.InkBox(), t.firstSeq});
    ASSERT_EQ(lines.size(), 2u) << "the title and the counter";
    for (CTwigEntity* twig : book->twigs) {
        ASSERT_NE(twig->swing, nullptr);
        const float start = twig->swing->tracks[CAnimationEffector::TRACK_ANGLE - 1].front()->value;
        for (float turn = 0.0f; turn <= kLargestAmplitude + 1e-3f; turn += kLargestAmplitude / 6) {
            twig->SetAngle(start + turn);
            Measure();
            int twigSeq = -1;
            for (const Frame& f : frames)
                if (f.owner == twig) twigSeq = std::max(twigSeq, f.seq);
            lines.clear();
            for (const Text& t : texts)
                if (t.owner == book && !t.ink.empty()) lines.push_back({t.InkBox(), t.firstSeq});
            const std::vector<Pt> texels = OpaqueTexels(twig);
            ASSERT_FALSE(texels.empty());
            for (const auto& [l, textSeq] : lines) {
                if (twigSeq < textSeq) continue;  // under the text
                float nearest = 1e9f;
                for (Pt p : texels)
                    nearest = std::min(nearest, std::hypot(std::max({l.x0 - p.x, 0.0f, p.x - l.x1}),
                                                           std::max({l.y0 - p.y, 0.0f, p.y - l.y1})));
                EXPECT_GE(nearest, kGap) << "the twig at (" << twig->x << ", " << twig->y << ") turned to "
                                         << start + turn << " lies over a text";
            }
        }
    }
}

// The credits' captions stand where the name lines of the sections before
// them put them (3, 1, 1, 3, 1, 1, 2, 1, 2, 1, 1 lines): a section of n
// names takes 30 + 25 (n - 1) + 85 px, the artist's with its nickname 8 px more.
TEST_F(ScreenFitTest, CreditsCaptionsStandWhereTheNameLinesOfEachSectionPutThem) {
    stage->Profiles({"KAI"});
    CCreditsScreen* credits = stage->Add(new CCreditsScreen("credits"), 20.0f);
    stage->Settle();
    // The list scrolls through its clipped box: each caption's place in the
    // list is its place on the screen less the scroll.
    std::vector<float> captions;
    for (float scroll = 200.0f; scroll > -1400.0f; scroll -= 100.0f) {
        credits->scroll = scroll;
        Measure();
        for (const Text& t : texts) {
            if ((t.colour & 0xFFFFFF) != 0xFF9B9B || t.ink.empty()) continue;
            // By the top of the capital each caption starts with.
            const float at = t.Min().y - scroll;
            if (std::none_of(captions.begin(), captions.end(), [&](float c) { return std::fabs(c - at) < 5.0f; }))
                captions.push_back(at);
        }
    }
    std::sort(captions.begin(), captions.end());
    ASSERT_EQ(captions.size(), 11u);
    const float expected[] = {0, 165, 280, 395, 560, 675, 798, 938, 1053, 1193, 1308};
    for (size_t i = 0; i < captions.size(); ++i)
        EXPECT_NEAR(captions[i] - captions[0], expected[i], 6.0f) << "caption " << i;
}

// A hint panel as the code puts it up: at a screen position (a panel that
// scrolls the island stands at the screen's middle plus its offset).
struct PlacedHint {
    std::string key;
    hgeVector textOffset, at, pointer;
    float pointerAngle;
    bool withPointer;
    // "Click to continue" under the text.
    bool click;
};

// Every hint panel the code shows: the chain's and the selected member's
// from their tables, the rest one per call site with its own numbers. A
// panel that scrolls the island keeps the arrow at (0, 50) unless its
// caller moves or removes it.
std::vector<PlacedHint> EveryPlacedHint() {
    const hgeVector kMiddle(400, 300), kArrow(0, 50);
    std::vector<PlacedHint> placed;
    for (const SFastHintStep& step : FastHintChain()) {
        if (step.screen)
            placed.push_back({step.textKey, step.textOffset, step.placement, step.pointer, step.pointerAngle,
                              !step.removePointer, step.clickToContinue});
        else
            placed.push_back({step.textKey, step.textOffset, kMiddle + step.placement, kArrow, 0.0f,
                              !step.removePointer, step.clickToContinue});
    }
    for (const SSelectedHintRow& row : SelectedMemberHintRows())
        placed.push_back({row.textKey, row.textOffset, row.position, row.pointer, 0.0f, true, row.clickToContinue});
    const PlacedHint others[] = {
        // The task window (CNewTaskScreen).
        {"TEXT_HINT_FAST_NEW_TASK_SCREEN", {0, -45}, {250, 250}, {}, 0.0f, false, true},
        {"TEXT_HINT_FAST_CERTAIN_MATERAIL", {0, -55}, {460, 515}, {-122, 53}, 0.0f, true, true},
        // The tools and build windows.
        {"TEXT_HINT_FAST_TOOL_SCREEN", {0, -65}, {180, 585}, {}, 0.0f, false, true},
        {"TEXT_HINT_FAST_BUILD_SWING", {0, -45}, {520, 400}, kArrow, 0.0f, true, false},
        // The member window (CInfoMainHumanScreen) and its rename dialog.
        {"TEXT_HINT_FAST_INFO_MAIN_HUMAN_SCREEN", {0, -65}, {400, 400}, {}, 0.0f, false, true},
        {"TEXT_HINT_FAST_RENAME_HUMAN", {0, -35}, {190, 380}, {0, -199}, 0.0f, true, false},
        {"TEXT_HINT_FAST_SKILLS", {0, -45}, {570, 300}, {89, 126}, -1.5707964f, true, false},
        {"TEXT_HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK", {0, -35}, {525, 460}, {-150, 40}, 2.3561945f, true, false},
        // Orders the island refuses or answers with a hint.
        {"TEXT_HINT_FAST_NO_TOOLS", {0, -40}, kMiddle + hgeVector(-160, -50), {120, 40}, -0.5f, true, true},
        {"TEXT_HINT_FAST_NO_BUILD", {0, -25}, kMiddle, kArrow, 0.0f, true, true},
        {"TEXT_HINT_FAST_MAGIC_FLOWER", {0, -60}, kMiddle + hgeVector(12, 12), kArrow, 0.0f, true, true},
        // A member grown up.
        {"TEXT_HINT_FAST_KINDER_GROWTH", {0, -55}, kMiddle + hgeVector(10, -60), kArrow, 0.0f, true, true},
        {"TEXT_HINT_FAST_YOUTH_GROWTH", {0, -55}, kMiddle + hgeVector(10, -60), kArrow, 0.0f, true, true},
        // The swing, and its Destroy button at (524, 554).
        {"TEXT_HINT_FAST_SELECT_SWING", {0, -35}, kMiddle, kArrow, 0.0f, true, false},
        {"TEXT_HINT_FAST_DELETE_SWING", {0, -45}, {524, 554}, kArrow, 0.0f, true, true},
        // The overview map.
        {"TEXT_HINT_FAST_MAP_QUICKLY_MOVE", {0, -65}, {400, 400}, {}, 0.0f, false, true},
        {"TEXT_HINT_FAST_MAP_QUICKLY_GO", {0, -25}, {kMapHintX, kMapHintY}, {0, 70}, 0.0f, true, false},
    };
    placed.insert(placed.end(), std::begin(others), std::end(others));
    return placed;
}

// The hint texts the game's sources name, outside the tests and tools.
std::set<std::string> HintKeysInTheSources() {
    namespace fs = std::filesystem;
    const std::set<std::string> skipped = {"tests", "tools", "fuzz", "bench", "data", "scripts", "cmake", ".git"};
    const std::regex literal("\"(TEXT_HINT_FAST_[A-Z0-9_]+)\"");
    std::set<std::string> keys;
    const fs::path root(TARVELO_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && it.depth() == 0 && (skipped.count(name) || name.rfind("build", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(it->path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m) keys.insert((*m)[1]);
    }
    return keys;
}

// A hint the code shows but the fit check below does not place would go
// unchecked: every hint text the sources name is placed.
TEST(HintPlacementTest, EveryHintTextTheCodeShowsIsPlaced) {
    std::set<std::string> placed;
    for (const PlacedHint& p : EveryPlacedHint()) placed.insert(p.key);
    const std::set<std::string> used = HintKeysInTheSources();
    // The scan finds the keys of the tables and of single call sites alike.
    for (const char* known : {"TEXT_HINT_FAST_LEFT_BUTTON", "TEXT_HINT_FAST_OWN_NEEDS", "TEXT_HINT_FAST_NO_BUILD"})
        EXPECT_EQ(used.count(known), 1u) << known << " not found in the sources";
    for (const std::string& key : used) EXPECT_EQ(placed.count(key), 1u) << key << " is shown but not placed";
}

// Every tutorial hint in its parchment over the island, the Skip button
// shown, where its step, row or window puts it; "Click to continue" clear
// below the text.
TEST_F(ScreenFitTest, EveryHintTextInsideItsParchmentAndNotCovered) {
    // Half a line: at 1 px the two read as one text.
    constexpr float kClickGap = 10.0f;
    CTerrainScreen* island = Island(*stage);
    ASSERT_NE(island, nullptr);
    GetGameData()->GetCurrentPlayer()->use_hint = true;
    for (const PlacedHint& p : EveryPlacedHint()) {
        SCOPED_TRACE(p.key + " at (" + std::to_string(p.at.x) + ", " + std::to_string(p.at.y) + ")");
        auto* panel = new CHintGlobalScreen;
        panel->ShowAt(p.at);
        panel->SetText(p.key, p.textOffset);
        if (p.key == "TEXT_HINT_TOTEM_1_RETURN_TO_GAME") panel->hintId = HINT_TOTEM_1_RETURN_TO_GAME;
        if (p.key == "TEXT_HINT_FAST_TOTEM_1") panel->hintId = HINT_FAST_TOTEM_1;
        panel->SetClickToContinue(p.click);
        if (p.withPointer) panel->SetPointer(p.pointer, p.pointerAngle);
        else panel->RemovePointer();
        panel->SetLayer(35.0f);
        stage->Manager()->Add(panel);
        stage->Settle();
        Measure();
        CheckAll();
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
        // "Click to continue" stands apart from the text, not as its next line.
        if (p.click) {
            float textBottom = -1e9f, clickTop = 1e9f;
            for (const Text& t : texts) {
                if (t.owner == panel->text) textBottom = std::max(textBottom, t.Max().y);
                if (t.owner == panel->clickText) clickTop = std::min(clickTop, t.Min().y);
            }
            EXPECT_GE(clickTop - textBottom, kClickGap) << "the text's last line is too close to \"Click to continue\"";
        }
        panel->CloseImmediately();
        stage->Frame(0.05f);
    }
}

// ---- The task window of every task of the chain; the message windows
// with an OK button ----

// Half a line of the task window's hint: nearer, a text reads as the label
// of the button or twig beside it. Two texts of the window stand at least
// kTextsGap apart, as the window's table places them (the task text's
// second line above the Hint heading).
constexpr float kPartGap = 10.0f;
constexpr float kTextsGap = 3.0f;

class TaskWindowFitTest : public ScreenFitTest {
protected:
    // The texts of the task window's panel.
    enum Part { kTitle, kTaskText, kHeading, kHint, kMaterialsLabel, kCount };
    struct Line {
        Part part;
        const Text* text;
    };
    static const char* PartName(Part p) {
        static const char* const names[] = {"the title", "the task text", "the Hint heading", "the hint",
                                            "\"Materials needed:\"", "a material's count"};
        return names[p];
    }

    // True when the frame draws the named sprite's picture.
    bool Draws(const Frame& f, const char* sprite) const {
        hgeSprite* s = stage->app->resources->GetSprite(sprite);
        if (!s || !f.tex || s->GetTexture() != f.tex) return false;
        float x, y, w, h;
        s->GetTextureRect(&x, &y, &w, &h);
        return std::fabs(std::min(f.u0, f.u1) - x) < 1.0f && std::fabs(std::min(f.v0, f.v1) - y) < 1.0f;
    }

    // The panel's lines, each named by its font and colour and, for the
    // white lines, by where the panel draws them: the task text before the
    // heading, the counts after the materials label, the hint between.
    std::vector<Line> PanelLines(const CEntity* panel) const {
        const HTEXTURE headingFont = GetFontRegistry()->GetFont("Zombi_1")->GetLetter('A')->GetTexture();
        constexpr DWORD kLabelRgb = 0xFF9B9B;
        // The title is the panel's first text.
        int headingSeq = 1 << 30, labelSeq = 1 << 30, titleSeq = 1 << 30;
        for (const Text& t : texts) {
            if (t.owner != panel || t.ink.empty()) continue;
            titleSeq = std::min(titleSeq, t.firstSeq);
            if (t.font == headingFont) headingSeq = std::min(headingSeq, t.firstSeq);
            if ((t.colour & 0xFFFFFF) == kLabelRgb) labelSeq = std::min(labelSeq, t.firstSeq);
        }
        std::vector<Line> lines;
        for (const Text& t : texts) {
            if (t.owner != panel || t.ink.empty()) continue;
            const DWORD rgb = t.colour & 0xFFFFFF;
            const Part part = t.font == headingFont ? kHeading
                              : t.firstSeq == titleSeq ? kTitle
                              : rgb == kLabelRgb    ? kMaterialsLabel
                              : t.firstSeq < headingSeq ? kTaskText
                              : t.firstSeq > labelSeq   ? kCount
                                                        : kHint;
            lines.push_back({part, &t});
        }
        return lines;
    }

    // The nearest point within kPartGap of the text's ink where the frame
    // paints its rim (clear, or 1.5:1 off the ground under the text's
    // middle); kPartGap when none.
    float RimGap(const Text& t, const Frame& home) {
        Rgb ground;
        float opacity = 0;
        if (!ColourAt(home, t.Centre(), ground, opacity)) return 0.0f;
        const Box ink = t.InkBox();
        float nearest = kPartGap;
        for (float y = ink.y0 - kPartGap; y <= ink.y1 + kPartGap; y += 1.0f)
            for (float x = ink.x0 - kPartGap; x <= ink.x1 + kPartGap; x += 1.0f) {
                const float gap = Gap(ink, Box{x, y, x, y});
                if (gap >= nearest) continue;
                Rgb c;
                float a = 0;
                if (home.Contains({x, y}) && ColourAt(home, {x, y}, c, a) && a >= 0.5f &&
                    ReaderContrast(c, ground) < 1.5f)
                    continue;
                nearest = gap;
            }
        return nearest;
    }

    static constexpr float kLeastCountHeight = 8.0f;

    // The task window as measured: every line of the task text, hint,
    // materials label and counts inside the parchment with the usual margin
    // and kPartGap clear of its painted rim; lines of different texts
    // kTextsGap apart, ink to ink; the twigs beside the heading and every
    // line and picture of the panel kPartGap clear of the texts and of the
    // OK button.
    void CheckTaskWindow(bool withMaterials) {
        auto* screen = stage->Last<CNewTaskScreen>();
        auto* panel = stage->Last<CPanelTaskEntity>();
        if (!screen || !panel || !screen->okButton) {
            problems.push_back("no task window");
            return;
        }
        const std::vector<Line> lines = PanelLines(panel);
        for (Part p : {kTitle, kTaskText, kHeading, kHint, kMaterialsLabel, kCount})
            if ((p < kMaterialsLabel || withMaterials) !=
                std::any_of(lines.begin(), lines.end(), [p](const Line& l) { return l.part == p; }))
                problems.push_back(std::string(PartName(p)) + (withMaterials || p < kMaterialsLabel ? " is missing"
                                                                                                    : " is shown"));
        const Frame* parchment = nullptr;
        const Frame* ok = nullptr;
        std::vector<const Frame*> separators;
        for (const Frame& f : frames) {
            if (f.owner == panel && Draws(f, "WindowOptimal") && (!parchment || f.Area() > parchment->Area()))
                parchment = &f;
            if (f.owner == panel && Draws(f, "SeparatorTask")) separators.push_back(&f);
        }
        for (const Frame& b : buttons)
            if (b.owner == screen->okButton && !b.ink.Empty()) ok = &b;
        if (!parchment || !ok || separators.size() != 2) {
            problems.push_back("the task window's parchment, OK button or two twigs beside the heading not found");
            return;
        }
        // A count's figures stand at least as tall as any text's must.
        for (const Line& l : lines) {
            if (l.part != kCount || l.text->bodyInk.empty()) continue;
            float y0 = 1e9f, y1 = -1e9f;
            for (Pt p : l.text->bodyInk) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            if (y1 - y0 < kLeastCountHeight)
                problems.push_back(std::string(PartName(l.part)) + ", " + Describe(*l.text) + ", stands " +
                                   std::to_string(y1 - y0) + " px tall");
        }
        for (const Line& l : lines) {
            // The title stands on its own board: the general rule's.
            if (l.part == kTitle) continue;
            const float margin = Margin(*parchment);
            if (std::any_of(l.text->ink.begin(), l.text->ink.end(),
                            [&](Pt p) { return !parchment->Contains(p, margin); }))
                problems.push_back(std::string(PartName(l.part)) + ", " + Describe(*l.text) +
                                   ", leaves the parchment or comes within " + std::to_string(margin) +
                                   " px of its edge");
            else if (const float rim = RimGap(*l.text, *parchment); rim < kPartGap)
                problems.push_back(std::string(PartName(l.part)) + ", " + Describe(*l.text) + ", comes within " +
                                   std::to_string(rim) + " px of the parchment's rim");
        }
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[i].part == lines[j].part) continue;
                const float gap = Gap(lines[i].text->InkBox(), lines[j].text->InkBox());
                if (gap < kTextsGap)
                    problems.push_back(std::string(PartName(lines[i].part)) + ", " + Describe(*lines[i].text) +
                                       ", comes within " + std::to_string(gap) + " px of " +
                                       PartName(lines[j].part) + ", " + Describe(*lines[j].text));
            }
        for (const Frame* twig : separators)
            for (const Line& l : lines)
                if (const float gap = Gap(twig->ink, l.text->InkBox()); gap < kPartGap)
                    problems.push_back(std::string(PartName(l.part)) + ", " + Describe(*l.text) + ", comes within " +
                                       std::to_string(gap) + " px of the twig beside the heading");
        for (const Line& l : lines)
            if (const float gap = Gap(ok->ink, l.text->InkBox()); gap < kPartGap)
                problems.push_back(std::string(PartName(l.part)) + ", " + Describe(*l.text) + ", comes within " +
                                   std::to_string(gap) + " px of the OK button");
        for (const Frame& f : frames)
            if (f.owner == panel && &f != parchment && !f.ink.Empty() && Gap(ok->ink, f.ink) < kPartGap)
                problems.push_back("the panel's " + Describe(f) + " comes within " +
                                   std::to_string(Gap(ok->ink, f.ink)) + " px of the OK button");
    }

    // Every text of the window's screen keeps kPartGap from each button of
    // it but its own caption's.
    void CheckTextsClearOfTheirButtons(CEntity* window) {
        for (const Text& t : texts) {
            if (t.ink.empty() || Root(t.owner) != window) continue;
            for (const Frame& b : buttons)
                if (!b.ink.Empty() && Root(b.owner) == window && !Within(t.owner, b.owner))
                    if (const float gap = Gap(t.InkBox(), b.ink); gap < kPartGap)
                        problems.push_back(Describe(t) + " comes within " + std::to_string(gap) + " px of the " +
                                           Describe(b));
        }
    }
};

// The task window of every task of the chain, loaded as the game loads it
// (by the task list, with its real texts and materials), over the island.
TEST_F(TaskWindowFitTest, EveryTasksWindowKeepsItsTextsApartInsideTheParchmentAndClearOfOk) {
    // Each start of the game reads the list again, after what it read before.
    ASSERT_GE(GetTaskManager()->GetTaskCount(), 13u);
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE("task " + std::to_string(n) + " (" + GetTaskManager()->taskPaths[n - 1] + ")");
        EXPECT_NE(GetTaskManager()->taskPaths[n - 1].find("task_" + std::to_string(n) + ".xml"), std::string::npos);
        stage->Clear();
        TaskWindow(*stage, n);
        stage->Settle();
        CTask* task = GetTaskManager()->currentTask;
        ASSERT_NE(task, nullptr);
        float wood = 0, stones = 0, skins = 0;
        int gems = 0;
        if (auto* build = dynamic_cast<CBuildTask*>(task)) build->GetBuildMaterials(wood, stones, skins, gems);
        Measure();
        CheckAll();
        CheckTaskWindow(wood >= 1 || stones >= 1 || skins >= 1 || gems >= 2);
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

// A task text or hint longer than the shipped ones, put into today's
// window: the check finds it running into the next text.
TEST_F(TaskWindowFitTest, FindsATaskTextOrHintRunningIntoTheNextText) {
    // Shown as it stands: no key of the string table.
    std::string longHint;
    for (int n = 0; n < 30; ++n) longHint += "Carry the stones to the hut. ";
    struct Case {
        const char* what;
        int task;
        const char* taskText;
        const char* hint;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"a long task text over the Hint heading", 1, "TASK_8_HINT", nullptr,
         {"the task text", "px of the Hint heading"}},
        {"a long hint over the materials", 9, nullptr, longHint.c_str(), {"the hint", "\"Materials needed:\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->Clear();
        TaskWindow(*stage, c.task);
        CTask* task = GetTaskManager()->currentTask;
        ASSERT_NE(task, nullptr);
        if (c.taskText) task->textTask = c.taskText;
        if (c.hint) task->textTaskHint = c.hint;
        stage->Settle();
        Measure();
        CheckTaskWindow(c.task == 9);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return std::all_of(c.found.begin(), c.found.end(),
                               [&](const std::string& part) { return p.find(part) != std::string::npos; });
        })) << "expected \"" << c.found.back() << "\" among " << problems.size() << " problems";
    }
}

// A message window with an OK button as the code puts it up: its text (keys
// looked up, other pieces as they stand, a number filled in), its text's
// height and, for a level-select note, its OK's.
struct PlacedMessage {
    const char* what;
    // The source that opens it.
    const char* source;
    enum Kind { kPlain, kGomoku, kLevelNote, kNewCouple } kind;
    std::vector<const char*> pieces;
    float textY, okY;
};

// The largest numbers a text may be filled with: a sprout level's score, a
// gomoku board's eggs.
constexpr int kWidestNumber = 9999;
std::vector<PlacedMessage> EveryPlacedMessage() {
    using M = PlacedMessage;
    const char* const saveReason = "\nrename data/Map/island_1.xml: No space left on device";
    return {
        {"new couple", "hud/tasks/CTask.cpp", M::kNewCouple, {"MESSAGE_NEW_PEOPLE"}, 0, 0},
        {"save missing", "world/CTerrainEntityHints.cpp", M::kPlain, {"M_SAVE_FILE_IS_MISSING"}, -60, 0},
        // A link's target is cut to its last 24 letters: the widest such.
        {"save behind a link to nothing", "world/CTerrainEntityHints.cpp", M::kPlain,
         {"M_SAVE_LINK_LEADS_NOWHERE", "\n...MMMMMMMMMMMMMMMMMMMMM\n", "M_SAVE_LINK_NEW_GAME"}, -100, 0},
        {"save damaged", "world/CTerrainEntityHints.cpp", M::kPlain, {"M_SAVE_FILE_IS_CORRUPTED"}, -60, 0},
        {"save a link that loops", "world/CTerrainEntityHints.cpp", M::kPlain, {"M_SAVE_LINK_LOOPS"}, -100, 0},
        {"save a link to the installation, set aside", "world/CTerrainEntityHints.cpp", M::kPlain,
         {"M_SAVE_INSTALLATION_FILE_KEPT"}, -100, 0},
        {"save a link to the installation that stays", "world/CTerrainEntityHints.cpp", M::kPlain,
         {"M_SAVE_INSTALLATION_FILE_STAYS"}, -100, 0},
        {"save damaged, no copy kept", "world/CTerrainEntityHints.cpp", M::kPlain, {"M_SAVE_FILE_NOT_KEPT"}, -60, 0},
        {"save repaired", "world/CTerrainEntityHints.cpp", M::kPlain, {"M_SAVE_FILE_IS_REPAIRED"}, -60, 0},
        // What was not saved, why and what is kept, as the notice joins them.
        {"game not saved, a link into a missing folder", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_GAME_NOT_SAVED", " ", "M_SAVE_FAILED_LINK_FOLDER_MISSING", " ", "M_SAVE_KEPT"}, -100, 0},
        {"island not saved, not allowed", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_ISLAND_NOT_SAVED", " ", "M_SAVE_FAILED_NOT_ALLOWED", " ", "M_SAVE_KEPT"}, -100, 0},
        {"island not saved, a link loop", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_ISLAND_NOT_SAVED", " ", "M_SAVE_FAILED_LINK_LOOP", " ", "M_SAVE_KEPT"}, -100, 0},
        {"island never saved, the disk full", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_ISLAND_NOT_SAVED", " ", "M_SAVE_FAILED_NO_ROOM"}, -100, 0},
        {"game not saved, a file of the installation", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_GAME_NOT_SAVED", " ", "M_SAVE_FAILED_INSTALLATION_FILE"}, -100, 0},
        {"players not saved, another reason", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_PLAYERS_NOT_SAVED", " ", "M_SAVE_FAILED_OTHER", " ", "M_PLAYERS_KEPT"}, -100, 0},
        {"players not saved, not allowed (the longest)", "app/CSaveFailureNotice.cpp", M::kPlain,
         {"M_PLAYERS_NOT_SAVED", " ", "M_SAVE_FAILED_NOT_ALLOWED", " ", "M_PLAYERS_KEPT"}, -100, 0},
        {"island file damaged", "world/CPlayScreen.cpp", M::kPlain, {"M_ISLAND_FILE_IS_CORRUPTED"}, -60, 0},
        {"player list damaged", "frontend/CMenuScreen.cpp", M::kPlain, {"M_PROFILES_IS_CORRUPTED"}, -60, 0},
        {"player list damaged, no copy kept", "frontend/CMenuScreen.cpp", M::kPlain, {"M_PROFILES_NOT_KEPT"}, -60, 0},
        {"player list repaired", "frontend/CMenuScreen.cpp", M::kPlain, {"M_PROFILES_REPAIRED"}, -60, 0},
        {"hut in use", "objects/CHutEntity.cpp", M::kPlain, {"TEXT_IN_OBJECT_EXIST_HUMAN"}, -80, 0},
        {"swing in use", "objects/CSwingEntity.cpp", M::kPlain, {"TEXT_IN_OBJECT_EXIST_HUMAN"}, -80, 0},
        {"food store kept", "objects/DepotRefusal.cpp", M::kPlain, {"Q_DEPOT_EAT_DELETE"}, -110, 0},
        {"wood store kept", "objects/DepotRefusal.cpp", M::kPlain, {"Q_DEPOT_WOOD_DELETE"}, -110, 0},
        {"member's name taken", "hud/member/CRenameHumanScreen.cpp", M::kPlain, {"TEXT_HUMAN_EXIST"}, -90, 0},
        {"too many players", "frontend/CPlayersScreen.cpp", M::kPlain, {"TEXT_MUCH_PLAYER"}, -90, 0},
        {"player's name taken", "frontend/CPNameScreen.cpp", M::kPlain, {"TEXT_PLAYER_EXIST"}, -90, 0},
        {"locked games", "frontend/CMiniGameScreen.cpp", M::kPlain, {"MESSAGE_OPEN_CASTLE_MINI_GAME"}, -100, 0},
        {"editor save failed", "editor/CMapEditorScreenFiles.cpp", M::kPlain,
         {"M_EDITOR_SAVE_FAILED", "\ndata\\Map\\island_1.xml", saveReason}, -110, 0},
        {"editor save refused, the longest limit passed", "editor/CMapEditorScreenFiles.cpp", M::kPlain,
         {"M_EDITOR_SAVE_UNREADABLE", "\ndata/Map/island_1.xml",
          "\nThe island holds 1000001 entries in \"PreciousStone\" (one per cell of the grid); the game makes at "
          "most 1000000."},
         -110, 0},
        {"editor file changed", "editor/CMapEditorScreenFiles.cpp", M::kPlain,
         {"M_EDITOR_CHECKSUM", "\ndata\\Map\\island_1.xml"}, -110, 0},
        {"editor open failed", "editor/CMapEditorScreenFiles.cpp", M::kPlain,
         {"M_EDITOR_OPEN_FAILED", "\ndata\\Map\\island_1.xml", "\nline 1: no <map> element"}, -110, 0},
        {"one-level game won", "minigames/kit/COneLevelScreen.cpp", M::kPlain, {"LEVELCOMPLETE"}, -110, 0},
        {"one-level game won on the island", "minigames/kit/COneLevelScreen.cpp", M::kPlain,
         {"LEVEL_COMPLETE_SKILL"}, -110, 0},
        {"match-three won on the island", "minigames/match3/CTheGameScreen.cpp", M::kPlain,
         {"LEVEL_COMPLETE_RESOURCE"}, -110, 0},
        {"match-three won", "minigames/match3/CTheGameScreen.cpp", M::kPlain, {"LEVELCOMPLETE"}, -70, 0},
        {"match-three lost", "minigames/match3/CTheGameScreen.cpp", M::kPlain, {"GAME_OVER"}, -70, 0},
        {"match-three level unread", "minigames/match3/CTheGameScreen.cpp", M::kPlain,
         {"TEXT_MATCH3_LEVEL_NOT_READ"}, -70, 0},
        {"bricks won on the island", "minigames/bricks/CTheGameScreenBrick.cpp", M::kPlain,
         {"LEVEL_COMPLETE_RESOURCE"}, -110, 0},
        {"bricks won", "minigames/bricks/CTheGameScreenBrick.cpp", M::kPlain, {"LEVELCOMPLETE"}, -70, 0},
        {"bricks lost", "minigames/bricks/CTheGameScreenBrick.cpp", M::kPlain, {"GAME_OVER"}, -70, 0},
        {"bricks level unread", "minigames/bricks/CTheGameScreenBrick.cpp", M::kPlain,
         {"TEXT_MATCH3_LEVEL_NOT_READ"}, -70, 0},
        {"puzzle won", "minigames/puzzle/CTheGameScreenPuzzle.cpp", M::kPlain, {"LEVELCOMPLETE"}, -110, 0},
        {"puzzle won on the island", "minigames/puzzle/CTheGameScreenPuzzle.cpp", M::kPlain,
         {"LEVELCOMPLETE", "LEVEL_COMPLETE_SKILL"}, -110, 0},
        {"sprout won", "minigames/sprout/CMiniGame_1_Screen.cpp", M::kPlain, {"LEVELCOMPLETE"}, -110, 0},
        {"sprout lost", "minigames/sprout/CMiniGame_1_Screen.cpp", M::kPlain, {"GAME_OVER"}, -110, 0},
        {"sprout won on the island", "minigames/sprout/CMiniGame_1_Screen.cpp", M::kPlain,
         {"LEVEL_COMPLETE_SKILL"}, -110, 0},
        {"gomoku result", "minigames/gomoku/CGomokuScreen.cpp", M::kGomoku,
         {"WIN_MINI_GAME_GOMOKU_1", "WIN_MINI_GAME_GOMOKU_2", "9999", " ", "WIN_MINI_GAME_GOMOKU_3"}, -70, 0},
        {"match-three all levels done", "minigames/match3/CStartMiniGameScreen.cpp", M::kLevelNote,
         {"TEXT_HINT_LEVELS_COMPLETE_MATCH3"}, -110, 90},
        {"sprout all levels done", "minigames/sprout/CStartSproutScreen.cpp", M::kLevelNote,
         {"TEXT_HINT_LEVELS_COMPLETE_SPROUT"}, -110, 95},
        {"bricks all levels done", "minigames/bricks/CStartBrickScreen.cpp", M::kLevelNote,
         {"TEXT_HINT_LEVELS_COMPLETE_BRICKS"}, -90, 90},
    };
}

// The sources outside the tests and tools that open a message window with
// an OK button, or pass their notes to the shared note.
std::set<std::string> MessageSourcesInTheCode() {
    namespace fs = std::filesystem;
    const std::set<std::string> skipped = {"tests", "tools", "fuzz", "bench", "data", "scripts", "cmake", ".git"};
    const std::regex opens(R"(new (CWinMiniGameScreen|CWinGomokuScreen|CNewPairHumanScreen)\b|ShowLevelSelectNotes\(this)");
    std::set<std::string> sources;
    const fs::path root(TARVELO_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && it.depth() == 0 && (skipped.count(name) || name.rfind("build", 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".cpp") continue;
        std::ifstream in(it->path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (std::regex_search(source, opens)) sources.insert(fs::relative(it->path(), root).generic_string());
    }
    return sources;
}

// A message window the code opens but the check below does not place would
// go unchecked: every source that opens one has its windows placed.
TEST(MessagePlacementTest, EverySourceThatOpensAMessageWindowIsPlaced) {
    std::set<std::string> placed;
    for (const PlacedMessage& m : EveryPlacedMessage()) {
        placed.insert(m.source);
        // The shared note, placed by its callers' rows.
        if (m.kind == PlacedMessage::kLevelNote) placed.insert("minigames/kit/LevelSelectParts.cpp");
    }
    const std::set<std::string> found = MessageSourcesInTheCode();
    // The scan finds a plain window, the gomoku's and a level-select note.
    for (const char* known : {"app/CSaveFailureNotice.cpp", "minigames/gomoku/CGomokuScreen.cpp",
                              "minigames/bricks/CStartBrickScreen.cpp", "hud/tasks/CTask.cpp"})
        EXPECT_EQ(found.count(known), 1u) << known << " not found by the scan";
    for (const std::string& s : found) EXPECT_EQ(placed.count(s), 1u) << s << " opens a message window not placed";
}

// Puts the message up as its source does, over the island, and returns
// its screen.
CScreenEntity* PutUpMessage(Stage& stage, const PlacedMessage& m) {
    std::string text;
    for (const char* piece : m.pieces) {
        const char* said = LookupText(stage.app, piece);
        text += said ? said : piece;
    }
    text = FillNumber(text, kWidestNumber);
    CScreenEntity* shown = nullptr;
    switch (m.kind) {
    case PlacedMessage::kNewCouple:
        return stage.Add(new CNewPairHumanScreen, 39.0f);
    case PlacedMessage::kGomoku: {
        auto* w = new CWinGomokuScreen("WinScreenGomoku", nullptr);
        w->SetText(text, hgeVector(0.0f, m.textY));
        shown = w;
        break;
    }
    case PlacedMessage::kPlain:
    case PlacedMessage::kLevelNote: {
        auto* w = new CWinMiniGameScreen("Message", nullptr);
        w->SetText(text, hgeVector(0.0f, m.textY));
        if (m.kind == PlacedMessage::kLevelNote) {
            // As the shared note rescales its window.
            w->windowSprite->SetScaleX(0.6f);
            w->windowSprite->SetScaleY(0.7f);
            w->text->SetBox(310.0f, 0.0f);
            w->okButton->SetPosition(0.0f, m.okY);
        }
        shown = w;
        break;
    }
    }
    return stage.Add(shown, 46.0f);
}

// Every message window the code opens, with its real text: the text inside
// its window and kPartGap clear of its OK button.
TEST_F(TaskWindowFitTest, EveryMessageWindowKeepsItsTextClearOfItsOkButton) {
    for (const PlacedMessage& m : EveryPlacedMessage()) {
        SCOPED_TRACE(std::string(m.what) + " (" + m.source + ")");
        stage->Clear();
        Island(*stage);
        CScreenEntity* window = PutUpMessage(*stage, m);
        stage->Settle();
        Measure();
        CheckTextsInFrames();
        CheckTextsClearOfTheirButtons(window);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Text& t) {
            return Root(t.owner) == window && !t.ink.empty() && !dynamic_cast<CMyButtonEntity*>(t.owner);
        })) << "no text shown";
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

// A message's OK raised onto its text: found.
TEST_F(TaskWindowFitTest, FindsAMessagesTextTouchingItsOkButton) {
    Island(*stage);
    auto* w = new CWinMiniGameScreen("Message", nullptr);
    w->SetText(std::string(LookupText(stage->app, "M_GAME_NOT_SAVED")) + " " +
                   LookupText(stage->app, "M_SAVE_FAILED_LINK_FOLDER_MISSING") + " " +
                   LookupText(stage->app, "M_SAVE_KEPT"),
               hgeVector(0.0f, -60.0f));
    stage->Add(w, 46.0f);
    stage->Settle();
    w->okButton->SetPosition(0.0f, 20.0f);
    Measure();
    CheckTextsClearOfTheirButtons(w);
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                            [](const std::string& p) { return p.find("px of the frame of 'OK'") != std::string::npos; }))
        << problems.size() << " problems";
}

// ---- What a newcomer found hard to read or covered on the menus, the
// member window, the victory bands, the story and the island's sites ----

class NewcomerFitTest : public ScreenFitTest {
protected:
    // How many frames and texts of the screen `root` are drawn now.
    int DrawnOf(const CEntity* root) {
        Measure();
        int count = 0;
        for (const Frame& f : frames) count += Root(f.owner) == root && !f.ink.Empty();
        for (const Text& t : texts) count += Root(t.owner) == root && !t.ink.empty();
        return count;
    }

    // Builds a row's screen on a cleared stage and keeps the drawn texts the
    // row is about; false when none is drawn.
    bool MeasureTextsOf(const std::function<void(Stage&)>& build, const std::function<bool(const Text&)>& which) {
        stage->Clear();
        build(*stage);
        stage->Settle();
        Measure();
        texts.erase(std::remove_if(texts.begin(), texts.end(), [&](const Text& t) { return t.ink.empty() || !which(t); }),
                    texts.end());
        return !texts.empty();
    }

    // The screens whose own texts stand on a light parchment or band: there a
    // thin dark rim does not carry a white letter, the fill itself must stand
    // out. Button captions stand on their own plates (the Skip bar's excepted:
    // its plate is the grey of the bar). The yes/no questions count too.
    static bool OnLightGround(const Text& t) {
        if (dynamic_cast<CSkipButtonEntity*>(t.owner)) return true;
        if (dynamic_cast<CMyButtonEntity*>(t.owner)) return false;
        CEntity* root = Root(t.owner);
        return dynamic_cast<COptionsScreen*>(root) || dynamic_cast<CCreditsScreen*>(root) ||
               dynamic_cast<CInfoMainHumanScreen*>(root) ||
               dynamic_cast<CMiniGameScreen*>(root) || dynamic_cast<CQuestionScreen*>(root) ||
               dynamic_cast<CQuestionContScreen*>(root);
    }

    // Their letters' fill differs from the ground by 3:1 or more, and a line's
    // letters stand at least 8 px tall (a smaller line is not read at all).
    void CheckFillStandsOut() {
        constexpr float kLeastContrast = 3.0f, kLeastHeight = 8.0f;
        for (const Text& t : texts) {
            if (t.ink.empty() || !OnLightGround(t)) continue;
            Rgb ground;
            if (!GroundOf(t, ground)) continue;
            const float contrast = FillContrast(t, ground);
            if (contrast < kLeastContrast)
                problems.push_back(Describe(t) + ": its letters' fill stands out from the light ground by " +
                                   std::to_string(contrast) + ":1");
            float y0 = 1e9f, y1 = -1e9f;
            for (Pt p : t.bodyInk) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            if (!t.bodyInk.empty() && y1 - y0 < kLeastHeight)
                problems.push_back(Describe(t) + ": its letters stand " + std::to_string(y1 - y0) + " px tall");
        }
    }


    // No button of one screen is drawn over the window or band of another,
    // nor lies across a window's edge: the island's Task and Skip tutorial
    // buttons stay off the member window's and the story's frames, the
    // victory band off the Task button.
    void CheckButtonsOffOtherWindows() {
        // The member window and the story draw their own frames: their largest picture.
        std::map<CEntity*, const Frame*> largest;
        for (const Frame& f : frames) {
            CEntity* root = Root(f.owner);
            if (f.clip || f.ink.Empty() || (!dynamic_cast<CInfoMainHumanScreen*>(root) && !dynamic_cast<CHistoryScreen*>(root)))
                continue;
            if (!largest[root] || f.Area() > largest[root]->Area()) largest[root] = &f;
        }
        for (const Frame& w : frames) {
            const bool band = dynamic_cast<CVictoryTaskScreen*>(Root(w.owner)) && !w.tex;
            const auto own = largest.find(Root(w.owner));
            if (w.ink.Empty() || (!w.window && !band && (own == largest.end() || own->second != &w))) continue;
            for (const Frame& b : buttons) {
                if (b.ink.Empty() || Root(b.owner) == Root(w.owner) || !b.owner->visible || b.owner->IsHidden()) continue;
                const Box common = b.ink.Common(w.ink);
                if (common.Empty() || common.x1 - common.x0 <= 2.0f || common.y1 - common.y0 <= 2.0f) continue;
                if (b.seq > w.seq)
                    problems.push_back(Describe(b) + " is drawn over the " + Describe(w));
                // Half under the edge of the member window or the story, a
                // button looks laid on its frame (what hangs below the
                // screen's foot is not seen).
                else if (own != largest.end() && !w.ink.Contains(b.ink.Common(Box{0, 0, 800, 600})))
                    problems.push_back(Describe(b) + " lies across the edge of the " + Describe(w));
            }
        }
    }

    void ExpectBarStandsOutFromTheGround(CProgressBuildEntity& progress, const Box& bar);


};

// The screens a newcomer found unreadable or covered, each with the rules
// that catch what was found there.
TEST_F(NewcomerFitTest, LightGroundsReadControlsLevelAndNoButtonOverAnotherScreensWindow) {
    struct Case {
        std::string what;
        std::function<void(Stage&)> build;
    };
    std::vector<Case> cases = {
        {"member window", [](Stage& s) { MemberWindow(s, false); }},
        {"options", [](Stage& s) { s.Profiles({"KAI"}); s.Menu(); s.Settle(); s.Add(new COptionsScreen, 15.0f); }},
        {"a game's Skip bar charging, opened from the island",
         [](Stage& s) {
             if (Island(s)) s.Add(new CAnimalsScreen, 47.0f);
         }},
    };
    // The credits at their start and scrolled on, every line passing the window.
    for (float scroll = 450.0f; scroll >= -1500.0f; scroll -= 150.0f)
        cases.push_back({"credits scrolled by " + std::to_string(static_cast<int>(scroll)), [scroll](Stage& s) {
                             s.Profiles({"KAI"});
                             auto* credits = s.Add(new CCreditsScreen("credits"), 20.0f);
                             s.Settle();
                             credits->scroll = scroll;
                         }});
    // Every yes/no question, the delete question the continue window opens
    // among them.
    for (const Screen& screen : BuiltScreens())
        if (screen.name == "continue" || screen.name.rfind("question_", 0) == 0 || screen.name == "hint_question" ||
            screen.name == "escape_question_over_a_game")
            cases.push_back({"question " + screen.name, screen.build});
    for (int n = 1; n <= 13; ++n)
        cases.push_back({"victory band " + std::to_string(n), [n](Stage& s) {
                             VictoryBand(s, n);
                             if (CTerrainScreen* screen = GetGameData()->GetTerrainScreen()) {
                                 screen->taskButton->Show();
                                 screen->taskButton->Resume();
                             }
                         }});
    cases.push_back({"mini-game menu, every game locked", [](Stage& s) { MiniGameMenu(s, false, true); }});
    for (int i = 0; i < kMiniGameButtonCount; ++i)
        cases.push_back({std::string("mini-game menu, the mouse on ") + kMiniGameButtons[i].name, [i](Stage& s) {
                             CMiniGameScreen* menu = MiniGameMenu(s, true, true);
                             s.Settle();
                             const CEntity* button = nullptr;
                             for (CEntity* e : s.Manager()->entities)
                                 if (e->name == kMiniGameButtons[i].name && Within(e, menu)) button = e;
                             if (!button) return;
                             const hgeRect& r = static_cast<const CMyButtonEntity*>(button)->hitRect;
                             s.restX = (r.x1 + r.x2) / 2, s.restY = (r.y1 + r.y2) / 2;
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage->Clear();
        c.build(*stage);
        stage->Settle();
        // The credits roll on while the stage settles: put them back.
        if (auto* credits = stage->Last<CCreditsScreen>(); credits && c.what.rfind("credits", 0) == 0) {
            const float scroll = std::stof(c.what.substr(c.what.rfind(' ') + 1));
            credits->scroll = scroll;
            stage->Frame(0.0f);
        }
        Measure();
        CheckFillStandsOut();
        CheckLettersOpen();
        CheckButtonsOffOtherWindows();
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

// The texts a newcomer could not read at a glance, each on its screen as it
// opens, judged as the eye sees them: white letters outlined in dark on the
// parchment (the eye takes the white for the parchment), dark letters whose
// heavy dark outline fills the insides of e, a and g, and the mill's
// description, too small to read, which must still fit its box.
TEST_F(NewcomerFitTest, TextsANewcomerCouldNotReadReadByTheirFillWithOpenLetters) {
    using Which = std::function<bool(const Text&)>;
    auto ownedBy = [](auto* kind) -> Which {
        using T = std::remove_pointer_t<decltype(kind)>;
        return [](const Text& t) { return dynamic_cast<T*>(t.owner) != nullptr; };
    };
    auto onScreen = [](auto* kind) -> Which {
        using T = std::remove_pointer_t<decltype(kind)>;
        return [](const Text& t) { return dynamic_cast<T*>(Root(t.owner)) && !OnAButton(t.owner); };
    };
    auto screen = [](const std::string& name) {
        for (const Screen& built : BuiltScreens())
            if (built.name == name) return built.build;
        ADD_FAILURE() << "no built screen " << name;
        return std::function<void(Stage&)>([](Stage&) {});
    };
    auto editorList = [](const char* listName) {
        return [listName](Stage& s) {
            CMapEditorScreen* editor = s.Add(new CMapEditorScreen("MapEditor"), 1.0f);
            s.Settle();
            editor->OpenList(EditorIslandFiles(), listName);
        };
    };
    const struct {
        const char* what;
        std::function<void(Stage&)> build;
        Which which;
    } cases[] = {
        {"Level complete!", screen("compare_win"), onScreen(static_cast<CWinMiniGameScreen*>(nullptr))},
        {"Your tribe gains 50 experience.", screen("win_with_experience"),
         onScreen(static_cast<CWinMiniGameScreen*>(nullptr))},
        {"the mini-game menu's note on the locked games", screen("minigames_locked_reminder"),
         onScreen(static_cast<CWinMiniGameScreen*>(nullptr))},
        {"the names in the players list", screen("players"), ownedBy(static_cast<CListboxEntity*>(nullptr))},
        {"the editor's save list", editorList("save"), onScreen(static_cast<CMapListScreen*>(nullptr))},
        {"the editor's open list", editorList("open"), onScreen(static_cast<CMapListScreen*>(nullptr))},
        {"the editor's variant list", EditorHutList, onScreen(static_cast<CMapListScreen*>(nullptr))},
        {"a mini-game's rules", screen("animals_intro"), ownedBy(static_cast<CStartHintMiniGameScreen*>(nullptr))},
        {"A new tool!", screen("tool_message_hammer"), ownedBy(static_cast<CTakeToolsScreen*>(nullptr))},
        {"the Options labels", screen("options"), ownedBy(static_cast<COptionsScreen*>(nullptr))},
        {"the member window's Skills", screen("island_member_window"),
         ownedBy(static_cast<CInfoMainHumanScreen*>(nullptr))},
        {"the editor's save list, its caption and files",
         [editorList](Stage& s) {
             editorList("save")(s);
             s.Settle();
         },
         onScreen(static_cast<CMapListScreen*>(nullptr))},
        {"the mill's description", [](Stage& s) { ObjectPanelOf(s, MILL, true); },
         [](const Text& t) { return dynamic_cast<CStatusObjectEntity*>(t.owner->parent) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MeasureTextsOf(c.build, c.which)) << "the row's texts are not drawn";
        CheckTextsOnLightGrounds();
        CheckLettersOpen();
        CheckObjectPanelDescriptions();
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

// A locked slot of the build menu shows only its plate and its lock.
TEST_F(NewcomerFitTest, ALockedBuildSlotShowsOnlyItsPlateAndLock) {
    ASSERT_NE(Island(*stage, 3), nullptr);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    for (int type : {HUT_1, HUT_DEPOT_WOOD}) player->SetBuildPermission(type, true);
    for (int type : {HUT_DEPOT_EAT, SWING}) player->SetBuildPermission(type, false);
    stage->Add(new CBuildScreen, 35.0f);
    stage->Settle();
    Measure();
    int locked = 0;
    for (CEntity* e : stage->Manager()->entities) {
        auto* slot = dynamic_cast<CButtonBuildEntity*>(e);
        if (!slot || !slot->IsLocked()) continue;
        ++locked;
        SCOPED_TRACE(slot->name);
        int lines = 0;
        for (const Text& t : texts)
            if (t.owner == slot && !t.ink.empty()) ++lines;
        EXPECT_EQ(lines, 0) << "no name, no costs";
    }
    EXPECT_EQ(locked, 2);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The task-won band's close cross hung half below the band's lower edge.
// On every band it lies wholly inside the band, 4 px or more from its edges,
// and 6 px or more from each of the band's texts.
TEST_F(NewcomerFitTest, EveryVictoryBandsCloseCrossStandsOnTheBandsFootClearOfItsTexts) {
    constexpr float kOnEdge = 8.0f, kClearOfTexts = 6.0f;
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE("victory band " + std::to_string(n));
        stage->Clear();
        VictoryBand(*stage, n);
        auto* victory = stage->Last<CVictoryTaskScreen>();
        ASSERT_NE(victory, nullptr);
        Measure();
        Box band, cross;
        for (const Frame& f : frames)
            if (f.owner == victory->band) band = f.ink;
        for (const Frame& b : buttons)
            if (b.owner == victory->closeButton) cross = b.ink;
        ASSERT_FALSE(band.Empty());
        ASSERT_FALSE(cross.Empty());
        // The cross sits on the band's lower edge, right of the middle.
        EXPECT_NEAR((cross.y0 + cross.y1) / 2, band.y1, kOnEdge) << "the cross off the band's lower edge";
        for (const Text& t : texts)
            if (Root(t.owner) == victory && !t.ink.empty() && !OnAButton(t.owner)) {
                EXPECT_GE(Gap(t.InkBox(), cross), kClearOfTexts) << Describe(t) << " and the close cross";
            }
    }
}

// "Start a new game?" over "Continue?": the continue question stays open
// beneath the delete question; a no brings it back answering the mouse; a
// yes or Escape closes both.
TEST_F(NewcomerFitTest, TheDeleteQuestionStandsOverTheOpenContinueQuestion) {
    const struct {
        const char* what;
        std::function<void(CQuestionScreen&)> answer;
        bool continueBack;
    } cases[] = {
        {"no: keep the saved game", [](CQuestionScreen& q) { q.OnButtonPressed(q.noButton->GetName()); }, true},
        {"yes: start a new game", [](CQuestionScreen& q) { q.OnButtonPressed(q.yesButton->GetName()); }, false},
        {"Escape",
         [&](CQuestionScreen&) {
             hge_test::PushKey(HGEK_ESCAPE, true);
             stage->Frame(0.05f);
             hge_test::PushKey(HGEK_ESCAPE, false);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->Clear();
        stage->Profiles({"KAI"});
        stage->Menu();
        stage->Settle();
        auto* cont = stage->Add(new CQuestionContScreen("CONT", nullptr), 15.0f);
        stage->Settle();
        ASSERT_GT(DrawnOf(cont), 0) << "the continue question not drawn";
        cont->OnButtonPressed("NO");
        stage->Settle();
        auto* question = stage->Last<CQuestionScreen>();
        ASSERT_NE(question, nullptr);
        ASSERT_GT(DrawnOf(question), 0) << "the delete question not drawn";
        EXPECT_GT(DrawnOf(cont), 0) << "the continue question stays open beneath";
        EXPECT_GT(question->GetAbsoluteLayer(), cont->GetAbsoluteLayer());
        c.answer(*question);
        if (!c.continueBack) {
            EXPECT_TRUE(cont->closeWhenFaded) << "the continue question closes with the delete question";
            continue;
        }
        stage->Settle();
        EXPECT_GT(DrawnOf(cont), 0) << "the continue question not back";
        EXPECT_FALSE(cont->closeWhenFaded);
        EXPECT_FALSE(cont->yesButton->IsPaused()) << "the continue question's buttons still paused";
    }
}

// Every mini-game's Skip button, opened from the island and charging: its
// caption's letters stay inside the plate with a margin within its rim.
TEST_F(NewcomerFitTest, EveryChargingSkipButtonsCaptionStaysInsideItsPlate) {
    constexpr float kRimAndMargin = 8.0f;
    const struct {
        const char* what;
        std::function<void(Stage&)> open;
    } cases[] = {
        {"animals", [](Stage& s) { s.Add(new CAnimalsScreen, 47.0f); }},
        {"compare", [](Stage& s) { s.Add(new CCompareScreen, 47.0f); }},
        {"tails", [](Stage& s) { s.Add(new CTailsScreen, 47.0f); }},
        {"slide puzzle", [](Stage& s) { PuzzleScreen(s, false); }},
        {"five in a row", [](Stage& s) { GomokuBoard(s, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MeasureTextsOf(
            [&](Stage& s) {
                if (Island(s)) c.open(s);
            },
            [](const Text& t) { return dynamic_cast<CSkipButtonEntity*>(t.owner) != nullptr; }));
        auto* skip = dynamic_cast<CSkipButtonEntity*>(texts.front().owner);
        ASSERT_NE(skip->stepTimer, nullptr) << "the bar charges";
        Box plate;
        for (const Frame& f : frames)
            if (f.owner == skip && f.tex != 0 && !f.ink.Empty() &&
                (plate.Empty() || f.ink.x1 - f.ink.x0 > plate.x1 - plate.x0))
                plate = f.ink;
        ASSERT_FALSE(plate.Empty());
        const Box inside{plate.x0 + kRimAndMargin, plate.y0 + kRimAndMargin, plate.x1 - kRimAndMargin,
                         plate.y1 - kRimAndMargin};
        for (const Text& t : texts)
            EXPECT_TRUE(inside.Contains(t.InkBox()))
                << Describe(t) << " runs into the rim of its plate (" << plate.x0 << ", " << plate.y0 << ")-("
                << plate.x1 << ", " << plate.y1 << ")";
    }
}

// The main menu's totems stand on their stone rings: the foot of each
// picture (its lowest opaque row) lies within 8 px of the middle of the ring
// its place marks while the totem is not yet raised.
TEST_F(NewcomerFitTest, TheMenusTotemsStandOnTheirRings) {
    stage->Profiles({"KAI"});
    CMenuScreen* menu = stage->Menu();
    stage->Settle();
    std::vector<Pt> rings;
    for (CTotemMenuEntity* place : menu->totems) rings.push_back({place->GetAbsoluteX(), place->GetAbsoluteY()});
    ASSERT_EQ(rings.size(), 3u);
    GetGameData()->GetCurrentPlayer()->win = true;
    menu->UpdateTotems();
    stage->Settle();
    Measure();
    size_t i = 0;
    for (CTotemMenuEntity* totem : menu->totems) {
        SCOPED_TRACE(i);
        ASSERT_NE(totem->picture, nullptr);
        Box foot;
        for (const Frame& f : frames)
            if (f.owner == totem->picture) foot = f.ink;
        ASSERT_FALSE(foot.Empty());
        EXPECT_NEAR(foot.y1, rings[i].y, 8.0f) << "the totem's foot and its ring's middle";
        EXPECT_NEAR((foot.x0 + foot.x1) / 2, rings[i].x, 8.0f);
        ++i;
    }
}

// The credits scroll inside a box that ends well above their OK button: the
// box's foot, where the lines are cut, keeps 16 px above the button's painted
// top (grown as under the mouse), and no line shows within it. The lines ran
// cut up to the button's edge, as if they passed under it.
TEST_F(NewcomerFitTest, TheCreditsScrollStopsWellAboveTheirOkButton) {
    constexpr float kGap = 16.0f, kHoverGrowth = 0.05f;
    stage->Profiles({"KAI"});
    auto* credits = stage->Add(new CCreditsScreen("credits"), 20.0f);
    stage->Settle();
    for (float scroll = 450.0f; scroll >= -1500.0f; scroll -= 50.0f) {
        SCOPED_TRACE("scrolled by " + std::to_string(static_cast<int>(scroll)));
        credits->scroll = scroll;
        Measure();
        Box ok, box;
        for (const Frame& f : frames) {
            if (f.owner == credits->okButton && !f.ink.Empty()) ok = f.ink;
            if (f.owner == credits && f.clip) box = {f.o.x, f.o.y, f.o.x + f.e1.x, f.o.y + f.e2.y};
        }
        ASSERT_FALSE(ok.Empty());
        ASSERT_FALSE(box.Empty());
        const float okTop = ok.y0 - (ok.y1 - ok.y0) * kHoverGrowth / 2;
        EXPECT_GE(okTop - box.y1, kGap) << "the scroll box ends at " << box.y1 << ", the OK button starts at " << okTop;
        for (const Text& t : texts)
            if (t.owner == credits && !t.ink.empty() && t.InkBox().y1 > okTop - kGap)
                ADD_FAILURE() << Describe(t) << " comes within " << kGap << " px of the OK button at " << okTop;
    }
}

// The build menu's costs stand inside their plate and clear of the wood,
// stone and skin marks painted on it (no texel within 2 px of the digits
// that differs from the ground under them by 1.5:1 or more).
TEST_F(NewcomerFitTest, TheBuildMenusCostsStandOnTheirPlateBesideTheirMarks) {
    constexpr float kMarkGap = 2.0f, kEdgeContrast = 1.5f, kPlateMargin = 4.0f;
    CBuildScreen* menu = BuildMenu(*stage);
    ASSERT_NE(menu, nullptr);
    stage->Settle();
    Measure();
    const HTEXTURE digits = GetFontRegistry()->GetFont("Doriv_0")->GetLetter('0')->GetTexture();
    ASSERT_EQ(menu->buttons.size(), 4u);
    for (CButtonBuildEntity* button : menu->buttons) {
        SCOPED_TRACE(button->name);
        ASSERT_FALSE(button->IsLocked());
        const Frame* plate = nullptr;
        for (const Frame& f : frames)
            if (f.owner == button && button->background && f.tex == button->background->GetTexture()) plate = &f;
        ASSERT_NE(plate, nullptr);
        std::vector<const Text*> costs;
        for (const Text& t : texts)
            if (t.owner == button && !t.ink.empty() && t.font == digits) costs.push_back(&t);
        ASSERT_EQ(costs.size(), 3u);
        for (const Text* cost : costs) {
            const Box ink = cost->InkBox();
            EXPECT_TRUE((Box{plate->ink.x0 + kPlateMargin, plate->ink.y0 + kPlateMargin, plate->ink.x1 - kPlateMargin,
                             plate->ink.y1 - kPlateMargin})
                            .Contains(ink))
                << Describe(*cost) << " leaves its " << Describe(*plate);
            Rgb ground;
            float opacity = 0;
            ASSERT_TRUE(ColourAt(*plate, cost->Centre(), ground, opacity));
            int onMark = 0;
            for (float y = ink.y0 - kMarkGap; y <= ink.y1 + kMarkGap; y += 1.0f)
                for (float x = ink.x0 - kMarkGap; x <= ink.x1 + kMarkGap; x += 1.0f) {
                    Rgb c;
                    float a = 0;
                    if (ColourAt(*plate, {x, y}, c, a) && a >= 0.5f && ReaderContrast(c, ground) >= kEdgeContrast) ++onMark;
                }
            EXPECT_EQ(onMark, 0) << Describe(*cost) << " lies on or within " << kMarkGap << " px of a mark on its plate";
        }
    }
}

// A construction bar stands just above the site it belongs to: its foot at
// most 24 px above the top of the site's picture at the site's first and
// second stage, not floating where the finished building's roof will be;
// and it stands out from the grass round it.
TEST_F(NewcomerFitTest, EverySitesBuildBarStandsJustAboveTheSiteAndOutFromTheGrass) {
    constexpr float kMostAbove = 24.0f;
    const std::vector<std::pair<const char*, int>> sites = {
        {"HUT_1_BASIS_1", HUT_1_BASIS_1},
        {"HUT_1_BASIS_2", HUT_1_BASIS_2},
        {"HUT_2_BASIS_1", HUT_2_BASIS_1},
        {"HUT_2_BASIS_2", HUT_2_BASIS_2},
        {"HUT_3_BASIS_1", HUT_3_BASIS_1},
        {"HUT_3_BASIS_2", HUT_3_BASIS_2},
        {"HUT_SHAMAN_BASIS_1", HUT_SHAMAN_BASIS_1},
        {"HUT_SHAMAN_BASIS_2", HUT_SHAMAN_BASIS_2},
        {"HUT_DEPOT_EAT_BASIS_1", HUT_DEPOT_EAT_BASIS_1},
        {"HUT_DEPOT_EAT_BASIS_2", HUT_DEPOT_EAT_BASIS_2},
        {"HUT_DEPOT_WOOD_BASIS_1", HUT_DEPOT_WOOD_BASIS_1},
        {"HUT_DEPOT_WOOD_BASIS_2", HUT_DEPOT_WOOD_BASIS_2},
        {"WELL_BASIS_1", WELL_BASIS_1},
        {"WELL_BASIS_2", WELL_BASIS_2},
        {"KINDER_GARTEN_BASIS_1", KINDER_GARTEN_BASIS_1},
        {"KINDER_GARTEN_BASIS_2", KINDER_GARTEN_BASIS_2},
        {"STABLE_BASIS_1", STABLE_BASIS_1},
        {"STABLE_BASIS_2", STABLE_BASIS_2},
        {"GARTEN_BASIS_1", GARTEN_BASIS_1},
        {"GARTEN_BASIS_2", GARTEN_BASIS_2},
        {"MILL_BASIS_1", MILL_BASIS_1},
        {"MILL_BASIS_2", MILL_BASIS_2},
        {"OVEN_BASIS_1", OVEN_BASIS_1},
        {"OVEN_BASIS_2", OVEN_BASIS_2},
        {"SWING_BASIS_1", SWING_BASIS_1},
        {"SWING_BASIS_2", SWING_BASIS_2},
        {"BRIDGE_BASIS_1", BRIDGE_BASIS_1},
        {"BRIDGE_BASIS_2", BRIDGE_BASIS_2},
        {"TOTEM_1_BASIS_1", TOTEM_1_BASIS_1},
        {"TOTEM_1_BASIS_2", TOTEM_1_BASIS_2},
        {"TOTEM_2_BASIS_1", TOTEM_2_BASIS_1},
        {"TOTEM_2_BASIS_2", TOTEM_2_BASIS_2},
        {"TOTEM_3_BASIS_1", TOTEM_3_BASIS_1},
        {"TOTEM_3_BASIS_2", TOTEM_3_BASIS_2},
        {"CAMP_BASIS_1", CAMP_BASIS_1},
        {"CAMP_BASIS_2", CAMP_BASIS_2},
        {"SHIPYARD_BASIS_1", SHIPYARD_BASIS_1},
        {"SHIPYARD_BASIS_2", SHIPYARD_BASIS_2},
        {"WATER_TOWER_BASIS_1", WATER_TOWER_BASIS_1},
        {"WATER_TOWER_BASIS_2", WATER_TOWER_BASIS_2}};
    for (const auto& [name, type] : sites) {
        SCOPED_TRACE(name);
        stage->Clear();
        CTerrainScreen* screen = Island(*stage);
        ASSERT_NE(screen, nullptr);
        CObject* site = LayNearTheMiddle(screen->world, type);
        if (!site) continue;
        if (!site->progressBar) site->BeginConstruction(type);
        ASSERT_NE(site->progressBar, nullptr);
        site->progressBar->SetAlpha(1.0f);
        stage->Frame(0.0f);
        Measure();
        Box bar, picture;
        for (const Frame& f : frames) {
            if (f.owner == site->progressBar) bar.Add({f.ink.x0, f.ink.y0}), bar.Add({f.ink.x1, f.ink.y1});
            if (f.owner == site && !f.ink.Empty()) picture.Add({f.ink.x0, f.ink.y0}), picture.Add({f.ink.x1, f.ink.y1});
        }
        ASSERT_FALSE(bar.Empty());
        ASSERT_FALSE(picture.Empty());
        EXPECT_LE(picture.y0 - bar.y1, kMostAbove) << "the bar's foot at " << bar.y1 << ", the site's top at " << picture.y0;
        ExpectBarStandsOutFromTheGround(*site->progressBar, bar);
    }
}

// The grass round a site's bar, and the bar's two pictures (its filled and
// its empty part) as drawn over it at the bar's most opacity (200/255): the
// frame of each (its outer 2 px) stands out from the grass by 3:1 or more,
// and the filled inside from the empty one by as much, so the bar shows on
// the grass and the work done shows in the bar. Light green on green grass
// showed neither. Means of the texels' colours.
void NewcomerFitTest::ExpectBarStandsOutFromTheGround(CProgressBuildEntity& progress, const Box& bar) {
    constexpr float kLeastContrast = 3.0f, kMostOpacity = 200.0f / 255.0f;
    constexpr int kFrame = 2;
    int firstSeq = 1 << 30;
    for (const Frame& f : frames)
        if (f.owner == &progress && !f.clip) firstSeq = std::min(firstSeq, f.seq);
    Rgb grass;
    int samples = 0;
    for (float y = bar.y0 - 6; y <= bar.y1 + 6; y += 1.0f)
        for (float x = bar.x0 - 6; x <= bar.x1 + 6; x += 1.0f) {
            if (Gap(bar, Box{x, y, x, y}) < 3.0f) continue;
            const Rgb c = Behind({x, y}, firstSeq);
            grass = {grass.r + c.r, grass.g + c.g, grass.b + c.b};
            ++samples;
        }
    ASSERT_GT(samples, 0);
    grass = {grass.r / samples, grass.g / samples, grass.b / samples};
    auto describe = [](Rgb c) {
        std::ostringstream s;
        s.precision(2);
        s << std::fixed << "(" << c.r << ", " << c.g << ", " << c.b << ")";
        return s.str();
    };
    // The frame's and the inside's mean colour of a picture, drawn over the grass.
    auto parts = [&](hgeSprite* sprite, Rgb& frame, Rgb& inside) {
        const TexelCache::Texels& texture = texels.Of(sprite->GetTexture());
        const int w = texture.w, h = texture.h;
        const std::vector<uint8_t>& rgba = texture.rgba;
        float fx, fy, fw, fh;
        sprite->GetTextureRect(&fx, &fy, &fw, &fh);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const int x1 = std::min(w, static_cast<int>(fx + fw)), y1 = std::min(h, static_cast<int>(fy + fh));
        auto opaque = [&](int x, int y) {
            return x >= x0 && y >= y0 && x < x1 && y < y1 && rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] >= 128;
        };
        Rgb sum[2];
        int count[2] = {0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (!opaque(x, y)) continue;
                bool edge = false;
                for (int dy = -kFrame; dy <= kFrame && !edge; ++dy)
                    for (int dx = -kFrame; dx <= kFrame && !edge; ++dx) edge = !opaque(x + dx, y + dy);
                const uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const float a = px[3] / 255.0f * kMostOpacity;
                Rgb& s = sum[edge ? 0 : 1];
                s = {s.r + px[0] / 255.0f * a + grass.r * (1 - a), s.g + px[1] / 255.0f * a + grass.g * (1 - a),
                     s.b + px[2] / 255.0f * a + grass.b * (1 - a)};
                ++count[edge ? 0 : 1];
            }
        ASSERT_GT(count[0], 0);
        ASSERT_GT(count[1], 0);
        frame = {sum[0].r / count[0], sum[0].g / count[0], sum[0].b / count[0]};
        inside = {sum[1].r / count[1], sum[1].g / count[1], sum[1].b / count[1]};
    };
    ASSERT_NE(progress.full, nullptr);
    ASSERT_NE(progress.empty, nullptr);
    Rgb fullFrame, fullInside, emptyFrame, emptyInside;
    parts(progress.full, fullFrame, fullInside);
    parts(progress.empty, emptyFrame, emptyInside);
    EXPECT_GE(ReaderContrast(fullFrame, grass), kLeastContrast)
        << "the filled part's frame " << describe(fullFrame) << " on the grass " << describe(grass);
    EXPECT_GE(ReaderContrast(emptyFrame, grass), kLeastContrast)
        << "the empty part's frame " << describe(emptyFrame) << " on the grass " << describe(grass);
    EXPECT_GE(ReaderContrast(fullInside, emptyInside), kLeastContrast)
        << "the filled inside " << describe(fullInside) << " beside the empty one " << describe(emptyInside);
}

}  // namespace

namespace {

// The texts' keys of the string table that start with the prefix.
std::vector<std::string> TextKeysStartingWith(const std::string& prefix) {
    std::ifstream in(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

}  // namespace

// Every object description of the string table, in the panel that shows it:
// some panel shows it, its letters' fill stands out 3:1 from the wood right
// behind them, and its lines stay inside the box the panel wraps them in,
// clear of the other bar items. The island's screens show only a few of
// the descriptions; this walks them all.
TEST_F(NewcomerFitTest, EveryObjectDescriptionStandsOutFromTheWoodInsideItsBox) {
    constexpr float kLeastContrast = 3.0f;
    const std::vector<std::string> keys = TextKeysStartingWith("TEXT_DESCRIPTION_NAME_");
    ASSERT_GT(keys.size(), 30u);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const SObjectPanelRow* shows = nullptr;
        bool allowed = true;
        for (const SObjectPanelRow& row : ObjectPanelRows())
            for (bool a : {true, false})
                if (!shows && key == row.Description(a)) shows = &row, allowed = a;
        // The building-stage default stands only until a row's text replaces it.
        if (!shows && key == "TEXT_DESCRIPTION_NAME_BUILDING") continue;
        ASSERT_NE(shows, nullptr) << "no object panel shows it";
        // Ferns lie apart from the island's objects; their texts are put in
        // a stone's panel, which has the same box.
        const int type = shows->type == FERN_HEALTH ? STONE : shows->type;
        ASSERT_TRUE(MeasureTextsOf(
            [&](Stage& s) { ObjectPanelOf(s, type, allowed); },
            [](const Text& t) { return dynamic_cast<CStatusObjectEntity*>(t.owner->parent) != nullptr; }));
        CStatusObjectEntity* panel = stage->Last<CStatusObjectEntity>();
        ASSERT_TRUE(panel && panel->description);
        const char* said = LookupText(stage->app, key.c_str());
        ASSERT_NE(said, nullptr);
        panel->description->text = said;
        stage->Frame(0.0f);
        Measure();
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [](const Text& t) {
                                       return t.ink.empty() ||
                                              !dynamic_cast<CStatusObjectEntity*>(t.owner->parent);
                                   }),
                    texts.end());
        int lines = 0;
        for (const Text& t : texts) {
            if (t.owner != panel->description) continue;
            ++lines;
            EXPECT_GE(WorstFillContrast(t), kLeastContrast) << Describe(t) << ": its fill against the wood right behind it";
        }
        EXPECT_GT(lines, 0) << "the description is not drawn";
        problems.clear();
        CheckObjectPanelDescriptions();
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

// With nobody selected the next-member arrow is hidden, as the info and
// locate buttons are, and a press reaches nobody.
TEST_F(NewcomerFitTest, WithNobodySelectedTheBarHidesTheNextMemberArrow) {
    CTerrainScreen* screen = nullptr;
    ASSERT_TRUE(MeasureTextsOf([&](Stage& s) { screen = Island(s); },
                               [](const Text& t) { return dynamic_cast<CPanelScreen*>(t.owner) != nullptr; }));
    ASSERT_TRUE(screen && screen->world && !screen->world->humans.empty());
    ASSERT_EQ(screen->world->FindSelectedHuman(), nullptr);
    ASSERT_NE(screen->nextHumanButton, nullptr);
    EXPECT_FALSE(screen->nextHumanButton->IsShown());
    screen->OnButtonPressed("NextHuman");
    stage->Settle();
    EXPECT_EQ(screen->world->FindSelectedHuman(), nullptr);
    EXPECT_FALSE(screen->nextHumanButton->IsShown());
}

// The compare game's found counter stands whole on its plaque, its digits
// in the middle of it, from none found to all six: it ran out of the
// plaque's foot.
TEST_F(NewcomerFitTest, TheCompareCountersDigitsStandInTheMiddleOfTheirPlaque) {
    constexpr float kRimAndMargin = 5.0f, kMostOffMiddle = 2.0f;
    const SComparePlaque& p = kCompareCounterPlaque;
    const Box inside{p.x + kRimAndMargin, p.y + kRimAndMargin, p.x + p.w - kRimAndMargin, p.y + p.h - kRimAndMargin};
    for (int found = 0; found <= kCompareSpotCount; ++found) {
        SCOPED_TRACE(std::to_string(found) + " found");
        ASSERT_TRUE(MeasureTextsOf(
            [&](Stage& s) {
                auto* game = OneLevelGame<CCompareScreen>(s, MAGIC_PLACE_COMPARE, false);
                for (int n = 0; n < found; ++n) game->leftSpots[static_cast<size_t>(n)]->found = true;
            },
            [](const Text& t) { return dynamic_cast<CCompareScreen*>(t.owner) != nullptr; }));
        Box ink;
        for (const Text& t : texts) {
            ink.Add({t.InkBox().x0, t.InkBox().y0});
            ink.Add({t.InkBox().x1, t.InkBox().y1});
        }
        EXPECT_TRUE(inside.Contains(ink)) << "the counter (" << ink.x0 << ", " << ink.y0 << ")-(" << ink.x1 << ", "
                                          << ink.y1 << ") runs into the rim of its plaque";
        EXPECT_NEAR((ink.y0 + ink.y1) / 2, p.y + p.h / 2, kMostOffMiddle) << "its digits' middle";
        EXPECT_NEAR((ink.x0 + ink.x1) / 2, p.x + p.w / 2, kMostOffMiddle) << "its digits' middle";
    }
}

// The sprout game's score panel: its red title, yellow score and white
// level read by their letters' fill against the dark panel right behind
// them, 3:1 or more at every sampled point.
TEST_F(NewcomerFitTest, TheSproutScorePanelsTextsReadByTheirFill) {
    constexpr float kLeastContrast = 3.0f;
    ASSERT_TRUE(MeasureTextsOf(
        [](Stage& s) {
            s.Profiles({"KAI"});
            OpenSproutLevel(3);
        },
        [](const Text& t) { return dynamic_cast<CMiniGame_1_Screen*>(t.owner) && t.InkBox().x1 < 200.0f; }));
    EXPECT_EQ(texts.size(), 3u) << "the title, the score and the level";
    for (const Text& t : texts) {
        EXPECT_GE(WorstFillContrast(t), kLeastContrast) << Describe(t) << ": its fill against the panel right behind it";
    }
}

// A newcomer hovered Play on the match-3 map and its rim met the screen's
// left edge: hovered, a button is drawn 2 px wider on each side (pressed,
// narrower). On every built screen and level map each button a player can
// hover, hovered where the mouse would take it and then pressed, keeps its
// drawn texels 2 px inside the screen. Only the island's tabs stand on the
// screen's foot and hang below it.
TEST_F(NewcomerFitTest, EveryButtonKeepsInsideTheScreenHoveredAndPressed) {
    constexpr float kMargin = 2.0f;
    const std::set<std::string> kFootTabs = {"Menu", "Map", "Build", "Tools"};
    // The box round the opaque texels the button draws on its own: its plate,
    // a charge strip, its caption.
    auto drawnInk = [&](CMyButtonEntity* b) {
        HGE* hge = stage->app->hge;
        hge_test::ClearDraws();
        hge->Gfx_BeginScene(0);
        b->Render();
        hge->Gfx_EndScene();
        Box ink;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad || FadedOut(d.quad)) continue;
            const Box q = OpaqueBox(d.quad);
            if (q.Empty()) continue;
            ink.Add({q.x0, q.y0});
            ink.Add({q.x1, q.y1});
        }
        return ink;
    };
    std::vector<Screen> screens = BuiltScreens();
    for (Screen& map : LevelMapScreens()) screens.push_back(std::move(map));
    std::set<std::string> hovered;
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        stage->Clear();
        screen.build(*stage);
        stage->Settle();
        // Texture handles freed with the last screen may name other pictures.
        texels.ForgetHandles();
        opaque.clear();
        std::vector<CMyButtonEntity*> shown;
        stage->Manager()->SortRenderList();
        for (CEntity* e : stage->Manager()->renderList)
            if (auto* b = dynamic_cast<CMyButtonEntity*>(e); b && b->IsAlive() && b->visible && !b->IsHidden())
                shown.push_back(b);
        for (CMyButtonEntity* b : shown) {
            const hgeRect& r = b->hitRect;
            if (r.x2 <= r.x1 || r.y2 <= r.y1) continue;
            stage->Frame(0.0f, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
            // Paused, or covered there by another control: not hovered.
            if (!b->highlighted) continue;
            hovered.insert(screen.name + " " + b->name);
            const bool foot = kFootTabs.count(b->name) && dynamic_cast<CTerrainScreen*>(Root(b));
            // The task button's plate lies in the screen's top left corner.
            const bool corner = dynamic_cast<CTaskButtonEntity*>(b) != nullptr;
            for (bool press : {false, true}) {
                // The pressed look alone: a click would act.
                b->pressed = press;
                const Box ink = drawnInk(b);
                b->pressed = false;
                if (ink.Empty()) continue;
                if ((!corner && (ink.x0 < kMargin || ink.y0 < kMargin)) || ink.x1 > 800.0f - kMargin ||
                    (!foot && ink.y1 > 600.0f - kMargin))
                    ADD_FAILURE() << "'" << b->name << "' (" << typeid(*b).name() << "), "
                                  << (press ? "pressed" : "hovered") << ", draws (" << ink.x0 << ", " << ink.y0
                                  << ")-(" << ink.x1 << ", " << ink.y1 << "), within " << kMargin
                                  << " px of the screen's edge";
            }
        }
        stage->Frame(0.0f);
    }
    EXPECT_TRUE(hovered.count("moment_match3_map_after_three_levels Play")) << "the match-3 map's Play not hovered";
    // Nearly a thousand buttons in all: most were not skipped as covered.
    EXPECT_GT(hovered.size(), 800u);
}
