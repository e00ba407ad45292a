/*
 * Implements the tree node that every entity is built on. Position, angle, scale, alpha, layer and
 * order are stored relative to the parent, and absolute values are worked out on each request by
 * walking up to the root, so no cache can go stale. Hidden and paused states are inherited by the
 * same walk. Changes to visibility, hiding or parent go through UpdateRenderList, which keeps the
 * manager's list in step for the whole subtree.
 */
#include "framework/entity/CEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

// Null without an engine or manager; callers then skip the render-list work.
CEntityManager* ManagerOf(const CEntity& e) {
    return e.engine ? e.engine->entityManager : nullptr;
}

}  // namespace

CEntity::CEntity() : engine(GetEngine()) {}

CEntity::~CEntity() {
    // Takes this node out of the parent's list, which would otherwise keep a dangling pointer.
    Detach();
    // Children are deleted by the manager in their own right; they become roots.
    for (CEntity* child : children) {
        if (child) child->parent = nullptr;
    }
}

void CEntity::Update(float) {}
void CEntity::Render() {}
bool CEntity::IsAlive() { return !dead; }

void CEntity::Hide() {
    hidden = true;
    UpdateRenderList();
}

void CEntity::Show() {
    hidden = false;
    UpdateRenderList();
}

// Sets this node's flag only; descendants notice it through IsPaused.
void CEntity::Pause() { paused = true; }
void CEntity::Resume() { paused = false; }
void CEntity::OnActivate() {}
void CEntity::OnDeactivate() {}
void CEntity::OnAdded() {}
void CEntity::OnAttached() {}

// Passes the change down the tree. An override must call this version if its descendants are to
// hear of it.
void CEntity::OnPositionChanged() {
    // Index loop: a hook may attach or detach nodes while we walk.
    for (size_t i = 0; i < children.size(); ++i) children[i]->OnPositionChanged();
}

void CEntity::OnScaleChanged() {
    for (size_t i = 0; i < children.size(); ++i) children[i]->OnScaleChanged();
}

// The local position is kept, so the entity moves on screen with its new parent. The new parent
// must not be this node or one of its descendants, or the walks to the root would never end.
void CEntity::AttachTo(CEntity* newParent) {
    if (!newParent) return;
    // Leaving the old parent first keeps the node in one child list at a time.
    Detach();
    parent = newParent;
    newParent->children.push_back(this);
    // Comes after the linking because it reads the new parent's hidden state.
    UpdateRenderList();
    OnAttached();
}

void CEntity::Detach() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

std::string CEntity::GetName() const { return name; }

std::string CEntity::GetFullName() const {
    if (!parent) return name;
    // A node "c" under "b" under the root "a" gives "a.b.c".
    return parent->GetFullName() + "." + name;
}

// Marks the whole subtree dead without deleting or detaching anything.
void CEntity::Kill() {
    dead = true;
    for (size_t i = 0; i < children.size(); ++i) children[i]->Kill();
}

void CEntity::SetVisible(bool v) {
    visible = v;
    UpdateRenderList();
}

void CEntity::SetUpdatable(bool u) { updatable = u; }

bool CEntity::IsHidden() const {
    for (const CEntity* e = this; e; e = e->parent) {
        if (e->hidden) return true;
    }
    return false;
}

bool CEntity::IsPaused() const {
    for (const CEntity* e = this; e; e = e->parent) {
        if (e->paused) return true;
    }
    return false;
}

bool CEntity::IsShown() const { return visible && !dead && !IsHidden(); }

void CEntity::SetX(float v) {
    x = v;
    OnPositionChanged();
}

void CEntity::SetY(float v) {
    y = v;
    OnPositionChanged();
}

void CEntity::SetPosition(float nx, float ny) {
    x = nx;
    y = ny;
    OnPositionChanged();
}

void CEntity::SetAngle(float a) { angle = a; }

void CEntity::SetScaleX(float s) {
    hscale = s;
    OnScaleChanged();
}

void CEntity::SetScaleY(float s) {
    vscale = s;
    OnScaleChanged();
}

void CEntity::SetScale(float s) {
    hscale = s;
    vscale = s;
    OnScaleChanged();
}

void CEntity::SetAlpha(float a) {
    if (a > 1.0f) a = 1.0f;
    if (a < 0.0f) a = 0.0f;
    alpha = a;
}

void CEntity::SetOrder(float o) {
    order = o;
    // The list's sorting depends on order and layer, so a change to either marks it dirty.
    if (CEntityManager* m = ManagerOf(*this)) m->MarkRenderListDirty();
}

void CEntity::SetLayer(float l) {
    layer = l;
    if (CEntityManager* m = ManagerOf(*this)) m->MarkRenderListDirty();
}

