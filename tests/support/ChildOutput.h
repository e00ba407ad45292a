// Runs a step in a forked child and reads back what it wrote: for what must
// not touch the test process (a crash, dropped capabilities, a lock a second
// process has to meet).
#pragma once

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ChildOutput {
    int status = 0;  // as waitpid gives it
    std::string output;
};

// `child` gets the write end of a pipe and ends the child itself; a return
// ends it with status 0. The parent reads until the child is gone.
inline ChildOutput RunInChildReading(const std::function<void(int out)>& child)
{
    ChildOutput end;
    int out[2];
    if (::pipe(out) != 0) {
        end.status = -1;
        return end;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        child(out[1]);
        ::_exit(0);
    }
    ::close(out[1]);
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) end.output.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, &end.status, 0);
    return end;
}
