// The one way the game writes a file in its storage folder. Every writer
// (the store and the saves, the settings copy, both logs, the write test,
// the crash reports, the copies kept aside, the editor's unsaved work) goes
// through these calls, so one rule holds for all of them and for any file
// added later:
// - a scratch or temporary file is always made new, under a name nothing
//   else holds (the name, ".tmp" and six letters or digits), never through
//   an existing name or a link, and never waits;
// - a file replaced as a whole (the store, a save, the settings copy) gets a
//   new file beside it renamed over it, keeping its mode; a link is followed
//   so the linked file is replaced in its own folder; a link that ends in no
//   regular file or does not end is never written through;
// - a log or a crash report is written only when it is a regular file of its
//   own (one name, no link to it); anything else there is renamed aside;
// - a crash report is written as a new temporary beside its slot and takes
//   the slot only once finished; a slot holding no finished report (empty,
//   or cut off by a full disk) is emptied, a cut one renamed aside;
// - a copy kept aside is never readable by more users than the file it
//   copies;
// - a file of the installation is never written, whatever name leads to it;
//   the islands the map editor saves are written by the map editor alone;
//   no link leads a write into the program's folder, to any name;
// - a second name (a hard link) of a file of the installation at a log, a
//   crash report or the settings copy is renamed aside like any odd file;
//   the installation's own name stays.
// Replace, CreateNew and KeepCopy take native paths (the caller resolves);
// OpenLog and SetAsideIfOdd resolve game paths as PathResolver does.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class StorageFiles {
public:
    // Suffix of every temporary: the name it stands for, this, six letters.
    static const char* const kTemporarySuffix;
    static const size_t kTemporaryLetters = 6;

    // What a replace found; `error` is an errno value (0: written).
    struct Outcome {
        int error = 0;
        // A link was followed to the file replaced.
        bool throughLink = false;
        // Refused (EPERM): the name leads to a file of the installation.
        bool installationFile = false;
        // The file replaced (the link's end), and the reason of a failure.
        std::string target;
        std::string why;
    };
    // Fills the temporary; false aborts the replacement.
    using Filler = std::function<bool(FILE*)>;
    // Who writes: the map editor is the one writer of its own islands.
    enum class Writer { kGame, kMapEditor };

    // Replaces the file at `path` as a whole (see above). False with the
    // outcome's error and reason when anything fails; the old file is then
    // untouched and no temporary is left. ELOOP for a chain of links that does
    // not end, EISDIR for one that ends in something other than a regular
    // file, EPERM for a file of the installation (an island of the map
    // editor's but for the map editor, which then keeps the new file as one)
    // or a link into the program's folder.
    static bool Replace(const std::string& path, const Filler& fill, Outcome* outcome,
                        Writer writer = Writer::kGame);

    // A new file named `name` + ".tmp" + six letters, made with O_EXCL and
    // O_NOFOLLOW (so never through an existing name or a link), without
    // waiting, at `mode` (less the umask). Its descriptor, or -1 with errno;
    // `made` gets the name.
    static int CreateNew(const std::string& name, mode_t mode, std::string* made);

    // A log opened for writing ("w" empties it, "a" appends, both make a
    // missing one; "r+" rewrites an existing one in place). Null (errno set)
    // unless the path names a regular file of its own: a link, even to a
    // regular file, a file with a second name, a FIFO or a folder is never
    // opened.
    static FILE* OpenLog(const std::string& path, const char* mode);
    // The same for a crash report or dump, emptied; fit for a signal handler
    // (system calls only, never waiting). Anything else at the name (a link
    // of any kind, a second name, a FIFO, a folder, a device) is never
    // opened: it is renamed aside (".bad", ".bad.1", ...) and a new file
    // made, also for a second name of a file of the installation. A
    // descriptor, or -1 with errno (EPERM: the installation's own file,
    // left alone).
    static int OpenReport(const char* path);
    // Moves the crash report at `from` to `to` (the next older slot), for a
    // signal handler (system calls only, no heap). A regular report of its
    // own at `to` is replaced; anything else at either name (a link of any
    // kind, a second name, a FIFO, a folder) is renamed aside (".bad",
    // ".bad.1", ...), never followed or deleted, a second name of a file of
    // the installation too. The installation's own file is left alone.
    // False when nothing could be moved to `to`.
    static bool RotateReport(const char* from, const char* to);
    // A new crash report file beside `name`: the name, ".tmp" and six
    // letters, made as CreateNew makes its files (never through an existing
    // name or a link, never waiting), for a signal handler: no heap, the name
    // made goes to `made` (of `capacity` bytes). A descriptor, or -1 with
    // errno.
    static int CreateNewReport(const char* name, char* made, size_t capacity);
    // Empties a report slot that holds a regular file of its own which is no
    // finished report, for a signal handler: an empty file is removed (it
    // holds nothing), any other that `finished` refuses (given its
    // descriptor, opened for reading) is renamed aside (".bad", ".bad.1",
    // ...), never deleted. Anything else there is left to RotateReport. True
    // when the slot was emptied.
    static bool ClearUnfinishedReport(const char* path, bool (*finished)(int fd));
    // Moves the crash report at `from` into the empty slot `to`, for a signal
    // handler. Only a regular file of its own is moved, and never over
    // anything at `to`. False when nothing was moved.
    static bool MoveReportToEmptySlot(const char* from, const char* to);

    // What a file of the storage folder read at the start must be.
    enum class Kind {
        kLog,       // a regular file of its own, no link
        kSettings,  // the settings copy: a link is followed to a regular file
                    // that is not the installation's, outside the program's
                    // folder
    };
    // Renames the file aside (".bad", ".bad.1", ...) when it is not what its
    // kind allows (a log also when this user may not write it) or holds more
    // than `limit` bytes; one line for the logs, ""
    // when nothing was wrong. A settings link that leads nowhere or round in a
    // loop is the player's: it stays (a loop gets a line).
    static std::string SetAsideIfOdd(const std::string& path, Kind kind, size_t limit);

    // A copy of `from` (a link followed) made new at `to`, never replacing
    // anything there (EEXIST): a second name for its data where the file
    // system allows, else a copy of its bytes with the original's mode or
    // stricter. 0 or an errno value.
    static int KeepCopy(const std::string& from, const std::string& to);

    // Which file a name leads to, as the file system tells files apart.
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator<(const FileIdentity& o) const
        {
            return device != o.device ? device < o.device : inode < o.inode;
        }
        bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
    };
    // These files (as they are now) are never written, replaced, renamed
    // over or emptied by these calls, through any name: the installation's
    // own files, as its list names them when the start checks it. Replaces
    // the earlier set; an empty one ends the protection (a file removed later
    // may give its identity to a new one). Looked up without allocating, so
    // the crash report's path may ask too.
    static void SetProtectedIdentities(std::vector<FileIdentity> identities);
    // The same for the files at these game paths (those that exist).
    static void SetProtected(const std::vector<std::string>& paths);
    // The islands the map editor saves (unhashed on the list): protected the
    // same way from every writer but the map editor. Replaces the earlier set.
    static void SetEditorIslandIdentities(std::vector<FileIdentity> identities);
    // The program's folder (its identity, as it is now; "" for none): no
    // name or link leads a write of the game's into it or below it, to a
    // file there or to a name not there yet; only the map editor writes
    // there (its islands), and a name of that folder itself stays there
    // (the early dump, the storage folder when that folder stands in).
    static void SetProgramFolder(const std::string& folder);
    // The game path leads to a file the game never writes (either set), or
    // into the program's folder from elsewhere.
    static bool IsProtected(const std::string& path);
};
