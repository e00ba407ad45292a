// One copy of the game per storage folder: the lock is refused while held,
// by this process or another, and free again once the holder lets go or
// dies, however it dies.
#include "TempFolder.h"

#include "platform/os/FolderLock.h"
#include "support/ChildOutput.h"
#include "support/HostileFiles.h"
#include "support/LockHolder.h"
#include "support/ObeyFileModes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Folder(const TempFolder& dir) { return dir.Path() + "/"; }

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder dir;
    FolderLock first, second;
    EXPECT_EQ(first.Take(Folder(dir)), FolderLock::Taken);
    EXPECT_TRUE(first.Held());
    EXPECT_EQ(second.Take(Folder(dir)), FolderLock::HeldElsewhere);
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.LastResult(), FolderLock::HeldElsewhere);
    // Another folder is another lock.
    TempFolder other;
    EXPECT_EQ(second.Take(Folder(other)), FolderLock::Taken);
    first.Release();
    EXPECT_EQ(second.Take(Folder(dir)), FolderLock::Taken) << "taking a folder lets go of the one held";
    EXPECT_EQ(first.Take(Folder(other)), FolderLock::Taken);
    EXPECT_EQ(dir.Read(FolderLock::FileName), "") << "the lock file holds nothing";
}

// A child takes the lock and waits; the parent is refused, kills the child
// with SIGKILL (no exit code of its own runs) and then takes it. The pipes
// order the steps: no sleeps.
TEST(FolderLock, AHolderKilledOutrightLeavesTheFolderFree) {
    TempFolder dir;
    LockHolder child(Folder(dir));
    EXPECT_TRUE(child.Taken());
    FolderLock lock;
    EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::HeldElsewhere);
    EXPECT_TRUE(WIFSIGNALED(child.KillOutright()));
    EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Taken);
}

bool MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof(address.sun_path)) return false;
    std::strcpy(address.sun_path, path.c_str());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

bool MakeFolderWithAFile(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0 && std::ofstream(path + "/note.txt") << "kept";
}

bool MakeLinkToNothing(const std::string& path) {
    return ::symlink((path + ".elsewhere").c_str(), path.c_str()) == 0;
}

bool MakeReadOnlyFile(const std::string& path) {
    return std::ofstream(path).good() && ::chmod(path.c_str(), 0444) == 0;
}

mode_t Kind(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Something else in the lock file's place is not followed or waited on: it
// is renamed aside, kept as it was (it may be someone's), and a lock file
// made in its place, which a second holder is refused. A link is never
// followed, so no file elsewhere is created or locked. A lock file that may
// only be read locks all the same.
TEST(FolderLock, ALockFileOfAnotherKindIsKeptAsideAndReplaced) {
    struct Case {
        const char* what;
        bool (*make)(const std::string& path);
        mode_t keptAs;  // 0: nothing set aside
    };
    const Case cases[] = {
        {"a folder", MakeFolderWithAFile, S_IFDIR},
        {"a socket", MakeSocket, S_IFSOCK},
        {"a FIFO", MakeFifo, S_IFIFO},
        {"a link to /dev/zero", MakeLinkToDevZero, S_IFLNK},
        {"a link to nothing", MakeLinkToNothing, S_IFLNK},
        {"a read-only lock file", MakeReadOnlyFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir.File(FolderLock::FileName);
        ASSERT_TRUE(c.make(path));
        FolderLock lock;
        EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Taken) << lock.Why();
        EXPECT_EQ(Kind(path), S_IFREG);
        EXPECT_EQ(dir.Read(FolderLock::FileName), "");
        EXPECT_EQ(Kind(path + ".bad"), c.keptAs);
        EXPECT_EQ(lock.KeptAside(), c.keptAs ? path + ".bad" : "");
        FolderLock second;
        EXPECT_EQ(second.Take(Folder(dir)), FolderLock::HeldElsewhere);
        EXPECT_FALSE(std::filesystem::exists(path + ".elsewhere"));
    }
    TempFolder dir;
    ASSERT_TRUE(MakeFolderWithAFile(dir.File(FolderLock::FileName)));
    FolderLock lock;
    ASSERT_EQ(lock.Take(Folder(dir)), FolderLock::Taken);
    EXPECT_EQ(dir.Read("app.lock.bad/note.txt"), "kept") << "a folder is kept whole";
    // An earlier copy set aside is never replaced.
    lock.Release();
    ASSERT_EQ(::unlink(dir.File(FolderLock::FileName).c_str()), 0);
    ASSERT_TRUE(MakeFifo(dir.File(FolderLock::FileName)));
    EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Taken);
    EXPECT_EQ(lock.KeptAside(), dir.File("app.lock.bad.1"));
    EXPECT_EQ(Kind(dir.File("app.lock.bad")), S_IFDIR);
    EXPECT_EQ(Kind(dir.File("app.lock.bad.1")), S_IFIFO);
}

