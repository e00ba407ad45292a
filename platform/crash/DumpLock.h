// A process-wide lock that a signal handler may take: an atomic owner id,
// no futex and no heap. Taking it again on the thread that holds it fails
// instead of hanging, which is what a crash inside the dump writer needs.
#pragma once

#include <atomic>

class DumpLock {
public:
    DumpLock() = default;
    DumpLock(const DumpLock&) = delete;
    DumpLock& operator=(const DumpLock&) = delete;

    // Waits up to about five seconds for another thread to let go. False
    // when this thread holds it already or the wait ran out.
    bool Lock();
    bool TryLock();
    // Only the holding thread lets go.
    void Unlock();

private:
    std::atomic<long> m_owner{0};
};
