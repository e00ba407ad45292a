// Processes forked from the game: none keeps the storage folder locked, and
// a box process (as SDL's X11 message box forks one) ends with the game,
// whether the game is killed outright or asked to close. Real forks; pipes
// order the steps, and a pipe's end tells that a process is gone.
#include "TempFolder.h"

#include "platform/os/FolderLock.h"
#include "platform/os/ForkGuard.h"
#include "support/LockHolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string LockedFolder(const TempFolder& dir) { return dir.Path() + "/"; }

char ReadByte(int fd) {
    char byte = 0;
    return ::read(fd, &byte, 1) == 1 ? byte : 0;
}

// True once every writer of the pipe is gone. The wait is only a guard
// against a test that would otherwise hang: a process that is to end does
// so at once.
bool WritersGone(int fd) {
    pollfd p = {fd, POLLIN, 0};
    while (::poll(&p, 1, 20000) == 1) {
        char byte;
        if (::read(fd, &byte, 1) == 0) return true;
    }
    return false;
}

// A box process: tells that it runs (its fork handlers have run by then)
// by its pid and waits to be ended, holding the write end of `alive`.
void BeBox(int ready) {
    const pid_t self = ::getpid();
    (void)!::write(ready, &self, sizeof self);
    for (;;) ::pause();
}

pid_t BoxPid(int ready) {
    pid_t pid = -1;
    return ::read(ready, &pid, sizeof pid) == static_cast<ssize_t>(sizeof pid) ? pid : -1;
}

// True once the box is gone; a box still there is killed, so that a failed
// test leaves no process behind.
bool BoxEnded(int alive, pid_t box) {
    const bool gone = WritersGone(alive);
    if (!gone) ::kill(box, SIGKILL);
    return gone;
}

TEST(ForkGuard, AForkedChildKeepsNeitherTheLockNorTheGamesFiles) {
    const struct {
        const char* what;
        bool box;
        char filesKept;  // what the child says of a file the game has open
    } cases[] = {
        {"a child forked while no box shows", false, 'k'},
        {"a box child", true, 'c'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.Write("other.txt", "x");
        FolderLock lock;
        ASSERT_EQ(lock.Take(LockedFolder(dir)), FolderLock::Taken);
        const int file = ::open(dir.File("other.txt").c_str(), O_RDONLY | O_CLOEXEC);
        int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        if (c.box) ForkGuard::BeginBoxChildren();
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(hold[1]);
            const char kept = ::fcntl(file, F_GETFD) >= 0 ? 'k' : 'c';
            (void)!::write(ready[1], &kept, 1);
            char byte;
            (void)!::read(hold[0], &byte, 1);
            ::_exit(0);
        }
        if (c.box) ForkGuard::EndBoxChildren();
        EXPECT_EQ(ReadByte(ready[0]), c.filesKept);
        // The game ends; the child lives on, and another copy takes the folder.
        lock.Release();
        {
            LockHolder next(LockedFolder(dir));
            EXPECT_TRUE(next.Taken()) << "the forked child still holds the folder";
        }
        ::close(hold[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        for (int fd : {ready[0], ready[1], hold[0], file}) ::close(fd);
    }
}

// The game takes the lock, shows a box (forks a box process) and is killed
// with SIGKILL: the folder is free at once and the box process ends.
TEST(ForkGuard, ABoxEndsAndTheFolderIsFreeWhenTheGameIsKilledOutright) {
    TempFolder dir;
    int ready[2], alive[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(alive), 0);
    const pid_t game = ::fork();
    if (game == 0) {
        ::close(alive[0]);
        FolderLock lock;
        if (lock.Take(LockedFolder(dir)) != FolderLock::Taken) ::_exit(1);
        ForkGuard::BeginBoxChildren();
        if (::fork() == 0) BeBox(ready[1]);
        ::close(alive[1]);
        for (;;) ::pause();
    }
    ::close(alive[1]);
    const pid_t box = BoxPid(ready[0]);
    ASSERT_GT(box, 0);
    FolderLock probe;
    EXPECT_EQ(probe.Take(LockedFolder(dir)), FolderLock::HeldElsewhere);
    ::kill(game, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    EXPECT_EQ(probe.Take(LockedFolder(dir)), FolderLock::Taken) << "the box process holds the folder";
    probe.Release();
    EXPECT_TRUE(BoxEnded(alive[0], box)) << "the box outlived the game";
    for (int fd : {ready[0], ready[1], alive[0]}) ::close(fd);
}

// A TERM while the box is up ends the box first; then the signal takes its
// course: the game's own handler (a close request: the game goes on and
// leaves by itself) or the default (the game ends).
TEST(ForkGuard, ABoxEndsWhenTheGameIsAskedToEnd) {
    const struct {
        const char* what;
        bool handled;
    } cases[] = {
        {"the game handles TERM as a close request", true},
        {"TERM ends the game", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int ready[2], alive[2], told[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(alive), 0);
        ASSERT_EQ(::pipe(told), 0);
        const pid_t game = ::fork();
        if (game == 0) {
            ::close(alive[0]);
            static volatile sig_atomic_t closeAsked = 0;
            if (c.handled) {
                struct sigaction sa = {};
                sa.sa_handler = [](int) { closeAsked = 1; };
                ::sigaction(SIGTERM, &sa, nullptr);
            } else {
                ::signal(SIGTERM, SIG_DFL);
            }
            ForkGuard::BeginBoxChildren();
            const pid_t box = ::fork();
            if (box == 0) BeBox(ready[1]);
            ::close(alive[1]);
            // As SDL waits for its box.
            while (::waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
            }
            ForkGuard::EndBoxChildren();
            (void)!::write(told[1], closeAsked ? "t" : "-", 1);
            ::_exit(0);
        }
        ::close(alive[1]);
        ::close(told[1]);
        const pid_t box = BoxPid(ready[0]);
        ASSERT_GT(box, 0);
        ::kill(game, SIGTERM);
        EXPECT_TRUE(BoxEnded(alive[0], box)) << "the box outlived the request";
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        if (c.handled) {
            EXPECT_EQ(ReadByte(told[0]), 't');
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        }
        for (int fd : {ready[0], ready[1], alive[0], told[0]}) ::close(fd);
    }
}

}  // namespace
