// What one load of a player file (the profile store or a saved island) left
// out or changed from what the file holds. The loader keeps one on its stack
// while it reads; the number readers (PlayerFileNumbers.h) and the loaders'
// own checks report to the innermost one alive. A load with any report must
// not be written over before the file as read is kept (KeepCopyAside), and
// the player is told. Files are read on the game's thread only.
#pragma once

#include <string>

namespace OrbinFramework {

class CLoadRepairs {
public:
    // file names the file (or the part of it) in every line reported. One
    // made while another is alive reads a part of that one's file: its
    // reports are counted there too when it goes.
    explicit CLoadRepairs(const std::string& file);
    ~CLoadRepairs();
    CLoadRepairs(const CLoadRepairs&) = delete;
    CLoadRepairs& operator=(const CLoadRepairs&) = delete;

    // One warning line ("<file>: <text>") in app.log and Log.html, counted by
    // the load alive; with none alive (a file the game itself made, such as a
    // new game's map) only the line. A file (the outermost load alive) lists
    // its first 50 reports, its parts' included, and then one line with the
    // count of the rest.
    static void Report(const std::string& text);
    static CLoadRepairs* Current() { return current; }

    int Count() const { return count; }
    const std::string& File() const { return file; }

private:
    static CLoadRepairs* current;
    std::string file;
    int count = 0;
    // Reports of the whole file given a line of their own (kept by the
    // outermost load only).
    int listed = 0;
    CLoadRepairs* outer;
};

}  // namespace OrbinFramework
