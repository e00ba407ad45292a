// The crash dump of the program's own first-chance handler: a text file
// with the signal, the registers of the faulting context, a backtrace and
// the memory map. Safe to call from a signal handler.
#pragma once

#include <csignal>

class MiniDumpWriter {
public:
    // Writes the dump at `path` (separators '\\' are mapped) by the crash
    // reports' rule: only into a regular file of its own, never waiting,
    // anything else there renamed aside, never a file of the installation.
    // `info` and `ucontext` are the handler's arguments; either may be null.
    // False with errno set when the file cannot be written.
    static bool Write(const char* path, int signal, const siginfo_t* info, const void* ucontext);
};
