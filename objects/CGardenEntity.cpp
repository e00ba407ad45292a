/*
 * Runs a field through its growth stages, with SetStage as the one place where the stage, the
 * growth timer and the ripe animation change together. The timer's event reaches OnTimer, which
 * asks SetStage for the next stage, until ripe leaves no timer running. Rendering borrows the
 * object's own drawing with the stage's picture swapped in, and loading replays SetStage before it
 * restores the timer's time.
 */
#include "objects/CGardenEntity.h"

#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

#include <cmath>
#include <climits>
#include <tinyxml.h>

namespace OrbinFramework {

CGardenEntity::CGardenEntity(SObjectDescription* d, float objectOrder, const hgeVector& position)
    : CObject(d, objectOrder, position) {
    shoots = LookupSprite(engine, "Maize_0");
    halfGrown = LookupSprite(engine, "Maize_1");
    ripe = new CAnimEntity;
    ripe->AttachTo(this);
    ripe->SetOrder(0.00001f);
    if (engine && engine->resources)
        if (hgeAnimation* a = engine->resources->GetAnimation("Maize_2")) {
            ripe->SetAnimationCopy(*a);
            ripe->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
            ripe->animation->Play();
        }
    if (engine && engine->entityManager) engine->entityManager->Add(ripe);
    // SetStage uses the ripe animation without a null check, so that child has to exist by now.
    SetStage(0);
    // Its timer and animation run as children; the field has nothing to do.
    SetUpdatable(false);
}

void CGardenEntity::SetStage(unsigned value) {
    stage = static_cast<int>(value > kRipe ? kRipe : value);
    // Each growing stage gets a new timer that starts from zero. On a call from OnTimer, the one
    // killed here is the timer that has just fired.
    if (growthTimer) growthTimer->Kill();
    growthTimer = nullptr;
    if (IsRipe()) {
        ripe->Resume();
        ripe->Show();
        return;
    }
    ripe->Pause();
    ripe->Hide();
    growthTimer = new CTimer(kGrowthTimerId, this);
    growthTimer->AttachTo(this);
    growthTimer->playMode = CTimer::PLAY_ONCE;
    growthTimer->AddEvent(kEvent, kStageSeconds);
    growthTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(growthTimer);
}

void CGardenEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId == kGrowthTimerId && eventId == kEvent) SetStage(static_cast<unsigned>(stage + 1));
}

// Stages 0 and 3 both fall through to the object's own picture.
hgeSprite* CGardenEntity::StagePicture() const { return stage == 1 ? shoots : stage == 2 ? halfGrown : sprite; }

void CGardenEntity::Render() {
    hgeSprite* own = sprite;
    hgeSprite* drawn = StagePicture();
    if (!drawn) return;
    // The stage's picture drawn and outlined as the object's own would be.
    sprite = drawn;
    CObject::Render();
    // Put back because StagePicture returns this field for stages 0 and 3: left at the half-grown
    // picture, it would still show that one under the ripe animation.
    sprite = own;
}

bool CGardenEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    auto* garden = new TiXmlElement("garden");
    garden->SetAttribute("state", stage);
    if (growthTimer) garden->SetAttribute("time", FloatToString(growthTimer->time));
    element->LinkEndChild(garden);
    return true;
}

bool CGardenEntity::Load(const TiXmlElement* element) {
    CObject::Load(element);
    const TiXmlElement* garden = element ? element->FirstChildElement("garden") : nullptr;
    if (!garden) return true;
    int state = stage;
    // Any stage past ripe, a negative one too, is ripe.
    if (ReadAmount(garden, "state", INT_MIN, INT_MAX, state)) SetStage(static_cast<unsigned>(state));
    // A time past the stage advances it on the next update.
    float time = 0.0f;
    // Comes after SetStage, which replaces the timer. A saved time of 45 leaves 75 of the 120
    // seconds; a ripe field has no timer and ignores the time.
    if (ReadAmount(garden, "time", 0.0f, kMaxSavedSeconds, time) && growthTimer) growthTimer->SetTime(time);
    return true;
}

}  // namespace OrbinFramework
