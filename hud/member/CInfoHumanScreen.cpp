/*
 * Paints captions, four need meters, the name and the condition marks of one member straight onto
 * the screen, while the portrait is a child entity made in the constructor. Render fetches the
 * member by id and draws nothing of its own when the lookup fails. All that it paints takes the
 * window's absolute alpha, so it fades as one piece.
 */
#include "hud/member/CInfoHumanScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/entity/DrawSprite.h"
#include "hud/member/DrawBoneMeter.h"
#include "hud/member/WindowPainter.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSymbolEntity.h"
#include "tribe/StructNeeds.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

namespace {

// A longer name is scaled down to this width.
constexpr float kNameScale = 1.3f;
constexpr float kNameMaxWidth = 120.0f;

}  // namespace

CInfoHumanScreen::CInfoHumanScreen(const CHumanEntity& member) : humanId(member.id) {
    SetAlpha(0.2f);
    FadeIn();
    CreatePortrait();
}

void CInfoHumanScreen::CreatePortrait() {
    auto* portrait = new CSymbolEntity(humanId);
    portrait->AttachTo(this);
    // Set after attaching, in screen coordinates, to match the fixed numbers used in Render.
    portrait->SetAbsolutePosition(289.0f, 544.0f);
    portrait->SetOrder(1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(portrait);
}

void CInfoHumanScreen::Render() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    const CHumanEntity* member = world ? world->FindHumanById(humanId) : nullptr;
    if (!member) return;
    const float alpha = GetAbsoluteAlpha();
    const WindowPainter paint(alpha);
    paint.KeyText("Small", 0.8f, 397, 516, "TEXT_HUNGER");
    paint.KeyText("Small", 0.8f, 397, 538, "TEXT_THIRST");
    paint.KeyText("Small", 0.8f, 484, 516, "TEXT_VIVACITY");
    paint.KeyText("Small", 0.8f, 484, 538, "TEXT_TIREDNESS");

    DrawBoneMeter(358, 530, member->hunger, StructNeeds::kFull, alpha);
    DrawBoneMeter(358, 551, member->thirst, StructNeeds::kFull, alpha);
    DrawBoneMeter(446, 530, member->vivacity, StructNeeds::kFull, alpha);
    DrawBoneMeter(446, 551, member->tiredness, StructNeeds::kFull, alpha);

    if (CBitmapFont* font = GetFontRegistry()->GetFont("Zombi_1")) {
        font->scale = kNameScale;
        const float width = font->GetLineWidth(member->name.c_str());
        // The width was measured at scale 1.3, so the ratio shrinks from there: a width of 156
        // gives 1.3 * 120 / 156 = 1.0.
        if (width > kNameMaxWidth) font->scale = kNameScale * kNameMaxWidth / width;
        // The font object is shared through the registry, so its spacing is saved and restored and
        // its scale returned to 1; otherwise other texts in this font would change.
        const float spacing = font->spacing;
        font->spacing = 1.0f;
        font->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        font->RenderWrapped(368, 494, 150, 30, HGETEXT_CENTER | HGETEXT_MIDDLE, member->name.c_str());
        font->spacing = spacing;
        font->scale = 1.0f;
    }

    if (member->IsShaman()) {
        paint.Sprite("SmileShaman", 240, 480);
        // Beside the shaman mark the illness mark is halved and shifted; alone it takes the
        // full-size place.
        if (member->IsIll()) paint.Sprite("SmileIll", 252, 496, 0.5f, 0.5f);
    } else if (member->IsIll()) {
        paint.Sprite("SmileIll", 240, 480);
    }
}

}  // namespace OrbinFramework