void CEntity::SetAbsoluteX(float v) {
    // Divides by the parent's own scale and ignores its rotation: exact only
    // under an unrotated parent whose ancestors are unscaled.
    x = parent ? (v - parent->GetAbsoluteX()) / parent->hscale : v;
    OnPositionChanged();
}

void CEntity::SetAbsoluteY(float v) {
    // Under a parent at y 100 with vscale 2, v = 150 stores 25, which maps back to 2 * 25 + 100.
    // The parent's scale must not be zero.
    y = parent ? (v - parent->GetAbsoluteY()) / parent->vscale : v;
    OnPositionChanged();
}

// Sets both coordinates before the one notification, so hooks do not see a half-moved entity.
void CEntity::SetAbsolutePosition(float ax, float ay) {
    if (parent) {
        x = (ax - parent->GetAbsoluteX()) / parent->hscale;
        y = (ay - parent->GetAbsoluteY()) / parent->vscale;
    } else {
        x = ax;
        y = ay;
    }
    OnPositionChanged();
}

CEntity::SAbsTransform CEntity::GetAbsoluteTransform() const {
    if (!parent) return {x, y, angle, hscale, vscale, alpha};
    const SAbsTransform p = parent->GetAbsoluteTransform();
    SAbsTransform t;
    if (p.angle == 0.0f) {
        // cos 0 = 1 and sin 0 = 0 exactly; skip the trigonometry.
        t.x = p.sx * x + p.x;
        t.y = p.sy * y + p.y;
    } else {
        // Scales, then rotates, then moves. Under a parent at (100, 50) with scale 2 and a quarter
        // turn, a child at (10, 0) lands at (100, 70).
        const float c = std::cos(p.angle);
        const float s = std::sin(p.angle);
        t.x = p.sx * x * c - p.sy * y * s + p.x;
        t.y = p.sx * x * s + p.sy * y * c + p.y;
    }
    // Angles add up, while scales and alpha multiply.
    t.angle = angle + p.angle;
    t.sx = hscale * p.sx;
    t.sy = vscale * p.sy;
    t.alpha = alpha * p.alpha;
    return t;
}

float CEntity::GetAbsoluteX() const { return GetAbsoluteTransform().x; }
float CEntity::GetAbsoluteY() const { return GetAbsoluteTransform().y; }

float CEntity::GetAbsoluteAngle() const {
    return parent ? angle + parent->GetAbsoluteAngle() : angle;
}

float CEntity::GetAbsoluteAlpha() const {
    return parent ? alpha * parent->GetAbsoluteAlpha() : alpha;
}

float CEntity::GetAbsoluteScaleX() const {
    return parent ? hscale * parent->GetAbsoluteScaleX() : hscale;
}

float CEntity::GetAbsoluteScaleY() const {
    return parent ? vscale * parent->GetAbsoluteScaleY() : vscale;
}

float CEntity::GetAbsoluteScale() const {
    return std::max(GetAbsoluteScaleX(), GetAbsoluteScaleY());
}

float CEntity::GetAbsoluteLayer() const {
    // Layer 0 means "inherit": the nearest ancestor with another layer decides, or the root's own
    // value.
    const CEntity* e = this;
    while (e->parent && e->layer == 0.0f) e = e->parent;
    return e->layer;
}

float CEntity::GetAbsoluteOrder() const {
    // Orders add up, so 0.5 under a parent of order 2 gives 2.5.
    return parent ? order + parent->GetAbsoluteOrder() : order;
}

void CEntity::GetAbsoluteLayerOrder(float& absLayer, float& absOrder) const {
    if (!parent) {
        absLayer = layer;
        absOrder = order;
        return;
    }
    // Fills both results from the root down in one walk; they must agree with GetAbsoluteLayer and
    // GetAbsoluteOrder.
    parent->GetAbsoluteLayerOrder(absLayer, absOrder);
    if (layer != 0.0f) absLayer = layer;
    absOrder = order + absOrder;
}

// Climbs to the root once; the overload then hands the result down, so children need not climb
// again.
void CEntity::UpdateRenderList() { UpdateRenderList(parent && parent->IsHidden()); }

void CEntity::UpdateRenderList(bool ancestorHidden) {
    const bool hiddenHere = ancestorHidden || hidden;
    if (CEntityManager* m = ManagerOf(*this)) {
        const bool belongs = visible && !dead && !hiddenHere;
        // Comparing with inRenderList avoids a second add or a needless removal when the call is
        // repeated.
        if (belongs && !inRenderList) {
            m->AddToRenderList(this);
        } else if (!belongs && inRenderList) {
            m->RemoveFromRenderList(this);
        }
    }
    // Only hiding is handed down. An entity with visible false can still have children that are
    // drawn.
    for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateRenderList(hiddenHere);
}

}  // namespace OrbinFramework
