// A gate for child processes of a test: each waits at it until the parent
// opens it, so several start the next step at the same moment.
#pragma once

#include <unistd.h>

// Closing the pipe's last writing end wakes every reader at once.
class StartGate {
public:
    StartGate() { (void)!::pipe(fds); }
    ~StartGate() { Open(); CloseReading(); }
    StartGate(const StartGate&) = delete;
    StartGate& operator=(const StartGate&) = delete;

    // In a child.
    void Wait() {
        Open();
        char byte;
        (void)!::read(fds[0], &byte, 1);
    }
    // In the parent.
    void Open() {
        if (fds[1] >= 0) ::close(fds[1]);
        fds[1] = -1;
    }

private:
    void CloseReading() {
        if (fds[0] >= 0) ::close(fds[0]);
        fds[0] = -1;
    }
    int fds[2] = {-1, -1};
};