// What a copy started by a user who is not root finds (a forked child that
// obeys file modes even when the tests run as root): its lock's answer, what
// it set aside and why, and a second holder's answer.
std::string TakeObeyingFileModes(const std::string& folder) {
    const ChildOutput end = RunInChildReading([&folder](int out) {
        std::string seen = "cannot obey file modes";
        if (ObeyFileModes()) {
            FolderLock lock, second;
            const FolderLock::Result result = lock.Take(folder);
            seen = std::to_string(result) + " " + lock.KeptAside() + " " + lock.KeptAsideWhy() + " / " +
                   std::to_string(second.Take(folder));
        }
        (void)!::write(out, seen.data(), seen.size());
    });
    return end.status == -1 ? "no pipe" : end.output;
}

// A lock file the player may not open at all (another user's at 0600, or
// made unreadable) once left the folder unlocked, so two copies ran on it.
// The folder is the player's: the file is kept aside and a new lock file
// made, which a second copy is refused; unless a copy of that other user
// holds it, when this one is refused as by any running copy. With no copy
// holding the folder's own lock, the system's list of locks alone tells:
// it may name the file by stat's device or by the file system's (btrfs
// names every subvolume's files by the file system's own), and names other
// files on devices of the same major or minor number. The list also tells
// in a folder the player may not list.
TEST(FolderLock, ALockFileThatCannotBeOpenedIsKeptAsideUnlessHeld) {
    const std::string taken = std::to_string(FolderLock::Taken);
    const std::string heldElsewhere = std::to_string(FolderLock::HeldElsewhere);
    // What the list of locks, read instead of the system's, names.
    enum class Listed { Nothing, FileDevice, FileSystemDevice, SameMajor, SameMinor, OtherInode };
    struct Case {
        const char* what;
        mode_t mode;
        bool anotherUsers;  // owned by another user: only root can make it
        bool held;          // a running copy holds it
        Listed listed;
        bool refused;
        mode_t folderMode = 0700;
    };
    const Case cases[] = {
        {"no one may open it", 0000, false, false, Listed::Nothing, false},
        {"only to be written", 0200, false, false, Listed::Nothing, false},
        {"another user's, private to that user", 0600, true, false, Listed::Nothing, false},
        {"held by a running copy, no one may open it", 0000, false, true, Listed::Nothing, true},
        {"held by a running copy, the list of locks naming another device", 0000, false, true, Listed::SameMajor,
         true},
        {"held by a running copy, in a folder the player may not list", 0000, false, true, Listed::Nothing, true,
         0300},
        {"the list of locks naming it by the file's device", 0000, false, false, Listed::FileDevice, true},
        {"the list of locks naming it by the file system's device", 0000, false, false, Listed::FileSystemDevice,
         true},
        {"the list of locks naming another device of the same major number", 0000, false, false,
         Listed::SameMajor, false},
        {"the list of locks naming another device of the same minor number", 0000, false, false,
         Listed::SameMinor, false},
        {"the list of locks naming another file of the file's device", 0000, false, false, Listed::OtherInode,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && ::geteuid() != 0) continue;
        TempFolder dir, listFolder;
        const std::string path = dir.File(FolderLock::FileName);
        std::unique_ptr<LockHolder> running;
        if (c.held) {
            running = std::make_unique<LockHolder>(Folder(dir));
            ASSERT_TRUE(running->Taken());
        } else {
            ASSERT_TRUE(std::ofstream(path).good());
        }
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        struct stat before;
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        // As on btrfs, the file system's device is not stat's: "00:28" where
        // stat says 0x2a.
        const unsigned int fileMajor = major(before.st_dev), fileMinor = minor(before.st_dev);
        const dev_t fileSystemDevice = makedev(fileMajor, fileMinor + 1);
        dev_t listedDevice = before.st_dev;
        ino_t listedInode = before.st_ino;
        switch (c.listed) {
        case Listed::Nothing:
        case Listed::FileDevice: break;
        case Listed::FileSystemDevice: listedDevice = fileSystemDevice; break;
        case Listed::SameMajor: listedDevice = makedev(fileMajor, fileMinor + 2); break;
        case Listed::SameMinor: listedDevice = makedev(fileMajor + 1, fileMinor); break;
        case Listed::OtherInode: listedInode = before.st_ino + 1; break;
        }
        if (c.listed != Listed::Nothing) {
            char line[128];
            std::snprintf(line, sizeof line, "1: FLOCK  ADVISORY  WRITE 1 %02x:%02x:%llu 0 EOF\n",
                          major(listedDevice), minor(listedDevice), static_cast<unsigned long long>(listedInode));
            listFolder.Write("locks", line);
        }
        ASSERT_EQ(::chmod(dir.Path().c_str(), c.folderMode), 0);

        if (c.listed != Listed::Nothing) {
            FolderLock::SetLockListForTests(listFolder.File("locks"));
            FolderLock::SetFileSystemDeviceForTests(fileSystemDevice);
        }
        const std::string seen = TakeObeyingFileModes(Folder(dir));
        FolderLock::SetLockListForTests("");
        FolderLock::SetFileSystemDeviceForTests(0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0700), 0);
        struct stat now;
        ASSERT_EQ(::lstat(path.c_str(), &now), 0);
        EXPECT_TRUE(S_ISREG(now.st_mode));
        if (c.refused) {
            EXPECT_EQ(seen, heldElsewhere + "   / " + heldElsewhere);
            EXPECT_EQ(now.st_ino, before.st_ino) << "the holder's lock file stays";
            EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        } else {
            EXPECT_EQ(seen, taken + " " + path + ".bad could not be opened (" + std::strerror(EACCES) + ") / " +
                                heldElsewhere);
            EXPECT_NE(now.st_ino, before.st_ino) << "a new lock file";
            struct stat kept;
            ASSERT_EQ(::lstat((path + ".bad").c_str(), &kept), 0);
            EXPECT_EQ(kept.st_ino, before.st_ino) << "the old one is kept as it was";
            EXPECT_EQ(kept.st_mode & 07777, c.mode);
        }
    }
}

