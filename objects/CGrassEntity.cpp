/*
 * Moves a fern about the map: a looping timer fires once per period and, if the fern's cell is off
 * screen, a random search gives it a new one. SetCell ties the cell to pixel position and drawing
 * order, so moving and loading both go through it. When the search fails the fern goes to
 * kNowhere, and the same timer brings on the next attempt. A shaman fern also carries blossoms
 * with one effector each, and Update replaces a blossom once its effector has run out.
 */
#include "objects/CGrassEntity.h"

#include "app/CLoadRepairs.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"

#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

constexpr float kMinPeriod = 300.0f;
constexpr float kMaxPeriod = 390.0f;
// The counter starts here and is decremented before each try: 39 tries.
constexpr int kSearchCounter = 40;
// The four bottom rows never receive a fern.
constexpr int kBottomRowsKept = 4;
const uint32_t kBlossomColours[3] = {0xFF67FF00u, 0xFF67C8FFu, 0xFFFFF100u};

}  // namespace

const hgeVector CGrassEntity::kNowhere(-1000.0f, -1000.0f);

CGrassEntity::CGrassEntity() {
    SetSprite("Fern");
    periodTimer = new CTimer(kPeriodTimerId, this);
    periodTimer->AttachTo(this);
    periodTimer->playMode = CTimer::PLAY_LOOP;
    // The period is drawn once here and the timer loops over it, so a fern keeps its own rhythm
    // and ferns made together do not all move together.
    periodTimer->AddEvent(kPeriodEvent, RandomFloat(engine, kMinPeriod, kMaxPeriod));
    periodTimer->Resume();
    AddToManager(engine, periodTimer);
}

int CGrassEntity::GetType() const { return FERN_HEALTH; }

// A cell is 20 pixels wide and high. The row dominates the order and the column only breaks ties:
// cell (30, 50) lies at (600, 1000) with order 5.0003, while one row further adds 0.1.
void CGrassEntity::SetCell(const hgeVector& c) {
    cell = c;
    SetPosition(c.x * 20.0f, c.y * 20.0f);
    OnPositionChanged();
    SetOrder(c.y / 10.0f + c.x * 0.00001f);
}

void CGrassEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId != kPeriodTimerId || eventId != kPeriodEvent || !world) return;
    // A fern in view stays put and is looked at again a full period later.
    if (!world->IsPointOnScreen(cell * 20.0f)) Relocate();
}

void CGrassEntity::Relocate() {
    SetCell(FindNewCell());
    // Rewinding both the clock and the event index gives the new place a full period, also when
    // the move was not started by the timer.
    if (periodTimer) {
        periodTimer->time = 0.0f;
        periodTimer->nextIndex = 0;
    }
}

// Draws random cells instead of scanning the map, so kNowhere can come back although a suitable
// cell exists. Without a shaman there is nothing to measure reachability from, and the search
// gives up at once.
hgeVector CGrassEntity::FindNewCell() const {
    if (!world || !world->net) return kNowhere;
    const CHumanEntity* shaman = world->FindShaman();
    if (!shaman) return kNowhere;
    for (int counter = kSearchCounter; --counter > 0;) {
        const int i = RandomInt(engine, 0, world->GetColumns() - 1);
        // With 100 rows the upper bound is 95, which leaves out rows 96 to 99.
        const int j = RandomInt(engine, 0, world->GetRows() - 1 - kBottomRowsKept);
        const hgeVector at(static_cast<float>(i), static_cast<float>(j));
        if (!world->IsAreaFree(i, j) || world->IsPointOnScreen(at * 20.0f)) continue;
        bool taken = false;
        // The fern itself is skipped, so its own cell does not count as taken. Cells drawn here
        // are whole numbers, which makes the exact comparison sound between them.
        for (const CGrassEntity* other : world->grass) taken = taken || (other != this && other->cell == at);
        if (taken || !world->net->IsReachable(shaman->cell, at)) continue;
        return at;
    }
    return kNowhere;
}

// Call it once per fern, since each call appends another kBlossoms entries to both lists. The
// sprite is changed first because CreateBlossom spreads the blossoms over its width.
void CGrassEntity::MakeShamanFern() {
    longevity = true;
    SetSprite("FernShaman");
    for (int n = 0; n < kBlossoms; ++n) {
        CSpriteEntity* blossom = nullptr;
        CAnimationEffector* effector = nullptr;
        CreateBlossom(blossom, effector);
        blossoms.push_back(blossom);
        blossomEffectors.push_back(effector);
    }
}

