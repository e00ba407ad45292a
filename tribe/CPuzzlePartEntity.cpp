/*
 * Takes a stone through waiting, lying, carried and found, mostly by timers that report back to
 * OnTimer. The release timer calls Show, which picks a cell and hands it to Place; Place starts
 * the relocation and sparkle timers. StartCarry hides the stone and checks every few seconds
 * whether a member still carries one; if not, Show puts it back on the island. The hidden, found
 * and taken flags hold the state, and Save and Load carry it over together with a pending release.
 */
#include "tribe/CPuzzlePartEntity.h"

#include "app/CLoadRepairs.h"
#include "app/HumanState.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/Conversions.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CReachMap.h"
#include "world/CTerrainEntity.h"
#include "world/IslandLog.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>
#include <vector>

namespace OrbinFramework {

namespace {

constexpr float kLayer = 9.5f;

std::string Attribute(const TiXmlElement* e, const char* name) {
    // tinyxml returns null for a missing attribute, and a std::string must not be built from null.
    const char* text = e->Attribute(name);
    return text ? text : "";
}

// A position or time of the stone (0 when missing); the stone's own rules
// then bring a position onto the island.
float ReadStoneNumber(const TiXmlElement* e, const char* name, float lo, float hi) {
    float value = 0.0f;
    ReadAmount(e, name, lo, hi, value);
    return value;
}

}  // namespace

CPuzzlePartEntity::CPuzzlePartEntity() {
    SetLayer(kLayer);
    // Its timers and sparkle run as children; the stone itself has nothing to do.
    updatable = false;
    // The slots are still null here, so this only sets the flag and refreshes the render list.
    Hide();
}

CTimer* CPuzzlePartEntity::NewTimer(CTimer*& slot, int id, float seconds, bool loop) {
    // The old timer goes first, so a slot stands for one running timer and a restart cannot leave
    // two reporting the same id.
    KillTimer(slot);
    slot = new CTimer(id, this);
    slot->AttachTo(this);
    slot->playMode = loop ? CTimer::PLAY_LOOP : CTimer::PLAY_ONCE;
    slot->AddEvent(kEvent, seconds);
    slot->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(slot);
    return slot;
}

void CPuzzlePartEntity::KillTimer(CTimer*& slot) {
    if (slot) slot->Kill();
    slot = nullptr;
}

void CPuzzlePartEntity::SetTexture(const std::string& name) {
    if (name.empty()) return;
    // Stored even when no picture is found, so the name survives the next save.
    texture = name;
    SetSprite(name);
    if (!sprite) LogIslandNote("Precious stone \"" + name + "\" names no picture; it stays invisible");
}

void CPuzzlePartEntity::SetCentre(const hgeVector& c) {
    centre = c;
    // Without a grid there is nothing to clamp against, and the centre stays as given.
    if (!world || world->GetColumns() <= 0 || world->GetRows() <= 0) return;
    // A damaged file's centre far off the grid would send the fallback ring
    // search through millions of rings.
    const float maxX = static_cast<float>(world->GetColumns() - 1);
    const float maxY = static_cast<float>(world->GetRows() - 1);
    // On a grid of 100 columns an x of 250 becomes 99 and an x of -3 becomes 0. A NaN or infinity
    // becomes 0 first, because clamp cannot bring a NaN into range.
    const hgeVector clamped(std::clamp(std::isfinite(c.x) ? c.x : 0.0f, 0.0f, maxX),
                            std::clamp(std::isfinite(c.y) ? c.y : 0.0f, 0.0f, maxY));
    if (clamped == c) return;
    CLoadRepairs::Report("Precious stone \"" + texture + "\": its centre lies off the island and is moved onto it");
    centre = clamped;
}

void CPuzzlePartEntity::Hide() {
    hidden = true;
    UpdateRenderList();
    // The carry and release timers are left alone: StartCarry and MarkFound deal with the first
    // themselves, and a stone waiting for release is hidden anyway.
    KillTimer(relocateTimer);
    KillTimer(sparkleTimer);
    if (sparkle) sparkle->Kill();
    sparkle = nullptr;
}

void CPuzzlePartEntity::Place(const hgeVector& at) {
    cell = at;
    // The cell is in grid units, the position in pixels.
    SetPosition(at.x * CTerrainEntity::kCellSize, at.y * CTerrainEntity::kCellSize);
    OnPositionChanged();
    hidden = false;
    UpdateRenderList();
    // Lying on the island excludes both other states, so placing a stone overrides them.
    found = false;
    taken = false;
    // The timer repeats with this period until the next Place draws a new one, so stones do not
    // move in step.
    const float period = engine && engine->hge ? engine->hge->Random_Float(0.0f, kMaxRelocateSeconds) : 0.0f;
    NewTimer(relocateTimer, kRelocateTimerId, period, true);
    NewTimer(sparkleTimer, kSparkleTimerId, kSparkleSeconds, true);
    // A relocated stone comes here without passing through Hide, so its old sparkle may still be
    // there.
    if (sparkle) sparkle->Kill();
    sparkle = new CParticleEntityEx;
    sparkle->AttachTo(this);
    sparkle->Load("data\\Particle\\puzzle.psi", "PartPreciousStone");
    // The middle of the 20-pixel cell.
    sparkle->SetPosition(10.0f, 10.0f);
    sparkle->OnPositionChanged();
    sparkle->SetOrder(1.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(sparkle);
}

// Tries random cells in a box around the centre, then falls back on a nearby spot, and at last on
// the centre itself. Given a world with a grid, it ends in Place whatever the search finds.
void CPuzzlePartEntity::Show() {
    found = false;
    taken = false;
    if (!world) return;
    const int columns = world->GetColumns();
    const int rows = world->GetRows();
    if (columns <= 0 || rows <= 0) return;
    const int a = static_cast<int>(centre.x);
    const int b = static_cast<int>(centre.y);
    // A centre at column 10 of 100 gives columns 0 to 30; away from the edges the box is 41 cells
    // wide.
    const int i0 = std::max(a - kSearchReach, 0), i1 = std::min(a + kSearchReach, columns - 1);
    const int j0 = std::max(b - kSearchReach, 0), j1 = std::min(b + kSearchReach, rows - 1);
    // The box is empty when the centre lies beyond the grid, as it can if it was set before the
    // world: column 150 of 100 gives 130 to 99. The size and the random range below need at least
    // one cell.
    if (CHumanEntity* shaman = world->FindShaman(); shaman && world->net && i0 <= i1 && j0 <= j1) {
        // Only a lying stone may be watched: a released one may appear in view.
        const bool lying = !IsHidden();
        std::vector<hgeVector> candidates;
        candidates.reserve(static_cast<size_t>((i1 - i0 + 1) * (j1 - j0 + 1)));
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) candidates.emplace_back(float(i), float(j));
        // The first reachable draw usually wins, and one search stops at the
        // shaman; after a failed one, a flood from the shaman answers the rest.
        // Kept between relocations: its buffers are the size of the grid.
        static thread_local CReachMap reach;
        int reachTests = 0;
        for (int draw = 0; draw < kMaxDraws && !candidates.empty(); ++draw) {
            const int n = engine && engine->hge
                              ? engine->hge->Random_Int(0, static_cast<int>(candidates.size()) - 1)
                              : 0;
            const hgeVector c = candidates[static_cast<size_t>(n)];
            if (world->IsAreaFree(static_cast<int>(c.x), static_cast<int>(c.y)) &&
                !(lying && world->IsPointOnScreen(hgeVector(c.x * CTerrainEntity::kCellSize, c.y * CTerrainEntity::kCellSize)))) {
                // The first test asks the net directly and raises the count to 1; the second
                // builds the flood, and later ones reuse it. The map still holds an earlier call's
                // flood until then, so Build must come before the first Reaches.
                if (reachTests == 1) reach.Build(*world, shaman->cell);
                const bool reached = reachTests++ == 0 ? world->net->IsReachable(c, shaman->cell) : reach.Reaches(c);
                // Never behind a picture that would take the click meant for it.
                if (reached && !world->IsStoneCoveredAt(*this, c)) {
                    Place(c);
                    return;
                }
            }
            // A rejected cell is taken out so that it cannot be drawn again.
            candidates.erase(candidates.begin() + n);
        }
    }
    hgeVector near;
    if (world->FindOpenStoneSpot(*this, centre, near) || (world->net && world->net->FindNearestFreeCell(centre, near)))
        Place(near);
    else
        Place(centre);
}

void CPuzzlePartEntity::StartShowTimer(float period, float elapsed) {
    // Resuming restarts a timer, so the elapsed time goes in after it.
    NewTimer(releaseTimer, kReleaseTimerId, period, false);
    // A release saved at 45 of 60 seconds has 15 left.
    releaseTimer->SetTime(elapsed);
}

void CPuzzlePartEntity::StartCarry() {
    found = false;
    taken = true;
    Hide();
    // Runs once; OnTimer calls StartCarry again for as long as the carrying lasts.
    NewTimer(carryTimer, kCarryTimerId, kCarrySeconds, false);
}

void CPuzzlePartEntity::MarkFound() {
    found = true;
    taken = false;
    Hide();
    // Left running, it would find nobody carrying and call Show, which clears found and puts the
    // stone back on the island.
    KillTimer(carryTimer);
}

bool CPuzzlePartEntity::IsLyingAt(const hgeVector& at) const {
    if (IsHidden() || found || taken) return false;
    // An exact comparison: 12.5 does not match 12.
    return cell.x == at.x && cell.y == at.y;
}

// Looks for a member in the stone-gathering state who also has a command in its taking state. It
// answers for the members as a whole, without asking which stone is meant.
bool CPuzzlePartEntity::IsBeingCarried() const {
    if (!world) return false;
    for (const CHumanEntity* h : world->humans) {
        // The qualified name selects the state that comes from the StructGather base.
        if (h->StructGather::state != CURTSEY_PRECIOUS_STONE) continue;
        for (const auto& c : h->commands)
            if (c->state == TAKE_GATHER_STATE) return true;
    }
    return false;
}

void CPuzzlePartEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (eventId != kEvent) return;
    switch (timerId) {
        case kRelocateTimerId:
            // A stone in view stays put; the timer loops, so it gets another chance one period
            // later.
            if (world && !world->IsPointOnScreen(hgeVector(cell.x * CTerrainEntity::kCellSize, cell.y * CTerrainEntity::kCellSize))) Show();
            break;
        case kCarryTimerId:
            if (IsBeingCarried()) {
                StartCarry();
            } else {
                KillTimer(carryTimer);
                Show();
            }
            break;
        case kSparkleTimerId:
            if (sparkle) {
                sparkle->moveParticles = true;
                sparkle->Fire();
            }
            break;
        case kReleaseTimerId:
            // Clears the slot too, so a released stone is saved without a TimeStart.
            KillTimer(releaseTimer);
            Show();
            break;
        default: break;
    }
}

