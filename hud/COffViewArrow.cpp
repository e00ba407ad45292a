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
// The caption's middle lies this far above or below the arrow's.
constexpr float kArrowCaptionDistance = 40.0f;
// Centred horizontally and vertically.
constexpr int kArrowCaptionCentred = 10;

}  // namespace

COffViewArrow::COffViewArrow(CButtonListener* listener, const std::string& captionKey)
    : owner(listener), caption(captionKey) {
    button = new CMyButtonEntity("GoThere", this);
    button->AttachTo(this);
    button->SetSprite("ButtonGoThere");
    button->SetHitSize(kArrowButtonSize, kArrowButtonSize);
    button->SetOrder(1.0f);
    button->Disable();
    AddToManager(engine, button);
}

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

void COffViewArrow::Place() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The Map shrinks the island: its scale says so, and nothing points then.
    const bool pointing = world && world->GetAbsoluteScaleX() == 1.0f && !world->IsPointInView(worldPoint);
    if (pointing) {
        float turn = 0.0f;
        const hgeVector place =
            EdgePlace(hgeVector(worldPoint.x + world->GetAbsoluteX(), worldPoint.y + world->GetAbsoluteY()), turn);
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

void COffViewArrow::Update(float dt) {
    CEntity::Update(dt);
    Place();
}

void COffViewArrow::Render() {
    if (!shown || caption.empty()) return;
    const char* said = LookupText(engine, caption);
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!said || !font) return;
    const float ax = GetAbsoluteX();
    const float ay = GetAbsoluteY();
    font->scale = kArrowCaptionScale;
    const float halfWidth = font->GetLineWidth(said) / 2.0f;
    // Above an arrow in the view's lower half, below one in its upper half,
    // the whole line inside the view.
    const float cy = ay + (ay > CTerrainEntity::kHudTop / 2.0f ? -kArrowCaptionDistance : kArrowCaptionDistance);
    const float cx =
        std::clamp(ax, halfWidth + 8.0f, std::max(halfWidth + 8.0f, kArrowViewWidth - halfWidth - 8.0f));
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->Render(cx, cy, kArrowCaptionCentred, said);
    font->scale = 1.0f;
}

void COffViewArrow::GoThere() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!world) return;
    // The press under the arrow is no click on the island below it.
    world->NoteViewMovedUnderMouse();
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
