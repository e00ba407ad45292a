// State and work behind the BT_* calls: fatal signals and std::terminate
// run the pre-error handler once, which saves the report archive, and then
// the process ends. Everything reached from a signal uses fixed storage and
// system calls only.
#pragma once

#include "platform/crash/bugtrap.h"

#include <csignal>
#include <cstdint>

class CrashReporter {
public:
    static void SetAppName(const char* name);
    static void SetPreErrHandler(BT_ErrHandler handler, intptr_t param);
    static void SetActivityType(int type);
    static void SetFlags(unsigned flags);
    static void SetLogFiles(const char* appLog, const char* htmlLog);

    // sigaction for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an
    // alternate stack, replacing earlier handlers.
    static void InstallSignalHandlers();
    // Terminate handler: reports the uncaught exception, then aborts.
    [[noreturn]] static void ReportTerminate();
    static bool SaveSnapshot(const char* archivePath);
    static bool SaveSnapshotAside(const char* archivePath, char* made, size_t capacity);

private:
    static void OnSignal(int signal, siginfo_t* info, void* ucontext);
    // Runs the pre-error handler unless a report is already under way.
    static void Report();
};
