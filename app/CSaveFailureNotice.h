// Tells the player, in the game's words, that a save could not be written
// (a full disk, a folder that cannot be written) and that what was saved
// before is still there. Each kind of file is told once while its saves keep
// failing: an autosave every few minutes on a full disk brings no new window
// until a save of that kind has worked again. The notice waits for the top
// screen to stand still and opens over it; when the game is closing it goes
// to a message box instead. One per process (GetSaveFailureNotice); the
// application object clears it when it is made.
#pragma once

#include <string>

namespace OrbinFramework {

class CEngine;

class CSaveFailureNotice {
public:
    enum Kind { kIsland, kPlayers };

    // The outcome of one save of the player's island (path as the profile
    // names it); a file still at the path is the earlier save.
    void RecordIslandSave(const std::string& path, bool written);
    // The outcome of one write of the profile store.
    void RecordPlayersSave(bool written);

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
    // Forgets every failure, told or not.
    void Clear();

private:
    struct SKindState {
        // The last save of this kind failed.
        bool failing = false;
        // A failure not told yet.
        bool pending = false;
    };
    void Record(SKindState& state, bool written);

    SKindState island;
    SKindState players;
    // The island's earlier save was still there after the failure.
    bool islandEarlierKept = true;
};

// The one notice of the process; never null.
CSaveFailureNotice* GetSaveFailureNotice();

}  // namespace OrbinFramework
