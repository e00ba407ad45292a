// What a process forked from the game takes with it. A child made by fork()
// shares the game's open file descriptions, so a lock held through one (the
// storage folder's app.lock) would live as long as the child; SDL's X11
// message box is such a child, and it would outlive a game killed outright.
// The fork handlers installed here run in every child before any code of
// its own: they close each descriptor kept from children. A child forked
// while a box is shown (between BeginBoxChildren and EndBoxChildren) keeps
// only the standard streams and pipes, is killed when the game's thread
// that forked it ends, however it ends, and is ended first when the game is
// asked to end (TERM, INT, HUP). State is static: there is one process.
#pragma once

class ForkGuard {
public:
    // Closed in every child at its fork; up to 8 at a time (the lock and the
    // folder being locked need two). False when no slot was free.
    static bool KeepFromChildren(int fd);
    static void ReleaseToChildren(int fd);

    // Around a call that forks a box child and waits for it. Not nested.
    static void BeginBoxChildren();
    static void EndBoxChildren();
    // Kills and reaps every box child forked since BeginBoxChildren that has
    // not been reaped yet. Async-signal-safe.
    static void KillBoxChildren();
};
