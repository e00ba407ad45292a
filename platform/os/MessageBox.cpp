#include "platform/os/MessageBox.h"

#include "platform/os/ForkGuard.h"
#include "platform/os/NullVideo.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool g_forceRecording = false;
std::vector<MessageBox::Shown> g_recorded;

bool Recording() {
    if (g_forceRecording) return true;
    return NullVideoChosen();
}

bool DisplayUsable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

const char* IconName(MessageBox::Icon icon) {
    switch (icon) {
    case MessageBox::Warning: return "warning";
    case MessageBox::Information: return "information";
    case MessageBox::Plain: break;
    }
    return "message";
}

void ToStderr(const std::string& text, const std::string& caption, MessageBox::Icon icon) {
    std::fprintf(stderr, "[%s] %s: %s\n", IconName(icon), caption.c_str(), text.c_str());
}

const size_t kBoxLineLength = 64;

}  // namespace

std::string MessageBox::Wrapped(const std::string& text) {
    const size_t none = std::string::npos;
    std::string wrapped;
    size_t lineStart = 0;
    size_t lastSpace = none;
    // Just after the last '/' of the line: where a path may be broken.
    size_t afterSlash = none;
    for (char c : text) {
        if (c == '\n') {
            lineStart = wrapped.size() + 1;
            lastSpace = afterSlash = none;
        } else if (c == ' ') {
            lastSpace = wrapped.size();
        }
        wrapped += c;
        if (c == '/') afterSlash = wrapped.size();
        if (wrapped.size() - lineStart <= kBoxLineLength) continue;
        if (lastSpace != none) {
            wrapped[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = none;
            if (afterSlash != none && afterSlash <= lineStart) afterSlash = none;
            continue;
        }
        // A path (or a word) longer than a line would widen the box past the
        // screen: it is broken after a '/', else where the line is full.
        const bool atSlash = afterSlash != none && afterSlash > lineStart && afterSlash - lineStart <= kBoxLineLength;
        const size_t at = atSlash ? afterSlash : wrapped.size() - 1;
        wrapped.insert(at, 1, '\n');
        lineStart = at + 1;
        afterSlash = none;
    }
    return wrapped;
}

void MessageBox::Show(const std::string& text, const std::string& caption, Icon icon) {
    if (Recording()) {
        g_recorded.push_back({text, caption, icon});
        ToStderr(text, caption, icon);
        return;
    }
    // On stderr too, so a start from a terminal shows the text as well.
    ToStderr(text, caption, icon);
    if (DisplayUsable()) {
        Uint32 flags = icon == Warning ? SDL_MESSAGEBOX_WARNING
                       : icon == Information ? SDL_MESSAGEBOX_INFORMATION
                                             : 0;
        // SDL shows an X11 box from a child process it forks and waits for.
        ForkGuard::BeginBoxChildren();
        SDL_ShowSimpleMessageBox(flags, caption.c_str(), Wrapped(text).c_str(), nullptr);
        ForkGuard::EndBoxChildren();
    }
}

void MessageBox::SetRecording(bool on) { g_forceRecording = on; }
const std::vector<MessageBox::Shown>& MessageBox::Recorded() { return g_recorded; }
void MessageBox::ClearRecorded() { g_recorded.clear(); }
