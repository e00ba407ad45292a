#include "world/CWaveEntity.h"

#include "app/CLoadRepairs.h"
#include "app/PlayerFileNumbers.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeResourceManager.h"
#include "world/IslandLog.h"

#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Far beyond any island's pixels.
constexpr float kMaxPosition = 1.0e7f;

}  // namespace

CWaveEntity::CWaveEntity() {
    visible = false;
    UpdateRenderList();
    StartTimer();
}

CWaveEntity::~CWaveEntity() = default;

void CWaveEntity::StartTimer() {
    if (pauseTimer) pauseTimer->Kill();
    pauseTimer = new CTimer(kPauseTimerId, this);
    pauseTimer->AttachTo(this);
    pauseTimer->playMode = 0;
    pauseTimer->AddEvent(kPauseEndEvent, RandomFloat(engine, 0.0f, kMaxPauseSeconds));
    pauseTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(pauseTimer);
}

void CWaveEntity::StopTimer() {
    if (pauseTimer) pauseTimer->Kill();
    pauseTimer = nullptr;
}

void CWaveEntity::OnTimer(int timerId, int eventId) {
    if (timerId != kPauseTimerId || eventId != kPauseEndEvent) return;
    StopTimer();
    PlayWave();
}

void CWaveEntity::PlayWave() {
    if (animation) animation->Kill();
    animation = nullptr;
    hgeAnimation* source = engine && engine->resources ? engine->resources->GetAnimation("WaveAnim") : nullptr;
    if (!source) return;
    animation = new CAnimEntity;
    animation->AttachTo(this);
    animation->SetAnimationCopy(*source);
    animation->animation->SetMode(0);
    const float size = RandomFloat(engine, 0.5f, 1.0f);
    animation->SetScale(size);
    animation->animation->Play();
    if (engine && engine->entityManager) engine->entityManager->Add(animation);
}

void CWaveEntity::Update(float dt) {
    if (!animation || !animation->animation || animation->animation->IsPlaying()) return;
    animation->Kill();
    animation = nullptr;
    StartTimer();
}

bool CWaveEntity::HitTest(float px, float py) const {
    if (!animation || !animation->animation) return false;
    hgeRect box;
    animation->animation->GetBoundingBoxEx(GetAbsoluteX(), GetAbsoluteY(), GetAbsoluteAngle(), GetAbsoluteScaleX(),
                                           GetAbsoluteScaleY(), &box);
    return box.TestPoint(px, py);
}

bool CWaveEntity::Save(TiXmlElement* list) const {
    if (!list) return false;
    auto* e = new TiXmlElement("wave");
    // The position is absolute, but the island keeps its view offset only in
    // whole pixels: the wave is written where that saved view puts it, or
    // every save and load would move it by the view's fraction.
    float wx = GetAbsoluteX(), wy = GetAbsoluteY();
    if (parent) {
        wx -= parent->x - std::trunc(parent->x);
        wy -= parent->y - std::trunc(parent->y);
    }
    e->SetAttribute("pos_x", FloatToString(wx));
    e->SetAttribute("pos_y", FloatToString(wy));
    list->LinkEndChild(e);
    return true;
}

bool CWaveEntity::Load(const TiXmlElement* element) {
    if (!element) return false;
    const char* px = element->Attribute("pos_x");
    const char* py = element->Attribute("pos_y");
    double wx = 0.0, wy = 0.0;
    // The game places waves itself: one without a usable position stands at
    // the corner rather than be left out.
    if (ParseNumber(px, -kMaxPosition, kMaxPosition, false, wx) != NumberText::Good ||
        ParseNumber(py, -kMaxPosition, kMaxPosition, false, wy) != NumberText::Good) {
        const std::string note = "Wave without a usable position (" + QuotedForLog(px ? px : "") + ", " +
                                 QuotedForLog(py ? py : "") + "); it stands at 0, 0";
        // A position that was there but could not be read is not written back.
        if (px || py)
            CLoadRepairs::Report(note);
        else
            LogIslandNote(note);
        wx = 0.0;
        wy = 0.0;
    }
    SetAbsolutePosition(static_cast<float>(wx), static_cast<float>(wy));
    return true;
}

}  // namespace OrbinFramework
