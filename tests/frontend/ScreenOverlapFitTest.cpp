// What may be drawn over what, on built screens drawn headless with the
// game's real art and fonts: while a window, band or story stands over the
// island on the screen stack, nothing of the island's layer (the bar, the
// member's panel, the HUD buttons and their tips, Skip tutorial, the edge
// arrows) is drawn; two texts of different screens never cross; a hover
// label stands at what it names and covers none of the bar's texts; nothing
// is cut off at the screen's edge; a title or a button keeps off the painted
// rim of the window it stands on, a caption reads on its button, and a
// game's pieces never lie under its buttons.
// Quads are measured by their opaque texels, colours by the texels drawn.
#include "ScreenStage.h"
#include "support/ReaderContrast.h"

#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeFont.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CPageHelpBookEntity.h"
#include "hud/map/CMapScreen.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/member/CInfoHumanScreen.h"
#include "framework/entity/CSpriteEntity.h"
#include "hud/member/CRenameHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/tasks/CVictoryTaskScreen.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "tribe/SelectedMemberHints.h"
#include "world/CMovePointerEntity.h"
#include "world/CTerrainScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace screen_overlap {

using namespace screen_stage;

// An upright box on the screen; empty while x1 < x0.
struct Area {
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0 || y1 < y0; }
    void Add(float x, float y) {
        if (Empty()) {
            *this = {x, y, x, y};
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // The shared part; empty unless both sides exceed `least` pixels.
    Area Common(const Area& o, float least = 2.0f) const {
        const Area c{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (c.x1 - c.x0 <= least || c.y1 - c.y0 <= least) return Area{};
        return c;
    }
    bool Contains(const Area& o) const { return o.x0 >= x0 && o.x1 <= x1 && o.y0 >= y0 && o.y1 <= y1; }
    std::string Str() const {
        std::ostringstream s;
        s << "(" << std::lround(x0) << ", " << std::lround(y0) << ")-(" << std::lround(x1) << ", " << std::lround(y1)
          << ")";
        return s.str();
    }
};

// One quad as drawn: its owner, its place in the drawing order, the box
// round its opaque texels, and whether it is a letter of a font.
struct Drawn {
    CEntity* owner = nullptr;
    int seq = 0;
    bool letter = false;
    bool solid = false;  // drawn without translucency
    bool glow = false;   // added to what lies below: hides nothing
    Area ink;
    hgeQuad quad;
};

class ScreenOverlapFitTest : public ::testing::Test {
public:
    void SetUp() override {
        stage = std::make_unique<Stage>(false);
        ASSERT_TRUE(stage->ok);
        for (const char* name : {"Doriv_0", "Zombi_1", "Small", "History"})
            if (CBitmapFont* f = GetFontRegistry()->GetFont(name)) fontTextures.insert(f->GetLetter('A')->GetTexture());
        if (hgeFont* main = stage->app->resources->GetFont("Main")) fontTextures.insert(main->GetSprite('A')->GetTexture());
        ASSERT_EQ(fontTextures.size(), 5u);
    }

    template <typename T>
    static T* Up(CEntity* e) {
        for (; e; e = e->parent)
            if (auto* t = dynamic_cast<T*>(e)) return t;
        return nullptr;
    }

    // Draws every live entity on its own, in the manager's order.
    void Measure() {
        drawn.clear();
        problems.clear();
        texels.ForgetHandles();
        int seq = 0;
        DrawEachAlone(*stage, [&](CEntity* e, const hgeQuad& q) {
            Drawn d2;
            d2.owner = e;
            d2.seq = ++seq;
            d2.letter = fontTextures.count(q.tex) != 0;
            d2.solid = Solid(q);
            d2.glow = (q.blend & BLEND_ALPHABLEND) == 0;
            d2.quad = q;
            d2.ink = OpaqueArea(q);
            if (!d2.ink.Empty()) drawn.push_back(d2);
        });
    }

    // The texture coordinates of a quad's first and third corner, in texels.
    void TexelCorners(const hgeQuad& q, float& u0, float& v0, float& u1, float& v1) {
        HGE* hge = stage->app->hge;
        const float tw = static_cast<float>(hge->Texture_GetWidth(q.tex, false));
        const float th = static_cast<float>(hge->Texture_GetHeight(q.tex, false));
        u0 = q.v[0].tx * tw, v0 = q.v[0].ty * th, u1 = q.v[2].tx * tw, v1 = q.v[2].ty * th;
    }

    // The screen box round a quad's opaque texels; the whole quad without a
    // texture, empty when nothing of it is opaque. Quads are upright here or
    // turned as a whole: the box is taken over the turned corners.
    Area OpaqueArea(const hgeQuad& q) {
        Area box;
        if (!q.tex) {
            for (const hgeVertex& v : q.v) box.Add(v.x, v.y);
            return box;
        }
        const TexelCache::Texels& t = texels.Of(q.tex);
        float u0, v0, u1, v1;
        TexelCorners(q, u0, v0, u1, v1);
        if (std::fabs(u1 - u0) < 0.5f || std::fabs(v1 - v0) < 0.5f || t.rgba.empty()) return box;
        std::array<int, 4> found;
        if (!t.OpaqueBox(std::lround(std::min(u0, u1)), std::lround(std::min(v0, v1)), std::lround(std::max(u0, u1)),
                         std::lround(std::max(v0, v1)), found))
            return box;
        const int tx0 = found[0], ty0 = found[1], tx1 = found[2], ty1 = found[3];
        const float ex = q.v[1].x - q.v[0].x, ey = q.v[1].y - q.v[0].y;
        const float fx = q.v[3].x - q.v[0].x, fy = q.v[3].y - q.v[0].y;
        for (float u : {static_cast<float>(tx0), static_cast<float>(tx1)})
            for (float v : {static_cast<float>(ty0), static_cast<float>(ty1)}) {
                const float a = (u - u0) / (u1 - u0), b = (v - v0) / (v1 - v0);
                box.Add(q.v[0].x + a * ex + b * fx, q.v[0].y + a * ey + b * fy);
            }
        return box;
    }

    // The colour and opacity a quad draws at a screen point; false where it
    // draws nothing. Upright quads only (windows, plates, buttons).
    bool ColourAt(const Drawn& d, float x, float y, ReaderRgb& colour, float& opacity) {
        const hgeQuad& q = d.quad;
        const float qx0 = std::min(q.v[0].x, q.v[2].x), qx1 = std::max(q.v[0].x, q.v[2].x);
        const float qy0 = std::min(q.v[0].y, q.v[2].y), qy1 = std::max(q.v[0].y, q.v[2].y);
        if (x < qx0 || x >= qx1 || y < qy0 || y >= qy1) return false;
        const DWORD col = q.v[0].col;
        if (!q.tex) {
            colour = RgbOf(col);
            opacity = (col >> 24) / 255.0f;
            return true;
        }
        const TexelCache::Texels& t = texels.Of(q.tex);
        if (t.rgba.empty()) return false;
        float u0, v0, u1, v1;
        TexelCorners(q, u0, v0, u1, v1);
        const float u = u0 + (x - q.v[0].x) / (q.v[2].x - q.v[0].x) * (u1 - u0);
        const float v = v0 + (y - q.v[0].y) / (q.v[2].y - q.v[0].y) * (v1 - v0);
        TintedTexel(t, u, v, col, (q.blend & BLEND_COLORADD) != 0, colour, opacity);
        return true;
    }

    // What the screen shows at a point once the quads drawn before `seq`
    // that pass the filter are drawn (letters never).
    ReaderRgb Behind(float x, float y, int seq, const std::function<bool(const Drawn&)>& keep = nullptr) {
        ReaderRgb shown = RgbOf(stage->app->clearColour);
        for (const Drawn& d : drawn) {
            if (d.seq >= seq || d.letter || (keep && !keep(d))) continue;
            ReaderRgb c;
            float a = 0;
            if (ColourAt(d, x, y, c, a)) shown = DrawnOver(shown, c, a, d.glow);
        }
        return shown;
    }

    // ---- The rules ----

    // Two letters of different screens never share ink, unless a picture
    // drawn without translucency between them hides the lower one. The map's
    // Done and the task window's texts and OK stand over the bar's labels and
    // status line where their windows place them, and the bar is shown until
    // such a window has faded in and again as it fades out: while it fades
    // the two show through.
    void CheckTextsOfTwoScreensApart() {
        std::set<std::pair<CEntity*, CEntity*>> told;
        auto fadingTextOverTheBar = [](const Drawn& lower, const Drawn& upper) {
            return Root(upper.owner)->GetAbsoluteAlpha() < 1.0f &&
                   (Up<CPanelScreen>(lower.owner) || Up<CInfoHumanScreen>(lower.owner));
        };
        for (const Drawn& a : drawn) {
            if (!a.letter) continue;
            for (const Drawn& b : drawn) {
                if (!b.letter || b.seq <= a.seq || Root(a.owner) == Root(b.owner)) continue;
                if (fadingTextOverTheBar(a, b)) continue;
                const Area common = a.ink.Common(b.ink);
                if (common.Empty()) continue;
                const bool hidden = std::any_of(drawn.begin(), drawn.end(), [&](const Drawn& f) {
                    return !f.letter && f.seq > a.seq && f.seq < b.seq && f.solid && !f.glow && f.ink.Contains(common);
                });
                if (!hidden && told.insert({a.owner, b.owner}).second)
                    problems.push_back("a text of " + Name(b.owner) + " crosses a text of " + Name(a.owner) + " at " +
                                       common.Str());
            }
        }
    }

    // Whether two drawn quads are both opaque at a pixel: their pictures
    // meet, not only the boxes round them. Upright quads only.
    bool InkMeets(const Drawn& a, const Drawn& b) {
        const Area common = a.ink.Common(b.ink, 0.0f);
        if (common.Empty()) return false;
        for (float y = std::floor(common.y0) + 0.5f; y < common.y1; y += 1.0f)
            for (float x = std::floor(common.x0) + 0.5f; x < common.x1; x += 1.0f) {
                ReaderRgb c;
                float oa = 0, ob = 0;
                if (ColourAt(a, x, y, c, oa) && oa >= 0.4f && ColourAt(b, x, y, c, ob) && ob >= 0.4f) return true;
            }
        return false;
    }

    // A hover label of the island screen's own buttons (details, next
    // member, find on island) stands at its button: its strip begins within
    // 12 px of the button's picture and covers none of it. It covers no text
    // of the bar (its labels, its digits, the status line) and none of the
    // needs window's pictures (the portrait, the bone meters); of the other
    // buttons it may cover the rim, never the middle half with the symbol.
    // Under its own line of text the needs window's first label may lie.
    // A bar counter's own hover label lies over no text and no other counter
    // either: the gems' once hid the number it explains.
    void CheckIslandTipsAtTheirButtons() {
        constexpr float kNear = 12.0f;
        int tips = 0;
        for (const Drawn& tip : drawn) {
            auto* detail = tip.letter ? nullptr : Up<CPanelDetailEntity>(tip.owner);
            auto* smile = detail ? dynamic_cast<CPanelSmileEntity*>(detail->parent) : nullptr;
            CEntity* button = smile ? smile->parent : nullptr;
            const bool barCounter = smile && smile->area && Up<CPanelScreen>(smile);
            if (tip.owner != detail || (!barCounter && (!dynamic_cast<CMyButtonEntity*>(button) ||
                                                        !dynamic_cast<CTerrainScreen*>(button->parent))))
                continue;
            if (barCounter) {
                CheckBarCounterTip(tip, smile, detail);
                continue;
            }
            ++tips;
            const std::string label = "the hover label of " + Name(button) + " at " + tip.ink.Str();
            Area own;
            for (const Drawn& d : drawn)
                if (!d.letter && d.owner == button) own.Add(d.ink.x0, d.ink.y0), own.Add(d.ink.x1, d.ink.y1);
            if (own.Empty()) {
                problems.push_back(label + ": its button is not drawn");
                continue;
            }
            const float dx = std::max({0.0f, tip.ink.x0 - own.x1, own.x0 - tip.ink.x1});
            const float dy = std::max({0.0f, tip.ink.y0 - own.y1, own.y0 - tip.ink.y1});
            if (dx > kNear || dy > kNear)
                problems.push_back(label + " stands " + std::to_string(std::lround(std::max(dx, dy))) +
                                   " px from its button at " + own.Str());
            std::set<CEntity*> told;
            for (const Drawn& d : drawn) {
                if (d.seq >= tip.seq || d.glow || Within(d.owner, smile) || told.count(d.owner)) continue;
                std::string what;
                if (d.owner == button && InkMeets(tip, d)) {
                    what = "its own button";
                } else if (auto* other = dynamic_cast<CMyButtonEntity*>(d.owner);
                           other && other != button && !d.letter && other->parent == button->parent) {
                    const float qx = (d.ink.x1 - d.ink.x0) / 4, qy = (d.ink.y1 - d.ink.y0) / 4;
                    Drawn middle = d;
                    middle.ink = {d.ink.x0 + qx, d.ink.y0 + qy, d.ink.x1 - qx, d.ink.y1 - qy};
                    if (InkMeets(tip, middle)) what = "the middle of " + Name(other);
                } else if (Up<CPanelScreen>(d.owner) && d.letter && InkMeets(tip, d)) {
                    what = "a text of the bar, " + Name(d.owner);
                } else if (Up<CInfoHumanScreen>(d.owner) && !d.letter && InkMeets(tip, d)) {
                    what = "a picture of the needs window, " + Name(d.owner);
                } else if (Up<CPanelScreen>(d.owner) && !d.letter && !dynamic_cast<CPanelScreen*>(d.owner) &&
                           InkMeets(tip, d)) {
                    what = "the status line's " + Name(d.owner);
                }
                if (what.empty()) continue;
                told.insert(d.owner);
                problems.push_back(label + " lies over " + what + " at " + d.ink.Str());
            }
        }
        if (tips == 0) problems.push_back("no hover label of the island's buttons is drawn");
    }

    void CheckBarCounterTip(const Drawn& tip, CPanelSmileEntity* smile, CPanelDetailEntity* detail) {
        std::string under;
        for (CEntity* e : stage->Manager()->entities) {
            auto* counter = dynamic_cast<CPanelSmileEntity*>(e);
            if (!counter || counter == smile || !counter->area || !Up<CPanelScreen>(counter)) continue;
            const Area place{counter->area->x1, counter->area->y1, counter->area->x2, counter->area->y2};
            if (!tip.ink.Common(place).Empty()) under = "the bar's counter at " + place.Str();
        }
        for (const Drawn& d : drawn) {
            if (!under.empty()) break;
            if (d.seq >= tip.seq || Within(d.owner, smile) || d.glow || tip.ink.Common(d.ink).Empty()) continue;
            if (d.letter) under = "a text of " + Name(d.owner) + " at " + d.ink.Str();
        }
        if (!under.empty())
            problems.push_back("the hover label of the bar's \"" + detail->text + "\" at " + tip.ink.Str() +
                               " lies over " + under);
    }

    // The hover label the mouse brought up on the bar is drawn whole on the
    // screen and over none of the needs window's pictures (the portrait, its
    // marks, the meters); with `says` it carries that text.
    void CheckHoverLabelOffTheMember(const char* says) {
        bool shown = false;
        std::set<CEntity*> told;
        for (const Drawn& tip : drawn) {
            auto* detail = Up<CPanelDetailEntity>(tip.owner);
            if (!detail || tip.letter) continue;
            shown = true;
            if (says && detail->text != says)
                problems.push_back("the hover label at " + tip.ink.Str() + " says \"" + detail->text + "\"");
            if (tip.ink.x0 < -0.5f || tip.ink.y0 < -0.5f || tip.ink.x1 > 800.5f || tip.ink.y1 > 600.5f)
                problems.push_back("the hover label at " + tip.ink.Str() + " is cut off at the screen's edge");
            for (const Drawn& d : drawn)
                if (d.seq < tip.seq && !d.glow && !d.letter && !Up<CPanelDetailEntity>(d.owner) &&
                    Up<CInfoHumanScreen>(d.owner) && !tip.ink.Common(d.ink).Empty() && told.insert(d.owner).second)
                    problems.push_back("the hover label at " + tip.ink.Str() + " lies over " + Name(d.owner) + " at " +
                                       d.ink.Str());
        }
        if (!shown) problems.push_back("no hover label is drawn");
    }

    // The arrow of the hint about the score crosses no letter of the island
    // screen under it (the status line, the needs window, the bar) on its
    // way down to the score.
    void CheckHintPointerOffTheBarsTexts() {
        bool pointer = false, letters = false;
        CTerrainScreen* island = GetGameData()->GetTerrainScreen();
        for (const Drawn& p : drawn) {
            auto* hint = Up<CHintGlobalScreen>(p.owner);
            if (!hint || p.letter || !hint->pointer || !Within(p.owner, hint->pointer)) continue;
            pointer = true;
            std::set<CEntity*> told;
            for (const Drawn& l : drawn) {
                if (!l.letter || !island || !Within(l.owner, island)) continue;
                letters = true;
                const std::string at = PointerTexelsIn(p, l.ink);
                if (!at.empty() && told.insert(l.owner).second)
                    problems.push_back("the hint's arrow at " + p.ink.Str() + " lies over a letter of " + Name(l.owner) +
                                       " at " + l.ink.Str() + ", first at " + at);
            }
        }
        if (!pointer) problems.push_back("the hint's arrow is not drawn");
        if (!letters) problems.push_back("the island shows no text");
    }

    // The opaque texels of a drawn quad, turned or not, that fall inside the
    // box; empty when none does. "(x, y)" of the first.
    std::string PointerTexelsIn(const Drawn& d, const Area& box) {
        const hgeQuad& q = d.quad;
        if (!q.tex || d.ink.Common(box, 0.0f).Empty()) return {};
        const TexelCache::Texels& t = texels.Of(q.tex);
        float u0, v0, u1, v1;
        TexelCorners(q, u0, v0, u1, v1);
        if (t.rgba.empty() || std::fabs(u1 - u0) < 0.5f || std::fabs(v1 - v0) < 0.5f) return {};
        const float ex = q.v[1].x - q.v[0].x, ey = q.v[1].y - q.v[0].y;
        const float fx = q.v[3].x - q.v[0].x, fy = q.v[3].y - q.v[0].y;
        for (int v = std::max(0, static_cast<int>(std::min(v0, v1))); v < std::min(t.h, static_cast<int>(std::max(v0, v1)));
             ++v)
            for (int u = std::max(0, static_cast<int>(std::min(u0, u1)));
                 u < std::min(t.w, static_cast<int>(std::max(u0, u1))); ++u) {
                if (t.rgba[(static_cast<size_t>(v) * t.w + u) * 4 + 3] <= 100) continue;
                const float a = (u + 0.5f - u0) / (u1 - u0), b = (v + 0.5f - v0) / (v1 - v0);
                const float x = q.v[0].x + a * ex + b * fx, y = q.v[0].y + a * ey + b * fy;
                if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1)
                    return "(" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
            }
        return {};
    }

    // What the predicate names is drawn whole on the 800 x 600 screen.
    void CheckWholeOnScreen(const std::function<bool(CEntity*)>& which) {
        for (const Drawn& d : drawn)
            if (which(d.owner) && (d.ink.x0 < -0.5f || d.ink.y0 < -0.5f || d.ink.x1 > 800.5f || d.ink.y1 > 600.5f))
                problems.push_back(Name(d.owner) + " is cut off at the screen's edge: its picture spans " + d.ink.Str());
    }

    // A tutorial hint standing beside a window: its parchment keeps `gap` px
    // off every picture of the window (its pointer may reach in).
    void CheckHintBesideWindow(const std::function<bool(CEntity*)>& inWindow, float gap) {
        std::set<std::pair<CEntity*, CEntity*>> told;
        for (const Drawn& h : drawn) {
            auto* hint = h.letter ? nullptr : Up<CHintGlobalScreen>(h.owner);
            if (!hint || (hint->pointer && Within(h.owner, hint->pointer)) || h.ink.Empty()) continue;
            const Area grown{h.ink.x0 - gap, h.ink.y0 - gap, h.ink.x1 + gap, h.ink.y1 + gap};
            for (const Drawn& w : drawn)
                if (!w.letter && inWindow(w.owner) && !grown.Common(w.ink).Empty() && told.insert({h.owner, w.owner}).second)
                    problems.push_back("the hint's " + Name(h.owner) + " at " + h.ink.Str() + " lies within " +
                                       std::to_string(gap) + " px of " + Name(w.owner) + " at " + w.ink.Str());
        }
    }

    // One line of letters: consecutive letters of one owner on one row.
    struct Line {
        CEntity* owner;
        int seq;
        Area ink;
    };
    std::vector<Line> Lines() const {
        std::vector<Line> lines;
        const Drawn* last = nullptr;
        for (const Drawn& d : drawn) {
            if (!d.letter) {
                last = nullptr;
                continue;
            }
            const bool same = last && last->owner == d.owner && std::fabs(last->quad.v[0].y - d.quad.v[0].y) < 1.0f &&
                              d.quad.v[0].x > last->quad.v[0].x;
            if (!same) lines.push_back({d.owner, d.seq, Area{}});
            lines.back().ink.Add(d.ink.x0, d.ink.y0);
            lines.back().ink.Add(d.ink.x1, d.ink.y1);
            last = &d;
        }
        return lines;
    }

    // Where a box lies on the picture under it: within `gap` px round it the
    // picture is opaque and differs from its colour under the box's middle
    // by less than 1.5:1. Across a painted rim or edge it does not. Returns
    // an empty string, or where the rim was met.
    std::string RimNear(const Drawn& picture, const Area& box, float gap) {
        constexpr float kEdgeContrast = 1.5f;
        ReaderRgb middle;
        float a = 0;
        if (!ColourAt(picture, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, middle, a) || a < 0.5f)
            return "its middle lies off the picture";
        for (float y = box.y0 - gap; y <= box.y1 + gap; y += 1.0f)
            for (float x = box.x0 - gap; x <= box.x1 + gap; x += 1.0f) {
                ReaderRgb c;
                if (!ColourAt(picture, x, y, c, a) || a < 0.5f || ReaderContrast(c, middle) >= kEdgeContrast)
                    return "(" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
            }
        return {};
    }

    // The picture the owner's screen drew last before `seq` that is opaque
    // at the point: the window, plate or backdrop a thing stands on (not a
    // button's own plate).
    const Drawn* PictureUnder(CEntity* owner, int seq, float x, float y) {
        const bool button = dynamic_cast<CMyButtonEntity*>(owner) != nullptr;
        const Drawn* found = nullptr;
        for (const Drawn& d : drawn) {
            ReaderRgb c;
            float a = 0;
            if (d.letter || d.glow || d.seq >= seq || Root(d.owner) != Root(owner) || (button && Within(d.owner, owner)))
                continue;
            if (ColourAt(d, x, y, c, a) && a >= 0.5f) found = &d;
        }
        return found;
    }

    // The lines of text the predicate names keep `gap` px off every painted
    // edge of the picture they stand on.
    void CheckTextsOffRims(const std::function<bool(const Line&)>& which, float gap) {
        for (const Line& l : Lines()) {
            if (!which(l)) continue;
            const Drawn* picture = PictureUnder(l.owner, l.seq, (l.ink.x0 + l.ink.x1) / 2, (l.ink.y0 + l.ink.y1) / 2);
            if (!picture) continue;
            const std::string at = RimNear(*picture, l.ink, gap);
            if (!at.empty())
                problems.push_back("a text of " + Name(l.owner) + " at " + l.ink.Str() + " meets a painted edge of " +
                                   Name(picture->owner) + " at " + at);
        }
    }

    // The buttons the predicate names lie on the plain inside of the window
    // picture under them, `gap` px clear of its rim.
    void CheckButtonsOffRims(const std::function<bool(CEntity*)>& which, float gap) {
        for (const Drawn& b : drawn) {
            if (b.letter || !dynamic_cast<CMyButtonEntity*>(b.owner) || !which(b.owner)) continue;
            const Drawn* picture = PictureUnder(b.owner, b.seq, (b.ink.x0 + b.ink.x1) / 2, (b.ink.y0 + b.ink.y1) / 2);
            if (!picture) continue;
            const std::string at = RimNear(*picture, b.ink, gap);
            if (!at.empty())
                problems.push_back(Name(b.owner) + " at " + b.ink.Str() + " meets a painted edge of " +
                                   Name(picture->owner) + " at " + at);
        }
    }

    static std::string Name(const CEntity* e) {
        std::ostringstream s;
        s << "'" << e->name << "' (" << typeid(*e).name() << ")";
        return s.str();
    }

    std::unique_ptr<Stage> stage;
    std::set<HTEXTURE> fontTextures;
    TexelCache texels;
    std::vector<Drawn> drawn;
    std::vector<std::string> problems;
};

// A hint panel over the island about a place on it, Skip tutorial shown.
void IslandPanelOpen(Stage& s) {
    for (const SFastHintStep& step : FastHintChain())
        if (step.hint == HINT_FAST_BASKET) WorldHint(s, step);
}

// A screen as a player met it, and the rules it must keep.
// The opaque box of a texel rectangle on a small picture, also of one that
// lies partly or wholly off it (a quad may show a picture's texels past its
// edge): a rectangle beside the picture has no opaque texel.
TEST(OpaqueTexelBoxTest, FindsTheOpaqueTexelsOfARectangleOnOrOffThePicture) {
    // 6 x 3: row 0 clear; row 1 opaque at x 2 and 4; row 2 opaque at x 1 and
    // at the limit (alpha 100, not opaque) at x 3.
    TexelCache::Texels t;
    t.w = 6;
    t.h = 3;
    t.rgba.assign(6 * 3 * 4, 0);
    auto setAlpha = [&t](int x, int y, uint8_t a) { t.rgba[(static_cast<size_t>(y) * 6 + x) * 4 + 3] = a; };
    setAlpha(2, 1, 255);
    setAlpha(4, 1, 180);
    setAlpha(1, 2, 101);
    setAlpha(3, 2, 100);
    struct Row {
        const char* what;
        std::array<long, 4> rect;
        bool found;
        std::array<int, 4> box;
    };
    const Row rows[] = {
        {"the whole picture", {0, 0, 6, 3}, true, {1, 1, 5, 3}},
        {"larger than the picture on every side", {-5, -5, 20, 20}, true, {1, 1, 5, 3}},
        {"its right part", {3, 0, 6, 3}, true, {4, 1, 5, 2}},
        {"wholly left of it", {-8, 0, -2, 3}, false, {}},
        {"wholly right of it", {7, 0, 12, 3}, false, {}},
        {"right of it, touching its edge", {6, 0, 9, 3}, false, {}},
        {"wholly above it", {0, -5, 6, 0}, false, {}},
        {"wholly below it", {0, 3, 6, 9}, false, {}},
        {"only clear texels", {0, 0, 6, 1}, false, {}},
        {"alpha 100 is not opaque", {3, 2, 4, 3}, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::array<int, 4> box{};
        EXPECT_EQ(t.OpaqueBox(r.rect[0], r.rect[1], r.rect[2], r.rect[3], box), r.found);
        if (r.found) {
            EXPECT_EQ(box, r.box);
        }
    }
    TexelCache::Texels none;
    std::array<int, 4> box{};
    EXPECT_FALSE(none.OpaqueBox(0, 0, 6, 3, box)) << "a render target has no texels";
}

struct Case {
    const char* what;
    std::function<void(Stage&)> build;
    std::function<void(ScreenOverlapFitTest&)> check;
    // Settled before the measure; not for a screen caught mid-fade.
    bool settle = true;
};

// Each case on a cleared stage; the problems its rules find are failures.
TEST_F(ScreenOverlapFitTest, NothingDrawnOverAWindowItDoesNotBelongTo) {
    using T = ScreenOverlapFitTest;
    auto islandLayer = [](T& t) { t.CheckTextsOfTwoScreensApart(); };
    const std::vector<Case> cases = {
        {"the map opening over a selected member",
         [](Stage& s) {
             if (CTerrainScreen* screen = IslandWithMember(s)) screen->OnButtonPressed("Map");
             for (int i = 0; i < 4; ++i) s.Frame(0.05f);
         },
         islandLayer, false},
        {"the map shown and closing over a selected member",
         [](Stage& s) {
             CTerrainScreen* screen = IslandWithMember(s);
             if (!screen) return;
             screen->OnButtonPressed("Map");
             s.Settle();
             if (auto* map = s.Last<CMapScreen>()) map->Close();
             for (int i = 0; i < 4; ++i) s.Frame(0.05f);
         },
         islandLayer, false},
        {"a victory band over an island hint panel, Skip tutorial shown",
         [](Stage& s) {
             IslandPanelOpen(s);
             CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
             if (!screen || !GetTaskManager()->LoadTask(2)) return;
             screen->ShowTaskScreen(true, false);
             s.Settle();
         },
         islandLayer},
        {"the closing story over an island hint panel, Skip tutorial shown",
         [](Stage& s) {
             IslandPanelOpen(s);
             Story(s, "end_history", EndStorySlides());
             s.Settle();
         },
         islandLayer},
        {"the build window over a selected member",
         [](Stage& s) {
             if (IslandWithMember(s)) s.Add(new CBuildScreen, 35.0f);
             s.Settle();
         },
         islandLayer},
        {"the task window", [](Stage& s) { TaskWindow(s, 1); }, islandLayer},
        {"the member window", [](Stage& s) { MemberWindow(s, false); }, islandLayer},
        {"the pause menu over a selected member",
         [](Stage& s) {
             if (CTerrainScreen* screen = IslandWithMember(s)) screen->OpenPauseMenu();
         },
         islandLayer},
        {"the hover label of Find on island",
         [](Stage& s) {
             IslandTip(s, 543, 547);
             s.Settle();
         },
         [](T& t) { t.CheckIslandTipsAtTheirButtons(); }},
        {"the hover label of the member's details",
         [](Stage& s) {
             IslandTip(s, 543, 517);
             s.Settle();
         },
         [](T& t) { t.CheckIslandTipsAtTheirButtons(); }},
        {"the hover label of the next member",
         [](Stage& s) {
             IslandTip(s, 340, 547);
             s.Settle();
         },
         [](T& t) {
             t.CheckIslandTipsAtTheirButtons();
             t.CheckHoverLabelOffTheMember(nullptr);
         }},
        {"the hint about the score over the status line",
         [](Stage& s) {
             for (const SFastHintStep& step : FastHintChain())
                 if (step.hint == HINT_BTTN_SCORE) ChainHint(s, step);
         },
         [](T& t) { t.CheckHintPointerOffTheBarsTexts(); }},
        {"the task window starting to open over a thinking member",
         [](Stage& s) {
             CTerrainScreen* screen = IslandWithMember(s);
             if (!screen || !GetTaskManager()->LoadTask(0)) return;
             CHumanEntity* member = screen->world->humans.front();
             member->SetAbsolutePosition(400.0f, 300.0f);
             member->ShowIdea("IdeasQuestion", CHumanEntity::kIdeaSeconds);
             for (int i = 0; i < 10; ++i) s.Frame(0.05f);
             screen->ShowTaskScreen(false, true);
             s.Frame(0.05f);
         },
         islandLayer, false},
        {"a site's panel closing as the victory band comes in", SitePanelClosingUnderTheBand, islandLayer},
        {"the credits' title",
         [](Stage& s) {
             s.Profiles({"KAI"});
             s.Add(new CCreditsScreen("credits"), 20.0f);
             s.Settle();
         },
         [](T& t) {
             t.CheckTextsOffRims(
                 [](const Line& l) { return dynamic_cast<CCreditsScreen*>(l.owner) && l.ink.y1 < 110.0f; }, 6.0f);
         }},
        {"the map's OK", [](Stage& s) { MapShown(s); },
         [](T& t) { t.CheckButtonsOffRims([](CEntity* e) { return Up<CMapScreen>(e) != nullptr; }, 0.0f); }},
        {"the build window's OK",
         [](Stage& s) {
             BuildMenu(s);
             s.Settle();
         },
         [](T& t) { t.CheckButtonsOffRims([](CEntity* e) { return e->name == "Ok"; }, 4.0f); }},
        {"the sprout's score panel",
         [](Stage& s) {
             s.Profiles({"KAI"});
             OpenSproutLevel(0);
             s.Settle();
         },
         [](T& t) {
             t.CheckTextsOffRims([](const Line& l) { return dynamic_cast<CMiniGame_1_Screen*>(l.owner) && l.ink.x1 < 200.0f; },
                                 4.0f);
         }},
    };
    // Nothing of another screen is drawn over a hover label of the island's buttons.
    auto tipsOnTop = [](T& t) {
        bool shown = false;
        std::set<CEntity*> told;
        for (const Drawn& tip : t.drawn) {
            if (!T::Up<CPanelDetailEntity>(tip.owner)) continue;
            shown = true;
            for (const Drawn& d : t.drawn)
                if (d.seq > tip.seq && !d.glow && !T::Up<CPanelDetailEntity>(d.owner) &&
                    !tip.ink.Common(d.ink).Empty() && told.insert(d.owner).second)
                    t.problems.push_back(T::Name(d.owner) + " at " + d.ink.Str() + " is drawn over the hover label at " +
                                         tip.ink.Str());
        }
        if (!shown) t.problems.push_back("no hover label is drawn");
    };
    // The captions of the named buttons: their ink against the plate under
    // it 3:1 or more, and their letters' middle within 3 px of the plate's.
    auto captionsRead = [](std::set<std::string> names) {
        return [names](T& t) {
            std::map<CEntity*, std::pair<Area, Area>> found;  // plate, caption
            std::map<CEntity*, const Drawn*> firstLetter;
            for (const Drawn& d : t.drawn) {
                if (!dynamic_cast<CMyButtonEntity*>(d.owner) || !names.count(d.owner->name)) continue;
                const bool letter = d.letter;
                Area& box = letter ? found[d.owner].second : found[d.owner].first;
                box.Add(d.ink.x0, d.ink.y0);
                box.Add(d.ink.x1, d.ink.y1);
                if (letter && !firstLetter.count(d.owner)) firstLetter[d.owner] = &d;
            }
            if (firstLetter.empty()) t.problems.push_back("no caption of the named buttons is drawn");
            for (const auto& [owner, letter] : firstLetter) {
                const Area& plate = found[owner].first;
                const Area& caption = found[owner].second;
                const DWORD col = letter->quad.v[0].col;
                const ReaderRgb ink{((col >> 16) & 0xFF) / 255.0f, ((col >> 8) & 0xFF) / 255.0f, (col & 0xFF) / 255.0f};
                const ReaderRgb ground = t.Behind((caption.x0 + caption.x1) / 2, (caption.y0 + caption.y1) / 2, letter->seq);
                const float contrast = ReaderContrast(ink, ground);
                if (contrast < 3.0f)
                    t.problems.push_back("the caption of " + T::Name(owner) + " stands out from its plate by " +
                                         std::to_string(contrast) + ":1");
                const float off = (caption.y0 + caption.y1) / 2 - (plate.y0 + plate.y1) / 2;
                if (std::fabs(off) > 3.0f)
                    t.problems.push_back("the caption of " + T::Name(owner) + " at " + caption.Str() + " lies " +
                                         std::to_string(off) + " px below the middle of its plate " + plate.Str());
            }
        };
    };
    auto builtScreen = [](const std::string& name) {
        for (const Screen& built : BuiltScreens())
            if (built.name == name) return built.build;
        ADD_FAILURE() << "no built screen " << name;
        return std::function<void(Stage&)>([](Stage&) {});
    };
    std::vector<Case> more = {
        {"the tutorial's arrow at Next member, the mouse on the button",
         [](Stage& s) {
             CTerrainScreen* screen = IslandWithPendingHint(s, HINT_FAST_NEXT_HUMAN_BTTN);
             if (!screen) return;
             for (const SSelectedHintRow& r : SelectedMemberHintRows())
                 if (r.hint == HINT_FAST_NEXT_HUMAN_BTTN)
                     screen->world->ShowFastHintWithPointer(r.hint, r.textKey, r.textOffset, r.clickToContinue,
                                                            r.position, r.pointer, 0.0f);
             s.restX = 340.0f, s.restY = 547.0f;
         },
         tipsOnTop},
        {"the build window's OK caption", [](Stage& s) { BuildMenu(s); }, captionsRead({"Ok"})},
        {"a message's OK caption", builtScreen("compare_win"), captionsRead({"OK"})},
        {"the players list's OK caption", builtScreen("players"), captionsRead({"OK"})},
    };
    // The help book at its page n (from 0).
    auto helpBook = [](int page, bool island) {
        return [page, island](Stage& s) {
            if (island)
                Island(s);
            else
                s.Profiles({"KAI"});
            auto* book = s.Add(new CHelpBookScreen, 55.0f);
            for (int i = 0; i < page; ++i) book->OnButtonPressed("next");
        };
    };
    // A page's letters end 8 px or more above its paper's lower edge (the
    // paper of a 720 x 460 page ends 440 px down).
    static const char* const kPages[] = {"the help book's page 1", "the help book's page 2", "the help book's page 3",
                                         "the help book's page 4", "the help book's page 5", "the help book's page 6"};
    for (int page = 0; page < 6; ++page)
        more.push_back({kPages[page], helpBook(page, false), [](T& t) {
                            const Drawn* sheet = nullptr;
                            for (const Drawn& d : t.drawn)
                                if (dynamic_cast<CPageHelpBookEntity*>(d.owner)) sheet = &d;
                            if (!sheet) {
                                t.problems.push_back("no page is drawn");
                                return;
                            }
                            const auto& px = t.texels.Of(sheet->quad.tex);
                            float u0, v0, u1, v1;
                            t.TexelCorners(sheet->quad, u0, v0, u1, v1);
                            const int left = static_cast<int>(u0) + 380, right = static_cast<int>(u0) + 660;
                            for (int v = static_cast<int>(v0) + 432; v < static_cast<int>(v0) + 438; ++v)
                                for (int u = left; u < right; ++u) {
                                    const uint8_t* c = &px.rgba[(static_cast<size_t>(v) * px.w + u) * 4];
                                    if (c[3] > 200 && c[0] < 200) {
                                        t.problems.push_back("a letter's ink at row " + std::to_string(v - static_cast<int>(v0)) +
                                                             " of the page meets its lower edge");
                                        v = 1 << 20;
                                        break;
                                    }
                                }
                        }});
    std::vector<Case> all = cases;
    all.insert(all.end(), more.begin(), more.end());
    // Each counter of the bar hovered, its hover label shown on its icon.
    for (const char* key : {"TEXT_GASIPAES", "TEXT_COCO", "TEXT_FISH", "TEXT_EGGS", "TEXT_BREAD", "TEXT_GRASS",
                            "TEXT_STONES", "TEXT_WOOD", "TEXT_DIAMOND", "TEXT_SKINES_2"})
        all.push_back({key,
                       [key](Stage& s) {
                           IslandWithMember(s);
                           const char* says = LookupText(s.app, key);
                           for (CEntity* e : s.Manager()->entities) {
                               auto* counter = dynamic_cast<CPanelSmileEntity*>(e);
                               if (counter && counter->area && counter->detail && says && counter->detail->text == says &&
                                   Up<CPanelScreen>(counter)) {
                                   s.restX = (counter->area->x1 + counter->area->x2) / 2;
                                   s.restY = (counter->area->y1 + counter->area->y2) / 2;
                               }
                           }
                       },
                       [key](T& t) {
                           const char* says = LookupText(t.stage->app, key);
                           const bool shown = std::any_of(t.drawn.begin(), t.drawn.end(), [&](const Drawn& d) {
                               auto* detail = Up<CPanelDetailEntity>(d.owner);
                               return detail && !d.letter && says && detail->text == says;
                           });
                           if (!shown) t.problems.push_back("no hover label is drawn");
                       }});
    for (int page = 0; page < 5; ++page)
        all.push_back({"the editor's palette", [page](Stage& s) { EditorPalette(s, page); },
                       [](T& t) {
                           t.CheckButtonsOffRims([](CEntity* e) { return Up<CBuildEditorScreen>(e) != nullptr; }, 4.0f);
                       }});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        stage->Clear();
        c.build(*stage);
        if (c.settle) stage->Settle();
        stage->Frame(0.0f);
        Measure();
        c.check(*this);
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }
}

}  // namespace screen_overlap
