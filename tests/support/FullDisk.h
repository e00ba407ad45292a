// A disk that is full for this process alone: a limit on the size of the
// files it writes.
#pragma once

#include <csignal>
#include <sys/resource.h>

// Writes past `bytes` fail (EFBIG) while it lives, as on a disk that is full;
// the signal such a write raises is ignored as the game would see ENOSPC.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};
