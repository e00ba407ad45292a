/*
 * Holds one tool on the island from hidden to lying in view, and reads and writes it as XML. The
 * constructor leaves the tool hidden; AddCandidateCell and Load collect the cells where it may
 * turn up, and Appear later picks one by chance and hands it to ShowAt. Appear acts only on a
 * hidden tool, so one already shown stays where it is. Update clears away the particle and fade
 * children once they are done. Load settles the type first, because its later messages name the
 * tool by it.
 */
#include "world/CToolsEntity.h"

#include "app/CGameData.h"
#include "app/CLoadRepairs.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/ToolType.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeParticleSystem.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/IslandLog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Drawn just above the tool.
constexpr float kParticlesOrder = 0.00005f;

// LinkEndChild hands a node over to its parent, so nothing is freed by hand; the returned element
// belongs to parent.
TiXmlElement* AppendText(TiXmlElement* parent, const char* name, const std::string& text) {
    auto* e = new TiXmlElement(name);
    e->LinkEndChild(new TiXmlText(text.c_str()));
    parent->LinkEndChild(e);
    return e;
}

void WritePoint(TiXmlElement* e, const hgeVector& p) {
    e->SetAttribute("x", FloatToString(p.x));
    e->SetAttribute("y", FloatToString(p.y));
}

