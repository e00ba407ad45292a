// The per-user and shared data folders, in place of the Windows shell
// folders the game asks for by number.
#pragma once

#include <string>

class SpecialFolders {
public:
    enum Id {
        AppData = 26,        // $XDG_DATA_HOME, else ~/.local/share
        LocalAppData = 28,   // $XDG_STATE_HOME, else ~/.local/state
        CommonAppData = 35,  // /var/lib (normally not writable by a user)
    };
    // The flag the Windows call takes to create a missing folder; accepted
    // and ignored, since the per-user folders are always created.
    static const int kCreateFlag = 0x8000;

    // The folder without a trailing '/', created with its parents when it is
    // missing. Empty for an unknown id, when neither the XDG variable nor
    // HOME is set, or when the folder cannot be made.
    static std::string Get(int id);
    // The folder Get gives or tries to make, without making anything; empty
    // for an unknown id or when neither the XDG variable nor HOME names one.
    static std::string Named(int id);

    // Tests: the shared folder in place of /var/lib ("" puts it back), so a
    // test run by root, who may write there, never reaches the system's.
    static void SetSharedFolderForTests(const std::string& folder);
};