bool CPuzzlePartEntity::Save(TiXmlElement* list) {
    if (!list) return false;
    // LinkEndChild hands the element to its parent, which deletes it; nothing is freed here.
    auto* e = new TiXmlElement("stone");
    e->SetAttribute("totem", totem);
    e->SetAttribute("texture", texture);
    e->SetAttribute("center_x", FloatToString(centre.x));
    e->SetAttribute("center_y", FloatToString(centre.y));
    e->SetAttribute("pos_x", FloatToString(cell.x));
    e->SetAttribute("pos_y", FloatToString(cell.y));
    e->SetAttribute("find", BoolToString(found));
    e->SetAttribute("take", BoolToString(taken));
    e->SetAttribute("show", BoolToString(!IsHidden()));
    // Written only while a release is pending. The carry timer needs no entry, as Load restarts it
    // from the taken flag.
    if (releaseTimer)
        if (STimerEvent* event = releaseTimer->FindEvent(kEvent)) {
            auto* start = new TiXmlElement("TimeStart");
            start->SetAttribute("time_value", FloatToString(event->time));
            start->SetAttribute("time_cur_value", FloatToString(releaseTimer->time));
            e->LinkEndChild(start);
        }
    list->LinkEndChild(e);
    return true;
}

bool CPuzzlePartEntity::Load(const TiXmlElement* element) {
    if (!element) return false;
    totem = 0;
    ReadAmount(element, "totem", 0, 3, totem);
    // Set before the centre, because the repair notes quote the texture name.
    SetTexture(Attribute(element, "texture"));
    SetCentre(hgeVector(ReadStoneNumber(element, "center_x", -kMaxSavedPosition, kMaxSavedPosition),
                        ReadStoneNumber(element, "center_y", -kMaxSavedPosition, kMaxSavedPosition)));
    found = StringToBool(Attribute(element, "find"));
    taken = StringToBool(Attribute(element, "take"));
    // Nothing here hides the stone when show is false, so Load expects one that is still hidden,
    // as the constructor leaves it.
    if (StringToBool(Attribute(element, "show"))) {
        const hgeVector at(ReadStoneNumber(element, "pos_x", -kMaxSavedPosition, kMaxSavedPosition),
                           ReadStoneNumber(element, "pos_y", -kMaxSavedPosition, kMaxSavedPosition));
        if (world && !world->IsCellInGrid(static_cast<int>(at.x), static_cast<int>(at.y))) {
            // A stone lying where nobody can reach it could never be found.
            CLoadRepairs::Report("Precious stone \"" + texture + "\" lay off the island; it is placed near its centre");
            Show();
        } else {
            Place(at);
        }
    }
    if (const TiXmlElement* start = element->FirstChildElement("TimeStart"))
        StartShowTimer(ReadStoneNumber(start, "time_value", 0.0f, kMaxSavedSeconds),
                       ReadStoneNumber(start, "time_cur_value", 0.0f, kMaxSavedSeconds));
    // Place and Show both clear taken, so this applies to a stone that was saved hidden.
    if (taken && !found) StartCarry();
    return true;
}

}  // namespace OrbinFramework
