#include "hud/CStatusHumanEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "tribe/CHumanEntity.h"
#include "world/CMouseBuildObject.h"
#include "world/CTerrainEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

std::string Text(const std::string& key) {
    const char* t = LookupText(GetEngine(), key);
    return t ? t : "";
}

// Room left and right of the line on the strip, in screen pixels.
constexpr float kStripMargin = 14.0f;

}  // namespace

CHumanEntity* CStatusHumanEntity::ShownHuman() const {
    if (!human) return nullptr;
    // The island screen forgets a removed member one frame late; never read
    // one that has left the world's list in the meantime.
    if (CTerrainEntity* world = GetGameData()->GetTerrain())
        if (std::find(world->humans.begin(), world->humans.end(), human) == world->humans.end()) return nullptr;
    return human;
}

CStatusHumanEntity::CStatusHumanEntity() {
    background = LookupSprite(engine, "PanelStatus");
    SetPosition(kX, kHiddenY);
    OnPositionChanged();
}

std::string CStatusHumanEntity::PlacingText() const {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    const CMouseBuildObject* cursor = world ? world->buildCursor : nullptr;
    // A killed cursor has ended the placing, though the manager frees it later.
    if (!cursor || cursor->dead) return {};
    const char* key = cursor->PlacingKey();
    return key ? Text(key) : std::string();
}

void CStatusHumanEntity::Update(float dt) {
    if (noticeLeft > 0.0f) noticeLeft -= dt;
    const bool wanted = human || IsNoticeShown() || !PlacingText().empty();
    if (slide) {
        // A slide is never cut short: the next frame decides again.
        if (slide->IsPaused()) {
            slide->Kill();
            slide = nullptr;
        }
        return;
    }
    if (wanted && y == kHiddenY) SlideUp();
    if (!wanted && y == kShownY) SlideDown();
}

void CStatusHumanEntity::SlideUp() { StartSlide(y - (kHiddenY - kShownY)); }

void CStatusHumanEntity::SlideDown() { StartSlide(y + (kHiddenY - kShownY)); }

void CStatusHumanEntity::StartSlide(float to) {
    slide = new CAnimationEffector;
    slide->AttachTo(this);
    slide->playMode = CAnimationEffector::PLAY_ONCE;
    slide->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    slide->AddKey(CAnimationEffector::TRACK_Y, kSlideSeconds, to);
    slide->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(slide);
}

std::string CStatusHumanEntity::GetCarriedItemText(int item) {
    static const char* const kKeys[] = {"BACKET_BANANA", "BACKET_COCO",  "BACKET_WOOD",  "BACKET_STONE",
                                        "BACKET_FISH",   "BACKET_BREAD", "BACKET_CORN",  "BACKET_GRASS",
                                        "BACKET_SKINES", "BACKET_PRECIOUS_STONE", "BACKET_EGGS", "BACKET_MEAL"};
    if (item < 0 || item >= static_cast<int>(sizeof kKeys / sizeof kKeys[0])) return {};
    return Text(kKeys[item]);
}

std::string CStatusHumanEntity::GetStatusText() const {
    // Placing holds every click on the island, so saying how it ends comes first.
    if (std::string placing = PlacingText(); !placing.empty()) return placing;
    if (IsNoticeShown()) return Text(noticeKey);
    CHumanEntity* human = ShownHuman();
    if (!human) return {};
    if (human->commands.empty()) return Text(human->idleStatus);
    const SCommand& front = *human->commands.front();
    // A stalled order says what it waits for, not what it will do.
    if (front.waitingFor && front.countdown > 0.0f) return Text(front.waitingFor);
    const int state = front.state;
    if (state == TAKE_GATHER_STATE) return Text("TAKE_GATHER_STATE") + GetCarriedItemText(human->GetCarriedItem());
    return Text(GetGameData()->GetHumanStateName(state));
}

void CStatusHumanEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    // The line is empty with nobody shown, no notice and no placing.
    const std::string text = font ? GetStatusText() : std::string();
    const bool saying = !text.empty();
    if (background) {
        // A line longer than the strip (placing a building) widens it.
        float widen = 1.0f;
        if (saying && background->GetWidth() > 0.0f) {
            font->scale = kTextScale;
            widen = std::max(1.0f, (font->GetLineWidth(text.c_str()) + 2.0f * kStripMargin) / background->GetWidth());
            font->scale = 1.0f;
        }
        background->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha), -1);
        background->RenderEx(t.x, t.y, 0.0f, widen, 1.0f);
    }
    if (!saying) return;
    // Opaque: white letters in their thick dark rim stand out from the wood;
    // see-through, both took on its brown.
    font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    font->scale = kTextScale;
    // The font draws down from y; only the strip's upper half shows above
    // the bar, so the line's middle (not its top) sits 4 px above the hot spot.
    font->Render(t.x, TextTop(t.y, font->height * font->scale), HGETEXT_CENTER, text.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
