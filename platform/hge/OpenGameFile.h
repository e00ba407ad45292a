// The one way a reader opens a file of the game's own data (pictures,
// sounds, music, scripts, fonts, XML): read-only, never waiting, and only a
// regular file. Anything else standing there (a FIFO would block the open
// for ever, a device never ends) is refused with one line in the engine's
// log.
#pragma once

#include <cstdio>
#include <string>

// "rb" on the game path, or null: nothing there (not logged: the reader
// says what it missed; `missing` is set) or no regular file (logged).
FILE* OpenGameFile(const std::string& path, bool* missing = nullptr);
