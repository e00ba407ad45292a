// A child process holding the storage folder's lock, standing in for a
// running copy of the game. Pipes order the steps (no sleeps): without a
// start gate the constructor returns once the child has tried the lock;
// with one, every child waits at the gate until it opens, so several copies
// start at the same moment. KillOutright ends a child by SIGKILL, so none
// of its exit code runs.
#pragma once

#include "platform/os/FolderLock.h"
#include "support/StartGate.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class LockHolder {
public:
    explicit LockHolder(const std::string& folder, StartGate* gate = nullptr) {
        if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            if (gate) gate->Wait();
            FolderLock lock;
            const char result = lock.Take(folder) == FolderLock::Taken ? 'y' : 'n';
            (void)!::write(ready[1], &result, 1);
            char byte;
            (void)!::read(hold[0], &byte, 1);  // until killed
            ::_exit(0);
        }
        if (!gate) Taken();
    }
    ~LockHolder() {
        if (pid > 0) KillOutright();
        for (int fd : {ready[0], ready[1], hold[0], hold[1]})
            if (fd >= 0) ::close(fd);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // True when the child holds the lock; waits for its try.
    bool Taken() {
        char result = 0;
        if (!answered && pid > 0 && ::read(ready[0], &result, 1) == 1) taken = result == 'y';
        answered = true;
        return taken;
    }
    // The child's wait status; it was killed by a signal when all went well.
    int KillOutright() {
        int status = 0;
        if (pid <= 0) return status;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

private:
    int ready[2] = {-1, -1};
    int hold[2] = {-1, -1};
    pid_t pid = -1;
    bool answered = false;
    bool taken = false;
};
