/*
 * Two separate drives run the gopher: Update picks the next activity when the body's animation
 * stops, and the looping timer tries to move it elsewhere through OnTimer. The gopher also keeps
 * its marks in the world's cell grid. Wherever it is placed, in the constructor, on a move or on
 * loading, SetCell comes first, then the position at 20 units a cell, then the draw order, so that
 * grid, picture and sorting agree.
 */
#include "objects/CGopherEntity.h"

#include "app/CLoadRepairs.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "objects/GopherPositions.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"
#include "world/IslandLog.h"

#include <tinyxml.h>

namespace OrbinFramework {

CGopherEntity::CGopherEntity(const hgeVector& at) : activity(STAMP) {
    body = new CAnimEntity;
    body->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(body);
    moveTimer = new CTimer(kTimerId, this);
    moveTimer->AttachTo(this);
    moveTimer->playMode = CTimer::PLAY_LOOP;
    moveTimer->AddEvent(kMoveEvent, kMoveSeconds);
    moveTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(moveTimer);
    // Matches the STAMP activity set above; Update relies on the activity and the running
    // animation belonging together.
    PlaySeek();
    SetCell(at);
    SetPosition(at.x * 20.0f, at.y * 20.0f);
    OnPositionChanged();
    SetOrderFromCell();
    SetVisible(false);
}

CGopherEntity::~CGopherEntity() = default;

// The callers check that there is a world. Cells off the grid are skipped, so a gopher in column 0
// marks just its own cell. With onlyGopher set, a cell that has since taken another type keeps it;
// without it, the type is overwritten.
void CGopherEntity::MarkCell(int i, int j, int type, bool onlyGopher) {
    if (!world->IsCellInGrid(i, j)) return;
    int& cellType = world->cells.At(i, j).type;
    if (!onlyGopher || cellType == GOPHER) cellType = type;
}

// Without a world only the cell is stored. At a facing of 1 or -1, a move from (12, 7) to (30, 9)
// clears columns 11, 12 and 13 of row 7 where they are still GOPHER, then marks columns 29 and 30
// of row 9.
void CGopherEntity::SetCell(const hgeVector& c) {
    // The facing picks which neighbours are cleared; the mark itself always
    // covers the cell and its left neighbour.
    const float s = hscale;
    if (world) {
        const int j = static_cast<int>(cell.y);
        MarkCell(static_cast<int>(cell.x), j, NONE, true);
        MarkCell(static_cast<int>(cell.x - s), j, NONE, true);
        MarkCell(static_cast<int>(cell.x + s), j, NONE, true);
    }
    cell = c;
    if (world && (hscale == 1.0f || hscale == -1.0f)) {
        const int i = static_cast<int>(cell.x), j = static_cast<int>(cell.y);
        MarkCell(i - 1, j, GOPHER, false);
        MarkCell(i, j, GOPHER, false);
    }
}

// A row counts 0.1 and a column 0.0001, so columns decide only within a row on any grid under 1000
// columns wide. Cell (30, 12) gives 1.203.
void CGopherEntity::SetOrderFromCell() { SetOrder(cell.y / 10.0f + cell.x * 0.0001f); }

void CGopherEntity::SetFacing(float facing) {
    // Needed as more than a shortcut: mirroring the hot spot a second time for the same facing
    // would put it back on the wrong side.
    if (facing == hscale) return;
    SetScaleX(facing);
    OnScaleChanged();
    if (hgeAnimation* a = body ? body->animation : nullptr) {
        float hx = 0.0f, hy = 0.0f;
        a->GetHotSpot(&hx, &hy);
        float rx = 0.0f, ry = 0.0f, w = 0.0f, h = 0.0f;
        a->GetTextureRect(&rx, &ry, &w, &h);
        // With a frame 40 wide, a hot spot at 15 moves to 25, and the next turn brings it back to
        // 15.
        a->SetHotSpot(w - hx, hy);
    }
}

// The animations have to end by themselves, because Update waits for the stop. A name the
// resources lack leaves the body's present animation as it is.
void CGopherEntity::Play(const char* animationName, bool backwards) {
    hgeAnimation* source =
        engine && engine->resources ? engine->resources->GetAnimation(animationName) : nullptr;
    if (!source) return;
    body->SetAnimationCopy(*source);
    // Replaces the whole mode, so the reversed animation does not loop and ducking down ends too.
    if (backwards) body->animation->SetMode(HGEANIM_REV);
    body->animation->Play();
}

void CGopherEntity::PlaySeek() { Play("MouseAnimSeek", false); }
void CGopherEntity::PlayEat() { Play("MouseAnimEat", false); }
void CGopherEntity::PlayGetUp() { Play("MouseAnimGetUp", false); }
void CGopherEntity::PlayDuckDown() { Play("MouseAnimGetUp", true); }

void CGopherEntity::Update(float dt) {
    CObject::Update(dt);
    // Without its art the gopher keeps still rather than restart every frame.
    if (!body->animation || body->animation->IsPlaying()) return;
    switch (activity) {
    case STAMP:
        // One chance in four of coming up each time the seek animation ends; otherwise it plays
        // again.
        if (RandomInt(engine, 0, 3) == 0) {
            activity = CURTSEY_UP;
            PlayGetUp();
        } else {
            PlaySeek();
        }
        break;
    case CURTSEY_UP:
        activity = EAT_STATE;
        PlayEat();
        break;
    case EAT_STATE:
        // One chance in six of ducking down after each meal animation.
        if (RandomInt(engine, 0, 5) == 0) {
            activity = CURTSEY_DOWN;
            PlayDuckDown();
        } else {
            PlayEat();
        }
        break;
    // The end of CURTSEY_DOWN lands here and closes the circle.
    default:
        activity = STAMP;
        PlaySeek();
        break;
    }
}

void CGopherEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId == kTimerId && eventId == kMoveEvent && world) MoveToFreePosition();
}

