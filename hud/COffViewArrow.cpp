#include "hud/COffViewArrow.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "world/CTerrainEntity.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

constexpr float kArrowViewWidth = 800.0f;
constexpr float kArrowButtonSize = 56.0f;
constexpr float kArrowCaptionScale = 0.6f;
// Between the arrow's button and its caption's line, in pixels.
constexpr float kArrowCaptionGap = 12.0f;
// Between a caption's line and the screen's side, in pixels: the letters'
// rims reach past the line's width, and a label on the edge reads as cut.
constexpr float kCaptionEdgeMargin = 16.0f;
// The caption's plate round its letters, in pixels, and its colours: the
// hover labels' look, so the line reads on sand, water and buildings alike.
constexpr float kPlatePadX = 6.0f;
constexpr float kPlatePadY = 4.0f;
constexpr DWORD kPlateColour = 0xFFF6E8C8;
constexpr DWORD kPlateRim = 0xFF6B4A2A;
constexpr DWORD kCaptionInk = 0xFF3A2614;
// Between two stacked arrows with their captions, in pixels.
constexpr float kStackGap = 8.0f;
// Stacking gives up after this many moves (a full edge): the arrow stays.
constexpr int kStackTries = 8;

}  // namespace

std::vector<COffViewArrow*> COffViewArrow::live;

COffViewArrow::COffViewArrow(CButtonListener* listener, const std::string& captionKey)
    : owner(listener), caption(captionKey) {
    SetLayer(kLayer);
    button = new CMyButtonEntity("GoThere", this);
    button->AttachTo(this);
    button->SetSprite("ButtonGoThere");
    button->SetHitSize(kArrowButtonSize, kArrowButtonSize);
    button->SetOrder(1.0f);
    button->Disable();
    AddToManager(engine, button);
    live.push_back(this);
}

COffViewArrow::~COffViewArrow() { live.erase(std::remove(live.begin(), live.end(), this), live.end()); }

hgeVector COffViewArrow::EdgePlace(const hgeVector& screenPoint, float& angle) {
    const hgeVector centre(kArrowViewWidth / 2.0f, CTerrainEntity::kHudTop / 2.0f);
    const float dx = screenPoint.x - centre.x;
    const float dy = screenPoint.y - centre.y;
    angle = std::atan2(dx, -dy);
    // The ray from the centre meets the inset rectangle where the first of
    // its two half-sizes runs out.
    const float halfW = centre.x - kInset;
    const float halfH = centre.y - (dy > 0.0f ? kFootInset : kInset);
    float t = 1.0f;
    if (std::fabs(dx) > 0.0f) t = std::min(t, halfW / std::fabs(dx));
    if (std::fabs(dy) > 0.0f) t = std::min(t, halfH / std::fabs(dy));
    if (dx == 0.0f && dy == 0.0f) t = 0.0f;
    return hgeVector(centre.x + dx * t, centre.y + dy * t);
}

hgeRect COffViewArrow::CaptionRectAt(const hgeVector& place) const {
    const char* said = caption.empty() ? nullptr : LookupText(engine, caption);
    CBitmapFont* font = GetFontRegistry()->GetFont("DorivPlain");
    if (!said || !font) return hgeRect();
    const float oldScale = font->scale;
    font->scale = kArrowCaptionScale;
    const float width = font->GetLineWidth(said), height = font->height * font->scale;
    font->scale = oldScale;
    const float halfWidth = width / 2.0f;
    // Above an arrow in the view's lower half, below one in its upper half,
    // clear of the button either way, the whole line inside the view; the
    // letters hang from the line's top.
    const float reach = kArrowButtonSize / 2.0f + kArrowCaptionGap + kPlatePadY;
    const float top = place.y > CTerrainEntity::kHudTop / 2.0f ? place.y - reach - height : place.y + reach;
    const float least = halfWidth + kCaptionEdgeMargin;
    const float cx = std::clamp(place.x, least, std::max(least, kArrowViewWidth - least));
    const float left = cx - std::trunc(halfWidth);
    return hgeRect(left, top, left + width, top + height);
}

hgeRect COffViewArrow::CaptionRect() const { return CaptionRectAt(hgeVector(GetAbsoluteX(), GetAbsoluteY())); }

hgeRect COffViewArrow::Footprint(const hgeVector& place) const {
    hgeRect box(place.x - kArrowButtonSize / 2.0f, place.y - kArrowButtonSize / 2.0f, place.x + kArrowButtonSize / 2.0f,
                place.y + kArrowButtonSize / 2.0f);
    const hgeRect words = CaptionRectAt(place);
    if (words.x2 > words.x1) {
        box.Encapsulate(words.x1 - kPlatePadX, words.y1 - kPlatePadY);
        box.Encapsulate(words.x2 + kPlatePadX, words.y2 + kPlatePadY);
    }
    return box;
}

hgeRect COffViewArrow::FootprintFor(const hgeVector& screenPoint) const {
    float unusedAngle = 0.0f;
    return Footprint(EdgePlace(screenPoint, unusedAngle));
}

