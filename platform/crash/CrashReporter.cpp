#include "platform/crash/CrashReporter.h"

#include "platform/crash/SafeText.h"
#include "platform/crash/ZipWriter.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StorageFiles.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include <execinfo.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const size_t kAltStackSize = 256 * 1024;

char g_appName[256];
BT_ErrHandler g_handler = nullptr;
intptr_t g_handlerParam = 0;
int g_activityType = 0;
unsigned g_flags = 0;
char g_appLog[4096];
char g_htmlLog[4096];

// The crash being reported.
std::atomic<bool> g_reporting{false};
volatile int g_signal = 0;
volatile int g_code = 0;
void* volatile g_address = nullptr;
char g_reason[512];

// Report building; one report at a time (g_reporting guards the crash path).
ZipWriter g_zip;
char g_archivePath[4096];
// The archive written beside it, ".tmp" and six letters longer.
char g_madePath[4096 + 16];
char g_text[4096];
void* g_frames[64];

void CopyResolved(char* dst, size_t cap, const char* path) {
    dst[0] = '\0';
    if (!path || !*path) return;
    SafeText::CopyPath(dst, cap, PathResolver::Resolve(path).c_str());
}

const char* BaseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

void WriteStderr(const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    SafeText::WriteAll(STDERR_FILENO, text, n);
}

}  // namespace

void CrashReporter::SetAppName(const char* name) {
    SafeText t(g_appName, sizeof g_appName);
    t.Add(name);
}

void CrashReporter::SetPreErrHandler(BT_ErrHandler handler, intptr_t param) {
    g_handler = handler;
    g_handlerParam = param;
}

void CrashReporter::SetActivityType(int type) { g_activityType = type; }
void CrashReporter::SetFlags(unsigned flags) { g_flags = flags; }

void CrashReporter::SetLogFiles(const char* appLog, const char* htmlLog) {
    CopyResolved(g_appLog, sizeof g_appLog, appLog);
    CopyResolved(g_htmlLog, sizeof g_htmlLog, htmlLog);
}

void CrashReporter::InstallSignalHandlers() {
    // The first backtrace() loads the unwinder, which allocates: do it here
    // rather than inside a handler.
    ::backtrace(g_frames, 1);

    static void* altStack = nullptr;
    if (!altStack) {
        void* mem = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        altStack = mem == MAP_FAILED ? nullptr : mem;
    }
    if (altStack) {
        // A stack overflow leaves no room on the faulting stack.
        stack_t ss = {};
        ss.ss_sp = altStack;
        ss.ss_size = kAltStackSize;
        ::sigaltstack(&ss, nullptr);
    }

    struct sigaction sa = {};
    sa.sa_sigaction = &CrashReporter::OnSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaddset(&sa.sa_mask, s);
    for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

void CrashReporter::Report() {
    if (g_reporting.exchange(true)) return;
    if (g_handler) {
        g_handler(g_handlerParam);
    } else {
        WriteStderr("crash: no report handler set, no report saved\n");
    }
}

void CrashReporter::OnSignal(int signal, siginfo_t* info, void* /*ucontext*/) {
    const bool first = !g_reporting.load();
    if (first) {
        g_signal = signal;
        g_code = info ? info->si_code : 0;
        g_address = info ? info->si_addr : nullptr;
        SafeText(g_reason, sizeof g_reason).Add("fatal signal");
        SafeText line(g_text, sizeof g_text);
        line.Add(g_appName[0] ? g_appName : "program").Add(": fatal signal ").AddSignal(signal).Add("\n");
        WriteStderr(g_text);
        Report();
    }

    // End the process as the signal would have without us.
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(signal, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

void CrashReporter::ReportTerminate() {
    if (!g_reporting.load()) {
        // Not signal context: the exception's text may be read normally.
        std::string what = "uncaught C++ exception";
        if (std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                what += ": ";
                what += e.what();
            } catch (...) {
                what += " of unknown type";
            }
        } else {
            what = "std::terminate called without an exception";
        }
        SafeText(g_reason, sizeof g_reason).Add(what.c_str());
        g_signal = 0;
        g_code = 0;
        g_address = nullptr;
        WriteStderr(g_appName[0] ? g_appName : "program");
        WriteStderr(": ");
        WriteStderr(g_reason);
        WriteStderr("\n");
        Report();
    }
    // The report is made; keep our SIGABRT handler from making another.
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(SIGABRT, &dfl, nullptr);
    std::abort();
}

bool CrashReporter::SaveSnapshot(const char* archivePath) {
    if (!SaveSnapshotAside(archivePath, g_madePath, sizeof g_madePath)) return false;
    // By the storage folder's rule for reports: an odd thing at the path is
    // renamed aside, a report there replaced.
    if (StorageFiles::RotateReport(g_madePath, g_archivePath)) return true;
    ::unlink(g_madePath);
    return false;
}

bool CrashReporter::SaveSnapshotAside(const char* archivePath, char* made, size_t capacity) {
    if (!archivePath || !SafeText::CopyPath(g_archivePath, sizeof g_archivePath, archivePath)) return false;
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Beside the path, so taking it is a rename; a report cut short by a
    // full disk never stands where a finished one would.
    if (!g_zip.OpenNew(g_archivePath, made, capacity, now.tv_sec)) return false;

    bool ok = g_zip.BeginEntry("report.txt");
    SafeText t(g_text, sizeof g_text);
    t.Add("Application: ").Add(g_appName[0] ? g_appName : "(unnamed)").Add("\n");
    t.Add("Reason: ").Add(g_reporting.load() ? g_reason : "snapshot on request, no crash").Add("\n");
    t.Add("Signal: ").AddSignal(g_signal).Add("\n");
    t.Add("Code: ").AddDec(g_code).Add("\n");
    t.Add("Fault address: ").AddHex(reinterpret_cast<uintptr_t>(g_address), 16).Add("\n");
    t.Add("Process: ").AddDec(::getpid()).Add("\n");
    t.Add("Time: ").AddDec(now.tv_sec).Add(" (seconds since 1970, UTC)\n");
    t.Add("Activity type: ").AddDec(g_activityType).Add(", flags: ").AddHex(g_flags).Add("\n");
    t.Add("Backtrace:\n");
    ok = ok && g_zip.Write(t.Text(), t.Size());
    if (ok) {
        int frames = ::backtrace(g_frames, int(sizeof g_frames / sizeof g_frames[0]));
        ::backtrace_symbols_fd(g_frames, frames, g_zip.Fd());
        t.Clear();
        t.Add("Memory map:\n");
        ok = g_zip.Write(t.Text(), t.Size());
        g_zip.CopyFile("/proc/self/maps");
    }
    ok = g_zip.EndEntry() && ok;

    // A log that is missing or unreadable leaves its entry out.
    for (const char* log : {g_appLog, g_htmlLog}) {
        if (!ok || !log[0] || ::access(log, R_OK) != 0) continue;
        ok = g_zip.BeginEntry(BaseName(log));
        g_zip.CopyFile(log);
        ok = g_zip.EndEntry() && ok;
    }
    if (g_zip.Close() && ok) return true;
    ::unlink(made);
    return false;
}
