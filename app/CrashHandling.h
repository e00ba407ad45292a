// Crash recording: the program's own first handler, which writes a dump of
// the crashing thread to "!mdmp.mdmp" in the current folder, and the crash
// reporter set up by the application object, which keeps the last six
// report archives "memory.dmp0.zip" (newest) .. "memory.dmp5.zip".
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

class DumpLock;

namespace OrbinFramework {

// The one process-wide lock; created first by the entry function and deleted
// last. Held only around the dump writer.
extern DumpLock* s_dumpLock;

// Installs TopLevelExceptionFilter for the fatal signals.
void InstallTopLevelExceptionFilter();
// Writes the dump, tells the user, then lets the process end.
void TopLevelExceptionFilter(int signal, siginfo_t* info, void* ucontext);
// Always 1; prints whether the dump was written.
int WriteCrashDump(int signal, const siginfo_t* info, const void* ucontext);
bool WriteMiniDump(int signal, const siginfo_t* info, const void* ucontext, DumpLock* lock);

// Points the reports at the folder and installs the handlers, once per
// process: a later call changes nothing, so the archives never move.
void InstallCrashReporter(const std::string& folder, const std::string& appName);
// The two logs every report copies (at most the last 16 MiB of each), so a
// report shows what led to the crash.
void SetCrashReportLogs(const std::string& appLog, const std::string& htmlLog);
// The archive names for a crash folder; part of InstallCrashReporter, kept
// apart so the rotation can be exercised without arming the reporter.
void SetCrashArchiveFolder(const std::string& folder);
// The folder followed by "memory.dmp".
const std::string& GetCrashDumpBase();
// The reporter's pre-error handler: archives 0..4 move up to 1..5 (the old 5
// is dropped) and the report of this crash becomes archive 0, once it is
// finished: a report the disk had no room for leaves the archives as they
// were, and an empty or cut file in a slot counts as no archive. Runs inside
// a signal handler: no heap, only system calls.
bool RotateCrashArchives(intptr_t param);

// A file, not a folder, exists at this native path. Signal-safe.
bool FileExists(const char* path);

}  // namespace OrbinFramework
