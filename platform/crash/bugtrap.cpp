#include "platform/crash/bugtrap.h"

#include "platform/crash/CrashReporter.h"

void BT_SetAppName(const char* name) { CrashReporter::SetAppName(name); }
void BT_SetPreErrHandler(BT_ErrHandler handler, intptr_t param) { CrashReporter::SetPreErrHandler(handler, param); }
// Activity type and flags choose the original reporter's dialog and
// delivery; here they are only written into the report.
void BT_SetActivityType(int type) { CrashReporter::SetActivityType(type); }
void BT_SetFlags(unsigned flags) { CrashReporter::SetFlags(flags); }
void BT_InstallSehFilter() { CrashReporter::InstallSignalHandlers(); }
void BT_CallCppFilter() { CrashReporter::ReportTerminate(); }
bool BT_SaveSnapshot(const char* archivePath) { return CrashReporter::SaveSnapshot(archivePath); }
bool BT_SaveSnapshotAside(const char* archivePath, char* made, size_t capacity) {
    return CrashReporter::SaveSnapshotAside(archivePath, made, capacity);
}
void BT_SetLogFiles(const char* appLog, const char* htmlLog) { CrashReporter::SetLogFiles(appLog, htmlLog); }