void CGrassEntity::CreateBlossom(CSpriteEntity*& blossom, CAnimationEffector*& effector) {
    blossom = nullptr;
    effector = nullptr;
    if (!sprite) return;
    blossom = new CSpriteEntity;
    blossom->AttachTo(this);
    if (hgeSprite* bloom = LookupSprite(engine, "FernShamanBloom")) blossom->SetSpriteCopy(*bloom);
    blossom->SetPosition(RandomFloat(engine, 0.0f, sprite->GetWidth()), 0.0f);
    blossom->colour = kBlossomColours[RandomInt(engine, 0, 2)];
    AddToManager(engine, blossom);
    // All keys scale with the lifetime e. For e = 4, f is 1: the blossom rises 10 pixels by 1 s,
    // 20 by 2 s and 40 by 4 s, fades in during the first second, stays opaque until 2 s and is
    // gone at 4 s.
    const float e = RandomFloat(engine, 3.0f, 5.0f);
    const float f = e / 4.0f;
    effector = new CAnimationEffector;
    effector->AttachTo(blossom);
    effector->playMode = CAnimationEffector::PLAY_ONCE;
    using A = CAnimationEffector;
    for (const auto& key : {std::make_pair(0.0f, 0.0f), std::make_pair(f, -10.0f), std::make_pair(2 * f, -20.0f),
                            std::make_pair(e, -40.0f)})
        effector->AddKey(A::TRACK_Y, key.first, key.second);
    for (const auto& key : {std::make_pair(0.0f, 0.0f), std::make_pair(f, 1.0f), std::make_pair(2 * f, 1.0f),
                            std::make_pair(e, 0.0f)})
        effector->AddKey(A::TRACK_ALPHA, key.first, key.second);
    effector->AddKey(A::TRACK_ANGLE, 0.0f, 0.0f);
    effector->AddKey(A::TRACK_ANGLE, e, 5.0f);
    effector->AddKey(A::TRACK_SCALE, f, 0.5f);
    effector->AddKey(A::TRACK_SCALE, e, 0.1f);
    effector->Start();
    AddToManager(engine, effector);
}

void CGrassEntity::Update(float dt) {
    CObject::Update(dt);
    for (size_t n = 0; n < blossoms.size(); ++n) {
        // The effector plays once, so being paused means it has finished. A slot without an
        // effector is skipped and stays empty.
        if (!blossomEffectors[n] || !blossomEffectors[n]->IsPaused()) continue;
        // The old blossom must be killed before the next call, which overwrites both pointers
        // through its references.
        if (blossoms[n]) blossoms[n]->Kill();
        CreateBlossom(blossoms[n], blossomEffectors[n]);
    }
}

bool CGrassEntity::Save(TiXmlElement* element) {
    if (!element) return false;
    element->SetAttribute("x", FloatToString(cell.x));
    element->SetAttribute("y", FloatToString(cell.y));
    // Written only for the shaman fern; on loading, a missing attribute means an ordinary one.
    if (longevity) element->SetAttribute("longevity", "1");
    return true;
}

bool CGrassEntity::Load(const TiXmlElement* element) {
    // The game places ferns itself: one without a usable cell finds a place
    // at its next period instead of being left out.
    const char* xText = element ? element->Attribute("x") : nullptr;
    const char* yText = element ? element->Attribute("y") : nullptr;
    double cx = 0.0, cy = 0.0;
    if (ParseNumber(xText, -kMaxSavedPosition, kMaxSavedPosition, false, cx) == NumberText::Good &&
        ParseNumber(yText, -kMaxSavedPosition, kMaxSavedPosition, false, cy) == NumberText::Good) {
        SetCell(hgeVector(static_cast<float>(cx), static_cast<float>(cy)));
    } else {
        CLoadRepairs::Report("\"grass\" with its cell " + QuotedForLog(xText ? xText : "") + ", " +
                      QuotedForLog(yText ? yText : "") + " not usable: placed nowhere until its next period");
        SetCell(kNowhere);
    }
    const char* longevityText = element ? element->Attribute("longevity") : nullptr;
    if (longevityText && StringToBool(longevityText)) MakeShamanFern();
    return true;
}

}  // namespace OrbinFramework
