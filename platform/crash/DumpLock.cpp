/*
 * Keeps the holder's kernel thread id in one atomic, zero meaning free, and takes or frees the
 * lock by compare-and-exchange.
 */
#include "platform/crash/DumpLock.h"

#include <ctime>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
long ThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }
}  // namespace

bool DumpLock::TryLock() {
    long expected = 0;
    return m_owner.compare_exchange_strong(expected, ThreadId());
}

bool DumpLock::Lock() {
    const long self = ThreadId();
    for (int attempt = 0; attempt < 5000; ++attempt) {
        long expected = 0;
        if (m_owner.compare_exchange_strong(expected, self)) return true;
        // The failed exchange put the current owner into expected; if that is this thread, waiting
        // could never succeed.
        if (expected == self) return false;
        struct timespec pause = {0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

void DumpLock::Unlock() {
    long self = ThreadId();
    m_owner.compare_exchange_strong(self, 0);
}
