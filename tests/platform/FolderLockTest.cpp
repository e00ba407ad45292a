// One copy of the game per storage folder: the lock is refused while held,
// by this process or another, and free again once the holder lets go or
// dies, however it dies.
#include "TempFolder.h"

#include "platform/os/FolderLock.h"
#include "support/HostileFiles.h"
#include "support/LockHolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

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

// Something else in the lock file's place is not followed or waited on: it
// is replaced by the lock file (it holds nothing of the player's). A link
// is never followed, so no file elsewhere is created or locked.
TEST(FolderLock, ALockFileOfAnotherKindIsReplaced) {
    for (const HostileFile& kind : HostileFiles()) {
        const std::string said = kind.said;
        if (said.find("not a regular file") == std::string::npos || said.find("folder") != std::string::npos)
            continue;
        SCOPED_TRACE(kind.what);
        TempFolder dir;
        ASSERT_TRUE(kind.make(dir.File(FolderLock::FileName)));
        FolderLock lock;
        EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Taken);
        struct stat st;
        ASSERT_EQ(::lstat(dir.File(FolderLock::FileName).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        FolderLock second;
        EXPECT_EQ(second.Take(Folder(dir)), FolderLock::HeldElsewhere);
    }
    TempFolder dir;
    ASSERT_EQ(::symlink(dir.File("elsewhere").c_str(), dir.File(FolderLock::FileName).c_str()), 0);
    FolderLock lock;
    EXPECT_EQ(lock.Take(Folder(dir)), FolderLock::Taken);
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
}

}  // namespace
