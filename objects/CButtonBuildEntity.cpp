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
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "hud/tasks/CTaskManager.h"
#include "world/DescriptionSprite.h"

#include <string>

namespace OrbinFramework {

namespace {

enum { kWood, kStones, kSkins };

// The wood, stone and skin marks the plate's art paints right of its middle:
// 20 px wide, their right edge 54 px from the middle, their middles on these
// rows (px from the middle). Each cost stands level with its mark, just right
// of it, as tall as the building's name.
constexpr float kMarkRight = 54.0f;
constexpr float kMarkRows[3] = {-54.0f, -27.0f, 0.0f};
constexpr float kCostGap = 5.0f;
// Letters without a rim (dark ink on the plate) need a larger scale for it.
constexpr float kCostScale = 1.15f;
// A locked slot: the lock raised, the words saying what opens it below.
constexpr float kLockLift = 14.0f;
constexpr float kLockedWordsY = 18.0f;
constexpr float kLockedWordsScale = 0.75f;

// The finished building and its frame stage: the menu shows their costs together.
int FrameStageOf(int type) {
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
    delete icon;
    icon = nullptr;
    type = GetGameData()->GetObjectTypeId(typeName);
    SObjectDescription* d = GetGameData()->GetObjectDescriptionByType(type);
    if (!d) return;
    descriptionId = d->id;
    iconScale = scale;
    icon = MakeDescriptionSprite(engine, *d);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    SetPermitted(player && player->IsBuildAllowed(d->type));
}

void CButtonBuildEntity::SetPermitted(bool allowed) {
    delete lock;
    lock = nullptr;
    if (allowed) return;
    if (hgeSprite* source = LookupSprite(engine, "CastleButtonBuild")) lock = new hgeSprite(*source);
}

void CButtonBuildEntity::OnMouseOver(bool over) {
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
    return CostOf(type, which) + CostOf(frame, which);
}

int CButtonBuildEntity::GetTotalWood() const { return TotalCost(kWood); }
int CButtonBuildEntity::GetTotalStones() const { return TotalCost(kStones); }
int CButtonBuildEntity::GetTotalSkins() const { return TotalCost(kSkins); }

void CButtonBuildEntity::RenderLockedWords(float px, float py, float alpha) {
    // The name on the plate as an open slot has it, and under the lock the
    // task whose end opens it.
    if (CBitmapFont* caption = GetFontRegistry()->GetFont("Zombi_1"); caption && !captionKey.empty()) {
        const char* text = LookupText(engine, captionKey);
        caption->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        caption->Render(px, py + 35.0f, HGETEXT_CENTER, text ? text : "");
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("DorivPlain");
    if (!font) return;
    const int task = GetTaskManager()->TaskOpeningBuild(type);
    std::string said = TextOrEmpty(engine, task > 0 ? "BUILD_LOCKED_AFTER_TASK" : "BUILD_LOCKED_LATER");
    if (task > 0) said += " " + std::to_string(task);
    font->SetColor(ScaleAlpha(kParchmentInk, alpha));
    font->scale = kLockedWordsScale;
    font->Render(px, py + kLockedWordsY, HGETEXT_CENTER, said.c_str());
    font->scale = 1.0f;
}

void CButtonBuildEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD white = ScaleAlpha(0xFFFFFFFF, t.alpha);
    const float s = pressed ? 0.9f : highlighted ? 1.05f : 1.0f;
    if (background) {
        background->SetColor(white, -1);
        background->RenderEx(t.x, t.y, 0.0f, s, s);
    }
    if (lock) {
        lock->SetColor(white, -1);
        lock->Render(t.x, t.y - kLockLift);
        RenderLockedWords(t.x, t.y, t.alpha);
        return;
    }
    if (icon) {
        icon->SetColor(white, -1);
        icon->RenderEx(t.x - 30.0f, t.y - 30.0f, 0.0f, iconScale * s, iconScale * s);
    }
    if (captionKey.empty()) return;
    if (CBitmapFont* caption = GetFontRegistry()->GetFont("Zombi_1")) {
        const char* text = LookupText(engine, captionKey);
        caption->SetColor(white);
        caption->scale = s;
        caption->Render(t.x, t.y + 35.0f, HGETEXT_CENTER, text ? text : "");
        caption->scale = 1.0f;
    }
    if (CBitmapFont* digits = GetFontRegistry()->GetFont("DorivPlain")) {
        const int costs[3] = {GetTotalWood(), GetTotalStones(), GetTotalSkins()};
        digits->SetColor(ScaleAlpha(kParchmentInk, t.alpha));
        digits->scale = kCostScale * s;
        const hgeSprite* zero = digits->GetLetter('0');
        const float half = zero ? zero->GetHeight() * digits->scale / 2.0f : 0.0f;
        for (int k = 0; k < 3; ++k)
            digits->Printf(t.x + (kMarkRight + kCostGap) * s, t.y + kMarkRows[k] * s - half, HGETEXT_LEFT, "%d",
                           costs[k]);
        digits->scale = 1.0f;
    }
}

}  // namespace OrbinFramework