// Needs a world, which OnTimer has checked. Both the old and the new place must be off screen, so
// the player sees the gopher neither vanish nor appear.
void CGopherEntity::MoveToFreePosition() {
    if (world->IsPointOnScreen(cell * 20.0f)) return;
    const std::vector<hgeVector>& positions = GopherPositions();
    if (positions.empty()) return;
    const int count = static_cast<int>(positions.size());
    // The count drops before the test, so there are nine tries. If all fail, the gopher stays put
    // until the timer's next event.
    for (int tries = 10; --tries > 0;) {
        const hgeVector at = positions[RandomInt(engine, 0, count - 1)];
        if (!world->IsAreaFree(static_cast<int>(at.x), static_cast<int>(at.y))) continue;
        if (world->IsPointOnScreen(at * 20.0f)) continue;
        SetCell(at);
        SetPosition(at.x * 20.0f, at.y * 20.0f);
        OnPositionChanged();
        SetOrderFromCell();
        // Turned only after SetCell, which clears the old marks by the old facing.
        SetFacing(RandomInt(engine, 0, 1) != 0 ? 1.0f : -1.0f);
        return;
    }
}

bool CGopherEntity::Save(TiXmlElement* parent) {
    if (!parent) return false;
    auto* e = new TiXmlElement("gopher");
    e->SetAttribute("x", FloatToString(cell.x));
    e->SetAttribute("y", FloatToString(cell.y));
    e->SetAttribute("scaleX", FloatToString(hscale));
    parent->LinkEndChild(e);
    return true;
}

bool CGopherEntity::Load(const TiXmlElement* element) {
    if (!element) return false;
    // The island reader has checked the cell it made the gopher at.
    double x = 0.0, y = 0.0;
    // Both numbers must be good, or the gopher stays at the cell it was made at.
    if (ParseNumber(element->Attribute("x"), -kMaxSavedPosition, kMaxSavedPosition, false, x) == NumberText::Good &&
        ParseNumber(element->Attribute("y"), -kMaxSavedPosition, kMaxSavedPosition, false, y) == NumberText::Good) {
        const hgeVector at(static_cast<float>(x), static_cast<float>(y));
        SetCell(at);
        SetPosition(at.x * 20.0f, at.y * 20.0f);
        OnPositionChanged();
        SetOrderFromCell();
    }
    // A missing scale keeps the present facing without a report; only an unusable one is reported
    // and becomes 1.
    if (const char* scale = element->Attribute("scaleX")) {
        double facing = 0.0;
        // The game writes only 1 or -1; any other scale would mark no cell.
        if (ParseNumber(scale, -1.0, 1.0, true, facing) != NumberText::Good || facing == 0.0) {
            CLoadRepairs::Report("A gopher's \"scaleX\" of " + QuotedForLog(scale) + " loads as 1");
            facing = 1.0;
        }
        SetFacing(static_cast<float>(facing));
    }
    return true;
}

}  // namespace OrbinFramework