// False for a point that cannot be read or no island could hold; the
// caller says what becomes of the tool (the game places tools itself, so
// none is left out).
bool ReadPoint(const TiXmlElement* e, hgeVector& p) {
    // Both numbers are parsed before p is touched: a good x with a bad y leaves the caller's point
    // as it was.
    double x = 0.0, y = 0.0;
    if (ParseNumber(e->Attribute("x"), -kMaxSavedPosition, kMaxSavedPosition, false, x) != NumberText::Good ||
        ParseNumber(e->Attribute("y"), -kMaxSavedPosition, kMaxSavedPosition, false, y) != NumberText::Good)
        return false;
    p = hgeVector(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// A tool whose middle a building's or tree's picture covers is neither seen
// nor clicked there.
bool ToolUnderAPicture(CTerrainEntity& world, const hgeVector& c) {
    // The half cell gives the middle: cell (3, 4) is tested 3.5 and 4.5 cell sizes from the
    // world's absolute position.
    const float x = world.GetAbsoluteX() + (c.x + 0.5f) * CTerrainEntity::kCellSize;
    const float y = world.GetAbsoluteY() + (c.y + 0.5f) * CTerrainEntity::kCellSize;
    for (CObject* object : world.objects)
        if (!object->IsHidden() && object->HitTestSpriteAt(object->sprite, x, y)) return true;
    return false;
}

}  // namespace

CToolsEntity::CToolsEntity(int type) {
    SetLayer(7.0f);
    SetToolType(type);
    hidden = true;
    UpdateRenderList();
}

// The number is stored as given, even one outside the known types; only the sprite falls back.
// TOOLS_AX has no case of its own and gets its picture from the default.
void CToolsEntity::SetToolType(int type) {
    toolType = type;
    switch (type) {
        case TOOLS_BASKET: SetSprite("ToolsBasketMini"); break;
        case TOOLS_PICK: SetSprite("ToolsPickMini"); break;
        case TOOLS_LANCE: SetSprite("ToolsLanceMini"); break;
        case TOOLS_BAG: SetSprite("ToolsBagMini"); break;
        case TOOLS_MOLOT: SetSprite("ToolsMolotMini"); break;
        case TOOLS_LASSO: SetSprite("ToolsLassoMini"); break;
        default: SetSprite("ToolsAxMini"); break;
    }
}

int CToolsEntity::GetType() const { return TOOLS_OBJECT; }

// Save writes cell while the tool is drawn at the position, so both are set together here.
void CToolsEntity::SetCell(const hgeVector& c) {
    cell = c;
    SetPosition(c.x * CTerrainEntity::kCellSize + 10.0f, c.y * CTerrainEntity::kCellSize + 10.0f);
}

void CToolsEntity::AddCandidateCell(const hgeVector& c) {
    if (std::find(candidateCells.begin(), candidateCells.end(), c) == candidateCells.end())
        candidateCells.push_back(c);
}

void CToolsEntity::ShowAt(const hgeVector& c) {
    SetCell(c);
    hidden = false;
    UpdateRenderList();
}

void CToolsEntity::Appear() {
    if (!world || !IsHidden()) return;
    std::vector<hgeVector> free, clear;
    for (const hgeVector& c : candidateCells) {
        if (!world->IsAreaFree(static_cast<int>(c.x), static_cast<int>(c.y))) continue;
        free.push_back(c);
        if (!ToolUnderAPicture(*world, c)) clear.push_back(c);
    }
    // A spot in the open first; a covered one still beats none.
    if (!clear.empty()) free.swap(clear);
    // By now free holds the open cells if there were some, otherwise the covered ones. With five
    // candidates, three free and one of those in the open, one entry is left and the draw is from
    // 0 to 0.
    if (!free.empty()) {
        ShowAt(free[RandomInt(engine, 0, static_cast<int>(free.size()) - 1)]);
        PlayCreateParticles();
        return;
    }
    hgeVector centre;
    if (!world->net || !world->net->FindNearestFreeCell(hgeVector(kFallbackCellX, kFallbackCellY), centre)) return;
    for (int attempt = 0; attempt < kFallbackTries; ++attempt) {
        // Around a centre of (100, 70) the tries fall on x from 90 to 110 and y from 60 to 80.
        // Unlike a candidate, a covered cell is refused here. After 30 misses the tool stays
        // hidden, so a later Appear can try again.
        const int dx = RandomInt(engine, -kFallbackReach, kFallbackReach);
        const int dy = RandomInt(engine, -kFallbackReach, kFallbackReach);
        const hgeVector at(centre.x + float(dx), centre.y + float(dy));
        if (!world->IsAreaFree(static_cast<int>(at.x), static_cast<int>(at.y)) || ToolUnderAPicture(*world, at)) continue;
        ShowAt(at);
        PlayCreateParticles();
        return;
    }
}

void CToolsEntity::PlayCreateParticles() {
    // An earlier burst is ended first: particles holds one child, and Update would lose track of
    // the older one.
    if (particles) particles->Kill();
    particles = new CParticleEntityEx;
    particles->AttachTo(this);
    particles->Load("data\\Particle\\part_create_tool.psi", "PartCreateTools");
    particles->SetOrder(kParticlesOrder);
    particles->moveParticles = true;
    particles->Fire();
    if (engine && engine->entityManager) engine->entityManager->Add(particles);
}

void CToolsEntity::Update(float dt) {
    CObject::Update(dt);
    if (fade && fade->IsPaused()) {
        fade->Kill();
        fade = nullptr;
    }
    if (particles) {
        const hgeParticleSystem* system = particles->system;
        // A stopped system can still have particles in flight, and killing it then would cut them
        // off, so both tests are needed.
        if (!system || (system->GetAge() == hgeParticleSystem::kStoppedAge && system->GetParticlesAlive() == 0)) {
            particles->Kill();
            particles = nullptr;
        }
    }
}

bool CToolsEntity::Save(TiXmlElement* element) {
    if (!element) return false;
    AppendText(element, "Tools", GetGameData()->GetToolTypeName(toolType));
    auto* pos = new TiXmlElement("Pos");
    WritePoint(pos, cell);
    element->LinkEndChild(pos);
    auto* candidates = new TiXmlElement("VecPositionTools");
    for (const hgeVector& c : candidateCells) {
        auto* p = new TiXmlElement("pos");
        WritePoint(p, c);
        candidates->LinkEndChild(p);
    }
    element->LinkEndChild(candidates);
    AppendText(element, "Show", BoolToString(!IsHidden()));
    return true;
}

bool CToolsEntity::Load(const TiXmlElement* element) {
    if (!element) return false;
    if (const TiXmlElement* name = element->FirstChildElement("Tools")) {
        const std::string text = name->GetText() ? name->GetText() : "";
        const int type = GetGameData()->GetToolTypeId(text);
        if (type < TOOLS_AX || type > TOOLS_LASSO)
            CLoadRepairs::Report("Tool \"" + text + "\" is no tool; it lies as the axe");
        // A name outside TOOLS_AX to TOOLS_LASSO becomes kNoTool, which SetToolType draws as the
        // axe. Without a "Tools" element the type set earlier stays.
        SetToolType(type < TOOLS_AX || type > TOOLS_LASSO ? kNoTool : type);
    }
    hgeVector at(0.0f, 0.0f);
    const TiXmlElement* pos = element->FirstChildElement("Pos");
    if (!pos || !ReadPoint(pos, at)) {
        const std::string note = "Tool " + IntToString(toolType) + " without a readable \"Pos\"; it lies at 0, 0";
        // One that was there but could not be read is not written back.
        if (pos)
            CLoadRepairs::Report(note);
        else
            LogIslandNote(note);
        at = hgeVector(0.0f, 0.0f);
    }
    if (const TiXmlElement* list = element->FirstChildElement("VecPositionTools")) {
        // The cells join those the tool already has, and AddCandidateCell drops repeats. A bad
        // entry costs only itself.
        for (const TiXmlElement* p = list->FirstChildElement(); p; p = p->NextSiblingElement()) {
            if (p->ValueStr() != "pos") continue;
            hgeVector candidate;
            if (ReadPoint(p, candidate)) AddCandidateCell(candidate);
            else CLoadRepairs::Report("Tool " + IntToString(toolType) + ": a candidate cell out of range is left out");
        }
    }
    const TiXmlElement* show = element->FirstChildElement("Show");
    if (!show) {
        LogIslandNote("Tool " + IntToString(toolType) + " without \"Show\"; it stays hidden");
        return true;
    }
    // The position read above is used only here, so a tool saved as hidden does not take it over
    // and gets its place from Appear.
    if (StringToBool(show->GetText() ? show->GetText() : "")) ShowAt(at);
    return true;
}

}  // namespace OrbinFramework
