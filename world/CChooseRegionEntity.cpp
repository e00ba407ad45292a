/*
 * Turns mouse movement between updates into scrolling of the world, and on destruction decides
 * whether the press was a real drag.
 */
#include "world/CChooseRegionEntity.h"

#include "app/HintId.h"
#include "framework/engine/CEngine.h"
#include "hud/story/CHintGlobalScreen.h"
#include "world/CTerrainEntity.h"

#include <cmath>

namespace OrbinFramework {

namespace {
// A shorter drag is a click, which must not count as having learned to drag.
constexpr float kDragHintDistance = 10.0f;

float MouseX() { return GetEngine() ? GetEngine()->mouseX : 0.0f; }
float MouseY() { return GetEngine() ? GetEngine()->mouseY : 0.0f; }
}  // namespace

int CChooseRegionEntity::LiveCount = 0;

// Members initialise in declaration order, so lastX and lastY must stay declared before startX and
// startY, which copy them.
CChooseRegionEntity::CChooseRegionEntity(CTerrainEntity* owner)
    : lastX(MouseX()), lastY(MouseY()), startX(lastX), startY(lastY), world(owner) {
    hidden = true;
    ++LiveCount;
}

CChooseRegionEntity::~CChooseRegionEntity() {
    // Comes before the early return so that the count balances the constructor even without a
    // world.
    --LiveCount;
    if (!world) return;
    CHintGlobalScreen* active = world->GetActiveHint();
    // Moving 6 by 8 pixels gives exactly 10, which still counts as a click.
    if (active && active->hintId == HINT_FAST_HOLD_LEFT_CLICK && GetDragDistance() > kDragHintDistance)
        world->CloseFastHint(HINT_FAST_HOLD_LEFT_CLICK);
}

void CChooseRegionEntity::Update(float) {
    const float mx = MouseX(), my = MouseY();
    if (world && world->IsDragScrollAllowed()) world->ScrollBy(hgeVector(mx - lastX, my - lastY));
    // Updated even while scrolling is barred, so the view does not jump when it is allowed again.
    lastX = mx;
    lastY = my;
}

float CChooseRegionEntity::GetDragDistance() const {
    const float dx = MouseX() - startX, dy = MouseY() - startY;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace OrbinFramework
