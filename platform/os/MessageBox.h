// Modal message boxes. The text always goes to stderr; in a desktop session
// an SDL box shows it as well (it may appear before the window exists).
// Under the null video backend (TARVELO_VIDEO=null) or when recording is
// switched on, boxes are only recorded (and written to stderr): nothing
// blocks. SDL's X11 box runs in a child process: it holds nothing of the
// game's (the storage folder's lock included), dies with the game however
// the game ends, and a TERM, INT or HUP that arrives while a box is up ends
// it first (ForkGuard).
#pragma once

#include <string>
#include <vector>

class MessageBox {
public:
    enum Icon { Plain, Information, Warning };

    struct Shown {
        std::string text;
        std::string caption;
        Icon icon;
    };

    static void Show(const std::string& text, const std::string& caption, Icon icon = Plain);
    // The text as the box shows it: SDL's X11 box draws each line as one run
    // however wide, so lines are broken at spaces after 64 characters, and
    // a longer run without a space (a path) after a '/' or where it fills
    // the line.
    static std::string Wrapped(const std::string& text);

    // Forces recording on, or back to what the environment says.
    static void SetRecording(bool on);
    static const std::vector<Shown>& Recorded();
    static void ClearRecorded();
};