// Where no lock can be had the answer says why, with the system's reason:
// the caller tells the player that a second copy would go unnoticed.
TEST(FolderLock, ALockThatCannotBeHadSaysWhy) {
    TempFolder dir;
    FolderLock lock;
    FolderLock::SetLockErrorForTests(ENOLCK);
    EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Unavailable);
    FolderLock::SetLockErrorForTests(0);
    EXPECT_FALSE(lock.Held());
    EXPECT_NE(lock.Why().find(dir.File(FolderLock::FileName) + " cannot be locked: " + std::strerror(ENOLCK)),
              std::string::npos)
        << lock.Why();

    EXPECT_EQ(lock.Take(dir.File("missing/")), FolderLock::Unavailable);
    EXPECT_NE(lock.Why().find(std::strerror(ENOENT)), std::string::npos) << lock.Why();

    EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Taken);
    EXPECT_EQ(lock.Why(), "");
}

// Copies started at the same moment (a pipe lets them all go at once): one
// of them holds the folder, and the file it holds is the one at app.lock,
// whatever stood there before. A copy that replaced the lock file of
// another that had just locked it would leave two copies running, each on
// its own file.
TEST(FolderLock, CopiesStartedTogetherNeverHoldTwoFiles) {
    struct Case {
        const char* what;
        bool (*make)(const std::string& path);  // null: nothing there yet
    };
    const Case cases[] = {
        {"nothing there yet", nullptr},
        {"a folder", MakeFolder},
        {"a FIFO", MakeFifo},
        {"a lock file", MakeReadOnlyFile},
    };
    const int kCopies = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        if (c.make) {
            ASSERT_TRUE(c.make(dir.File(FolderLock::FileName)));
        }
        StartGate gate;
        std::vector<std::unique_ptr<LockHolder>> copies;
        for (int i = 0; i < kCopies; ++i) copies.push_back(std::make_unique<LockHolder>(Folder(dir), &gate));
        gate.Open();
        int taken = 0;
        for (auto& copy : copies) taken += copy->Taken() ? 1 : 0;
        EXPECT_EQ(taken, 1);
        FolderLock late;
        EXPECT_EQ(late.Take(Folder(dir)), FolderLock::HeldElsewhere) << "the holder holds the file at the path";
        EXPECT_EQ(Kind(dir.File(FolderLock::FileName)), S_IFREG);
    }
}

}  // namespace
