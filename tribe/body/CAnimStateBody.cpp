#include "tribe/body/CAnimStateBody.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

#include <set>

namespace OrbinFramework {

namespace {

const char* const kDirectionWords[CAnimStateBody::DIR_COUNT] = {"Left", "Up", "Down", "LeftUp", "LeftDown"};
const int kDirectionFlags[CAnimStateBody::DIR_COUNT] = {
    CAnimStateBody::FLAG_LEFT, CAnimStateBody::FLAG_UP, CAnimStateBody::FLAG_DOWN, CAnimStateBody::FLAG_LEFTUP,
    CAnimStateBody::FLAG_LEFTDOWN};

struct SFacing {
    int direction;
    float hscale;
};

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

CAnimStateBody::CAnimStateBody(bool male, const std::string& activityName, int flags, DWORD colour) {
    Build(std::string(male ? "Man" : "Woman") + activityName, flags, colour);
}

CAnimStateBody::CAnimStateBody(const std::string& fullName, int flags, DWORD colour) {
    Build(fullName, flags, colour);
}

void CAnimStateBody::Build(const std::string& stem, int flags, DWORD colour) {
    // The activity itself is never drawn; its directions are.
    visible = false;
    for (int d = 0; d < DIR_COUNT; ++d)
        if (flags & kDirectionFlags[d]) MakeDirection(d, stem + kDirectionWords[d], colour);
    for (CAnimEntity* a : directions) {
        if (!a) continue;
        if (a->animation) a->animation->Stop();
        a->Hide();
    }
}

void CAnimStateBody::MakeDirection(int direction, const std::string& name, DWORD colour) {
    hgeAnimation* source = engine && engine->resources ? engine->resources->GetAnimation(name.c_str()) : nullptr;
    if (!source) {
        if (FirstReportOf(name)) {
            HGE* hge = engine ? engine->hge : nullptr;
            if (hge) hge->System_Log("ERROR: Animation '%s' not found", name.c_str());
        }
        return;
    }
    auto* a = new CAnimEntity;
    a->SetAnimationCopy(*source);
    a->colour = colour;
    a->name = name;
    a->AttachTo(this);
    directions[direction] = a;
    if (engine && engine->entityManager) engine->entityManager->Add(a);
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
    HideExcept(nullptr);
    float hscale = 1.0f;
    const int d = ResolveFacing(facing, &hscale);
    CAnimEntity* a = d == DIR_NONE ? nullptr : directions[d];
    if (!a) return;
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
    for (CAnimEntity* a : directions)
        if (a && a->animation) a->animation->SetMode(newMode);
}

void CAnimStateBody::SetFrame(int n) {
    for (CAnimEntity* a : directions)
        if (a && a->animation) a->animation->SetFrame(n);
}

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

CAnimEntity* CAnimStateBody::GetAnimation(int facing) const {
    const int d = ResolveFacing(facing);
    return d == DIR_NONE ? nullptr : directions[d];
}

}  // namespace OrbinFramework
