// SDL shows a message box from a child process of its own. A TERM or an INT
// that ended the game while a box was up (the start-up's "damaged game
// data" box, say) once left that child, and its box, on the screen.
#include "platform/os/MessageBox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum HarnessCode {
    BoxEnded = 0,
    NoBoxShown = 1,
    GameNotEndedBySignal = 2,
    BoxOutlivedTheGame = 3,
    HarnessFailed = 4,
};

// The first process listed in a /proc children file, 0 when none.
pid_t FirstChild(const std::string& file) {
    std::ifstream in(file);
    long pid = 0;
    return in >> pid ? static_cast<pid_t>(pid) : 0;
}

// Whether the process ends within a generous bound. A pidfd becomes
// readable when the process ends, so no time is spent once it has.
bool BoxEndsSoon(pid_t box) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, box, 0));
    if (fd < 0) return ::kill(box, 0) != 0;
    pollfd p{fd, POLLIN, 0};
    const bool ended = ::poll(&p, 1, 20000) == 1;
    ::close(fd);
    if (ended) ::waitpid(box, nullptr, 0);
    return ended;
}

// Runs in a child of the test, which adopts what the game leaves behind
// (a subreaper), so a box that outlives the game is found and ended here.
// Pipes and waitpid order the steps: the game's stderr line comes just
// before its box; the box's process is then looked for until it exists.
[[noreturn]] void RunHarness(int signal) {
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) ::_exit(HarnessFailed);
    int err[2];
    if (::pipe(err) != 0) ::_exit(HarnessFailed);
    const pid_t game = ::fork();
    if (game < 0) ::_exit(HarnessFailed);
    if (game == 0) {
        ::dup2(err[1], STDERR_FILENO);
        ::close(err[0]);
        ::close(err[1]);
        // As a game started from a desktop has them.
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        ::unsetenv("TARVELO_VIDEO");
        MessageBox::SetRecording(false);
        MessageBox::Show("A box that a signal to the game ends.", "Signal test", MessageBox::Warning);
        ::_exit(NoBoxShown);
    }
    ::close(err[1]);
    char c = 0;
    while (c != '\n' && ::read(err[0], &c, 1) == 1) {
    }
    const std::string children = "/proc/" + std::to_string(game) + "/task/" + std::to_string(game) + "/children";
    int status = 0;
    pid_t box = 0;
    while ((box = FirstChild(children)) == 0) {
        if (::waitpid(game, &status, WNOHANG) == game) ::_exit(NoBoxShown);
        ::sched_yield();
    }
    ::kill(game, signal);
    ::waitpid(game, &status, 0);
    int code = WIFSIGNALED(status) && WTERMSIG(status) == signal ? BoxEnded : GameNotEndedBySignal;
    // The box is killed as the game ends and is ours to reap then; a box
    // still running well after that outlived the game.
    if (!BoxEndsSoon(box)) {
        code = BoxOutlivedTheGame;
        ::kill(box, SIGKILL);
        ::waitpid(box, nullptr, 0);
    }
    ::_exit(code);
}

TEST(MessageBoxSignal, ASignalThatEndsTheGameEndsItsBoxToo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(signal));
        const pid_t harness = ::fork();
        ASSERT_GE(harness, 0);
        if (harness == 0) RunHarness(signal);
        int status = 0;
        ASSERT_EQ(::waitpid(harness, &status, 0), harness);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), BoxEnded)
            << "1: no box shown, 2: the game was not ended by the signal, 3: the box outlived the game";
    }
}

}  // namespace
