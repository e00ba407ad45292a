#include "app/CSaveFailureNotice.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "platform/hge/hge.h"
#include "platform/os/MessageBox.h"
#include "platform/os/PathResolver.h"

#include <algorithm>
#include <sys/stat.h>

namespace OrbinFramework {

namespace {

// The game's other messages open on this layer; above a screen that sits
// higher the notice goes one above it.
constexpr float kSaveNoticeLayer = 43.0f;

// Anything at the path, a dangling link too: the failed write left it alone.
bool SomethingAt(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string Said(const char* text, const char* key) { return text ? text : key; }

void LogTold(const std::string& how) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("-WARNING: The player is told that a save failed (%s).", how.c_str());
    hge->Release();
}

}  // namespace

void CSaveFailureNotice::RecordIslandSave(const std::string& path, bool written) {
    if (!written && !island.failing) islandEarlierKept = SomethingAt(PathResolver::Resolve(path));
    Record(island, written);
}

void CSaveFailureNotice::RecordPlayersSave(bool written) { Record(players, written); }

void CSaveFailureNotice::Record(SKindState& state, bool written) {
    if (written) {
        // Saved after all: nothing is left to tell, and a later failure is new.
        state = SKindState();
        return;
    }
    if (state.failing) return;
    state.failing = true;
    state.pending = true;
}

std::string CSaveFailureNotice::PendingText(CEngine* engine) const {
    if (island.pending && players.pending)
        return Said(LookupText(engine, "M_GAME_NOT_SAVED"), "M_GAME_NOT_SAVED");
    if (island.pending && islandEarlierKept)
        return Said(LookupText(engine, "M_ISLAND_NOT_SAVED"), "M_ISLAND_NOT_SAVED");
    if (island.pending)
        return Said(LookupText(engine, "M_ISLAND_NOT_SAVED_NONE_BEFORE"), "M_ISLAND_NOT_SAVED_NONE_BEFORE");
    if (players.pending)
        return Said(LookupText(engine, "M_PLAYERS_NOT_SAVED"), "M_PLAYERS_NOT_SAVED");
    return std::string();
}

bool CSaveFailureNotice::ShowWhenSettled(CEngine* engine) {
    if (!IsPending() || !engine || !engine->entityManager || engine->entityManager->screens.empty()) return false;
    CEntity* top = engine->entityManager->screens.back();
    if (top->dead || top->GetAbsoluteAlpha() != 1.0f) return false;
    if (auto* screen = dynamic_cast<CScreenEntity*>(top);
        screen && (screen->fadingIn || screen->fadingOut || screen->closeWhenFaded))
        return false;
    auto* message = new CWinMiniGameScreen("SaveFailed", nullptr);
    message->SetText(PendingText(engine), hgeVector(0.0f, -60.0f));
    message->SetLayer(std::max(kSaveNoticeLayer, top->layer + 1.0f));
    AddToManager(engine, message);
    LogTold("a message window");
    island.pending = false;
    players.pending = false;
    return true;
}

bool CSaveFailureNotice::ShowAsMessageBox(CEngine* engine) {
    if (!IsPending()) return false;
    const std::string title = engine ? engine->title : std::string();
    MessageBox::Show(PendingText(engine), title, MessageBox::Warning);
    LogTold("a message box");
    island.pending = false;
    players.pending = false;
    return true;
}

void CSaveFailureNotice::Clear() {
    island = SKindState();
    players = SKindState();
    islandEarlierKept = true;
}

CSaveFailureNotice* GetSaveFailureNotice() {
    static CSaveFailureNotice notice;
    return &notice;
}

}  // namespace OrbinFramework
