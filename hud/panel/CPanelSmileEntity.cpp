/*
 * Tests the mouse against a sprite's box or a fixed rectangle and moves the alpha of one detail
 * panel accordingly. Update joins IsHovered to FadeDetail; the ShowDetail methods replace the
 * panel through MakeDetail and then add it to the entity manager.
 */
#include "hud/panel/CPanelSmileEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "hud/panel/CPanelDetailEntity.h"

#include <algorithm>

namespace OrbinFramework {

CPanelSmileEntity::CPanelSmileEntity(hgeSprite* drawn) : sprite(drawn) {}

CPanelSmileEntity::CPanelSmileEntity(const hgeRect& screenArea)
    : area(std::make_unique<hgeRect>(screenArea.x1, screenArea.y1, screenArea.x2, screenArea.y2)) {
    SetVisible(false);
}

bool CPanelSmileEntity::IsHovered() const {
    if (!engine) return false;
    hgeRect box;
    if (sprite) {
        const SAbsTransform t = GetAbsoluteTransform();
        // The box is rebuilt from the current transform, so the sprite form follows movement and
        // scaling.
        sprite->GetBoundingBoxEx(t.x, t.y, 0.0f, t.sx, t.sy, &box);
    } else if (area) {
        box = *area;
    } else {
        return false;
    }
    return box.TestPoint(engine->mouseX, engine->mouseY);
}

void CPanelSmileEntity::Update(float dt) {
    if (!sprite && !area) return;
    FadeDetail(IsHovered(), dt);
}

void CPanelSmileEntity::FadeDetail(bool hovered, float dt) {
    if (!detail) return;
    const float step = kFadePerSecond * dt;
    detail->SetAlpha(std::clamp(detail->alpha + (hovered ? step : -step), 0.0f, 1.0f));
}

void CPanelSmileEntity::Render() {
    if (!sprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha), -1);
    sprite->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
}

// Returns the panel before it is added to the manager, so the caller can still set a counter. The
// caller has to add it.
CPanelDetailEntity* CPanelSmileEntity::MakeDetail(const std::string& text, const char* background) {
    if (detail) detail->Kill();
    detail = new CPanelDetailEntity(text);
    detail->AttachTo(this);
    detail->SetOrder(0.00001f);
    detail->SetSprite(LookupSprite(engine, background));
    return detail;
}

void CPanelSmileEntity::ShowDetail(const std::string& text) {
    CPanelDetailEntity* d = MakeDetail(text, "InterfaceDetail");
    if (engine && engine->entityManager) engine->entityManager->Add(d);
}

void CPanelSmileEntity::ShowDetailWithCounter(const std::string& text, const StockCounter& counter) {
    CPanelDetailEntity* d = MakeDetail(text, "InterfaceDetailEx");
    d->SetCounter(counter);
    if (engine && engine->entityManager) engine->entityManager->Add(d);
}

}  // namespace OrbinFramework
