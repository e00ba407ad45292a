#include "platform/os/MessageBox.h"

#include "platform/os/NullVideo.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

// SDL shows an X11 box from a child process it forks and waits for. A signal
// that ends the game would leave that child, and its box, on the screen:
// while a box is up these signals first end the children of the thread that
// shows it, then take their earlier course (the engine's close request, or
// the end of the process).
const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction g_before[3];
bool g_replaced[3];
// "/proc/self/task/<thread>/children", made before the box shows: the
// handler only opens it.
char g_childrenFile[64];

// Async-signal-safe: open, read, kill, waitpid, sigaction and raise only.
void EndBoxChildren(int signal) {
    const int fd = ::open(g_childrenFile, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char list[256];
        const ssize_t got = ::read(fd, list, sizeof(list) - 1);
        ::close(fd);
        pid_t pid = 0;
        for (ssize_t i = 0; i <= got; ++i) {
            if (i < got && list[i] >= '0' && list[i] <= '9') {
                pid = pid * 10 + (list[i] - '0');
                continue;
            }
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                // Reaped here, so none is left when the signal ends the game.
                while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
                }
            }
            pid = 0;
        }
    }
    for (size_t i = 0; i < 3; ++i)
        if (kEndingSignals[i] == signal && g_replaced[i]) {
            ::sigaction(signal, &g_before[i], nullptr);
            g_replaced[i] = false;
        }
    // Delivered once this handler returns, as the game would have had it.
    ::raise(signal);
}

void EndChildrenOnSignals(bool on) {
    if (on) {
        std::snprintf(g_childrenFile, sizeof(g_childrenFile), "/proc/self/task/%ld/children",
                      static_cast<long>(::syscall(SYS_gettid)));
        struct sigaction sa;
        std::memset(&sa, 0, sizeof(sa));
        sa.sa_handler = EndBoxChildren;
        sigfillset(&sa.sa_mask);
        for (size_t i = 0; i < 3; ++i) {
            g_replaced[i] = false;
            // A signal the game was started to ignore stays ignored.
            if (::sigaction(kEndingSignals[i], nullptr, &g_before[i]) != 0 || g_before[i].sa_handler == SIG_IGN)
                continue;
            g_replaced[i] = ::sigaction(kEndingSignals[i], &sa, nullptr) == 0;
        }
        return;
    }
    for (size_t i = 0; i < 3; ++i)
        if (g_replaced[i]) {
            ::sigaction(kEndingSignals[i], &g_before[i], nullptr);
            g_replaced[i] = false;
        }
}

}  // namespace

std::string MessageBox::Wrapped(const std::string& text) {
    std::string wrapped;
    size_t lineStart = 0;
    size_t lastSpace = std::string::npos;
    for (char c : text) {
        if (c == '\n') {
            lineStart = wrapped.size() + 1;
            lastSpace = std::string::npos;
        } else if (c == ' ') {
            lastSpace = wrapped.size();
        }
        wrapped += c;
        if (wrapped.size() - lineStart > kBoxLineLength && lastSpace != std::string::npos) {
            wrapped[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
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
        EndChildrenOnSignals(true);
        SDL_ShowSimpleMessageBox(flags, caption.c_str(), Wrapped(text).c_str(), nullptr);
        EndChildrenOnSignals(false);
    }
}

void MessageBox::SetRecording(bool on) { g_forceRecording = on; }
const std::vector<MessageBox::Shown>& MessageBox::Recorded() { return g_recorded; }
void MessageBox::ClearRecorded() { g_recorded.clear(); }
