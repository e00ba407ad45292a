/*
 * Writes the dump in stages to one descriptor. The signal details and registers are first gathered
 * in a static buffer and written out together, then the backtrace goes straight to the file, and
 * the memory map is copied in last. Since the stages share the file position, each must be flushed
 * before the next begins. The static buffers make the writer non-reentrant, so callers have to be
 * serialised.
 */
#include "platform/crash/MiniDumpWriter.h"

#include "platform/crash/SafeText.h"
#include "platform/os/StorageFiles.h"

#include <cerrno>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace {

// Handler storage: one crash is dumped at a time (the caller holds the dump
// lock), so static buffers are enough.
char g_path[4096];
char g_dumpText[8192];
char g_copy[8192];
// Also the depth limit: a stack deeper than 64 calls loses its outermost frames.
void* g_dumpFrames[64];

// The first backtrace() loads the unwinder, which allocates: do that when
// the program starts, not in a handler.
const int g_unwinderLoaded = ::backtrace(g_dumpFrames, 1);

void AddRegisters(SafeText& t, const void* ucontext) {
    if (!ucontext) {
        t.Add("  not available\n");
        return;
    }
    const ucontext_t* uc = static_cast<const ucontext_t*>(ucontext);
#if defined(__x86_64__)
    // The names follow the index order of gregs, so a changed order would label values wrongly;
    // the loop stops at the shorter of the two.
    static const char* const names[] = {"r8",  "r9",  "r10", "r11", "r12",    "r13", "r14",
                                        "r15", "rdi", "rsi", "rbp", "rbx",    "rdx", "rax",
                                        "rcx", "rsp", "rip", "efl", "csgsfs", "err", "trapno",
                                        "oldmask", "cr2"};
    for (int i = 0; i < NGREG && i < int(sizeof names / sizeof names[0]); ++i)
        t.Add("  ").Add(names[i]).Add(" ").AddHex(static_cast<uint64_t>(uc->uc_mcontext.gregs[i]), 16).Add("\n");
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i)
        t.Add("  x").AddDec(i).Add(" ").AddHex(uc->uc_mcontext.regs[i], 16).Add("\n");
    t.Add("  sp ").AddHex(uc->uc_mcontext.sp, 16).Add("\n");
    t.Add("  pc ").AddHex(uc->uc_mcontext.pc, 16).Add("\n");
    t.Add("  pstate ").AddHex(uc->uc_mcontext.pstate, 16).Add("\n");
#else
    (void)uc;
    t.Add("  not available on this processor\n");
#endif
}

bool CopyInto(int out, const char* path) {
    int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    bool ok = true;
    // Reads until end of file rather than by size, because files under /proc report none.
    for (;;) {
        ssize_t n = ::read(in, g_copy, sizeof g_copy);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (!SafeText::WriteAll(out, g_copy, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

}  // namespace

bool MiniDumpWriter::Write(const char* path, int signal, const siginfo_t* info, const void* ucontext) {
    if (!path || !SafeText::CopyPath(g_path, sizeof g_path, path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    // The current folder is the program's: a link or a second name there
    // may lead to a file of the installation.
    int fd = StorageFiles::OpenReport(g_path);
    if (fd < 0) return false;

    SafeText t(g_dumpText, sizeof g_dumpText);
    t.Add("Crash dump\n");
    t.Add("Process: ").AddDec(::getpid()).Add("\nThread: ").AddDec(::syscall(SYS_gettid)).Add("\n");
    t.Add("Signal: ").AddSignal(signal).Add("\n");
    if (info) {
        t.Add("Code: ").AddDec(info->si_code).Add("\n");
        t.Add("Fault address: ").AddHex(reinterpret_cast<uintptr_t>(info->si_addr), 16).Add("\n");
    }
    t.Add("Registers:\n");
    AddRegisters(t, ucontext);
    t.Add("Backtrace:\n");
    // Written out before the stack is walked, so the signal and registers are already in the file
    // if unwinding a damaged stack faults.
    bool ok = SafeText::WriteAll(fd, t.Text(), t.Size());

    int frames = ::backtrace(g_dumpFrames, int(sizeof g_dumpFrames / sizeof g_dumpFrames[0]));
    ::backtrace_symbols_fd(g_dumpFrames, frames, fd);

    t.Clear();
    t.Add("Memory map:\n");
    ok = SafeText::WriteAll(fd, t.Text(), t.Size()) && ok;
    // The result does not enter ok: a dump without its memory map still counts as written.
    CopyInto(fd, "/proc/self/maps");

    // Even a successful close may change errno, so the earlier value is put back; when close
    // itself fails, its own error stands.
    int saved = errno;
    if (::close(fd) != 0) ok = false;
    else errno = saved;
    return ok;
}
