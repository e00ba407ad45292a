// Keeps a second copy of the game off a folder that one copy uses: an
// advisory lock (flock) on the empty file "app.lock" in the folder. The
// kernel lets go of it when the holding process ends in any way, so a crash
// or a kill -9 never leaves the folder locked. The file itself stays: taking
// the lock never depends on it being absent.
#pragma once

#include <string>

class FolderLock {
public:
    enum Result {
        Taken,          // this object holds the folder
        HeldElsewhere,  // another process (or another lock object) holds it
        Unavailable,    // the lock file cannot be made or locked
    };

    FolderLock() = default;
    // Lets go.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Lets go of a folder held before, then tries this one (a native path
    // ending in '/') without waiting. A lock file that is not a regular file
    // (a link, a FIFO, ...) is removed and made anew.
    Result Take(const std::string& folder);
    void Release();
    bool Held() const { return m_fd >= 0; }
    // The answer of the last Take (Unavailable before any).
    Result LastResult() const { return m_last; }

    static const char* const FileName;

private:
    static Result TakeFile(const std::string& path, int* held);

    int m_fd = -1;
    Result m_last = Unavailable;
};
