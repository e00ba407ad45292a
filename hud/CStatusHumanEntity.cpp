/*
 * Moves a strip between two resting heights and writes the selected member's activity on it.
 * SetHuman leaves only a pointer behind; Update compares it with the resting height and starts a
 * slide, so a change made during a slide takes effect once that slide is over. Render builds the
 * line anew at each draw through GetStatusText, which reads the member only after ShownHuman has
 * found it in the world's list.
 */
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
#include "world/CTerrainEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

std::string Text(const std::string& key) {
    const char* t = LookupText(GetEngine(), key);
    return t ? t : "";
}

}  // namespace

CHumanEntity* CStatusHumanEntity::ShownHuman() const {
    if (!human) return nullptr;
    // The island screen forgets a removed member one frame late; never read
    // one that has left the world's list in the meantime.
    if (CTerrainEntity* world = GetGameData()->GetTerrain())
        if (std::find(world->humans.begin(), world->humans.end(), human) == world->humans.end()) return nullptr;
    // Also reached without a world, where there is no list to compare with. The search above
    // compares addresses only, so it does not read the member.
    return human;
}

CStatusHumanEntity::CStatusHumanEntity() {
    background = LookupSprite(engine, "PanelStatus");
    SetPosition(kX, kHiddenY);
    OnPositionChanged();
}

void CStatusHumanEntity::Update(float dt) {
    if (slide) {
        // A slide is never cut short: the next frame decides again.
        if (slide->IsPaused()) {
            // The pointer is cleared together with the kill, since a non-null slide is what holds
            // back the next one.
            slide->Kill();
            slide = nullptr;
        }
        return;
    }
    // The exact comparison works because the slides aim at whole numbers that a float holds
    // exactly: -45 - 24 = -69 going up and -69 + 24 = -45 coming back.
    if (human && y == kHiddenY) SlideUp();
    if (!human && y == kShownY) SlideDown();
}

void CStatusHumanEntity::SlideUp() { StartSlide(y - (kHiddenY - kShownY)); }

void CStatusHumanEntity::SlideDown() { StartSlide(y + (kHiddenY - kShownY)); }

void CStatusHumanEntity::StartSlide(float to) {
    slide = new CAnimationEffector;
    slide->AttachTo(this);
    slide->playMode = CAnimationEffector::PLAY_ONCE;
    // The first key is the present height, so the strip starts from where it stands without a
    // jump.
    slide->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    slide->AddKey(CAnimationEffector::TRACK_Y, kSlideSeconds, to);
    slide->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(slide);
}

std::string CStatusHumanEntity::GetCarriedItemText(int item) {
    static const char* const kKeys[] = {"BACKET_BANANA", "BACKET_COCO",  "BACKET_WOOD",  "BACKET_STONE",
                                        "BACKET_FISH",   "BACKET_BREAD", "BACKET_CORN",  "BACKET_GRASS",
                                        "BACKET_SKINES", "BACKET_PRECIOUS_STONE", "BACKET_EGGS", "BACKET_MEAL"};
    // The number is an index into the twelve keys, so their order matters: 0 to 11 give a text,
    // while -1 or 12 gives an empty string.
    if (item < 0 || item >= static_cast<int>(sizeof kKeys / sizeof kKeys[0])) return {};
    return Text(kKeys[item]);
}

std::string CStatusHumanEntity::GetStatusText() const {
    // This local hides the field of the same name, so all the lines below read the checked
    // pointer.
    CHumanEntity* human = ShownHuman();
    if (!human) return {};
    if (human->commands.empty()) return Text(human->idleStatus);
    const SCommand& front = *human->commands.front();
    const int state = front.state;
    // The two texts are joined as they are, with no space put between them here.
    if (state == TAKE_GATHER_STATE) return Text("TAKE_GATHER_STATE") + GetCarriedItemText(human->GetCarriedItem());
    return Text(GetGameData()->GetHumanStateName(state));
}

void CStatusHumanEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    if (background) {
        background->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha), -1);
        background->Render(t.x, t.y);
    }
    // The background is already drawn, so the strip stays visible, without text, while it slides
    // back down after a deselection.
    if (!human) return;
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    font->SetColor(ScaleAlpha(0x9BFFFFFF, t.alpha));
    font->scale = kTextScale;
    font->Render(t.x, t.y - 4.0f, HGETEXT_CENTER, GetStatusText().c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
