// The island world's hint panels and the first steps of its hint driver.
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "hud/story/CHintGlobalScreen.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

// The world is 3072 pixels wide; no hint stands beyond this.
constexpr float kHintMaxWorldX = 2672.0f;
// Layer of panels placed by a point of the world; those placed by a screen position get
// kPlacedHintLayer instead.
constexpr float kScrolledHintLayer = 24.0f;
constexpr float kPlacedHintLayer = 35.0f;

// Both pointers are tested because the play screen can exist without its game screen; either one
// missing keeps hint panels from being made.
bool GameWithIslandScreen() {
    CPlayScreen* root = GetGameData()->playScreen;
    return root && root->gameScreen;
}

}  // namespace

// Returns null, with nothing allocated, when any condition fails. UpdateFastHintChain takes null
// as leave to try its next step, so a refused hint doesn't block the ones after it.
CHintGlobalScreen* CTerrainEntity::ShowFastHint(int id, const std::string& textKey, const hgeVector& textOffset,
                                                bool clickToContinue, const hgeVector& worldPoint,
                                                const hgeVector& panelOffset) {
    SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    if (!GameWithIslandScreen() || CHintGlobalScreen::OpenCount != 0 || !IsHintPending(id) ||
        worldPoint.x >= kHintMaxWorldX || !current || !current->use_hint)
        return nullptr;
    auto* panel = new CHintGlobalScreen;
    panel->ScrollViewTo(worldPoint, panelOffset.x, panelOffset.y);
    panel->SetText(textKey, textOffset);
    // HandleRightClick compares this id to tell which hint is showing.
    panel->hintId = id;
    panel->SetLayer(kScrolledHintLayer);
    AddToManager(panel);
    // A click-to-continue panel stays out of openHintPanels on purpose: CanAcceptClicks refuses
    // island clicks while a panel is open and that list is empty. A listed panel lets the player
    // carry out what the hint asks for.
    if (clickToContinue)
        panel->SetClickToContinue(true);
    else
        openHintPanels.push_back(panel);
    return panel;
}

// Works like ShowFastHint but from a screen position: the view isn't scrolled, so the
// kHintMaxWorldX limit doesn't apply.
CHintGlobalScreen* CTerrainEntity::ShowFastHintWithPointer(int id, const std::string& textKey,
                                                           const hgeVector& textOffset, bool clickToContinue,
                                                           const hgeVector& screenPosition,
                                                           const hgeVector& pointerPosition, float pointerAngle) {
    SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    if (!GameWithIslandScreen() || CHintGlobalScreen::OpenCount != 0 || !IsHintPending(id) || !current ||
        !current->use_hint)
        return nullptr;
    auto* panel = new CHintGlobalScreen;
    panel->ShowAt(screenPosition);
    panel->SetText(textKey, textOffset);
    panel->SetPointer(pointerPosition, pointerAngle);
    panel->hintId = id;
    panel->SetLayer(kPlacedHintLayer);
    AddToManager(panel);
    if (clickToContinue)
        panel->SetClickToContinue(true);
    else
        openHintPanels.push_back(panel);
    return panel;
}

// Handles one matter per call, in order: a failed load, a repaired load, the new game question,
// then the hint chain. Each of the first three returns once handled, so their windows don't pile
// up in one call.
void CTerrainEntity::UpdateFastHints(float) {
    CPlayScreen* root = GetGameData()->playScreen;
    if (!root || !root->gameScreen) return;
    SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    CHumanEntity* shaman = FindShaman();
    CObject* site = FindObjectOfType(HUT_SHAMAN_BASIS_2);
    // What the load of the player's save did, once the island is fully shown.
    auto tell = [this](const char* screenName, const char* key, const char* said, float textY = -60.0f) {
        auto* message = new CWinMiniGameScreen(screenName, nullptr);
        // A text missing from the lookup shows its key instead of passing null on.
        message->SetText(said ? said : key, hgeVector(0.0f, textY));
        message->SetLayer(CTerrainEntity::kMessageLayer);
        AddToManager(message);
    };
    if (loadFailed && GetAbsoluteAlpha() == 1.0f) {
        // The order matters, as several flags can be set at once: combined cases come before
        // single ones. With saveIsInstallationFile and saveNotKept both set, the "STAYS" text is
        // chosen; with only the first, "KEPT"; with only the second, the plain not-kept text.
        if (saveMissing && !missingSaveLink.empty()) {
            const char* leads = LookupText(engine, "M_SAVE_LINK_LEADS_NOWHERE");
            const char* begun = LookupText(engine, "M_SAVE_LINK_NEW_GAME");
            // Each lookup falls back to its key here, because a std::string can't be built from a
            // null pointer.
            const std::string said = std::string(leads ? leads : "M_SAVE_LINK_LEADS_NOWHERE") + "\n" +
                                     missingSaveLink + "\n" + (begun ? begun : "M_SAVE_LINK_NEW_GAME");
            tell("SaveFileIsMissing", "M_SAVE_LINK_LEADS_NOWHERE", said.c_str(), -100.0f);
        } else if (saveLinkLoops) {
            tell("SaveFileLinkLoops", "M_SAVE_LINK_LOOPS", LookupText(engine, "M_SAVE_LINK_LOOPS"), -100.0f);
        } else if (saveIsInstallationFile && saveNotKept) {
            tell("SaveFileIsInstallation", "M_SAVE_INSTALLATION_FILE_STAYS",
                 LookupText(engine, "M_SAVE_INSTALLATION_FILE_STAYS"), -100.0f);
        } else if (saveIsInstallationFile) {
            tell("SaveFileIsInstallation", "M_SAVE_INSTALLATION_FILE_KEPT",
                 LookupText(engine, "M_SAVE_INSTALLATION_FILE_KEPT"), -100.0f);
        } else if (saveNotKept) {
            tell("SaveFileNotKept", "M_SAVE_FILE_NOT_KEPT", LookupText(engine, "M_SAVE_FILE_NOT_KEPT"));
        } else if (saveMissing) {
            tell("SaveFileIsMissing", "M_SAVE_FILE_IS_MISSING", LookupText(engine, "M_SAVE_FILE_IS_MISSING"));
        } else {
            tell("SaveFileIsCorrupted", "M_SAVE_FILE_IS_CORRUPTED", LookupText(engine, "M_SAVE_FILE_IS_CORRUPTED"));
        }
        // All causes are cleared together, so the message appears once and no stale flag picks the
        // text of a later failure. loadRepaired is left alone and gets its turn on a later call.
        loadFailed = false;
        saveMissing = false;
        saveLinkLoops = false;
        saveNotKept = false;
        saveIsInstallationFile = false;
        missingSaveLink.clear();
        return;
    }
    if (loadRepaired && GetAbsoluteAlpha() == 1.0f) {
        tell("SaveFileRepaired", "M_SAVE_FILE_IS_REPAIRED", LookupText(engine, "M_SAVE_FILE_IS_REPAIRED"));
        loadRepaired = false;
        return;
    }
    // Until the island is fully opaque the flag stays set and the return below holds back the hint
    // chain. The question is asked once, and the chain can start on the next call.
    if (newGame) {
        if (GetAbsoluteAlpha() == 1.0f) {
            newGame = false;
            root->AskUseHints();
        }
        return;
    }
    // The chain takes an input event even when no hint can open, so the early returns above also
    // leave that event in the queue.
    UpdateFastHintChain(current, shaman, site);
}


}  // namespace OrbinFramework
