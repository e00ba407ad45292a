/*
 * Turns the polled mouse state into hover, press and release calls on the entity's virtual
 * handlers. Construction enters each entity in a shared list, through which IsCovered finds out
 * whether another one lies above it at the cursor. The three flags carry state from one Update to
 * the next, so that enter and leave are reported only on a change.
 */
#include "framework/gui/CGUIEntity.h"

#include "framework/engine/CEngine.h"

namespace OrbinFramework {

std::vector<CGUIEntity*> CGUIEntity::s_guiEntities;

CGUIEntity::CGUIEntity() {
    s_guiEntities.push_back(this);
    hitRect.Set(0, 0, 0, 0);
}

CGUIEntity::~CGUIEntity() {
    // The list holds plain pointers that IsCovered follows, so an entity must leave it before it
    // is gone.
    s_guiEntities.erase(std::remove(s_guiEntities.begin(), s_guiEntities.end(), this), s_guiEntities.end());
}

void CGUIEntity::OnMouseOver(bool) {}
void CGUIEntity::OnLeftButton(bool) {}
void CGUIEntity::OnRightButton(bool) {}

bool CGUIEntity::HitTest(float px, float py) { return hitRect.TestPoint(px, py); }

void CGUIEntity::SetHitRect(float rx, float ry, float w, float h) { hitRect.Set(rx, ry, rx + w, ry + h); }

void CGUIEntity::SetHitSize(float w, float h) {
    SetHitRect(GetAbsoluteX() - w * 0.5f, GetAbsoluteY() - h * 0.5f, w, h);
}

void CGUIEntity::OnPositionChanged() {
    CEntity::OnPositionChanged();
    // Only the size survives a move: a rectangle from 10 to 50 on an entity now at 100 becomes 80
    // to 120. One set off centre is centred here as well.
    const float w = hitRect.x2 - hitRect.x1;
    const float h = hitRect.y2 - hitRect.y1;
    SetHitRect(GetAbsoluteX() - w * 0.5f, GetAbsoluteY() - h * 0.5f, w, h);
}

bool CGUIEntity::IsCovered(float mx, float my) {
    const float myLayer = GetAbsoluteLayer();
    const float myOrder = GetAbsoluteOrder();
    for (CGUIEntity* g : s_guiEntities) {
        if (g == this) continue;
        if (!g->HitTest(mx, my) || g->IsPaused() || !g->visible || g->dead || g->IsHidden()) continue;
        const float layerOfG = g->GetAbsoluteLayer();
        // Layer decides before order: layer 2, order 0 covers layer 1, order 9.
        if (layerOfG > myLayer || (layerOfG == myLayer && g->GetAbsoluteOrder() > myOrder)) return true;
    }
    return false;
}

void CGUIEntity::Update(float) {
    if (!engine) return;
    HGE* hge = engine->hge;
    const float mx = engine->mouseX;
    const float my = engine->mouseY;

    if (HitTest(mx, my)) {
        if (IsCovered(mx, my)) {
            // No release either while covered: it comes once we are on top again.
            if (hovered) {
                OnMouseOver(false);
                hovered = false;
            }
            return;
        }
        if (!hovered) {
            OnMouseOver(true);
            hovered = true;
        }
        if (hge && hge->Input_KeyDown(HGEK_LBUTTON)) {
            OnLeftButton(true);
            leftPressed = true;
        }
        if (hge && hge->Input_KeyDown(HGEK_RBUTTON)) {
            OnRightButton(true);
            rightPressed = true;
        }
    } else if (hovered) {
        OnMouseOver(false);
        hovered = false;
    }

    if (!hge) return;
    // This runs outside the hit test, so a press that began here gets its release even after the
    // cursor has left.
    if (leftPressed && hge->Input_KeyUp(HGEK_LBUTTON)) {
        OnLeftButton(false);
        leftPressed = false;
    }
    if (rightPressed && hge->Input_KeyUp(HGEK_RBUTTON)) {
        OnRightButton(false);
        rightPressed = false;
    }
}

}  // namespace OrbinFramework
