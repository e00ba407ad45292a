#include "tribe/CIdeasEntity.h"

#include "app/CGameData.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "world/CTerrainScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace OrbinFramework {

namespace {

// The screen a bubble is kept whole on.
constexpr float kBubbleScreenW = 800.0f;
constexpr float kBubbleScreenH = 600.0f;
// A bubble pulled into view keeps off the screen's edges: its rim on the
// last pixel read as cut off.
constexpr float kBubbleScreenMargin = 6.0f;

// Icons with a word under the symbol (UNRIPE, FULL): at the bubble's own size
// the letters were 6 px.
bool CarriesWord(const std::string& key) {
    return key == "IdeasNotRipe" || key == "IdeasOverloadDepotWood" || key == "IdeasOverloadDepotEat";
}

// Every bubble in being, oldest first: members standing together (the
// hungry at the food store) would draw theirs over each other, so a newer
// one steps aside from the older ones it would cover.
std::vector<CIdeasEntity*>& LiveBubbles() {
    static std::vector<CIdeasEntity*> live;
    return live;
}

// Bubbles this far apart still read as two.
constexpr float kBubbleGap = 2.0f;

bool Crosses(const hgeRect& a, const hgeRect& b) {
    return a.x1 < b.x2 + kBubbleGap && b.x1 < a.x2 + kBubbleGap && a.y1 < b.y2 + kBubbleGap &&
           b.y1 < a.y2 + kBubbleGap;
}

// Moves the box by (dx, dy).
hgeRect Moved(const hgeRect& r, float dx, float dy) {
    hgeRect m = r;
    m.x1 += dx, m.x2 += dx, m.y1 += dy, m.y2 += dy;
    return m;
}

bool OnScreen(const hgeRect& r) {
    const float m = kBubbleScreenMargin;
    return r.x1 >= m && r.y1 >= m && r.x2 <= kBubbleScreenW - m && r.y2 <= kBubbleScreenH - m;
}

// Within the screen's margin of the button's box.
bool NearButton(const hgeRect& r, const hgeRect& button) {
    const float m = kBubbleScreenMargin;
    return r.x1 < button.x2 + m && button.x1 < r.x2 + m && r.y1 < button.y2 + m && button.y1 < r.y2 + m;
}

bool OnScreenClearOf(const std::vector<hgeRect>& buttons, const hgeRect& r) {
    return OnScreen(r) && std::none_of(buttons.begin(), buttons.end(), [&](const hgeRect& b) { return NearButton(r, b); });
}

// The island screen's fixed buttons at the screen's top, drawn over the
// island: the Task button's plate and Skip tutorial, while they show.
std::vector<hgeRect> FixedTopButtons(CEngine* engine) {
    std::vector<hgeRect> boxes;
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    if (!screen) return boxes;
    hgeRect box;
    if (screen->taskButton && screen->taskButton->IsShown())
        if (hgeSprite* plate = LookupSprite(engine, "BgTaskBttn"))
            boxes.push_back(*plate->GetBoundingBox(CTaskButtonEntity::kPlateX, CTaskButtonEntity::kPlateY, &box));
    if (screen->skipButton && screen->skipButton->IsShown()) boxes.push_back(screen->skipButton->hitRect);
    return boxes;
}

// The box moved the shortest way (down, sideways or up) until it keeps the
// margin off each button it comes near, staying on the screen; (dx, dy)
// gather the move.
hgeRect OffButtons(const std::vector<hgeRect>& buttons, hgeRect box, float& dx, float& dy) {
    const float m = kBubbleScreenMargin;
    for (const hgeRect& b : buttons) {
        if (!NearButton(box, b)) continue;
        const std::pair<float, float> moves[] = {{0.0f, b.y2 + m - box.y1},
                                                 {b.x2 + m - box.x1, 0.0f},
                                                 {b.x1 - m - box.x2, 0.0f},
                                                 {0.0f, b.y1 - m - box.y2}};
        float best = 1e9f;
        std::pair<float, float> chosen{0.0f, 0.0f};
        for (const auto& [mx, my] : moves) {
            const float length = std::abs(mx) + std::abs(my);
            if (length < best && OnScreen(Moved(box, mx, my))) best = length, chosen = {mx, my};
        }
        box = Moved(box, chosen.first, chosen.second);
        dx += chosen.first, dy += chosen.second;
    }
    return box;
}

// The box, moved up above the older bubbles it covers or else to one side
// (the nearest free place wins); (x, y) move with it.
hgeRect ClearOf(const std::vector<hgeRect>& buttons, const std::vector<hgeRect>& older, const hgeRect& box, float& x,
                float& y) {
    auto clear = [&](const hgeRect& r) {
        return OnScreenClearOf(buttons, r) &&
               std::none_of(older.begin(), older.end(), [&](const hgeRect& o) { return Crosses(r, o); });
    };
    if (clear(box)) return box;
    const float w = box.x2 - box.x1, h = box.y2 - box.y1;
    for (int step = 1; step <= static_cast<int>(older.size()); ++step)
        for (const auto& [dx, dy] : {std::pair{0.0f, -(h + kBubbleGap) * step}, std::pair{(w + kBubbleGap) * step, 0.0f},
                                     std::pair{-(w + kBubbleGap) * step, 0.0f}}) {
            const hgeRect moved = Moved(box, dx, dy);
            if (!clear(moved)) continue;
            x += dx, y += dy;
            return moved;
        }
    return box;
}

// The island screen hides its layer as a window starts to open over it (and
// under the map, a game or the closing story): a bubble drawn then showed
// through the window while it faded in.
bool IslandCovered() {
    const CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    return screen && screen->hudHidden;
}

}  // namespace

