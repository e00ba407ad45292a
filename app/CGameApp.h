// The application object: the engine shell with the game's settings, the
// start-up that loads every data file, font, music track and sound and opens
// the first screen, the frame and focus hooks, the quit path and the
// shutdown that saves the profiles.
#pragma once

#include "framework/engine/CEngine.h"
#include "framework/gui/CQuestionListener.h"
#include "platform/os/FolderLock.h"

#include <string>

namespace OrbinFramework {

class CGameApp : public CEngine, public CQuestionListener {
public:
    CGameApp();
    ~CGameApp() override;

    // False means the program ends without a main loop.
    bool Init();
    // Tries stem + ".ogg", then stem + ".wav".
    bool AddSound(const std::string& name, const std::string& stem);

    bool OnFrame(float dt) override;
    bool OnRender() override;
    bool OnFocusLost() override;
    bool OnFocusGain() override;
    bool OnExit() override;
    void OnAnswer(const std::string& dialogName, bool answer) override;
    // The starting island's parse and checksum (GameDataCheck); the list of
    // the installation's files covers the rest.
    SDataFileFault FindDamagedData() override;

    void Quit();
    // Warns when the desktop is not larger than the window; always true.
    bool CheckWindowedMode();

    // The special folder plus the subfolder when it can be written to, else
    // the fallback followed by a separator, after telling the player where
    // the game saves this time (or, when the fallback cannot be written
    // either, that nothing is kept this time) and that the usual folder's
    // players are not shown until it can be written again. With a lock, the folder is locked
    // before its write test; a folder that another copy holds is returned as
    // it is, untouched, and nothing is told.
    static std::string MakeStorageFolder(const std::string& subfolder, const std::string& fallback,
                                         FolderLock* lock = nullptr);
    // Every level is created; ends in a separator; empty when the special
    // folder is unknown.
    static std::string MakeFolderPath(int specialFolder, const std::string& subfolder);
    static bool IsWindowsVersion6OrLater();

    int desktopWidth = 0;
    int desktopHeight = 0;
    // Set when the profile store was damaged and set aside (whether or not
    // profiles had been read); the main menu shows its message and clears it.
    bool profilesCorrupted = false;

private:
    // Tells the player that another copy uses the storage folder, with the
    // shipped texts only: nothing of the folder is read or written.
    void ReportAnotherCopyRunning();
    // Logs why the storage folder could not be locked and, when the folder
    // can be written, tells the player that a second copy started on it
    // would go unnoticed.
    void ReportFolderNotLocked();

    // Held from construction to destruction: one copy per storage folder.
    FolderLock storageLock;
    // This start read the profile store; only then may shutdown write it.
    bool profileStoreRead = false;
};

}  // namespace OrbinFramework
