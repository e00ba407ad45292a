#include "app/CrashHandling.h"

#include "platform/crash/DumpLock.h"
#include "platform/crash/MiniDumpWriter.h"
#include "platform/crash/SafeText.h"
#include "platform/crash/ZipWriter.h"
#include "platform/crash/bugtrap.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StorageFiles.h"

#include <cerrno>
#include <cstdio>
#include <exception>

#include <sys/stat.h>
#include <unistd.h>

namespace OrbinFramework {

DumpLock* s_dumpLock = nullptr;

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const int kArchiveCount = 6;
const size_t kPathCapacity = 4096;

bool s_crashReporterInstalled = false;
std::string s_crashDumpBase;
std::string s_crashArchive0;

// Native archive paths, made before any crash so the handler needs no heap.
char s_archivePaths[kArchiveCount][kPathCapacity];
char s_outputLine[256];
// The report being written beside the newest slot: its name, ".tmp" and six
// letters.
char s_newReport[kPathCapacity + 16];

void WriteText(int fd, const char* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    SafeText::WriteAll(fd, text, n);
}

// A slot holding no finished report (an empty or cut file, as crashes on a
// full disk once left) holds no slot: it is emptied, and the older reports
// right above it move down one, so it pushes no report out of the last
// slot. A gap further up stays where it is.
void CloseUpUnfinishedReports()
{
    for (int n = 0; n < kArchiveCount; ++n) {
        if (!StorageFiles::ClearUnfinishedReport(s_archivePaths[n], &ZipWriter::IsFinished))
            continue;
        for (int m = n + 1; m < kArchiveCount; ++m)
            if (!StorageFiles::MoveReportToEmptySlot(s_archivePaths[m], s_archivePaths[m - 1]))
                break;
        // The report moved into this slot is looked at too.
        --n;
    }
}

}  // namespace

void InstallTopLevelExceptionFilter()
{
    struct sigaction sa = {};
    sa.sa_sigaction = &TopLevelExceptionFilter;
    sa.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int s : kFatalSignals)
        ::sigaction(s, &sa, nullptr);
}

void TopLevelExceptionFilter(int signal, siginfo_t* info, void* ucontext)
{
    WriteCrashDump(signal, info, ucontext);
    // No message box here: a box needs the heap and the display, and a
    // handler interrupting either could hang instead of ending.
    WriteText(STDERR_FILENO, "Exception write in file: Exception\n");
    // SA_RESETHAND put the default action back: raising again ends the
    // process with the signal's usual status.
    ::raise(signal);
}

int WriteCrashDump(int signal, const siginfo_t* info, const void* ucontext)
{
    const bool written = WriteMiniDump(signal, info, ucontext, s_dumpLock);
    const int error = errno;
    SafeText t(s_outputLine, sizeof s_outputLine);
    if (written)
        t.Add("Successfully wrote crash dump\n");
    else
        t.Add("Failed to write crash dump (GetLastError() == ").AddDec(error).Add("\n");
    SafeText::WriteAll(STDOUT_FILENO, t.Text(), t.Size());
    return 1;
}

bool WriteMiniDump(int signal, const siginfo_t* info, const void* ucontext, DumpLock* lock)
{
    // A crash inside the writer on the same thread finds the lock taken and
    // gives up instead of hanging.
    if (lock && !lock->Lock())
        return false;
    const bool ok = MiniDumpWriter::Write("!mdmp.mdmp", signal, info, ucontext);
    const int error = errno;
    if (lock)
        lock->Unlock();
    errno = error;
    return ok;
}

void SetCrashArchiveFolder(const std::string& folder)
{
    std::string base = folder;
    // An empty folder means the current one, not the file system root.
    if (!base.empty() && base.back() != '\\' && base.back() != '/')
        base += '/';
    base += "memory.dmp";
    s_crashDumpBase = base;
    s_crashArchive0 = base + "0" + ".zip";
    for (int n = 0; n < kArchiveCount; ++n) {
        const std::string path = PathResolver::ResolveForWrite(base + std::to_string(n) + ".zip");
        SafeText::CopyPath(s_archivePaths[n], kPathCapacity, path.c_str());
    }
}

const std::string& GetCrashDumpBase()
{
    return s_crashDumpBase;
}

void InstallCrashReporter(const std::string& folder, const std::string& appName)
{
    if (s_crashReporterInstalled)
        return;
    s_crashReporterInstalled = true;
    SetCrashArchiveFolder(folder);

    BT_SetAppName(appName.c_str());
    BT_SetPreErrHandler(&RotateCrashArchives, 0);
    BT_SetActivityType(2);
    BT_SetFlags(0x21);
    BT_InstallSehFilter();
    std::set_terminate(&BT_CallCppFilter);
}

void SetCrashReportLogs(const std::string& appLog, const std::string& htmlLog)
{
    BT_SetLogFiles(appLog.c_str(), htmlLog.c_str());
}

bool RotateCrashArchives(intptr_t)
{
    if (!s_archivePaths[0][0])
        return false;
    // Written beside the slots first: only a finished report makes room, so
    // a crash on a full disk costs no earlier report.
    if (!BT_SaveSnapshotAside(s_archivePaths[0], s_newReport, sizeof s_newReport))
        return false;
    CloseUpUnfinishedReports();
    // Through the storage folder's rule: an odd thing in a slot is set aside,
    // never followed or deleted.
    for (int n = kArchiveCount - 2; n >= 0; --n)
        StorageFiles::RotateReport(s_archivePaths[n], s_archivePaths[n + 1]);
    if (StorageFiles::RotateReport(s_newReport, s_archivePaths[0]))
        return true;
    ::unlink(s_newReport);
    return false;
}

bool FileExists(const char* path)
{
    struct stat st;
    return path && ::stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace OrbinFramework
