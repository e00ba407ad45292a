// Keeps a second copy of the game off a folder that one copy uses: an
// advisory lock (flock) on the empty file "app.lock" in the folder. The
// kernel lets go of it when the holding process ends in any way, so a crash
// or a kill -9 never leaves the folder locked; a process forked from the
// holder (a message box) closes it at once (ForkGuard), so none keeps it. The file itself stays: taking
// the lock never depends on it being absent. The holder also keeps the
// folder itself locked (flock on the folder), which a copy of another user
// meets even when it may not open the lock file.
#pragma once

#include <string>
#include <sys/types.h>

class FolderLock {
public:
    enum Result {
        Taken,          // this object holds the folder
        HeldElsewhere,  // another process (or another lock object) holds it
        Unavailable,    // the lock file cannot be made or locked (Why says so)
    };

    FolderLock() = default;
    // Lets go.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Lets go of a folder held before, then tries this one (a native path
    // ending in '/') without waiting. Anything in the lock file's place that
    // is not a regular file (a folder, a link, a FIFO, a socket, ...) is
    // renamed aside (".bad", ".bad.1", ...) and a lock file made anew; so is
    // a lock file this user may not open at all, unless another process
    // holds it. A lock file that may only be read locks all the same.
    Result Take(const std::string& folder);
    void Release();
    bool Held() const { return m_fd >= 0; }
    // The answer of the last Take (Unavailable before any).
    Result LastResult() const { return m_last; }
    // Why the last Take gave Unavailable, with the system's reason; empty
    // after any other answer.
    const std::string& Why() const { return m_why; }
    // The name the last Take gave to what stood in the lock file's place;
    // empty when nothing was set aside.
    const std::string& KeptAside() const { return m_keptAside; }
    // Why it was set aside ("was not a regular file", "could not be opened
    // (Permission denied)"); empty when nothing was.
    const std::string& KeptAsideWhy() const { return m_keptAsideWhy; }

    static const char* const FileName;

    // Tests: every flock call fails with this errno value (0: the real call),
    // as on a file system that has no locks.
    static void SetLockErrorForTests(int error);
    // Tests: the system's list of locks is read from this file ("" for
    // /proc/locks), as on a file system that names its files otherwise.
    static void SetLockListForTests(const std::string& path);
    // Tests: the file system's device, which the list of locks may name a
    // file by instead of stat's (0: the one the mount's line gives), as on
    // btrfs where the two differ.
    static void SetFileSystemDeviceForTests(dev_t device);

private:
    Result TakeFile(const std::string& path);
    // Renames what stands at the lock file's name aside, recording `why`;
    // false (with the reason, `stuck` naming the thing) when the folder
    // takes no new name. Nothing there any more counts as done.
    bool SetAside(const std::string& path, const std::string& why, const char* stuck);

    int m_fd = -1;
    // The folder's own lock, held with the lock file's.
    int m_folderFd = -1;
    Result m_last = Unavailable;
    std::string m_why;
    std::string m_keptAside;
    std::string m_keptAsideWhy;
};
