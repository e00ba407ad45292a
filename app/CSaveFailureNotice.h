// Tells the player, in the game's words, that a save could not be written,
// why (a full disk, no permission, a link that loops or leads into a missing
// folder or to a file of the game's installation) and, when there is one,
// that what was saved before is still there. Each kind of file is told once
// while its saves keep
// failing: an autosave every few minutes on a full disk brings no new window
// until a save of that kind has worked again. The notice waits for the top
// screen to stand still and opens over it; when the game is closing it goes
// to a message box instead. One per process (GetSaveFailureNotice); the
// application object clears it when it is made.
#pragma once

#include "app/SafeFileWriter.h"

#include <string>

namespace OrbinFramework {

class CEngine;

class CSaveFailureNotice {
public:
    enum Kind { kIsland, kPlayers };

    // The outcome of one save of the player's island (path as the profile
    // names it, why as the writer gave it); a file still at the path is the
    // earlier save.
    void RecordIslandSave(const std::string& path, bool written, SafeFileWriter::Failure why);
    // The outcome of one write of the profile store at path.
    void RecordPlayersSave(const std::string& path, bool written, SafeFileWriter::Failure why);

    bool IsPending() const { return island.pending || players.pending; }
    // The pending notice's text, looked up (its key when the table lacks it);
    // empty when none is pending.
    std::string PendingText(CEngine* engine) const;
    // Opens the pending notice as a message window over the top screen once
    // that screen is fully shown and not leaving; true when it opened.
    bool ShowWhenSettled(CEngine* engine);
    // Shows the pending notice in a message box, for when no frame will be
    // drawn again; true when there was one.
    bool ShowAsMessageBox(CEngine* engine);
    // A failure of every save of this kind that the player was already told
    // of by the load (a link that loops): the failing saves add nothing
    // until one works.
    void RecordToldFailure(Kind kind, SafeFileWriter::Failure why);
    // Forgets every failure, told or not.
    void Clear();

private:
    struct SKindState {
        // The last save of this kind failed.
        bool failing = false;
        // A failure not told yet.
        bool pending = false;
        // Why the first save of the failing run failed.
        SafeFileWriter::Failure why = SafeFileWriter::Failure::kNone;
        // An earlier file (a link followed to it) was still there then.
        bool earlierKept = false;
    };
    void Record(SKindState& state, const std::string& path, bool written, SafeFileWriter::Failure why);

    SKindState island;
    SKindState players;
};

// The one notice of the process; never null.
CSaveFailureNotice* GetSaveFailureNotice();

}  // namespace OrbinFramework
