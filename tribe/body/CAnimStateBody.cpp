/*
 * Draws one activity by building a child entity for a direction the first time Play asks for it,
 * and drops it again after it has stayed hidden long enough. Play turns a facing into a direction
 * and a scale, hides the rest and shows that one; Update advances the built children and counts
 * their hidden time. A direction's name, the stem plus a word, is the key for both leasing and
 * returning its art, so each lease must be matched by one return under the same name.
 */
#include "tribe/body/CAnimStateBody.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

#include <set>

namespace OrbinFramework {

namespace {

// Indexed by the Direction enum, as is the flag table below; a change of order there must be made
// in both.
const char* const kDirectionWords[CAnimStateBody::DIR_COUNT] = {"Left", "Up", "Down", "LeftUp", "LeftDown"};
const int kDirectionFlags[CAnimStateBody::DIR_COUNT] = {
    CAnimStateBody::FLAG_LEFT, CAnimStateBody::FLAG_UP, CAnimStateBody::FLAG_DOWN, CAnimStateBody::FLAG_LEFTUP,
    CAnimStateBody::FLAG_LEFTDOWN};

struct SFacing {
    int direction;
    float hscale;
};

// Indexed by facing 0..7: facing 1 is the left art with scale -1, so it looks right, while up and
// down have no mirrored twin.
const SFacing kFacings[8] = {
    {CAnimStateBody::DIR_LEFT, 1.0f},   {CAnimStateBody::DIR_LEFT, -1.0f},
    {CAnimStateBody::DIR_UP, 1.0f},     {CAnimStateBody::DIR_DOWN, 1.0f},
    {CAnimStateBody::DIR_LEFTUP, 1.0f}, {CAnimStateBody::DIR_LEFTUP, -1.0f},
    {CAnimStateBody::DIR_LEFTDOWN, 1.0f}, {CAnimStateBody::DIR_LEFTDOWN, -1.0f},
};

// A missing name is reported once per run: members are rebuilt often and
// the log would fill with the same line.
bool FirstReportOf(const std::string& name) {
    static std::set<std::string> reported;
    return reported.insert(name).second;
}

}  // namespace

CAnimStateBody::CAnimStateBody(bool male, const std::string& activityName, int directionFlags, DWORD colour)
    : CAnimStateBody(std::string(male ? "Man" : "Woman") + activityName, directionFlags, colour) {}

CAnimStateBody::CAnimStateBody(const std::string& fullName, int directionFlags, DWORD colour)
    : stem(fullName), flags(directionFlags), colour(colour) {
    // The activity itself is never drawn; its directions are.
    visible = false;
    // Missing names are told now, as if the directions were built.
    for (int d = 0; d < DIR_COUNT; ++d) {
        if (!(directionFlags & kDirectionFlags[d])) continue;
        const std::string name = stem + kDirectionWords[d];
        if (engine && engine->resources && engine->resources->FindRes(RES_ANIMATION, name.c_str())) continue;
        // Clearing the flag keeps Direction from trying this name again.
        flags &= ~kDirectionFlags[d];
        ReportMissing(name);
    }
}

// Only directions still built hold a lease; Release has already returned the others' and cleared
// their pointers.
CAnimStateBody::~CAnimStateBody() {
    // The directions go with the activity, so the art they drew from is free.
    for (int d = 0; d < DIR_COUNT; ++d)
        if (directions[d] && engine && engine->resources)
            engine->resources->ReturnAnimation((stem + kDirectionWords[d]).c_str());
}

void CAnimStateBody::Update(float dt) {
    if (built == 0) return;
    for (int d = 0; d < DIR_COUNT; ++d) {
        CAnimEntity* a = directions[d];
        if (!a) continue;
        if (!a->dead && !a->IsPaused()) a->Update(dt);
        if (!a->hidden) {
            // Showing the direction even once restarts the count; hidden updates of 0.5 s reach
            // the limit of 10 on the twentieth.
            hiddenFor[d] = 0.0f;
        } else if ((hiddenFor[d] += dt) >= kReleaseSeconds) {
            Release(d);
        }
    }
}

void CAnimStateBody::ReportMissing(const std::string& name) const {
    if (!FirstReportOf(name)) return;
    HGE* hge = engine ? engine->hge : nullptr;
    if (hge) hge->System_Log("ERROR: Animation '%s' not found", name.c_str());
}

CAnimEntity* CAnimStateBody::Direction(int direction) {
    if (direction < 0 || direction >= DIR_COUNT) return nullptr;
    // A direction already built is returned as it is; one without its flag gives the stored null.
    if (directions[direction] || !(flags & kDirectionFlags[direction])) return directions[direction];
    const std::string name = stem + kDirectionWords[direction];
    hgeAnimation* source = engine && engine->resources ? engine->resources->LeaseAnimation(name.c_str()) : nullptr;
    if (!source) {
        flags &= ~kDirectionFlags[direction];
        ReportMissing(name);
        return nullptr;
    }
    auto* a = new CAnimEntity;
    // Advanced by the activity's Update.
    a->updatable = false;
    // Works on a copy, so the frame and mode set here stay apart from the leased source.
    a->SetAnimationCopy(*source);
    a->colour = colour;
    a->name = name;
    a->AttachTo(this);
    if (a->animation) {
        a->animation->Stop();
        // A SetMode made before this direction existed is applied now.
        if (modeSet) a->animation->SetMode(mode);
    }
    a->Hide();
    directions[direction] = a;
    hiddenFor[direction] = 0.0f;
    ++built;
    if (engine && engine->entityManager) engine->entityManager->Add(a);
    return a;
}

void CAnimStateBody::Release(int direction) {
    CAnimEntity* a = directions[direction];
    if (!a) return;
    // The entity manager owns the child, so it is killed rather than deleted, and the pointer is
    // cleared so that the next Direction call builds anew.
    a->Kill();
    directions[direction] = nullptr;
    --built;
    if (engine && engine->resources) engine->resources->ReturnAnimation((stem + kDirectionWords[direction]).c_str());
}

int CAnimStateBody::ResolveFacing(int facing, float* hscale) {
    if (facing < 0 || facing > 7) return DIR_NONE;
    if (hscale) *hscale = kFacings[facing].hscale;
    return kFacings[facing].direction;
}

const char* CAnimStateBody::DirectionWord(int direction) {
    return direction >= 0 && direction < DIR_COUNT ? kDirectionWords[direction] : "";
}

int CAnimStateBody::DirectionFlag(int direction) {
    return direction >= 0 && direction < DIR_COUNT ? kDirectionFlags[direction] : 0;
}

void CAnimStateBody::Play(int facing) {
    // Hides the direction already on show too; Resume below lets it play on from its frame.
    HideExcept(nullptr);
    float hscale = 1.0f;
    const int d = ResolveFacing(facing, &hscale);
    // DIR_NONE gives null here, so a bad facing just leaves everything hidden.
    CAnimEntity* a = Direction(d);
    if (!a) return;
    hiddenFor[d] = 0.0f;
    a->SetScaleX(hscale);
    a->OnScaleChanged();
    a->Show();
    if (a->animation) a->animation->Resume();
}

void CAnimStateBody::HideExcept(CAnimEntity* keep) {
    for (CAnimEntity* a : directions) {
        if (!a || a == keep) continue;
        if (a->animation) a->animation->Stop();
        a->Hide();
    }
}

void CAnimStateBody::SetMode(int newMode) {
    mode = newMode;
    modeSet = true;
    for (CAnimEntity* a : directions)
        if (a && a->animation) a->animation->SetMode(newMode);
}

// Reaches only built directions and is not remembered for later ones, unlike the mode.
void CAnimStateBody::SetFrame(int n) {
    for (CAnimEntity* a : directions)
        if (a && a->animation) a->animation->SetFrame(n);
}

// The clock goes with the frame: without it a direction would count on from its own old time and
// change frame out of step.
void CAnimStateBody::SyncFrame(const CAnimEntity* source) {
    if (!source || !source->animation) return;
    const int frame = source->animation->GetFrame();
    const float clock = source->animation->GetTimeSinceLastFrame();
    for (CAnimEntity* a : directions) {
        if (!a || !a->animation) continue;
        a->animation->SetFrame(frame);
        a->animation->SetTimeSinceLastFrame(clock);
    }
}

bool CAnimStateBody::IsPlaying(int facing) const {
    const CAnimEntity* a = GetAnimation(facing);
    return a && a->animation && a->animation->IsPlaying();
}

// Looks without building: null until Play has shown the direction, and again after its release.
CAnimEntity* CAnimStateBody::GetAnimation(int facing) const {
    const int d = ResolveFacing(facing);
    return d == DIR_NONE ? nullptr : directions[d];
}

}  // namespace OrbinFramework
