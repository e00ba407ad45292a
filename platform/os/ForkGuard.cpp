#include "platform/os/ForkGuard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSlots = 8;
std::atomic<int> g_kept[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};

std::atomic<bool> g_boxScope{false};
// The process that forks, noted just before each fork: a child whose parent
// is already another one was orphaned before it could ask to die with it.
pid_t g_forker = 0;
// A box child writes its pid here at its fork, so a signal handler in the
// game can end it without any list the kernel may not offer.
int g_boxPids[2] = {-1, -1};

// The signals that end the game, or ask it to close, while a box is up.
const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kEndingCount = 3;
struct sigaction g_before[kEndingCount];
bool g_replaced[kEndingCount];

// As getdents64 fills its buffer.
struct DirEntry64 {
    unsigned long long ino;
    long long off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

// Async-signal-safe: only system calls, nothing that allocates.
void CloseAllButStreamsAndPipes() {
    const int dir = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    alignas(8) char buffer[2048];
    long got;
    while ((got = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer)) > 0) {
        for (long at = 0; at < got;) {
            const DirEntry64* entry = reinterpret_cast<const DirEntry64*>(buffer + at);
            at += entry->reclen;
            int fd = 0;
            bool number = entry->name[0] != '\0';
            for (const char* c = entry->name; *c && number; ++c) {
                number = *c >= '0' && *c <= '9';
                fd = fd * 10 + (*c - '0');
            }
            struct stat st;
            if (!number || fd <= 2 || fd == dir || ::fstat(fd, &st) != 0 || S_ISFIFO(st.st_mode)) continue;
            ::close(fd);
        }
    }
    ::close(dir);
}

void BeforeFork() { g_forker = ::getpid(); }

// Runs in the child before fork() returns there.
void InChild() {
    for (std::atomic<int>& slot : g_kept) {
        const int fd = slot.exchange(-1);
        if (fd >= 0) ::close(fd);
    }
    if (!g_boxScope.load()) return;
    g_boxScope = false;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != g_forker) ::_exit(1);
    const pid_t self = ::getpid();
    (void)!::write(g_boxPids[1], &self, sizeof self);
    for (int& end : g_boxPids) {
        ::close(end);
        end = -1;
    }
    // The box needs its own connection to the display and the pipe its
    // answer goes back through; nothing else of the game's.
    CloseAllButStreamsAndPipes();
}

void InstallOnce() {
    static const bool installed = ::pthread_atfork(BeforeFork, nullptr, InChild) == 0;
    (void)installed;
}

void OnEndingSignal(int signal) {
    ForkGuard::KillBoxChildren();
    for (int i = 0; i < kEndingCount; ++i)
        if (kEndingSignals[i] == signal && g_replaced[i]) {
            ::sigaction(signal, &g_before[i], nullptr);
            g_replaced[i] = false;
        }
    // Delivered once this handler returns, as the game would have had it.
    ::raise(signal);
}

}  // namespace

bool ForkGuard::KeepFromChildren(int fd) {
    InstallOnce();
    for (std::atomic<int>& slot : g_kept) {
        int empty = -1;
        if (slot.compare_exchange_strong(empty, fd)) return true;
    }
    return false;
}

void ForkGuard::ReleaseToChildren(int fd) {
    for (std::atomic<int>& slot : g_kept) {
        int held = fd;
        if (slot.compare_exchange_strong(held, -1)) return;
    }
}

void ForkGuard::BeginBoxChildren() {
    InstallOnce();
    if (::pipe2(g_boxPids, O_CLOEXEC | O_NONBLOCK) != 0) g_boxPids[0] = g_boxPids[1] = -1;
    g_boxScope = true;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof(sa));
    sa.sa_handler = OnEndingSignal;
    sigfillset(&sa.sa_mask);
    for (int i = 0; i < kEndingCount; ++i) {
        g_replaced[i] = false;
        // A signal the game was started to ignore stays ignored.
        if (::sigaction(kEndingSignals[i], nullptr, &g_before[i]) != 0 || g_before[i].sa_handler == SIG_IGN)
            continue;
        g_replaced[i] = ::sigaction(kEndingSignals[i], &sa, nullptr) == 0;
    }
}

void ForkGuard::EndBoxChildren() {
    g_boxScope = false;
    for (int i = 0; i < kEndingCount; ++i)
        if (g_replaced[i]) {
            ::sigaction(kEndingSignals[i], &g_before[i], nullptr);
            g_replaced[i] = false;
        }
    for (int& end : g_boxPids) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

void ForkGuard::KillBoxChildren() {
    if (g_boxPids[0] < 0) return;
    pid_t pid;
    while (::read(g_boxPids[0], &pid, sizeof pid) == static_cast<ssize_t>(sizeof pid)) {
        // Only a child not reaped yet: a pid already reaped may be another
        // process's by now.
        if (pid <= 0 || ::waitpid(pid, nullptr, WNOHANG) != 0) continue;
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}
