// The crash dump of the program's own first-chance handler: a text file
// with the signal, the registers of the faulting context, a backtrace and
// the memory map. Safe to call from a signal handler.
#pragma once

#include <csignal>

class MiniDumpWriter {
public:
    // Creates or replaces the file at `path` (separators '\\' are mapped).
    // `info` and `ucontext` are the handler's arguments; either may be null.
    // False with errno set when the file cannot be written.
    static bool Write(const char* path, int signal, const siginfo_t* info, const void* ucontext);
};
