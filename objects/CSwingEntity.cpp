/*
 * Runs a ride as a set of child entities, and the existence of rideTimer is what marks the swing
 * as busy. StartSwinging, or RestoreSwinging from a save, removes the rope and has ShowChild
 * create the animations and the timer. The timer's event reaches OnTimer, and StopSwinging then
 * clears the ride, hangs the rope again and sends the member back out. The rider is kept by id and
 * not by pointer, so it is looked up at each use and may turn out to be gone. Update raises the
 * two hints.
 */
#include "objects/CSwingEntity.h"

#include "app/CGameData.h"
#include "app/CLoadRepairs.h"
#include "app/HintId.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "hud/story/CHintGlobalScreen.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <climits>
#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Orders relative to the swing: hair over body over rope by tiny steps, with the shadow far below
// them.
constexpr float kRopeOrder = 0.000001f;
constexpr float kBodyOrder = 0.00001f;
constexpr float kHairOrder = 0.00002f;
constexpr float kSwingShadowOrder = -10.0f;
// Black at alpha 64.
constexpr uint32_t kSwingShadowColour = 0x40000000u;
constexpr uint32_t kSwingWhite = 0xFFFFFFFFu;

}  // namespace

CSwingEntity::CSwingEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    // No ride has run and childId is still -1, so this only hangs the rope.
    StopSwinging();
}

// Clearing rideTimer along with the pictures is what makes IsFree() true again.
void CSwingEntity::KillRide() {
    for (CEntity** e : {reinterpret_cast<CEntity**>(&rideTimer), reinterpret_cast<CEntity**>(&body),
                        reinterpret_cast<CEntity**>(&shadow), reinterpret_cast<CEntity**>(&hair)}) {
        if (*e) (*e)->Kill();
        *e = nullptr;
    }
}

void CSwingEntity::StopSwinging() {
    KillRide();
    if (rope) rope->Kill();
    rope = new CSpriteEntity;
    rope->SetSprite(LookupSprite(engine, "Cordage"));
    rope->AttachTo(this);
    rope->SetOrder(kRopeOrder);
    rope->SetPosition(5.0f, -2.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(rope);
    // childId keeps its value after the ride. The lookup fails quietly for a member who no longer
    // exists, and the swing is freed all the same.
    if (childId >= 0 && world) {
        if (CHumanEntity* child = world->FindHumanById(childId)) {
            child->SetInHut(false);
            child->WalkIntoKindergarten();
        }
    }
    StopSound();
}

bool CSwingEntity::StartSwinging(int humanId) {
    if (!IsFree() || !world) return false;
    if (rope) rope->Kill();
    rope = nullptr;
    childId = humanId;
    if (CHumanEntity* child = world->FindHumanById(humanId)) ShowChild(child->IsMan(), child->appearance.ColorBody);
    SetSoundTrack(engine && engine->audio ? engine->audio->GetSound("RollSwing") : nullptr);
    return true;
}

// Needs neither a world nor a living member, unlike StartSwinging: sex and colour come from the
// caller.
void CSwingEntity::RestoreSwinging(int humanId, bool boy, uint32_t bodyColour) {
    if (!IsFree()) return;
    if (rope) rope->Kill();
    rope = nullptr;
    childId = humanId;
    ShowChild(boy, bodyColour);
    SetSoundTrack(engine && engine->audio ? engine->audio->GetSound("RollSwing") : nullptr);
}

CAnimEntity* CSwingEntity::AddAnimation(const char* name, const hgeVector& offset, float childOrder,
                                        uint32_t colour) {
    auto* a = new CAnimEntity;
    a->AttachTo(this);
    hgeAnimation* source = engine && engine->resources ? engine->resources->GetAnimation(name) : nullptr;
    // If the animation cannot be found, the entity is still made and returned, just without a
    // picture, so callers need no null check.
    if (source) {
        a->SetAnimationCopy(*source);
        a->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
        a->animation->Play();
    }
    a->colour = colour;
    a->SetOrder(childOrder);
    a->SetPosition(offset.x, offset.y);
    if (engine && engine->entityManager) engine->entityManager->Add(a);
    return a;
}

void CSwingEntity::ShowChild(bool boy, uint32_t bodyColour) {
    KillRide();
    body = AddAnimation("Baby12SwingBodyDown", hgeVector(-2, 42), kBodyOrder, bodyColour);
    // The shadow is the body animation again, 10 px lower and tinted, so both move alike. The hair
    // shares the body's offset to stay on the head, and is the only part chosen by sex.
    shadow = AddAnimation("Baby12SwingBodyDown", hgeVector(-2, 52), kSwingShadowOrder, kSwingShadowColour);
    if (boy)
        hair = AddAnimation("ManBaby12SwingHairDown", hgeVector(-2, 42), kHairOrder, kSwingWhite);
    else
        hair = AddAnimation("WomanBaby12SwingHairDown", hgeVector(-2, 42), kHairOrder, kSwingWhite);
    rideTimer = new CTimer(kRideTimerId, this);
    // One event, ten seconds in, ends the ride through OnTimer.
    rideTimer->AddEvent(kRideEvent, kRideSeconds);
    rideTimer->AttachTo(this);
    rideTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(rideTimer);
}

void CSwingEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    // Both numbers are checked, so events of other timers delivered to this object do not end the
    // ride.
    if (timerId == kRideTimerId && eventId == kRideEvent) StopSwinging();
}

