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
constexpr float kSaveNoticeTextY = -100.0f;

// A file at the path, through a link too: the failed write left it alone. A
// link to nothing holds no earlier save.
bool FileAt(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string Said(CEngine* engine, const char* key) {
    const char* text = LookupText(engine, key);
    return text ? text : key;
}

const char* ReasonKey(SafeFileWriter::Failure why) {
    using Failure = SafeFileWriter::Failure;
    switch (why) {
        case Failure::kNoRoom: return "M_SAVE_FAILED_NO_ROOM";
        case Failure::kNotAllowed: return "M_SAVE_FAILED_NOT_ALLOWED";
        case Failure::kLinkLoop: return "M_SAVE_FAILED_LINK_LOOP";
        case Failure::kLinkFolderMissing: return "M_SAVE_FAILED_LINK_FOLDER_MISSING";
        case Failure::kInstallationFile: return "M_SAVE_FAILED_INSTALLATION_FILE";
        case Failure::kNone:
        case Failure::kDamagedNotKept:
        case Failure::kOther: break;
    }
    return "M_SAVE_FAILED_OTHER";
}

void LogTold(const std::string& how) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("-WARNING: The player is told that a save failed (%s).", how.c_str());
    hge->Release();
}

}  // namespace

void CSaveFailureNotice::RecordIslandSave(const std::string& path, bool written, SafeFileWriter::Failure why) {
    Record(island, path, written, why);
}

void CSaveFailureNotice::RecordPlayersSave(const std::string& path, bool written, SafeFileWriter::Failure why) {
    Record(players, path, written, why);
}

void CSaveFailureNotice::Record(SKindState& state, const std::string& path, bool written,
                                SafeFileWriter::Failure why) {
    if (written) {
        // Saved after all: nothing is left to tell, and a later failure is new.
        state = SKindState();
        return;
    }
    if (state.failing) return;
    state.failing = true;
    state.pending = true;
    state.why = why;
    // The game's own file at the end of the name is no save of the player's.
    state.earlierKept = why != SafeFileWriter::Failure::kInstallationFile && FileAt(PathResolver::Resolve(path));
}

void CSaveFailureNotice::RecordToldFailure(Kind kind, SafeFileWriter::Failure why) {
    SKindState& state = kind == kIsland ? island : players;
    state = SKindState();
    state.failing = true;
    state.why = why;
}

std::string CSaveFailureNotice::PendingText(CEngine* engine) const {
    // What was not saved, why (the island's reason when both failed), and
    // what stays.
    std::string what, kept;
    const SKindState* first = &island;
    if (island.pending && players.pending) {
        what = "M_GAME_NOT_SAVED";
        if (island.earlierKept || players.earlierKept) kept = "M_SAVE_KEPT";
    } else if (island.pending) {
        what = "M_ISLAND_NOT_SAVED";
        if (island.earlierKept) kept = "M_SAVE_KEPT";
    } else if (players.pending) {
        what = "M_PLAYERS_NOT_SAVED";
        first = &players;
        if (players.earlierKept) kept = "M_PLAYERS_KEPT";
    } else {
        return std::string();
    }
    std::string text = Said(engine, what.c_str()) + " " + Said(engine, ReasonKey(first->why));
    if (!kept.empty()) text += " " + Said(engine, kept.c_str());
    return text;
}

bool CSaveFailureNotice::ShowWhenSettled(CEngine* engine) {
    if (!IsPending() || !engine || !engine->entityManager || engine->entityManager->screens.empty()) return false;
    CEntity* top = engine->entityManager->screens.back();
    if (top->dead || top->GetAbsoluteAlpha() != 1.0f) return false;
    if (auto* screen = dynamic_cast<CScreenEntity*>(top);
        screen && (screen->fadingIn || screen->fadingOut || screen->closeWhenFaded))
        return false;
    auto* message = new CWinMiniGameScreen("SaveFailed", nullptr);
    // Three sentences at most (what, why, what is kept): from high in the
    // window, so the last clears the OK button.
    message->SetText(PendingText(engine), hgeVector(0.0f, kSaveNoticeTextY));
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
}

CSaveFailureNotice* GetSaveFailureNotice() {
    static CSaveFailureNotice notice;
    return &notice;
}

}  // namespace OrbinFramework
