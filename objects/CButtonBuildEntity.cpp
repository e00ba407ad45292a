/*
 * Draws one slot of the build menu and decides when the mouse may act on it. SetObjectType turns a
 * type name into a description, makes the picture from it and passes the current player's
 * permission to SetPermitted, which sets or clears the lock. That lock then steers the rest:
 * Render picks between the open and the barred look by it, and the mouse handlers do nothing while
 * it is there. Costs are not stored; each draw adds them up from two descriptions. SetPosition
 * takes the hit size from the plate that the constructor looks up.
 */
#include "objects/CButtonBuildEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "world/DescriptionSprite.h"

#include <string>

namespace OrbinFramework {

namespace {

// Selectors for CostOf, which treats a value other than kWood or kStones as skins.
enum { kWood, kStones, kSkins };

// The costs' font scale at scale 1: their x and rows scale with it.
constexpr float kCostScale = 0.48f;

// The finished building and its frame stage: the menu shows their costs together.
int FrameStageOf(int type) {
    // A type outside these four gives -1, and TotalCost then answers 0 without looking up a
    // description.
    switch (type) {
        case HUT_1: return HUT_1_BASIS_2;
        case HUT_DEPOT_EAT: return HUT_DEPOT_EAT_BASIS_2;
        case HUT_DEPOT_WOOD: return HUT_DEPOT_WOOD_BASIS_2;
        case SWING: return SWING_BASIS_2;
        default: return -1;
    }
}

int CostOf(int type, int which) {
    const SObjectDescription* d = GetGameData()->GetObjectDescriptionByType(type);
    // A stage without a description adds 0, so the total still holds the other stage's cost.
    if (!d) return 0;
    const SCargo& c = d->buildCost;
    return which == kWood ? c.Wood : which == kStones ? c.Stones : c.Skines;
}

}  // namespace

CButtonBuildEntity::CButtonBuildEntity(const std::string& typeName, CButtonListener* buttonListener)
    : CMyButtonEntity(typeName, buttonListener) {
    background = LookupSprite(engine, "ButtonBuildScreen");
}

CButtonBuildEntity::~CButtonBuildEntity() {
    delete icon;
    delete lock;
}

void CButtonBuildEntity::SetPosition(float px, float py) {
    CEntity::SetPosition(px, py);
    OnPositionChanged();
    if (background) SetHitSize(background->GetWidth(), background->GetHeight());
}

void CButtonBuildEntity::SetObjectType(const std::string& typeName, float scale) {
    // The old picture goes before the lookup, so an unknown type name leaves none behind.
    delete icon;
    icon = nullptr;
    type = GetGameData()->GetObjectTypeId(typeName);
    SObjectDescription* d = GetGameData()->GetObjectDescriptionByType(type);
    if (!d) return;
    descriptionId = d->id;
    iconScale = scale;
    icon = MakeDescriptionSprite(engine, *d);
    // Without a current player the building counts as not permitted.
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    SetPermitted(player && player->IsBuildAllowed(d->type));
}

void CButtonBuildEntity::SetPermitted(bool allowed) {
    delete lock;
    lock = nullptr;
    if (allowed) return;
    // The lock is a copy of the resource sprite, so this button may delete it without touching the
    // resource itself.
    if (hgeSprite* source = LookupSprite(engine, "CastleButtonBuild")) lock = new hgeSprite(*source);
}

void CButtonBuildEntity::OnMouseOver(bool over) {
    // A pressed button keeps its pressed look; moving the cursor on or off it changes nothing.
    if (IsLocked() || pressed) return;
    CMyButtonEntity::OnMouseOver(over);
}

void CButtonBuildEntity::OnLeftButton(bool down) {
    // A release would clear the pressed look while the menu fades out.
    if (IsLocked() || !down) return;
    CMyButtonEntity::OnLeftButton(down);
}

int CButtonBuildEntity::TotalCost(int which) const {
    const int frame = FrameStageOf(type);
    if (frame < 0) return 0;
    // With 10 wood for the finished building and 5 for its frame stage, for example, the menu
    // shows 15.
    return CostOf(type, which) + CostOf(frame, which);
}

int CButtonBuildEntity::GetTotalWood() const { return TotalCost(kWood); }
int CButtonBuildEntity::GetTotalStones() const { return TotalCost(kStones); }
int CButtonBuildEntity::GetTotalSkins() const { return TotalCost(kSkins); }

void CButtonBuildEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD white = ScaleAlpha(0xFFFFFFFF, t.alpha);
    // Pressed wins over highlighted: the slot shrinks to 0.9 when pressed and grows to 1.05 under
    // the cursor.
    const float s = pressed ? 0.9f : highlighted ? 1.05f : 1.0f;
    if (background) {
        background->SetColor(white, -1);
        background->RenderEx(t.x, t.y, 0.0f, s, s);
    }
    if (!lock) {
        if (icon) {
            icon->SetColor(white, -1);
            // The shift of 30 px is not scaled by s, so the picture's anchor stays put while its
            // size follows the button.
            icon->RenderEx(t.x - 30.0f, t.y - 30.0f, 0.0f, iconScale * s, iconScale * s);
        }
        if (!captionKey.empty()) RenderWords(t.x, t.y, s, white);
        return;
    }
    lock->SetColor(white, -1);
    lock->Render(t.x, t.y);
}

void CButtonBuildEntity::RenderWords(float px, float py, float s, DWORD white) {
    if (CBitmapFont* caption = GetFontRegistry()->GetFont("Zombi_1")) {
        const char* text = LookupText(engine, captionKey);
        caption->SetColor(white);
        caption->scale = s;
        // A caption key without a text draws an empty string.
        caption->Render(px, py + 35.0f, HGETEXT_CENTER, text ? text : "");
        // The font comes from the registry and is not this button's own, so its scale goes back to
        // 1 for whoever draws with it next.
        caption->scale = 1.0f;
    }
    CBitmapFont* digits = GetFontRegistry()->GetFont("Doriv_0");
    if (!digits) return;
    // At s = 1 this is 0.48: the numbers stand 57.6 px right of the centre, and wood, stones and
    // skins lie 67.2, 36 and 7.2 px above it. Pressed, with s = 0.9, the offsets shrink along with
    // the digits.
    const float u = kCostScale * s;
    digits->SetColor(white);
    digits->scale = u;
    digits->Printf(px + u * 120.0f, py - u * 140.0f, HGETEXT_CENTER, "%d", GetTotalWood());
    digits->Printf(px + u * 120.0f, py - u * 75.0f, HGETEXT_CENTER, "%d", GetTotalStones());
    digits->Printf(px + u * 120.0f, py - u * 15.0f, HGETEXT_CENTER, "%d", GetTotalSkins());
    digits->scale = 1.0f;
}

}  // namespace OrbinFramework