void CSwingEntity::Update(float dt) {
    CObject::Update(dt);
    if (!world) return;
    // Waits until the swing is fully opaque. Once the panel is up, the return keeps the delete
    // hint from being raised in the same frame.
    if (GetAbsoluteAlpha() == 1.0f && world->IsHintPending(HINT_FAST_SELECT_SWING)) {
        if (CHintGlobalScreen* panel = world->ShowFastHint(HINT_FAST_SELECT_SWING, "TEXT_HINT_FAST_SELECT_SWING",
                                                           hgeVector(0, -35), false, cell * 20.0f, hgeVector(0, 0))) {
            panel->anchor = this;
            return;
        }
    }
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    // Needs the destroy button on screen, because the hint's pointer is placed at the button's
    // absolute position.
    if (selected && world->IsHintPending(HINT_FAST_DELETE_SWING) && screen && screen->destroyButton) {
        const hgeVector at(screen->destroyButton->GetAbsoluteX(), screen->destroyButton->GetAbsoluteY());
        world->ShowFastHintWithPointer(HINT_FAST_DELETE_SWING, "TEXT_HINT_FAST_DELETE_SWING", hgeVector(0, -45),
                                       true, at, hgeVector(0, 50), 0.0f);
    }
}

void CSwingEntity::SetSelected(bool s) {
    selected = s;
    if (!s || !world) return;
    const CHintGlobalScreen* active = world->GetActiveHint();
    // Selecting the swing is what this hint asks for, so it is closed here, but only if it is the
    // one now showing.
    if (active && active->hintId == HINT_FAST_SELECT_SWING) world->CloseFastHint(HINT_FAST_SELECT_SWING);
}

// A busy swing is not offered for deletion; the player gets a message instead, showing the text's
// key if the text is missing.
void CSwingEntity::AskDelete() {
    if (IsFree()) {
        CObject::AskDelete();
        return;
    }
    auto* message = new CWinMiniGameScreen("human", this);
    const char* text = LookupText(engine, "TEXT_IN_OBJECT_EXIST_HUMAN");
    message->SetText(text ? text : "TEXT_IN_OBJECT_EXIST_HUMAN", hgeVector(0.0f, -80.0f));
    message->SetLayer(43.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(message);
}

bool CSwingEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    if (IsFree()) return true;
    auto* swing = new TiXmlElement("swing");
    // The IsFree() test above guarantees that the timer exists here.
    swing->SetAttribute("time", FloatToString(rideTimer->time));
    swing->SetAttribute("id_human", IntToString(childId));
    // Without the member, "sex" and "color" are left out, and Load then takes the swing as free.
    if (const CHumanEntity* child = world ? world->FindHumanById(childId) : nullptr) {
        swing->SetAttribute("sex", child->IsMan() ? "1" : "0");
        swing->SetAttribute("color", IntToHexString(child->appearance.ColorBody));
    }
    element->LinkEndChild(swing);
    return true;
}

// Returns the base class's result throughout: an unreadable ride costs only the ride, not the
// object.
bool CSwingEntity::Load(const TiXmlElement* element) {
    const bool read = CObject::Load(element);
    const TiXmlElement* swing = element ? element->FirstChildElement("swing") : nullptr;
    if (!swing) return read;
    const char* id = swing->Attribute("id_human");
    const char* sex = swing->Attribute("sex");
    const char* colour = swing->Attribute("color");
    if (!id || !sex || !colour) {
        // The child was gone when the game was saved: nobody to show.
        if (engine && engine->hge) engine->hge->System_Log("Swing saved without its child: loaded as free");
        return read;
    }
    // The child's id is its name: without it nobody rides.
    int childId = 0;
    // This local childId hides the member of the same name, which RestoreSwinging sets.
    if (!ReadPlace(swing, "id_human", INT_MIN, INT_MAX, childId)) return read;
    float time = 0.0f;
    ReadAmount(swing, "time", 0.0f, kMaxSavedSeconds, time);
    const std::string colourText = colour;
    // Accepts hex with a "0x" prefix or a plain decimal number; decimal -1 becomes 0xFFFFFFFF,
    // opaque white.
    uint32_t bodyColour = colourText.rfind("0x", 0) == 0 ? HexStringToInt(colourText)
                                                           : static_cast<uint32_t>(StringToInt(colourText));
    // The top byte is alpha: 0x00FF8040 would draw nothing and is replaced.
    if ((bodyColour >> 24) == 0) {
        // An invisible child helps nobody.
        CLoadRepairs::Report("Swing child colour " + QuotedForLog(colourText) + " unreadable: drawn white");
        bodyColour = kSwingWhite;
    }
    RestoreSwinging(childId, StringToBool(sex), bodyColour);
    // Has to follow RestoreSwinging, which creates the timer. A ride saved at 4 s then has 6 s
    // left.
    if (rideTimer) rideTimer->SetTime(time);
    return read;
}

}  // namespace OrbinFramework