hgeVector COffViewArrow::ClearOfEarlier(const hgeVector& place) const {
    const hgeVector centre(kArrowViewWidth / 2.0f, CTerrainEntity::kHudTop / 2.0f);
    // On a side edge the arrows stack up or down, on the top or foot edge
    // sideways; within the same insets as EdgePlace.
    const bool side = std::fabs(std::fabs(place.x - centre.x) - (centre.x - kInset)) < 0.5f;
    const float low = kInset, high = side ? CTerrainEntity::kHudTop - kFootInset : kArrowViewWidth - kInset;
    const float along = side ? place.y : place.x, middle = side ? centre.y : centre.x;
    for (const float direction : {along > middle ? -1.0f : 1.0f, along > middle ? 1.0f : -1.0f}) {
        hgeVector at = place;
        for (int n = 0; n < kStackTries; ++n) {
            const hgeRect mine = Footprint(at);
            const COffViewArrow* hit = nullptr;
            for (const COffViewArrow* other : live) {
                if (other == this) break;
                if (!other->shown || other->dead) continue;
                const hgeRect theirs = other->Footprint(hgeVector(other->GetAbsoluteX(), other->GetAbsoluteY()));
                if (mine.Intersect(&theirs)) hit = other;
            }
            if (!hit) return at;
            const hgeRect theirs = hit->Footprint(hgeVector(hit->GetAbsoluteX(), hit->GetAbsoluteY()));
            const float step = direction < 0.0f ? (side ? mine.y2 - theirs.y1 : mine.x2 - theirs.x1)
                                                : (side ? theirs.y2 - mine.y1 : theirs.x2 - mine.x1);
            (side ? at.y : at.x) += direction * (step + kStackGap);
            if ((side ? at.y : at.x) < low || (side ? at.y : at.x) > high) break;
        }
    }
    return place;
}

void COffViewArrow::Place() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The Map shrinks the island: its scale says so, and nothing points then.
    const bool pointing =
        world && world->GetAbsoluteScaleX() == 1.0f && (pointShownOffView || !world->IsPointInView(worldPoint));
    if (pointing) {
        float turn = 0.0f;
        const hgeVector screenPoint(worldPoint.x + world->GetAbsoluteX(), worldPoint.y + world->GetAbsoluteY());
        const hgeVector edge = EdgePlace(screenPoint, turn);
        const hgeVector place = ClearOfEarlier(edge);
        // Moved along the edge: turned to the point from where it stands.
        if (!(place == edge)) turn = std::atan2(screenPoint.x - place.x, place.y - screenPoint.y);
        SetAbsolutePosition(place.x, place.y);
        button->SetAngle(turn);
    }
    if (pointing != shown) {
        shown = pointing;
        if (shown)
            button->Enable();
        else
            button->Disable();
    }
}

bool COffViewArrow::AnyUnder(float mx, float my) {
    return std::any_of(live.begin(), live.end(), [&](COffViewArrow* a) {
        return a->shown && !a->dead && a->button && a->button->HitTest(mx, my);
    });
}

void COffViewArrow::Update(float dt) {
    CEntity::Update(dt);
    Place();
}

void COffViewArrow::Render() {
    if (!shown || caption.empty()) return;
    const char* said = LookupText(engine, caption);
    CBitmapFont* font = GetFontRegistry()->GetFont("DorivPlain");
    if (!said || !font) return;
    const hgeRect at = CaptionRect();
    // Letters without a rim: the outlined face's dark rim filled the dark
    // letters on the light plate.
    font->scale = kArrowCaptionScale;
    const float alpha = GetAbsoluteAlpha();
    if (engine && engine->hge) {
        const hgeRect ink = font->GetInkBox(at.x1, at.y1, HGETEXT_LEFT, said);
        const float x = std::round(ink.x1 - kPlatePadX), y = std::round(ink.y1 - kPlatePadY);
        const float w = std::round(ink.x2 + kPlatePadX) - x, h = std::round(ink.y2 + kPlatePadY) - y;
        DrawFlatRect(*engine->hge, x - 1.0f, y - 1.0f, w + 2.0f, h + 2.0f, ScaleAlpha(kPlateRim, alpha));
        DrawFlatRect(*engine->hge, x, y, w, h, ScaleAlpha(kPlateColour, alpha));
    }
    font->SetColor(ScaleAlpha(kCaptionInk, alpha));
    font->Render(at.x1, at.y1, HGETEXT_LEFT, said);
    font->scale = 1.0f;
}

void COffViewArrow::GoThere() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!world) return;
    world->CancelScroll();
    world->ScrollViewTo(worldPoint, false);
}

void COffViewArrow::OnButtonPressed(const std::string& buttonName) {
    if (!shown) return;
    PlayDialogSound(engine, "ButtonPress");
    GoThere();
    if (owner) owner->OnButtonPressed(buttonName);
}

void COffViewArrow::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
