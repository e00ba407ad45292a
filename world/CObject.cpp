/*
 * Carries the behaviour shared by things placed on the island: drawing, mouse hits, blinking,
 * sound, construction and saving. An object owns its sprite and build state, and holds a counted
 * reference to its resource group from construction to destruction; the description is only
 * pointed to. BeginConstruction or Load creates the build state, and BuildStep feeds work into it
 * until the stage is complete, then replaces the object with the next one on the same cell. World
 * and description can both be null, so methods test them before use.
 */
#include "world/CObject.h"

#include "app/CGameData.h"
#include "app/SBuildState.h"
#include "app/SObjectDescription.h"
#include "app/TextureAlphaReader.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"
#include "tribe/CProgressBuildEntity.h"
#include "world/BuildWork.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/DescriptionSprite.h"

#include <tinyxml.h>

namespace OrbinFramework {

// Zero means the type has no game, and BuildStep then skips the progress lookup.
int CObject::FirstWorkMiniGame(int type) {
    switch (type) {
        case STABLE_BASIS_1: return MAGIC_PLACE_ANIMALS;
        case MILL_BASIS_1: return MAGIC_PLACE_TAILS;
        case SHIPYARD_BASIS_1: return MAGIC_PLACE_PUZZLE;
        case WATER_TOWER_BASIS_1: return MAGIC_PLACE_COMPARE;
        default: return 0;
    }
}

// One counter for all objects. As a local static it is made on first use, so it exists before the
// first object asks for it.
CResourceGroupCounter& CObject::ResourceGroupUses() {
    static CResourceGroupCounter uses;
    return uses;
}

// With a null description the object gets id 0 and no sprite, and GetType reports NONE. The
// position given here is for drawing; the grid cell is set separately through SetCell.
CObject::CObject(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : descriptionId(objectDescription ? objectDescription->id : 0), description(objectDescription) {
    if (description) {
        // Must be set before the next call, which reads it.
        resourceGroup = description->res_group;
        AcquireResourceGroup();
        sprite = MakeDescriptionSprite(engine, *description);
    }
    SetLayer(10.0f);
    SetOrder(objectOrder);
    SetPosition(position.x, position.y);
    BindToWorld();
}

CObject::CObject() {
    SetLayer(10.0f);
    BindToWorld();
}

CObject::~CObject() {
    delete sprite;
    delete buildState;
    ReleaseResourceGroup();
}

void CObject::BindToWorld() {
    // Without a terrain the member is left as it was instead of being overwritten with null.
    if (CTerrainEntity* terrain = GetGameData()->GetTerrain()) world = terrain;
}

void CObject::Update(float dt) {
    FadeProgressBar(dt);
    if (soundTrack && world) world->PlayObjectSound(soundTrack, this);
    EndNoBuildMarker();
}

void CObject::Render() {
    if (!sprite) return;
    RenderSprite();
    RenderHighlight(sprite);
}

// Draws normally, or brightened while a blink timer exists.
void CObject::RenderSprite() {
    if (!sprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const int alphaByte = static_cast<int>(t.alpha * 255.0f);
    if (!blinkTimer) {
        sprite->SetColor(Argb(alphaByte, 255, 255, 255));
        sprite->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
    } else {
        // The added grey falls as the timer's time rises: 51 at time 0, 25 halfway and 0 at
        // kBlinkSeconds. With BLEND_COLORADD it is added to the texture's colour, so zero leaves
        // the picture unchanged.
        const int grey = static_cast<int>((1.0f - blinkTimer->time / kBlinkSeconds) * 51.0f);
        // The blend mode stays with the sprite between draws, so it is saved here and put back
        // after the brightened one.
        const int oldBlend = sprite->GetBlendMode();
        sprite->SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND | BLEND_NOZWRITE);
        sprite->SetColor(Argb(alphaByte, grey, grey, grey));
        sprite->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
        sprite->SetBlendMode(oldBlend);
    }
}

void CObject::RenderHighlight(hgeSprite* s) {
    if (IsPaused() || !HitTestSprite(s)) return;
    // The outline follows the object's opacity: alpha 1 gives 155, alpha 0.5 gives 77.
    const DWORD colour = Argb(static_cast<int>(GetAbsoluteAlpha() * 155.0f), 255, 255, 255);
    GetGameData()->DrawSpriteOutline(s, GetAbsoluteX(), GetAbsoluteY(), hscale, colour);
}

bool CObject::HitTestSprite(hgeSprite* s) { return engine && HitTestSpriteAt(s, engine->mouseX, engine->mouseY); }

// Tests the bounding box first and then the texture's alpha at that point, so transparent parts of
// the picture do not count as hits. The box test also spares a texture lock for points far away.
bool CObject::HitTestSpriteAt(hgeSprite* s, float x, float y) {
    if (!s) return false;
    hgeRect box;
    s->GetBoundingBoxEx(GetAbsoluteX(), GetAbsoluteY(), GetAbsoluteAngle(), hscale, vscale, &box);
    if (!box.TestPoint(x, y)) return false;
    float tx, ty, width, height;
    s->GetTextureRect(&tx, &ty, &width, &height);
    // Turns the point into a texture column. With box.x1 = 100, tx = 64 and x = 112 it is 12 + 64
    // = 76; mirrored, with a sprite 32 wide, it becomes 64 + 32 - 1 - 12 = 83.
    int column = static_cast<int>(x - box.x1 + tx);
    const int row = static_cast<int>(y - box.y1 + ty);
    // The same distance from the rectangle's right edge, so a shared sheet's
    // neighbouring sprite is never read.
    if (hscale == -1.0f) column = static_cast<int>(tx + width) - 1 - static_cast<int>(x - box.x1);
    HGE* hge = hgeCreate(HGE_VERSION);
    const HTEXTURE tex = s->GetTexture();
    TextureAlphaReader alpha;
    alpha.bits = hge->Texture_LockAlpha(tex, &alpha.pitch, &alpha.width, &alpha.height);
    const bool hit = alpha.At(float(column), float(row)) > 0;
    // Unlocks only when the lock returned data.
    if (alpha.bits) hge->Texture_UnlockAlpha(tex);
    hge->Release();
    return hit;
}

void CObject::SetCell(const hgeVector& c) { cell = c; }

void CObject::SetSelected(bool s) { selected = s; }

bool CObject::IsMouseOver() { return sprite && HitTestSprite(sprite); }

// Lays the description's field over the grid so that its first footprint cell falls on the
// object's cell. Rows run along x and entries along y: with first cell (1, 0) and the object at
// (10, 5), row 0 lies at x = 9.
bool CObject::IsMouseCellInFootprint() {
    if (!world || !description) return false;
    const hgeVector mouse = world->GetMouseCell();
    float ax, ay;
    description->FindFirstFootprintCell(ax, ay);
    for (unsigned a = 0; a < description->fieldRows; ++a)
        for (unsigned b = 0; b < description->fieldRowLength; ++b)
            if (cell.x + float(a) - ax == mouse.x && cell.y + float(b) - ay == mouse.y) return true;
    return false;
}

void CObject::StartBlink() {
    // A blink already running is ended first, so the effect starts over and only one timer is
    // held.
    if (blinkTimer) blinkTimer->Kill();
    blinkTimer = new CTimer(kBlinkTimerId, this);
    blinkTimer->AttachTo(this);
    blinkTimer->playMode = 0;
    blinkTimer->AddEvent(kBlinkEndEvent, kBlinkSeconds);
    blinkTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(blinkTimer);
}

void CObject::OnTimer(int timerId, int eventId) {
    if (timerId != kBlinkTimerId || eventId != kBlinkEndEvent || !blinkTimer) return;
    blinkTimer->Kill();
    // Clearing the pointer is what returns RenderSprite to normal drawing; it also keeps
    // StartBlink from killing the same timer twice.
    blinkTimer = nullptr;
}

int CObject::GetType() const { return description ? description->type : NONE; }

void CObject::SetSprite(const std::string& resourceName) {
    delete sprite;
    sprite = nullptr;
    // Takes a copy because the object deletes its sprite, while the one looked up belongs to the
    // resources. If the name is not found the object is left without a sprite and draws nothing.
    if (hgeSprite* source = LookupSprite(engine, resourceName)) sprite = new hgeSprite(*source);
}

void CObject::DeleteSprite() {
    delete sprite;
    sprite = nullptr;
}

// Points into the description itself, so a change made through it shows for every user of that
// description.
SCargo* CObject::GetResources() const { return description ? &description->contents : nullptr; }

// The type is that of the stage to be built, not of this object. An unknown type returns before
// anything is deleted, so a build state in progress survives.
void CObject::BeginConstruction(int type) {
    SObjectDescription* stage = GetGameData()->GetObjectDescriptionByType(type);
    if (!stage) return;
    delete buildState;
    buildState = new SBuildState;
    buildState->InitFromDescription(*stage);
    CreateProgressBar();
}

void CObject::SetSoundTrack(CSoundTrack* track) {
    // The old track is stopped before it is replaced, or nothing here could stop it later. Tracks
    // are not deleted by the object.
    StopSound();
    soundTrack = track;
}

void CObject::StopSound() {
    if (!soundTrack) return;
    // Stop also clears the repeat flag, so the track is not restarted.
    soundTrack->Stop();
    soundTrack = nullptr;
}

bool CObject::CanBeDestroyed() { return description && world && world->CanDestroyObjectAt(cell); }

// Returns the new object only when this call completes the stage, otherwise null. After a
// completed stage the caller must go on with the returned object, since this one has been removed
// from the world.
CObject* CObject::BuildStep(float work, std::string& message) {
    CGameData* data = GetGameData();
    if (!buildState || !data->playScreen || !data->GetTerrainScreen()) return nullptr;
    SPlayerProfile* player = data->GetCurrentPlayer();
    if (!player) return nullptr;
    // True only for the first real work on a site, while progress is still zero, so the game is
    // offered at the start of construction and not on later steps.
    if (buildState->Building == 0.0f && work != 0.0f && description) {
        const int game = FirstWorkMiniGame(GetType());
        SLevelProgress* progress = game ? player->GetLevelProgress(game) : nullptr;
        if (progress && !progress->open) {
            buildState->AddProgress(work);
            // The launch save then holds the site with its first progress,
            // so the rebuilt island never opens the game again.
            if (data->playScreen->IsMiniGameAvailable(game)) data->playScreen->StartMiniGame(game);
        }
    }
    // The construction bar shows fully while someone works; away from the
    // mouse it fades again once the work stops.
    if (progressBar) progressBar->SetAlpha(1.0f);
    if (!ApplyBuildWork(*buildState, player->Cargo, work, message)) return nullptr;
    if (!buildState->IsComplete() || !world) return nullptr;
    // Id, cell and world are copied out because this object may not be touched once RemoveObject
    // has taken it.
    const int nextId = buildState->id;
    const hgeVector at = cell;
    CTerrainEntity* terrain = world;
    // This stage only: another object may share its cell.
    terrain->RemoveObject(this);
    return terrain->CreateObject(nextId, at, true);
}

bool CObject::Save(TiXmlElement* element) {
    if (!element) return false;
    element->SetAttribute("i", IntToString(static_cast<int>(cell.x)));
    element->SetAttribute("j", IntToString(static_cast<int>(cell.y)));
    element->SetAttribute("id", IntToString(descriptionId));
    if (buildState) {
        TiXmlElement* build = new TiXmlElement("build_obj");
        buildState->WriteXml(build);
        // LinkEndChild hands the new element over to its parent, which deletes it; it must not be
        // deleted here.
        element->LinkEndChild(build);
    }
    return true;
}

bool CObject::Load(const TiXmlElement* element) {
    const TiXmlElement* build = element ? element->FirstChildElement("build_obj") : nullptr;
    // No record means no construction was under way, which counts as success. Cell and id, which
    // Save also writes, are not read here.
    if (!build) return true;
    delete buildState;
    buildState = new SBuildState;
    // First what a new site of this object holds (as the starting island
    // was made): an amount the file holds that cannot be read takes that
    // value, not zero. A partial record keeps what could be read.
    const int next = description ? CTerrainEntity::GetNextBuildStage(description->type) : NONE;
    if (const SObjectDescription* stage = next != NONE ? GetGameData()->GetObjectDescriptionByType(next) : nullptr)
        buildState->InitFromDescription(*stage);
    buildState->ReadXml(build);
    CreateProgressBar();
    return true;
}

void CObject::AskDelete() {
    // The name given here is the one OnAnswer compares, so the two must stay the same. Nothing is
    // removed until the answer is yes.
    CQuestionScreen* question = new CQuestionScreen("delete", this);
    question->SetLayer(43.0f);
    question->SetText("Q_HUT_DELETE");
    if (engine && engine->entityManager) engine->entityManager->Add(question);
}

void CObject::OnAnswer(const std::string& dialogName, bool yes) {
    if (dialogName == "delete" && yes && world) world->RemoveObject(this);
}

void CObject::AcquireResourceGroup() {
    // A group of -1 means none. Acquire and release both read the member, so it must not change in
    // between or the counts of two groups go wrong.
    if (resourceGroup != -1) ResourceGroupUses().AddRef(resourceGroup);
}

void CObject::ReleaseResourceGroup() {
    if (resourceGroup != -1) ResourceGroupUses().Release(resourceGroup);
}

}  // namespace OrbinFramework