CIdeasEntity::CIdeasEntity(const std::string& iconName) : key(iconName) {
    background = LookupSprite(engine, "IdeasBackground");
    if (!iconName.empty()) icon = LookupSprite(engine, iconName);
    SetAlpha(0.0f);
    FadeIn();
    LiveBubbles().push_back(this);
}

CIdeasEntity::~CIdeasEntity() {
    std::vector<CIdeasEntity*>& live = LiveBubbles();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool CIdeasEntity::IsDrawn() {
    return IsAlive() && !IsHidden() && GetAbsoluteAlpha() > 0.0f && (background || icon) && !IslandCovered();
}

hgeRect CIdeasEntity::OwnBox(const std::vector<hgeRect>& buttons, float& x, float& y, float& sx, float& sy) const {
    const SAbsTransform t = GetAbsoluteTransform();
    const float grow = CarriesWord(key) ? kWordBubbleScale : 1.0f;
    sx = t.sx * grow, sy = t.sy * grow;
    x = t.x, y = t.y;
    hgeRect box;
    hgeSprite* outer = background ? background : icon;
    if (!outer) return box;
    // A larger bubble grows upwards, off the member's head.
    y -= outer->GetHeight() * t.sy * (grow - 1.0f) / 2.0f;
    outer->GetBoundingBoxEx(x, y, 0.0f, sx, sy, &box);
    // A member at or past the screen's edge: the bubble is moved in, whole
    // on the screen and a margin off its edges, rather than cut off there.
    const float m = kBubbleScreenMargin;
    float dx = 0.0f, dy = 0.0f;
    if (box.x1 < m) dx = m - box.x1;
    if (box.x2 > kBubbleScreenW - m) dx = kBubbleScreenW - m - box.x2;
    if (box.y1 < m) dy = m - box.y1;
    if (box.y2 > kBubbleScreenH - m) dy = kBubbleScreenH - m - box.y2;
    // The fixed buttons at the top are drawn over the island: a bubble under
    // them was mostly covered.
    box = OffButtons(buttons, Moved(box, dx, dy), dx, dy);
    x += dx, y += dy;
    return box;
}

hgeRect CIdeasEntity::Place(float& x, float& y, float& sx, float& sy) {
    // The older drawn bubbles in turn, each placed clear of those before it.
    const std::vector<hgeRect> buttons = FixedTopButtons(engine);
    std::vector<hgeRect> older;
    for (CIdeasEntity* bubble : LiveBubbles()) {
        if (bubble != this && !bubble->IsDrawn()) continue;
        float bx, by, bsx, bsy;
        const hgeRect box = bubble->OwnBox(buttons, bx, by, bsx, bsy);
        const hgeRect placed = ClearOf(buttons, older, box, bx, by);
        if (bubble == this) {
            x = bx, y = by, sx = bsx, sy = bsy;
            return placed;
        }
        older.push_back(placed);
    }
    return OwnBox(buttons, x, y, sx, sy);
}

void CIdeasEntity::Update(float dt) {
    CScreenEntity::Update(dt);
    // The time runs only once the fade-in is complete.
    if (GetAbsoluteAlpha() != 1.0f || remaining == 0.0f) return;
    remaining -= dt;
    if (remaining < 0.0f) remaining = 0.0f;
}

void CIdeasEntity::Render() {
    if (IslandCovered()) return;
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, GetAbsoluteTransform().alpha);
    float x, y, sx, sy;
    Place(x, y, sx, sy);
    for (hgeSprite* s : {background, icon}) {
        if (!s) continue;
        s->SetColor(colour);
        s->RenderEx(x, y, 0.0f, sx, sy);
    }
}

}  // namespace OrbinFramework
