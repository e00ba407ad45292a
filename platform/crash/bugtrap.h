// The crash reporter the game sets up at start-up: fatal signals and
// std::terminate call the pre-error handler, which saves the report archive
// (a zip with a text report and the log tails), then the program ends.
#pragma once

#include <cstddef>
#include <cstdint>

typedef bool (*BT_ErrHandler)(intptr_t param);

void BT_SetAppName(const char* name);
void BT_SetPreErrHandler(BT_ErrHandler handler, intptr_t param);
void BT_SetActivityType(int type);
void BT_SetFlags(unsigned flags);
// Installs the fatal-signal handlers, replacing any earlier ones.
void BT_InstallSehFilter();
// Suitable for std::set_terminate: reports, then ends the process.
void BT_CallCppFilter();
// Writes the report of the current crash as a zip archive at this path: a
// text report (application, signal, fault address, backtrace, memory map)
// and copies of the log files named by BT_SetLogFiles. Safe inside the
// pre-error handler, which runs in signal context. The archive takes the
// path only once finished (BT_SaveSnapshotAside); false leaves the path as
// it was.
bool BT_SaveSnapshot(const char* archivePath);
// The same archive as a new temporary beside the path (the path, ".tmp" and
// six letters; the name goes to `made`, of `capacity` bytes), for a caller
// that makes room before it takes the path. True only for a finished
// archive; anything less is removed.
bool BT_SaveSnapshotAside(const char* archivePath, char* made, size_t capacity);
// The logs copied into every report; null or empty leaves one out.
void BT_SetLogFiles(const char* appLog, const char* htmlLog);
