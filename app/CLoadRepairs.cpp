#include "app/CLoadRepairs.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

namespace {

// Lines per file: a file damaged all over would otherwise spend seconds on
// thousands of log rows (each Log.html row rewrites its footer).
constexpr int kMaxLinesPerLoad = 50;

void Warn(const std::string& line) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("-WARNING: %s", line.c_str());
    hge->Release();
    GetHtmlLog()->Warning(line);
}

}  // namespace

CLoadRepairs* CLoadRepairs::current = nullptr;

CLoadRepairs::CLoadRepairs(const std::string& file_) : file(file_), outer(current) { current = this; }

CLoadRepairs::~CLoadRepairs() {
    current = outer;
    // The part is the whole's: its reports count there too, and its lines
    // were the file's.
    if (outer) {
        outer->count += count;
        return;
    }
    if (count > listed)
        Warn(file + ": " + std::to_string(count - listed) + " more values left out or changed, not listed");
}

void CLoadRepairs::Report(const std::string& text) {
    if (!current) {
        Warn(text);
        return;
    }
    ++current->count;
    CLoadRepairs* whole = current;
    while (whole->outer) whole = whole->outer;
    if (whole->listed >= kMaxLinesPerLoad) return;
    ++whole->listed;
    Warn(current->file + ": " + text);
}

}  // namespace OrbinFramework
